// Save files from outside hands, read by the loaders as a player's start would: each case gives a
// line naming what was wrong, no crash, and the file as it was kept aside.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/data/Log.h"
#include "support/ShellFixture.h"

namespace {

std::string Repeat(const std::string& item, std::size_t n) {
  std::string s;
  s.reserve((item.size() + 1) * n);
  for (std::size_t i = 0; i < n; ++i) {
    if (i) s += ',';
    s += item;
  }
  return s;
}

std::string Nested(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

class HostileSaves : public ShellFixture {
 protected:
  void Start() {
    MakeRoot(3, 2);
    for (int id : {1, 2, 3}) root->FigureLibConfig.dic[id].ID = id;
    root->HeroLibConfig.dic[1001].ID = 1001;
    root->SacredLibConfig.dic[7];
    root->ConsumablesLibConfig.dic[5];
    root->EngravingLibConfig.dic[4];
    root->GameMode = GAME_MODE::TOWER;
    sl->InitialFigurePool = {2};
    sl->currrentGameSavePath = dataDir + "/TowerLevelGameSave/TowerLevel_Save.json";
  }
};

struct Case {
  const char* what;
  bool run;          // the run save, else the global progress
  std::string text;  // the file
  const char* line;  // a part of the line that says what was dropped, clamped or refused
  std::function<void(SystemSL&, GameRoot&)> check;
};

TEST_F(HostileSaves, EachIsLoggedKeptAsideAndSurvived) {
  // Long enough to show that a list costs a line, not a line an entry; the five million of a
  // whole start are in the e2e tests (a sanitized build parses ten megabytes slowly).
  const std::size_t kLong = 200'000;
  // A tower run (two levels here) on a level the tower lacks: back to the first, the rest kept.
  const auto firstLevel = [](SystemSL& s, GameRoot&) {
    EXPECT_EQ(s.playerLevelData.CurrentLevel, 0);
    EXPECT_EQ(s.playerLevelData.GoldSet, 5);
  };
  const std::vector<Case> cases = {
      {"deep nesting", false, R"({"Diamond":)" + Nested(200000) + R"(,"BaseTutorial":true})", "nested deeper",
       [](SystemSL& s, GameRoot&) { EXPECT_FALSE(s.playerGlobalData.BaseTutorial); }},
      {"unknown unlocks", false, R"({"FigurePoolGlobal":[1,77,3],"SacredPoolGlobal":[7,8]})", "未知 id 77",
       [](SystemSL&, GameRoot& r) {
         EXPECT_EQ(r.FigurePoolGlobal.Ids(), (std::vector<int>{1, 3}));
         EXPECT_EQ(r.SacredPoolGlobal.Ids(), (std::vector<int>{7}));
       }},
      {"chapter states outside the enumeration", false, R"({"ChapterTypes":[1,9,-3]})", "未知的章节状态 9",
       [](SystemSL& s, GameRoot&) {
         EXPECT_EQ(s.playerGlobalData.ChapterTypes,
                   (std::vector<CHAPTER_TYPE>{CHAPTER_TYPE::UNLOCK, CHAPTER_TYPE::LOCK, CHAPTER_TYPE::LOCK}));
       }},
      {"negative diamonds", false, R"({"Diamond":-40})", "Diamond: -40",
       [](SystemSL&, GameRoot&) { EXPECT_EQ(GameRoot::Diamond.Value(), 0); }},
      {"a field of the wrong kind", false, R"({"Diamond":"many","BaseTutorial":true})", "'Diamond'",
       [](SystemSL& s, GameRoot&) { EXPECT_TRUE(s.playerGlobalData.BaseTutorial); }},
      {"a long list of unlocks", false, R"({"FigurePoolGlobal":[)" + Repeat("1", kLong) + "]}", "只保留前 3 项",
       [](SystemSL&, GameRoot& r) { EXPECT_EQ(r.FigurePoolGlobal.Ids(), (std::vector<int>{1})); }},
      {"a long list of unknown unlocks", false, R"({"FigurePoolGlobal":[)" + Repeat("99", kLong) + "]}",
       "等 200000 项", [](SystemSL&, GameRoot& r) { EXPECT_EQ(r.FigurePoolGlobal.Ids(), (std::vector<int>{2})); }},
      {"a long list of chapter states", false, R"({"ChapterTypes":[)" + Repeat("3", kLong) + "]}",
       "ChapterTypes: 200000 项",
       [](SystemSL& s, GameRoot&) { EXPECT_EQ(s.playerGlobalData.ChapterTypes.size(), 3u); }},
      {"float relic ids", true,
       R"({"PlayerSacredList":[{"x":3e9,"y":1},{"x":1.9,"y":1},{"x":7,"y":2},{"x":7,"y":1e30}]})", "1.9",
       [](SystemSL& s, GameRoot&) {
         EXPECT_EQ(s.playerLevelData.PlayerSacredList, (std::vector<engine::Vector2>{{7, 2}}));
       }},
      {"a mode outside the enumeration", true, R"({"GameMode":77,"GoldSet":5})", "未知的模式 77",
       [](SystemSL& s, GameRoot& r) {
         EXPECT_EQ(s.playerLevelData.GameMode, GAME_MODE::TOWER);
         EXPECT_EQ(r.GameMode, GAME_MODE::TOWER);
         EXPECT_EQ(s.playerLevelData.GoldSet, 5);
       }},
      {"an unknown hero", true, R"({"PlayerHeroID":4242})", "PlayerHeroID: 未知 id 4242",
       [](SystemSL& s, GameRoot&) { EXPECT_EQ(s.playerLevelData.PlayerHeroID, 0); }},
      {"a long lineup", true, R"({"PlayerCardList":[)" + Repeat("2", kLong) + "]}", "超过上限 100",
       [](SystemSL& s, GameRoot&) {
         EXPECT_EQ(s.playerLevelData.PlayerCardList.size(), static_cast<std::size_t>(LineupCardLimit));
       }},
      {"a negative tower level", true, R"({"GameMode":2,"GoldSet":5,"CurrentLevel":-3})", "没有第 -3 层",
       firstLevel},
      {"the largest tower level", true, R"({"GameMode":2,"GoldSet":5,"CurrentLevel":2147483647})",
       "没有第 2147483647 层", firstLevel},
      {"a level past the last", true, R"({"GameMode":2,"GoldSet":5,"CurrentLevel":2})", "没有第 2 层", firstLevel},
      {"deep nesting in the run", true, R"({"GoldSet":)" + Nested(5000) + "}", "存档文件无法读取",
       [](SystemSL& s, GameRoot&) { EXPECT_FALSE(s.IsLoad); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::World w;
    std::filesystem::remove_all(dataDir);
    GameRoot::Diamond.SetValue(0);
    Start();
    const std::string path = c.run ? sl->currrentGameSavePath : GameData("GlobalGameData.json");
    Put(path, c.text);
    engine::Log::Capture log;
    sl->Init();
    if (c.run) sl->LoadLevelData();
    EXPECT_TRUE(log.Contains(c.line));
    // A long list costs a line or two, not one per entry.
    EXPECT_LT(log.Lines().size(), 20u);
    ASSERT_TRUE(std::filesystem::exists(path + ".bad"));
    EXPECT_TRUE(Slurp(path + ".bad") == c.text) << "the original is kept whole";
    c.check(*sl, *root);
  }
}

// A run save that needed nothing dropped is not copied.
TEST_F(HostileSaves, ASoundSaveIsNotCopied) {
  Start();
  sl->Init();
  Put(sl->currrentGameSavePath, R"({"GameMode":2,"PlayerHeroID":1001,"PlayerCardList":[1,2],)"
                                R"("PlayerSacredList":[{"x":7,"y":1}],"EngravingPlayerList":[4],"CurrentLevel":1})");
  sl->LoadLevelData();
  EXPECT_TRUE(sl->IsLoad);
  EXPECT_EQ(sl->playerLevelData.PlayerHeroID, 1001);
  EXPECT_EQ(sl->playerLevelData.CurrentLevel, 1);
  EXPECT_FALSE(std::filesystem::exists(sl->currrentGameSavePath + ".bad"));
  EXPECT_FALSE(std::filesystem::exists(GameData("GlobalGameData.json.bad")));
}

// Temporary files of writes a kill cut short are gone after the next start.
TEST_F(HostileSaves, LeftoverTemporaryFilesAreRemovedAtStart) {
  Put(GameData("GlobalGameData.json.tmpQ1w2E3"), "{\"Dia");
  Put(dataDir + "/TowerLevelGameSave/TowerLevel_Save.json.tmpabcdef", "{");
  Start();
  sl->Init();
  EXPECT_FALSE(std::filesystem::exists(GameData("GlobalGameData.json.tmpQ1w2E3")));
  EXPECT_FALSE(std::filesystem::exists(dataDir + "/TowerLevelGameSave/TowerLevel_Save.json.tmpabcdef"));
}

}  // namespace
