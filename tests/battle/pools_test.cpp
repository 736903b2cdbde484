/*
 * Checks how the draw pools for units and relics are filled, either from the global unlocks or
 * from instructions that an area reads from JSON. The base pools live in root, and the manager's
 * rank lists are derived from them when the scene starts, so anything put into a pool or an
 * instruction list has to be there before that start. The Ids helpers reduce a list of configs to
 * its ids, which makes the comparisons sensitive to order and to duplicates.
 */
#include <gtest/gtest.h>

#include "engine/data/Assets.h"
#include "engine/data/Json.h"
#include "support/BattleFixture.h"

namespace {

std::vector<int> Ids(const std::vector<FigureConfig>& list) {
  std::vector<int> out;
  for (const FigureConfig& c : list) out.push_back(c.ID);
  return out;
}
// A relic keeps its id one level down, in SacredData.
std::vector<int> Ids(const std::vector<SacredConfig>& list) {
  std::vector<int> out;
  for (const SacredConfig& c : list) out.push_back(c.SacredData.ID);
  return out;
}
std::vector<int> Ids(const std::vector<ConsumablesConfig>& list) {
  std::vector<int> out;
  for (const ConsumablesConfig& c : list) out.push_back(c.ID);
  return out;
}

}  // namespace

TEST_F(BattleFixture, GlobalUnlocksFillThePoolsAndTheRankLists) {
  root->FigurePoolGlobal.Add(5);  // a SPECIAL unit: in the pool, in no rank list
  root->figurePoolBase.push_back(Unit(4, RANK::LEGEND));  // left from an earlier scene
  StartScene();
  // Unit 4 is gone and 5 is in, so the start rebuilds the base pool from the unlocks instead of
  // appending to what it finds.
  EXPECT_EQ(Ids(root->figurePoolBase), (std::vector<int>{1, 2, 3, 5}));
  EXPECT_EQ(Ids(root->SacredPoolBase), (std::vector<int>{1, 2}));
  EXPECT_EQ(Ids(manager->figurePool), (std::vector<int>{1, 2, 3, 5}));
  EXPECT_EQ(Ids(manager->ListFigureNormal), std::vector<int>{1});
  EXPECT_EQ(Ids(manager->ListFigureRare), std::vector<int>{2});
  EXPECT_EQ(Ids(manager->ListFigureEpic), std::vector<int>{3});
  // The leftover unit 4 was a legend; an entry here would mean that the rank lists were built from
  // the stale pool.
  EXPECT_TRUE(manager->ListFigureLegend.empty());
  EXPECT_EQ(Ids(manager->ListSacredNormal), std::vector<int>{1});
  EXPECT_EQ(Ids(manager->ListSacredRare), std::vector<int>{2});
  EXPECT_TRUE(manager->ListSacredLegend.empty());
  // Consumables come from the whole library, not a pool.
  EXPECT_EQ(Ids(manager->ListNormal), std::vector<int>{1});
  EXPECT_EQ(Ids(manager->ListEpic), std::vector<int>{2});
  EXPECT_EQ(Ids(manager->heroPool), std::vector<int>{1001});
  EXPECT_EQ(Ids(manager->bossPool), std::vector<int>{2001});
  EXPECT_EQ(Ids(manager->EnemyPool), std::vector<int>{6});
  EXPECT_EQ(Ids(manager->boxPool), std::vector<int>{9001});

  area->Init();  // a second start gives the same pools
  EXPECT_EQ(Ids(root->figurePoolBase), (std::vector<int>{1, 2, 3, 5}));
  EXPECT_EQ(Ids(root->SacredPoolBase), (std::vector<int>{1, 2}));
}

TEST_F(BattleFixture, AreaListReplacesWhateverThePoolsHeld) {
  BuildScene();
  // This has to be set between building the scene and the first step, because the step is what
  // starts the area.
  area->UseGlobalPool = false;
  const char* list = R"([
    {"type": "AddFigureToPool", "fields": {"AddCardList": [4, 4, 404]}},
    {"type": "AddFigureConfigItemToPool", "fields": {"FigureLibConfig": "libraries/FigureLibConfig.json", "IsEnemy": true}},
    {"type": "AddSacredToPool", "fields": {"AddList": [3]}},
    {"type": "AddSacredConfigToPool", "fields": {"LibConfig": "libraries/NoSuchLibrary.json"}},
    {"type": "Mystery", "fields": {}}
  ])";
  {
    engine::Log::Capture log;
    engine::FromJsonText(list, area->ExecuteList);
    EXPECT_TRUE(log.Contains("未知的奖池指令 Mystery"));
  }
  // An unknown type keeps its slot as a null pointer, so the list still has five entries and
  // running it has to pass over the null.
  ASSERT_EQ(area->ExecuteList.size(), 5u);
  EXPECT_FALSE(area->ExecuteList[4]);
  root->figurePoolBase.push_back(Unit(1, RANK::NORMAL));
  root->SacredPoolBase.push_back(Relic(1, RANK::NORMAL, SACRED_EXECUTE_TYPE::SUSTAIN));
  engine::Log::Capture log;
  world.Step();
  // Listed twice, drawn twice as often; the content library's enemy units are 17, the two shadows, 36 and 37.
  EXPECT_EQ(Ids(root->figurePoolBase), (std::vector<int>{4, 4, 17, 36, 37, 77, 78}));
  EXPECT_EQ(Ids(root->SacredPoolBase), std::vector<int>{3});
  EXPECT_TRUE(log.Contains("未知的圣物库"));
  EXPECT_EQ(Ids(manager->ListFigureLegend), (std::vector<int>{4, 4}));
  EXPECT_EQ(Ids(manager->ListSacredLegend), std::vector<int>{3});

  // Running the same instructions again must not pile up: without clearing first, the seven units
  // would become fourteen.
  area->Init();
  EXPECT_EQ(Ids(root->figurePoolBase), (std::vector<int>{4, 4, 17, 36, 37, 77, 78}));
}

TEST_F(BattleFixture, AreaUnitLibraryInstructionTakesOneSide) {
  // IsEnemy is left at its default, which has to select the friendly side.
  AddFigureConfigItemToPool friends;
  friends.FigureLibConfig = "libraries/FigureLibConfig.json";
  friends.execute();
  // Every friendly unit of the library, in library order.
  FigureLibConfig lib;
  ASSERT_TRUE(engine::Assets::LoadInto("libraries/FigureLibConfig.json", lib));
  std::vector<int> expected;
  for (const auto& [id, c] : lib.dic)
    if (!c.IsEnemy) expected.push_back(id);
  // Keeps the comparison below from passing on an empty or nearly empty library.
  ASSERT_GE(expected.size(), 16u);
  EXPECT_EQ(Ids(root->figurePoolBase), expected);
}

TEST_F(BattleFixture, InstructionListWritesBackWhatItRead) {
  std::vector<std::shared_ptr<InstructBase>> list;
  auto add = std::make_shared<AddSacredToPool>();
  // The ids are out of numeric order, so a round trip that sorted them would fail.
  add->AddList = {2, 1};
  list.push_back(add);
  list.push_back(std::make_shared<AddFigureConfigItemToPool>());
  std::string text = engine::ToJsonText(list, false);
  std::vector<std::shared_ptr<InstructBase>> back;
  ASSERT_TRUE(engine::FromJsonText(text, back));
  ASSERT_EQ(back.size(), 2u);
  // The list holds base pointers, so the text has to carry the concrete type for the reader to
  // rebuild it; the casts check that it did.
  auto* sacred = dynamic_cast<AddSacredToPool*>(back[0].get());
  ASSERT_NE(sacred, nullptr);
  EXPECT_EQ(sacred->AddList, (std::vector<int>{2, 1}));
  EXPECT_NE(dynamic_cast<AddFigureConfigItemToPool*>(back[1].get()), nullptr);
}
