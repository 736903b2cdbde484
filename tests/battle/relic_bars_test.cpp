/*
 * Checks the bars that list the relics and engravings held by both sides: how items are built from
 * the lists, what a tap shows, the pop of an item just gained, and how starting relics and
 * engravings take effect. A relic entry is a pair of id and count, while engravings are plain ids
 * in which a repeat is a second copy. The fixture creates its own relic bars, and a test hooks
 * them to the battle screen when it needs the screen to find them. Rebuilding a bar replaces its
 * items, so item pointers must be fetched again after an update.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "battle/BattleEngravingList.h"
#include "battle/BattleItemInfo.h"
#include "battle/BattleTacticsList.h"
#include "engine/anim/AnimSystem.h"
#include "engine/core/World.h"
#include "engine/data/Log.h"
#include "support/BattleFixture.h"

namespace {

// The relic and engraving bars built in code over the Chapter1 scene's battle screen and item
// info panel, with the fixture's relics 1-3 and engravings 1-2.
class BarsTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    // The library texts are filled in before the scene starts and the bars are built.
    for (int id : {1, 2, 3}) {
      root->SacredLibConfig.dic[id].Icon = "emoji/🪙";
      root->SacredLibConfig.dic[id].Name = "圣物" + std::to_string(id);
      // The text holds a backslash and an n, not a line break; the info panel has to turn them
      // into one when it shows the relic.
      root->SacredLibConfig.dic[id].Introduction = "说明\\n" + std::to_string(id);
    }
    root->EngravingLibConfig.dic[2].Name = "高爆炸弹";
    root->EngravingLibConfig.dic[2].Introduction = "开战时投下一枚炸弹";
    root->IsTestMode = true;
    StartScene();
    ui = Ui();
    ASSERT_NE(ui, nullptr);
    friends = Bar();
    enemies = Bar();
  }
  // The owner is the battle screen, whose info panel shows the text of a tapped item.
  BattleTacticsList* Bar() {
    auto* bar = engine::NewObject("Bar")->AddComponent<BattleTacticsList>(
        [](BattleTacticsList& b) { b.ItemPrefab = "widgets/BattleTacticListItem"; });
    bar->SetOwner(*ui);
    return bar;
  }
  // Writes each item as its id and badge, with "-" for a hidden badge: relic 3 held twice gives
  // "3:x2", held once "3:-".
  static std::vector<std::string> Badges(const BattleTacticsList& bar) {
    std::vector<std::string> out;
    for (const auto& go : bar.ItemList) {
      auto* item = go->GetComponent<BattleTacticListItem>();
      out.push_back(std::to_string(item->Config.SacredData.ID) + ":" +
                    (item->itemNumRoot->activeSelf() ? item->itemNumText->text : std::string("-")));
    }
    return out;
  }
  BattleEngravingList* EngravingBar() {
    return engine::NewObject("Engravings")->AddComponent<BattleEngravingList>(
        [](BattleEngravingList& b) { b.ItemPrefab = "widgets/BattleEngravingListItem"; });
  }
  // The item's largest scale over half a second of frames, and its scale after them.
  std::pair<float, float> Pop(const engine::GameObject* item) {
    float top = 0.f;
    for (int i = 0; i < 30; ++i) {
      // The scale is sampled on every frame because the swell is over before the half second ends;
      // the last value alone would miss it.
      world.Step();
      top = std::max(top, item->transform()->localScale().x);
    }
    return {top, item->transform()->localScale().x};
  }
  UIBattle* ui = nullptr;
  BattleTacticsList* friends = nullptr;
  BattleTacticsList* enemies = nullptr;
};

TEST_F(BarsTest, BadgesShowAboveOneAndEnemyEntriesTakeTheirWholeParts) {
  manager->PlayerSacredList = {{1.f, 1.f}, {3.f, 2.f}};
  // Fractions are cut off, not rounded: {2.9, 2.7} shows as relic 2 with x2, where rounding would
  // give 3 and x3. Relic 99 is not in the library, so it is logged and gets no item.
  manager->EnemySacredList = {{2.9f, 2.7f}, {99.f, 1.f}, {1.f, 1.f}};
  engine::Log::Capture log;
  friends->UpdateItem(TEAM::FRIEND);
  enemies->UpdateItem(TEAM::ENEMY);
  EXPECT_EQ(Badges(*friends), (std::vector<std::string>{"1:-", "3:x2"}));
  EXPECT_EQ(Badges(*enemies), (std::vector<std::string>{"2:x2", "1:-"}));
  EXPECT_TRUE(log.Contains("圣物 99 不在库中"));
  EXPECT_EQ(friends->ItemList[0]->GetComponent<BattleTacticListItem>()->Image->sprite, "emoji/🪙");

  // A rebuild replaces the items; a room without enemy relics leaves the bar empty.
  manager->EnemySacredList.clear();
  enemies->UpdateItem(TEAM::ENEMY);
  // ItemList is emptied by the update itself; the step lets the old item objects go before the
  // children are counted.
  world.Step();
  EXPECT_EQ(enemies->ItemCount(), 0);
  EXPECT_EQ(enemies->transform()->childCount(), 0);
}

TEST_F(BarsTest, TheScreensBarsFollowEveryRelicChange) {
  ui->TacticsList = friends;
  ui->EnemyTacticsList = enemies;
  // Adding through the manager refreshes the bar by itself. A list written directly, as below,
  // needs SacredListUpdata to reach the screen.
  manager->SacredAdd(TEAM::ENEMY, 2.f, 1.f);
  EXPECT_EQ(Badges(*enemies), std::vector<std::string>{"2:-"});
  manager->PlayerSacredList = {{1.f, 2.f}};
  manager->SacredListUpdata(TEAM::FRIEND);  // what the relic grid does on each change
  EXPECT_EQ(Badges(*friends), std::vector<std::string>{"1:x2"});
}

TEST_F(BarsTest, ATappedRelicShowsItsTextAndMovesTheTutorialOnAtStepEight) {
  manager->PlayerSacredList = {{3.f, 1.f}};
  friends->UpdateItem(TEAM::FRIEND);
  ASSERT_NE(ui->BattleItemInfo.get(), nullptr);
  // The tutorial mode and its step are set by hand after the start, so the tutorial's own opening
  // does not run here.
  root->GameMode = GAME_MODE::TUTORIAL;
  tutorial->Step = 8;
  friends->ItemList[0]->GetComponent<BattleTacticListItem>()->Select();
  EXPECT_EQ(tutorial->Step, 9);
  ::BattleItemInfo* panel = ui->BattleItemInfo.get();
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  EXPECT_EQ(panel->Name->text, "圣物3");
  EXPECT_EQ(panel->Explain->text, "说明\n3");
  EXPECT_TRUE(ui->InfoCloseTouch->activeSelf());
  friends->ItemList[0]->GetComponent<BattleTacticListItem>()->Select();
  EXPECT_EQ(tutorial->Step, 9) << "only step 8 moves on";
}

TEST_F(BarsTest, AnEngravingBarShowsEachListedIdAndTheTowerShowsTheTappedOne) {
  BattleEngravingList* bar = EngravingBar();
  engine::Log::Capture log;
  bar->Init(*tower, {2, 7, 2, 1});
  // Of the four ids, 7 is unknown and dropped. The two copies of 2 stay separate items in list
  // order; an engraving bar does not merge them under a count.
  ASSERT_EQ(bar->ItemList.size(), 3u);
  EXPECT_TRUE(log.Contains("印刻 7 不在库中"));
  EXPECT_EQ(bar->ItemList[0]->GetComponent<BattleEngravingListItem>()->Config.SacredData.ID, 2);
  EXPECT_EQ(bar->ItemList[1]->GetComponent<BattleEngravingListItem>()->Config.SacredData.ID, 2);
  // The tower's popup: its parent shown, the text its first child's, 100 units under the item.
  engine::GameObject* popupRoot = engine::NewObject("EngravingInfoRoot");
  engine::GameObject* popup = engine::NewObject("EngravingInfo");
  popup->transform()->SetParent(popupRoot->transform());
  engine::GameObject* textObject = engine::NewObject("Text");
  textObject->transform()->SetParent(popup->transform());
  auto* text = textObject->AddComponent<engine::Text>();
  popupRoot->SetActive(false);
  TowerBars();
  tower->EngravingItemList->EngravingInfo = popup->transform();
  // The distance below the item follows the vertical scale: 100 times 0.5 is 50, so the popup
  // lands at 400 - 50 = 350, while x stays at 300.
  root->ScreenScale = {1.f, 0.5f};
  bar->ItemList[0]->transform()->SetPosition({300.f, 400.f, 0.f});
  bar->ItemList[0]->GetComponent<BattleEngravingListItem>()->Select();
  EXPECT_TRUE(popupRoot->activeSelf());
  EXPECT_EQ(text->text, root->EngravingLibConfig.dic[2].Introduction);
  EXPECT_EQ(popup->transform()->position(), (engine::Vector3{300.f, 350.f, 0.f}));
  tower->HideEngravingInfo();
  EXPECT_FALSE(popupRoot->activeSelf());
  bar->UpdateItem({1});
  world.Step();
  // The three items from Init are gone after the step, leaving the new one.
  EXPECT_EQ(bar->transform()->childCount(), 1);
}

// What the offers call when a relic or an engraving is taken: that item swells and settles back, the
// others stay; an id the bar does not show answers false, so the offer can say so.
TEST_F(BarsTest, TheRelicOrEngravingJustTakenPopsOnItsBar) {
  // The pops are tweens, which the fixture's world does not run by itself.
  struct Tweens {
    engine::World& world;
    engine::AnimSystem system;
    explicit Tweens(engine::World& w) : world(w) { world.AddSystem(&system); }
    // Taking the system out here keeps the world from holding a pointer to a dead object, even
    // when a failed ASSERT leaves the test early.
    ~Tweens() { world.RemoveSystem(&system); }
  } tweens{world};
  ui->TacticsList = friends;
  manager->PlayerSacredList = {{1.f, 1.f}, {3.f, 2.f}};
  friends->UpdateItem(TEAM::FRIEND);
  EXPECT_TRUE(ui->PopSacred(3));
  // Relic 3 is the second entry of the list, hence index 1. It must swell past 1.2 and be back at
  // exactly 1 within the half second.
  const auto [top, after] = Pop(friends->ItemList[1].get());
  EXPECT_GT(top, 1.2f);
  EXPECT_FLOAT_EQ(after, 1.f);
  EXPECT_FLOAT_EQ(friends->ItemList[0]->transform()->localScale().x, 1.f);
  // Relic 2 exists in the library but is not held, so there is no item to pop.
  EXPECT_FALSE(ui->PopSacred(2));
  ui->TacticsList = nullptr;
  EXPECT_FALSE(ui->PopSacred(3)) << "a screen without a relic bar";

  TowerBars();
  tower->EngravingPlayerList = {2, 1, 2};
  tower->EngravingEnemyList = {1};
  tower->ShowEngravingBar();
  const auto& player = tower->EngravingItemList->PlayerBattleEngravingList->ItemList;
  ASSERT_EQ(player.size(), 3u);
  // Engraving 2 sits at indexes 0 and 2. The search must settle on the last copy, so the first one
  // keeps its scale.
  EXPECT_TRUE(tower->PopEngraving(TEAM::FRIEND, 2));
  EXPECT_GT(Pop(player[2].get()).first, 1.2f) << "the copy just gained, the last";
  EXPECT_FLOAT_EQ(player[0]->transform()->localScale().x, 1.f);
  EXPECT_TRUE(tower->PopEngraving(TEAM::ENEMY, 1));
  EXPECT_GT(Pop(tower->EngravingItemList->EnemyBattleEngravingList->ItemList[0].get()).first, 1.2f);
  // The player holds engraving 2 but the enemy does not: each side is looked up in its own bar.
  EXPECT_FALSE(tower->PopEngraving(TEAM::ENEMY, 2));
}

TEST_F(BarsTest, AScenesStartingRelicsActAsGainedOnesAndInvalidEntriesAreDropped) {
  root->SacredLibConfig.dic[1].SacredData.arg = {1.f};  // one more gold per gain, each copy
  ui->TacticsList = friends;
  // Valid entries have a known whole id and a whole count of at least 1. Just the first and the
  // last pass; the others each break one of these rules and are logged.
  manager->PlayerSacredList = {{1.f, 2.f}, {99.f, 1.f}, {1.5f, 1.f}, {3.f, 0.f}, {3.f, -1.f}, {3.f, 1.5f}, {3.f, 1.f}};
  engine::Log::Capture log;
  manager->StartingRelics();
  EXPECT_EQ(manager->PlayerSacredList, (std::vector<engine::Vector2>{{1.f, 2.f}, {3.f, 1.f}}));
  for (const char* bad : {"(99, 1)", "(1.5, 1)", "(3, 0)", "(3, -1)", "(3, 1.5)"})
    EXPECT_TRUE(log.Contains(std::string("起始遗物 ") + bad + " 无效")) << bad;
  // Two copies of relic 1 add one gold apiece: 10 + 2 = 12.
  EXPECT_EQ(manager->SacredGetGlodAction(10), 12);
  EXPECT_EQ(manager->PlayerSacredBattleReadyPart_1.size(), 2u);
  EXPECT_EQ(Badges(*friends), (std::vector<std::string>{"1:x2", "3:-"}));
}

TEST_F(BarsTest, TheTowersStartingEngravingsThatActWhenGainedActAtTheStart) {
  EngravingConfig shop;
  shop.SacredData = {1, {2.f}};
  shop.ExecuteType = SACRED_EXECUTE_TYPE::GET;
  // The entry is swapped after the scene has started, so its effect can only come from the
  // explicit call below.
  root->EngravingLibConfig.dic[1] = shop;
  tower->EngravingPlayerList = {2, 1, 42};
  engine::Log::Capture log;
  manager->StartingEngravings(*tower);
  // The value is the engraving's own argument, 2, applied once for its single copy.
  EXPECT_EQ(manager->PlayerBuff[2].arg1, 2.f) << "the shop's price cut";
  // Unlike the starting relics, the list keeps its unknown id 42.
  EXPECT_EQ(tower->EngravingPlayerList, (std::vector<int>{2, 1, 42})) << "the bars skip the unknown id themselves";
}

}  // namespace
