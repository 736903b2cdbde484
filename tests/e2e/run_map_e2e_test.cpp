#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/Libraries.h"
#include "core/PlayerRecords.h"
#include "engine/data/Files.h"
#include "support/DataFolder.h"
#include "support/GameProcess.h"
#include "support/RunLog.h"
#include "support/ScriptSteps.h"

namespace {

using namespace e2e;

// From the title into chapter 1: hero selection gives the run its hero, and the first map
// visit saves the run and the chapter's progress before any room is taken.
TEST(RunMapE2E, TheTitleLeadsThroughTheHeroToTheMapAndARoom) {
  const std::string data = TempPath("data_runmap");
  const std::string script = TempPath("runmap.txt");
  std::filesystem::remove_all(data);
  Steps s;
  s.Chapter(1).PickHero().Press("Room0_0");
  std::ofstream(script) << s.text();
  GameRun r = RunGame("--headless --scene ChapterSelect --frames 200 --seed 7 --script " + script + " --data-dir " + data, "", true);
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("scene Chapter1, 200 frames"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("英雄选择: 4 位英雄"), std::string::npos) << r.out;

  PlayerLevelData run;
  ASSERT_EQ(engine::Files::LoadJsonFile(data + "/storyLevelGameSave/Chapter1_Save.json", run), engine::LoadResult::Ok)
      << r.out;
  EXPECT_EQ(run.Area, 0);
  EXPECT_EQ(run.GoldSet, 100);
  ASSERT_EQ(run.PlayerCardList.size(), 1u);
  EXPECT_EQ(run.PlayerCardList[0], run.PlayerHeroID);
  EXPECT_EQ(run.currentRoomPos, (engine::Vector2{-1, 0}));
  PlayerGlobalData global;
  ASSERT_EQ(engine::Files::LoadJsonFile(data + "/GameData/GlobalGameData.json", global), engine::LoadResult::Ok);
  ASSERT_GE(global.ChapterTypes.size(), 1u);
  EXPECT_EQ(global.ChapterTypes[0], CHAPTER_TYPE::UNLOCK_START);
  ASSERT_GE(global.ChapterLevelSchedule.size(), 1u);
  EXPECT_EQ(global.ChapterLevelSchedule[0].x, 0.f);
  EXPECT_GE(global.ChapterLevelSchedule[0].y, 5.f);
  std::filesystem::remove(script);
  std::filesystem::remove_all(data);
}

// Chapter 1 and Enter, then hero selection on a new run or the save prompt's "继续游戏" on a run
// that goes on.
Steps IntoChapterOne(bool newRun) {
  Steps s;
  s.Chapter(1);
  if (newRun) s.PickHero();
  else s.ContinueRun();
  return s;
}

// A map room taken by tapping it; a battle presses through the boss's dialogue (when there is one),
// places the hero card from the hand (when it is there) on a friendly tile, starts, and presses
// "继续" on whatever comes after the fight (the result panel, the owed card offers), presses through
// the closing dialogue and skips the panel's item offers until `next` can be pressed.
void TakeRoom(Steps& s, const std::string& room, bool battle, const std::string& next) {
  s.Press(room);
  if (battle) {
    // The marker's walk and the room's entry take a fixed time; no fight is running yet.
    s.Do("move 515 600", 300).Dialogue();
    s.Do("down 515 600").Do("move 505 570", 2).Do("move 470 460", 2).Do("move 431 346", 2);
    s.Do("move 431 346", 2).Do("up 431 346").Do("click Button", 20);
    // A relic or consumable offer of the panel is skipped; a dialogue's presses come 3 frames apart.
    for (int i = 0; i < 20; ++i)
      s.Do("wait 继续|SkipBtn|DialogueNext|" + next).Do("click 继续", 0).Do("click SkipBtn", 0).Do("click DialogueNext", 0).Do(
          "click DialogueOption0", 2);
  } else {
    // A stand-in's "继续", or the shop's leave button.
    s.Do("wait 继续|ShopCloseBtn").Do("click 继续", 0).Do("click ShopCloseBtn", 0);
  }
  s.Do("wait " + next);
}

struct RoomVisit {
  std::string room;
  bool battle;
  engine::Vector2 pos;
};

bool Has(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

class ChapterRun : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::remove_all(data); }
  void TearDown() override {
    std::filesystem::remove_all(data);
    std::filesystem::remove(script);
  }
  GameRun Play(Steps steps, const std::string& extra = "--headless", const std::string& env = "") {
    std::ofstream(script) << steps.Do("quit").text();
    return RunGame(extra + " --scene ChapterSelect --frames 60000 --seed 7 --script " + script + " --data-dir " + data, env, true);
  }
  PlayerLevelData Run() const {
    PlayerLevelData run;
    EXPECT_EQ(engine::Files::LoadJsonFile(RunPath(), run), engine::LoadResult::Ok);
    return run;
  }
  PlayerGlobalData Global() const { return ReadGlobalData(data); }
  std::string RunPath() const { return data + "/storyLevelGameSave/Chapter1_Save.json"; }

  const std::string data = TempPath("data_chapter_run");
  const std::string script = TempPath("chapter_run.txt");
};

// Chapter 1 from the title to its end, one room a game session: each session quits on the map
// after its room, and the next one continues from the title, so the saves are read after every
// visit. The seed draws the chapter's six-layer map.
TEST_F(ChapterRun, EveryVisitIsSavedAndTheChapterEndUnlocksTheNextOne) {
  const std::vector<RoomVisit> path = {
      {"Room0_0", true, {0, 0}},  {"Room1_0", false, {1, 0}}, {"Room2_0", true, {2, 0}},
      {"Room3_0", true, {3, 0}},  {"Room4_0", true, {4, 0}},  {"Room5_0", true, {5, 0}},
  };
  int gold = 100;
  int hero = 0;
  for (std::size_t i = 0; i < path.size(); ++i) {
    const RoomVisit& visit = path[i];
    const bool last = i + 1 == path.size();
    Steps steps = IntoChapterOne(i == 0);
    TakeRoom(steps, visit.room, visit.battle, last ? "结束" : path[i + 1].room);
    if (last) steps.Press("结束").Do("wait Chapter1");
    GameRun r = Play(steps);
    ASSERT_EQ(r.code, 0) << r.out;
    SCOPED_TRACE(visit.room);
    if (visit.battle) {
      ASSERT_NE(r.out.find(" 奖励:"), std::string::npos) << r.out;
    }
    if (last) {
      EXPECT_NE(r.out.find("scene ChapterSelect,"), std::string::npos) << r.out;
      break;
    }

    const PlayerLevelData run = Run();
    if (i == 0) {
      ASSERT_EQ(run.currentRoomConfig, "Chapter1_Map") << "the seed draws another map";
      hero = run.PlayerHeroID;
      EXPECT_EQ(hero, 1001);
      // The chapter's unlocks are not there before its end.
      EXPECT_FALSE(Has(Global().FigurePoolGlobal, 6) && Has(Global().FigurePoolGlobal, 7));
    } else {
      EXPECT_NE(r.out.find("地图进度 " + std::to_string(i) + "/6"), std::string::npos) << r.out;
    }
    gold += PanelGold(r.out);
    EXPECT_EQ(run.GoldSet, gold) << r.out;
    EXPECT_EQ(run.PlayerCardList, std::vector<int>{hero}) << r.out;
    EXPECT_EQ(run.currentRoomPos, visit.pos);
    const PlayerGlobalData global = Global();
    ASSERT_GE(global.ChapterLevelSchedule.size(), 1u);
    EXPECT_EQ(global.ChapterLevelSchedule[0], (engine::Vector2{visit.pos.x + 1.f, 6.f}));
    EXPECT_EQ(global.ChapterTypes[0], CHAPTER_TYPE::UNLOCK_START);
    // The hero alone loses some of these fights, and each loss takes a heart: the hearts are topped
    // up between sessions. A lost boss battle can only be fought again, so before the bosses the
    // hero gets 99 oak shields and 99 rings of strength (the most a save may hold), and the walk reaches the end.
    PlayerLevelData topped = run;
    topped.PlayerCurrentHpSet = topped.PlayerHpMax;
    if (path[i + 1].room == "Room4_0") topped.PlayerSacredList = {{2, 99}, {3, 99}};
    ASSERT_TRUE(engine::Files::SaveJsonFile(RunPath(), topped));

    if (visit.room == "Room3_0") {
      // Quit here and continue in a window: the marker stands where it was, and the layers passed
      // show in colour while those ahead stay grey.
      const std::string shot = TempPath("continued_map.png");
      Steps look = IntoChapterOne(false);
      look.Do("wait Room4_0").Do("move 5 5", 80);
      GameRun w = Play(look, "--screenshot " + shot, "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy");
      ASSERT_EQ(w.code, 0) << w.out;
      EXPECT_NE(w.out.find("地图进度 4/6"), std::string::npos) << w.out;
      EXPECT_EQ(Run().currentRoomPos, visit.pos);
      SDL_Surface* img = LoadScreenshot(shot);
      ASSERT_NE(img, nullptr);
      // The map centres the marker; left of it lie the passed layers, whose altar and unknown
      // rooms draw red once in colour (grey, only the start flag is red there).
      const int red = CountPixels(img, 0, 700, 100, 720, [](int r, int g, int b) { return r > 170 && g < 80 && b < 80; });
      SDL_FreeSurface(img);
      EXPECT_GT(red, 1000);
      std::filesystem::remove(shot);
    }
  }

  EXPECT_FALSE(std::filesystem::exists(RunPath()));
  const PlayerGlobalData global = Global();
  ASSERT_GE(global.ChapterTypes.size(), 2u);
  EXPECT_EQ(global.ChapterTypes[0], CHAPTER_TYPE::CLEAR);
  EXPECT_EQ(global.ChapterTypes[1], CHAPTER_TYPE::UNLOCK);
  EXPECT_TRUE(Has(global.FigurePoolGlobal, 6));
  EXPECT_TRUE(Has(global.FigurePoolGlobal, 7));
  EXPECT_TRUE(Has(global.SacredPoolGlobal, 3));
}

// A continued run on Chapter1_Battles, saved after the room at `passed`; the hero and the dragon
// carry the fight from the back.
class ContinuedRun : public ::testing::Test {
 protected:
  ContinuedRun(const std::string& name, engine::Vector2 passed)
      : data(TempPath("data_" + name)), script(TempPath(name + ".txt")), passed_(passed) {}
  void SetUp() override { Reset(); }
  void TearDown() override {
    std::filesystem::remove_all(data);
    std::filesystem::remove(script);
  }
  void Reset() {
    std::filesystem::remove_all(data);
    PlayerLevelData run;
    run.Area = 0;
    run.PlayerHeroID = kHero;
    run.GoldSet = kGold;
    // A run with no hearts left ends at its next panel.
    run.PlayerCurrentHpSet = run.PlayerHpMax = 3;
    run.PlayerCardList = {kHero, kDragon, kHunter};
    run.currentRoomConfig = "Chapter1_Battles";
    run.IconRootNum = 3;
    run.StartPoint = 0;
    run.currentRoomPos = passed_;
    std::filesystem::create_directories(data + "/storyLevelGameSave");
    std::filesystem::create_directories(data + "/GameData");
    ASSERT_TRUE(engine::Files::SaveJsonFile(RunPath(), run));
    std::ofstream(data + "/GameData/GlobalGameData.json") << R"({"ChapterTypes": [1, 0, 0, 0, 0]})";
  }
  // Chapter 1, the save prompt's "继续游戏", the room; the hand's cards, the rightmost first (the hand
  // closes up after each): 猎手 to the front, the dragon and the hero to the back row. Then the
  // start, the settlement's "继续", what the room owes, and the map until `next` can be pressed.
  GameRun Play(const std::string& room, const std::vector<std::string>& owed, const std::string& next,
               const std::string& extra = "") {
    Steps s;
    s.Chapter(1).ContinueRun().Press(room);
    const auto at = [](int x, int y) { return std::to_string(x) + " " + std::to_string(y); };
    const int tiles[][2] = {{570, 290}, {310, 290}, {300, 400}};
    for (int i = 0; i < 3; ++i) {
      const std::string card = at(515 + (2 - i) * 80, 600), tile = at(tiles[i][0], tiles[i][1]);
      s.Do("move " + card, i == 0 ? 300 : 10).Do("down " + card).Do("move " + tile, 4).Do("move " + tile, 2).Do("up " + tile);
    }
    s.Do("click Button", 20).Press("继续");
    for (const std::string& name : owed) s.Press(name);
    s.Do("wait " + next).Do("quit");
    std::ofstream(script) << s.text();
    return RunGame("--headless --scene ChapterSelect --frames 60000 --seed 2 --script " + script + " --data-dir " + data + extra, "", true);
  }
  PlayerLevelData Saved() const {
    PlayerLevelData run;
    EXPECT_EQ(engine::Files::LoadJsonFile(RunPath(), run), engine::LoadResult::Ok);
    return run;
  }
  std::string RunPath() const { return data + "/storyLevelGameSave/Chapter1_Save.json"; }
  // The gold a death action of the unit pays once per repeat (team slot 3 is 0 in a fresh save,
  // no gold bonus in the save's team table).
  static int Bounty(int unit) {
    FigureLibConfig units;
    EXPECT_EQ(engine::Files::LoadJsonFile(std::string(FERNGATE_SOURCE_DIR) + "/content/libraries/FigureLibConfig.json", units),
              engine::LoadResult::Ok);
    const FigureConfig* config = units.Get(unit);
    if (!config) return 0;
    const auto passive = std::find_if(config->PassiveSkill.begin(), config->PassiveSkill.end(),
                                      [](const SkillData& d) { return d.ID == 30; });
    return passive == config->PassiveSkill.end() ? 0 : static_cast<int>(passive->arg1);
  }

  static constexpr int kHero = 1001, kHunter = 2, kDragon = 14, kGold = 100;
  const std::string data;
  const std::string script;

 private:
  engine::Vector2 passed_;
};

// The next room is the chapter's shadow battle with the new enemies: 猎手 stands alone in front and
// dies, and its bounty is in the gold the run save holds after the settlement.
class BountyRun : public ContinuedRun {
 protected:
  BountyRun() : ContinuedRun("bounty_run", {0, 0}) {}
  GameRun Play() { return ContinuedRun::Play("Room1_1", {"OfferCard0", "EnterBtn"}, "Room2_0"); }
};

TEST_F(BountyRun, TheHuntersBountyIsInTheSavedGoldAfterTheSettlement) {
  const int bounty = Bounty(kHunter);
  ASSERT_GT(bounty, 0) << "猎手 no longer carries the bounty";

  GameRun r = Play();
  ASSERT_EQ(r.code, 0) << r.out;
  // The new enemies' death actions show the seed drew their room.
  ASSERT_NE(r.out.find("触发亡语：42"), std::string::npos) << "the seed draws the other room\n" << r.out;
  EXPECT_NE(r.out.find("触发亡语：172"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("触发亡语：30"), std::string::npos) << r.out;
  ASSERT_NE(r.out.find("Victory 奖励:"), std::string::npos) << r.out;
  const int settlement = PanelGold(r.out);
  EXPECT_GT(settlement, 0);

  const PlayerLevelData run = Saved();
  EXPECT_EQ(run.GoldSet, kGold + settlement + bounty) << r.out;
  EXPECT_EQ(run.currentRoomPos, (engine::Vector2{1, 1}));
  // The fallen hunter stays a card; the offer added one.
  EXPECT_EQ(run.PlayerCardList.size(), 4u);
  EXPECT_TRUE(Has(run.PlayerCardList, kHunter));

  Reset();
  GameRun again = Play();
  ASSERT_EQ(again.code, 0);
  EXPECT_EQ(again.out, r.out);
}

// Layer 3's custom battle against a puppeteer, reached from the unknown room before it: the
// puppeteer takes the player's dragon for a while, the fight is won, and the room's gold and the
// fallen hunter's bounty are in the run save.
class PuppeteerRun : public ContinuedRun {
 protected:
  PuppeteerRun() : ContinuedRun("puppeteer_run", {2, 0}) {}
  GameRun Play() { return ContinuedRun::Play("Room3_1", {}, "Room4_0", " --log-buffs"); }
};

TEST_F(PuppeteerRun, ThePuppeteerTakesAUnitOfThePlayersAndTheRoomsGoldIsSaved) {
  GameRun r = Play();
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("] start effect=124 buff=124 class=PuppetControl unit=幼龙(友)"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("] end effect=124 buff=124 class=PuppetControl unit=幼龙(友)"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("触发亡语：30"), std::string::npos) << r.out;
  ASSERT_NE(r.out.find("Victory 奖励:"), std::string::npos) << r.out;
  const int settlement = PanelGold(r.out);
  EXPECT_GT(settlement, 0);
  const PlayerLevelData run = Saved();
  EXPECT_EQ(run.GoldSet, kGold + settlement + Bounty(kHunter)) << r.out;
  EXPECT_EQ(run.currentRoomPos, (engine::Vector2{3, 1}));
}

// A tower run whose first level is a one-room map: after its room the level ends, "下一层" draws
// the second level's map and the run is saved on it, the progress line reading "第2层 0/…".
TEST(TowerRunE2E, AOneLayerLevelLeadsToTheSecondLevel) {
  const std::string data = TempPath("data_tower_run");
  const std::string content = TempPath("content_tower_run");
  const std::string script = TempPath("tower_run.txt");
  std::filesystem::remove_all(data);
  std::filesystem::remove_all(content);
  std::filesystem::copy(std::string(FERNGATE_SOURCE_DIR) + "/content", content, std::filesystem::copy_options::recursive);
  std::filesystem::copy_file(std::string(FERNGATE_SOURCE_DIR) + "/tests/e2e/fixtures/TowerOneLayer_Map.json",
                             content + "/房间配置/Tower1_Map.json", std::filesystem::copy_options::overwrite_existing);
  // The hall guide done and chapter 3 cleared open the hall's tower.
  std::filesystem::create_directories(data + "/GameData");
  std::ofstream(data + "/GameData/GlobalGameData.json") << R"({"FirstEnterGameHall": true, "ChapterTypes": [3, 3, 3, 1, 0]})";

  // The hero, the level's dialogue and the engraving offer come before the map, and again (but
  // the hero) after "下一层"; the last of them opens the map, which saves the run.
  Steps steps;
  steps.Press("TowerBtn").PickHero().Press("Item0").Press("EnterBtn");
  // Won or lost, the room's panels and a card offer, should there be one, lead to "下一层".
  steps.Press("Room0_0");
  steps.Do("move 515 600", 300).Do("down 515 600").Do("move 505 570", 2).Do("move 470 460", 2).Do("move 431 346", 2);
  steps.Do("move 431 346", 2).Do("up 431 346").Do("click Button", 20);
  for (int i = 0; i < 6; ++i)
    steps.Do("wait 继续|SkipBtn|OfferCard0|下一层").Do("click 继续", 0).Do("click SkipBtn", 0).Do("click OfferCard0", 0).Do(
        "click EnterBtn", 5);
  steps.Do("wait 下一层");
  steps.Press("下一层").Dialogue().Press("Item0").Press("EnterBtn").Do("quit", 10);
  std::ofstream(script) << steps.text();
  GameRun r = RunGame("--headless --scene GameHall --frames 60000 --seed 3 --script " + script + " --data-dir " + data +
                          " --content " + content,
                      "", true);
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("地图进度 第1层 0/1"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("打开 Congratulation 下一层"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("地图进度 第2层 0/"), std::string::npos) << r.out;
  // Each level's first entry plays its first-entry dialogue, and the count of entries per level is
  // in the global file; the second level's enemy line names what the level adds.
  EXPECT_NE(r.out.find("打开 Dialogue 塔_第1层_初入"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("打开 Dialogue 塔_第2层_初入"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("更新文本：敌方强化:最大生命值+15% 伤害+10%"), std::string::npos) << r.out;
  PlayerGlobalData global;
  ASSERT_EQ(engine::Files::LoadJsonFile(data + "/GameData/GlobalGameData.json", global), engine::LoadResult::Ok);
  ASSERT_GE(global.TowerEnterTimes.size(), 2u);
  EXPECT_EQ(global.TowerEnterTimes[0], 1);
  EXPECT_EQ(global.TowerEnterTimes[1], 1);
  for (std::size_t i = 2; i < global.TowerEnterTimes.size(); ++i) EXPECT_EQ(global.TowerEnterTimes[i], 0) << i;

  PlayerLevelData run;
  ASSERT_EQ(engine::Files::LoadJsonFile(data + "/TowerLevelGameSave/TowerLevel_Save.json", run), engine::LoadResult::Ok)
      << r.out;
  EXPECT_EQ(run.GameMode, GAME_MODE::TOWER);
  EXPECT_EQ(run.CurrentLevel, 1);
  EXPECT_EQ(run.currentRoomConfig, "Tower2_Map");
  EXPECT_EQ(run.currentRoomPos, (engine::Vector2{-1, 0}));
  // Each level's engraving offer gave the player one after the tower's starting ones (1, 2 and 2),
  // never one already held; the two levels share a pool that the held ones cut to three, so the
  // second level's offer has none left for the enemy.
  const std::vector<int> startPlayer{1, 2}, startEnemy{2};
  ASSERT_EQ(run.EngravingPlayerList.size(), startPlayer.size() + 2) << r.out;
  ASSERT_EQ(run.EngravingEnemyList.size(), startEnemy.size() + 1) << r.out;
  EXPECT_TRUE(std::equal(startPlayer.begin(), startPlayer.end(), run.EngravingPlayerList.begin()));
  EXPECT_TRUE(std::equal(startEnemy.begin(), startEnemy.end(), run.EngravingEnemyList.begin()));
  std::vector<int> given(run.EngravingPlayerList.begin() + static_cast<std::ptrdiff_t>(startPlayer.size()),
                         run.EngravingPlayerList.end());
  given.insert(given.end(), run.EngravingEnemyList.begin() + static_cast<std::ptrdiff_t>(startEnemy.size()),
               run.EngravingEnemyList.end());
  std::sort(given.begin(), given.end());
  EXPECT_EQ(std::adjacent_find(given.begin(), given.end()), given.end()) << r.out;
  std::filesystem::remove_all(data);
  std::filesystem::remove_all(content);
  std::filesystem::remove(script);
}

}  // namespace
