#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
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

constexpr int kHero = 1001, kEngraving = 5, kRelic = 1, kConsumable = 15, kStartGold = 100, kSeed = 5;
// The engravings the tower scene gives each side at the start.
const std::vector<int> kStartPlayerEngravings{1, 2}, kStartEnemyEngravings{2};
// The centre of the consumables bar's first button (reference screen, origin top left).
constexpr struct {
  int x, y;
} kFirstArticle{48, 42};

template <class Lib>
Lib Library(const std::string& file) {
  Lib lib;
  EXPECT_EQ(engine::Files::LoadJsonFile(std::string(FERNGATE_SOURCE_DIR) + "/content/libraries/" + file, lib),
            engine::LoadResult::Ok);
  return lib;
}

// What content/SystemSL.json holds.
struct StartingPools {
  bool IsLoad = false;
  std::vector<int> InitialFigurePool;
  std::vector<int> InitialSacredPool;

  template <class V>
  void Visit(V& v) {
    v("IsLoad", IsLoad);
    v("InitialFigurePool", InitialFigurePool);
    v("InitialSacredPool", InitialSacredPool);
  }
};

// MHP and ATK of a unit's pass line ("<name> MHP m ATK a ASPEED s DMG_ADD d").
struct Pass {
  float mhp = 0.f, atk = 0.f;
};
std::optional<Pass> PassOf(const std::string& line, const std::string& name) {
  const std::regex pass("\\] " + name + " MHP ([0-9.]+) ATK ([0-9.]+) ");
  std::smatch m;
  if (!std::regex_search(line, m, pass)) return std::nullopt;
  return Pass{std::stof(m[1]), std::stof(m[2])};
}

// A tower run from the hall: the engraving offer's second item is the summon engraving (seed 5),
// the first battle is won by the hero alone and pays a relic and a consumable, taken from their
// offers, and in the second battle the consumable goes onto the hero before the start. The run is
// saved at the map visit after it. The content copy's relic pool and consumables hold only the
// relic and the potion, so that their offers show nothing else, whatever the draws.
class TowerItemsRun : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset();
    std::filesystem::remove_all(content);
    std::filesystem::copy(std::string(FERNGATE_SOURCE_DIR) + "/content", content,
                          std::filesystem::copy_options::recursive);
    StartingPools pools;
    ASSERT_EQ(engine::Files::LoadJsonFile(content + "/SystemSL.json", pools), engine::LoadResult::Ok);
    pools.InitialSacredPool = {kRelic};
    ASSERT_TRUE(engine::Files::SaveJsonFile(content + "/SystemSL.json", pools));
    // Every rank's draw falls back to NORMAL, which holds the potion alone.
    auto consumables = Library<ConsumablesLibConfig>("ConsumablesLibConfig.json");
    ConsumablesConfig potion = *consumables.Get(kConsumable);
    potion.Rank = RANK::NORMAL;
    consumables.dic.clear();
    consumables.dic[kConsumable] = potion;
    ASSERT_TRUE(engine::Files::SaveJsonFile(content + "/libraries/ConsumablesLibConfig.json", consumables));
  }
  void TearDown() override {
    std::filesystem::remove_all(data);
    std::filesystem::remove_all(content);
    std::filesystem::remove(script);
  }
  void Reset() {
    // The hall guide done and chapter 3 cleared open the hall's tower.
    FreshDataFolder(data, R"({"FirstEnterGameHall": true, "ChapterTypes": [3, 3, 3, 1, 0]})");
  }
  // The steps up to the second battle's start; `after` frames later the script quits.
  static Steps ToSecondBattle() {
    Steps s;
    s.Press("TowerBtn").PickHero().Press("Item1").Press("EnterBtn").Press("Room0_0");
    // The hero card onto a friendly tile after the marker's walk, then the fight and its panel.
    s.Do("move 515 600", 300).Do("down 515 600").Do("move 505 570", 2).Do("move 470 460", 2).Do("move 431 346", 2);
    s.Do("move 431 346", 2).Do("up 431 346").Do("click Button", 20).Press("继续");
    // The relic offer, then the consumable offer.
    s.Press("Item0").Press("EnterBtn").Press("Item0").Press("EnterBtn");
    // The hero stays where it won; the consumable, the bar's first button, is dragged onto it once
    // the preparation's pass has run (the ray goes 60 pixels above the pointer, through its body).
    s.Press("Room1_1").Do("wait Button").Drag(kFirstArticle.x, kFirstArticle.y, 431, 346 + 60 - 25);
    s.Do("click Button", 20);
    return s;
  }
  GameRun Play() {
    Steps s = ToSecondBattle();
    // Its panel, and the card offer should the fight be won; then the next map visit saves.
    s.Press("继续").Do("wait OfferCard0|Room2_0").Do("click OfferCard0", 5).Do("click EnterBtn").Do("wait Room2_0");
    std::ofstream(script) << s.Do("quit").text();
    return RunGame("--headless --scene GameHall --frames 60000 --seed " + std::to_string(kSeed) + " --script " + script +
                       " --data-dir " + data + " --content " + content,
                   "", true);
  }
  std::string RunPath() const { return data + "/TowerLevelGameSave/TowerLevel_Save.json"; }

  const std::string data = TempPath("data_tower_items");
  const std::string script = TempPath("tower_items.txt");
  const std::string content = TempPath("content_tower_items");
};

TEST_F(TowerItemsRun, TheGivenItemsActInTheSecondBattleAndAreSaved) {
  const auto heroes = Library<FigureLibConfig>("HeroLibConfig.json");
  const auto relics = Library<SacredLibConfig>("SacredLibConfig.json");
  const auto consumables = Library<ConsumablesLibConfig>("ConsumablesLibConfig.json");
  const auto engravings = Library<EngravingLibConfig>("EngravingLibConfig.json");
  const auto units = Library<FigureLibConfig>("FigureLibConfig.json");
  const FigureConfig* hero = heroes.Get(kHero);
  const SacredConfig* relic = relics.Get(kRelic);
  const ConsumablesConfig* potion = consumables.Get(kConsumable);
  const EngravingConfig* summon = engravings.Get(kEngraving);
  ASSERT_TRUE(hero && relic && potion && summon);
  // The engraving always summons; the relic pays more gold per gain; the potion raises MHP and ATK.
  ASSERT_EQ(summon->ExecuteType, SACRED_EXECUTE_TYPE::BATTLE_START);
  ASSERT_GE(summon->SacredData.arg.size(), 3u);
  ASSERT_GE(summon->SacredData.arg[2], 99.f);
  ASSERT_EQ(relic->ExecuteType, SACRED_EXECUTE_TYPE::GET_GOLD);
  ASSERT_FALSE(relic->SacredData.arg.empty());
  const int bonus = static_cast<int>(relic->SacredData.arg[0]);
  ASSERT_GT(bonus, 0);
  float potionMhp = 0.f, potionAtk = 0.f;
  // Effect 68 raises the attribute of its code (arg1): 0 MHP, 1 ATK.
  for (const SkillData& e : potion->EffectDataList) {
    if (e.ID != 68) continue;
    if (e.arg1 == 0.f) potionMhp += e.arg2;
    if (e.arg1 == 1.f) potionAtk += e.arg2;
  }
  ASSERT_GT(potionMhp, 0.f);
  ASSERT_GT(potionAtk, 0.f);

  GameRun r = Play();
  ASSERT_EQ(r.code, 0) << r.out;
  const std::vector<std::string> lines = Lines(r.out);
  auto at = [&](const std::string& text, std::size_t from = 0) {
    for (std::size_t i = from; i < lines.size(); ++i)
      if (lines[i].find(text) != std::string::npos) return i;
    return lines.size();
  };
  // 1. The engraving comes before the first room; 2. the first battle is won and its picks give the
  // relic and the consumable.
  const std::size_t engraving = at("] 获得印刻 " + std::to_string(kEngraving));
  const std::size_t victory = at("Victory 奖励:");
  ASSERT_LT(engraving, victory) << "the seed's engraving offer no longer shows the summon as its second item\n"
                                << r.out;
  const std::size_t gotRelic = at("获得圣物 " + std::to_string(kRelic), victory);
  const std::size_t gotPotion = at("获得消耗品 " + std::to_string(kConsumable), victory);
  ASSERT_LT(gotRelic, lines.size()) << r.out;
  ASSERT_LT(gotPotion, lines.size()) << r.out;

  // 3. In the second battle the hero's pass before the use shows the warcry over the base values,
  // and the one after it the potion on top.
  const std::size_t used = at("使用道具成功", gotPotion);
  ASSERT_LT(used, lines.size()) << r.out;
  std::optional<Pass> before, after;
  for (std::size_t i = gotPotion; i < used; ++i)
    if (auto p = PassOf(lines[i], hero->Name)) before = p;
  for (std::size_t i = used; i < lines.size() && !after; ++i) after = PassOf(lines[i], hero->Name);
  ASSERT_TRUE(before && after) << r.out;
  EXPECT_GT(before->mhp, hero->attributeBase.MHP) << "the warcry raises no MHP\n" << r.out;
  EXPECT_GT(before->atk, hero->attributeBase.ATK) << "the warcry raises no ATK\n" << r.out;
  EXPECT_EQ(after->mhp, before->mhp + potionMhp);
  EXPECT_EQ(after->atk, before->atk + potionAtk);

  // The start's engravings: a summon is among the friendly ones, in each battle.
  std::vector<std::string> summoned;
  for (std::size_t i = at("发动开始战斗印刻FRIEND"); i < lines.size(); i = at("发动开始战斗印刻FRIEND", i + 1)) {
    std::size_t j = i + 1;
    while (j < lines.size() && lines[j].find("召唤 ") == std::string::npos && lines[j].find("发动开始战斗印刻") == std::string::npos)
      ++j;
    ASSERT_LT(j, lines.size());
    const std::size_t mark = lines[j].find("召唤 ");
    ASSERT_NE(mark, std::string::npos) << lines[j];
    summoned.push_back(lines[j].substr(mark + std::string("召唤 ").size()));
  }
  EXPECT_EQ(summoned.size(), 2u) << r.out;

  // The save of the map visit after the second battle.
  PlayerLevelData run;
  ASSERT_EQ(engine::Files::LoadJsonFile(RunPath(), run), engine::LoadResult::Ok) << r.out;
  EXPECT_EQ(run.currentRoomPos, (engine::Vector2{1, 1}));
  EXPECT_EQ(run.PlayerSacredList, (std::vector<engine::Vector2>{{static_cast<float>(kRelic), 1.f}}));
  ASSERT_GT(run.PlayerBuff.size(), 4u);
  EXPECT_EQ(run.PlayerBuff[4].arg1, relic->SacredData.arg[0]);
  // The first engraving offer gave one engraving to each side, after those of the start.
  std::vector<int> player = kStartPlayerEngravings, enemy = kStartEnemyEngravings;
  player.push_back(kEngraving);
  EXPECT_EQ(run.EngravingPlayerList, player);
  ASSERT_EQ(run.EngravingEnemyList.size(), enemy.size() + 1) << r.out;
  EXPECT_TRUE(std::equal(enemy.begin(), enemy.end(), run.EngravingEnemyList.begin()));
  EXPECT_NE(run.EngravingEnemyList.back(), kEngraving);
  EXPECT_NE(r.out.find("敌人获得印刻 " + std::to_string(run.EngravingEnemyList.back())), std::string::npos) << r.out;
  // The one potion was used: its stack is gone.
  EXPECT_TRUE(std::none_of(run.PlayerConsumablesList.begin(), run.PlayerConsumablesList.end(),
                           [](engine::Vector2 s) { return static_cast<int>(s.x) == kConsumable; }));
  // Every gold gain after the relic arrived paid its bonus.
  const std::string beforeRelic = r.out.substr(0, r.out.find("获得圣物 "));
  const std::vector<int> later = PanelGoldEntries(r.out.substr(beforeRelic.size()));
  EXPECT_FALSE(later.empty());
  int gold = kStartGold + PanelGold(beforeRelic);
  for (int entry : later) gold += entry + bonus;
  EXPECT_EQ(run.GoldSet, gold) << r.out;
  // A unit that survives a battle with its summon mark is a card now.
  std::vector<int> cards = {kHero};
  for (std::size_t i = at("存活单位成为卡牌: "); i < lines.size(); i = at("存活单位成为卡牌: ", i + 1)) {
    const std::string name = lines[i].substr(lines[i].find(": ") + 2);
    EXPECT_NE(std::find(summoned.begin(), summoned.end(), name), summoned.end()) << name;
    for (const auto& [id, unit] : units.dic)
      if (unit.Name == name) cards.push_back(id);
  }
  // And a card taken from the offer, should the second battle be won.
  const std::regex taken("获得卡牌: .* \\((\\d+)\\)");
  for (auto it = std::sregex_iterator(r.out.begin(), r.out.end(), taken); it != std::sregex_iterator(); ++it)
    cards.push_back(std::stoi((*it)[1]));
  EXPECT_EQ(run.PlayerCardList.size(), cards.size()) << r.out;
  for (int id : cards) EXPECT_NE(std::find(run.PlayerCardList.begin(), run.PlayerCardList.end(), id), run.PlayerCardList.end()) << id;

  Reset();
  GameRun again = Play();
  ASSERT_EQ(again.code, 0);
  EXPECT_EQ(again.out, r.out);
}

}  // namespace
