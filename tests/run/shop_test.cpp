#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "../battle/support/BattleFixture.h"
#include "run/GlobalSacredList.h"
#include "run/LineupContrl.h"
#include "run/Shop.h"

namespace {

constexpr RANK kRanks[] = {RANK::NORMAL, RANK::RARE, RANK::EPIC, RANK::LEGEND};

// Consumable and relic ids of a rank: 10 * (rank + 1) + i.
int RankId(int rank, int i) { return 10 * (rank + 1) + i; }

template <class Tag>
std::vector<Tag*> Tags(const std::vector<engine::Ref<Tag>>& list) {
  std::vector<Tag*> out;
  for (const engine::Ref<Tag>& t : list)
    if (t) out.push_back(t.get());
  return out;
}

template <class Tag>
bool BadgeShown(const Tag& tag) {
  return tag.costOffText && tag.costOffText->transform()->parent()->gameObject()->activeSelf();
}

}  // namespace

// The chapter scene's real shop over its lineup grids. Every rank lists five consumables and five
// relics; every draw is NORMAL unless a test says otherwise; no discount unless a test asks.
class ShopTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    realShop = true;
    ItemRankTemplates();
    for (int r = 0; r < 4; ++r) {
      root->ConsumablesValueBase.insert_or_assign(kRanks[r], 10 * (r + 1));
      root->SacredValueBase.insert_or_assign(kRanks[r], 20 * (r + 1));
      for (int i = 0; i < 5; ++i) {
        ConsumablesConfig c;
        c.ID = RankId(r, i);
        c.Rank = kRanks[r];
        c.Name = "药" + std::to_string(c.ID);
        root->ConsumablesLibConfig.dic[c.ID] = c;
        root->SacredLibConfig.dic[c.ID] = Relic(c.ID, kRanks[r], SACRED_EXECUTE_TYPE::BATTLE_READY_2);
      }
    }
    root->IsTestMode = true;  // a quiet scene: nothing queued
    StartScene();
    root->IsTestMode = false;
    engine::Transform* t = sceneRoot->transform()->Find("Screens/Shop");
    shop = t ? t->gameObject()->GetComponent<Shop>() : nullptr;
    ASSERT_TRUE(shop);
    ASSERT_EQ(manager->ShopUI.get(), shop);
    ASSERT_TRUE(Lineup() && Lineup()->GlobalSacredList && Lineup()->GlobalConsumablesList);
    for (int r = 0; r < 4; ++r) {
      Lists(r).clear();
      RelicLists(r).clear();
      for (int i = 0; i < 5; ++i) {
        Lists(r).push_back(root->ConsumablesLibConfig.dic[RankId(r, i)]);
        RelicLists(r).push_back(root->SacredLibConfig.dic[RankId(r, i)]);
      }
    }
    shop->ProbabilityData = {{RANK::NORMAL, 100}, {RANK::RARE, 0}, {RANK::EPIC, 0}, {RANK::LEGEND, 0}};
    shop->OffNum = 0;
  }

  std::vector<ShopEvolutionItemBase*> Consumables() const { return Tags(shop->ConsumablesItemList); }
  std::vector<ShopSacredBase*> Relics() const { return Tags(shop->SacredItemList); }
  std::vector<engine::Vector2> HeldConsumables() const { return Lineup()->GlobalConsumablesList->Items(); }
  std::vector<engine::Vector2> HeldRelics() const { return Lineup()->GlobalSacredList->Items(); }
  std::string Talk() const { return shop->TalkText ? shop->TalkText->text : "(none)"; }
  void Open() {
    manager->addEvent(SYS_EVENT_TYPE::ENTER_SHOP);
    manager->executeEvent();
  }

  Shop* shop = nullptr;
};

// The price of a tag from its rank's base, the player's price cut (slot 2) and its factor, and
// the badge that a factor below 1 shows.
TEST_F(ShopTest, APriceIsTheTruncatedCutValueAndNeverBelowOne) {
  struct Case {
    int base;
    float cut;
    float costOff;
    int price;
    const char* badge;  // empty: hidden
  };
  const std::vector<Case> cases = {
      {5, 0.f, 0.5f, 2, "50%\nOFF"},
      {5, 4.f, 1.f, 1, ""},
      {10, 9.5f, 1.f, 1, ""},
      {10, 0.f, 1.f, 10, ""},
      {10, 7.f, 1.f, 3, ""},
      {10, 20.f, 0.5f, 1, "50%\nOFF"},  // below zero
  };
  Open();
  ASSERT_EQ(Consumables().size(), 4u);
  ASSERT_EQ(Relics().size(), 3u);
  ShopEvolutionItemBase* consumable = Consumables().front();
  ShopSacredBase* relic = Relics().front();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.base) + " " + std::to_string(c.cut) + " " + std::to_string(c.costOff));
    root->ConsumablesValueBase.insert_or_assign(RANK::NORMAL, c.base);
    root->SacredValueBase.insert_or_assign(RANK::NORMAL, c.base);
    Slot(2) = c.cut;
    consumable->costOff = relic->costOff = c.costOff;
    consumable->CostUpdate();
    relic->CostUpdate();
    for (auto [cost, text, badge, shown] :
         {std::tuple{consumable->cost, consumable->costText->text, consumable->costOffText->text, BadgeShown(*consumable)},
          std::tuple{relic->cost, relic->costText->text, relic->costOffText->text, BadgeShown(*relic)}}) {
      EXPECT_EQ(cost, c.price);
      EXPECT_EQ(text, std::to_string(c.price));
      EXPECT_EQ(shown, *c.badge != '\0');
      if (*c.badge) {
        EXPECT_EQ(badge, c.badge);
      }
    }
  }
  // A rank the table lacks is logged and sells at the floor.
  root->ConsumablesValueBase.clear();
  Slot(2) = 0.f;
  consumable->costOff = 1.f;
  consumable->CostUpdate();
  EXPECT_EQ(consumable->cost, 1);
}

// Opening from the queue: the SELECT phase, the hearts hidden, an arrival line, and four distinct
// consumables and three distinct relics named by shelf slot; a second visit restocks afresh.
TEST_F(ShopTest, AVisitStocksDistinctItemsPerShelf) {
  shop->StandbyText = {"欢迎"};
  for (int visit = 0; visit < 2; ++visit) {
    SCOPED_TRACE(visit);
    Open();
    EXPECT_TRUE(shop->gameObject()->activeSelf());
    EXPECT_EQ(BattleManager::GameType, GAME_TYPE::SELECT);
    EXPECT_FALSE(manager->GlobalDataUI.gameObject()->transform()->Find("UiHpGrid")->gameObject()->activeSelf());
    EXPECT_EQ(Talk(), "欢迎");
    std::set<int> consumableIds, relicIds;
    const auto consumables = Consumables();
    const auto relics = Relics();
    ASSERT_EQ(consumables.size(), 4u);
    ASSERT_EQ(relics.size(), 3u);
    for (std::size_t i = 0; i < consumables.size(); ++i) {
      EXPECT_EQ(consumables[i]->gameObject()->name(), "ShopItem" + std::to_string(i));
      EXPECT_EQ(consumables[i]->Config.Rank, RANK::NORMAL);
      EXPECT_EQ(consumables[i]->cost, 10);
      consumableIds.insert(consumables[i]->Config.ID);
    }
    for (std::size_t i = 0; i < relics.size(); ++i) {
      EXPECT_EQ(relics[i]->gameObject()->name(), "ShopSacred" + std::to_string(i));
      relicIds.insert(relics[i]->Config.SacredData.ID);
    }
    EXPECT_EQ(consumableIds.size(), 4u);
    EXPECT_EQ(relicIds.size(), 3u);
    EXPECT_EQ(shop->Consumables_Had.size(), 4u);
    EXPECT_EQ(shop->Sacred_Had.size(), 3u);
    EXPECT_EQ(shop->ConsumablesRoot->children().size(), visit == 0 ? 4u : 8u);  // last visit's slots are going
    // Leave with a selection: the frame must survive the next restock.
    relics[1]->Select();
    shop->Close();
    EXPECT_FALSE(shop->gameObject()->activeSelf());
    EXPECT_TRUE(MapShown());
    world.Step();
  }
  EXPECT_EQ(shop->SelectBack->transform()->parent(), shop->transform());
}

// A draw that answers none leaves its slot empty; a discount skips an empty shelf for the other.
TEST_F(ShopTest, EmptyDrawsLeaveSlotsEmptyAndDiscountsFindTheOtherShelf) {
  for (int r = 0; r < 4; ++r) RelicLists(r).clear();
  Open();
  EXPECT_EQ(Consumables().size(), 4u);
  EXPECT_TRUE(Relics().empty());
  EXPECT_EQ(shop->SacredRoot->children().size(), 3u);  // the slots are there, empty
  shop->Discount(50);
  int discounted = 0;
  for (auto* t : Consumables()) discounted += t->costOff < 1.f ? 1 : 0;
  EXPECT_EQ(discounted, 1);

  for (int r = 0; r < 4; ++r) Lists(r).clear();
  shop->RandomItem();
  EXPECT_TRUE(Consumables().empty());
  shop->Discount(10);  // nothing to discount: logged, nothing happens
  shop->Buy();         // nothing selected
  EXPECT_TRUE(HeldConsumables().empty());
}

// Rolls below 50 discount a consumable, 50 and above a relic, at half price.
TEST_F(ShopTest, TheDiscountRollPicksTheShelf) {
  for (auto [roll, consumable] : {std::pair{49, true}, std::pair{50, false}}) {
    SCOPED_TRACE(roll);
    shop->RandomItem();
    shop->Discount(roll);
    std::vector<float> consumableOffs, relicOffs;
    for (auto* t : Consumables()) consumableOffs.push_back(t->costOff);
    for (auto* t : Relics()) relicOffs.push_back(t->costOff);
    const auto& hit = consumable ? consumableOffs : relicOffs;
    const auto& missed = consumable ? relicOffs : consumableOffs;
    EXPECT_EQ(std::count(hit.begin(), hit.end(), 0.5f), 1);
    EXPECT_EQ(std::count(missed.begin(), missed.end(), 0.5f), 0);
  }
  // One roll per OffNum when stocking.
  shop->OffNum = 1;
  shop->RandomItem();
  int discounted = 0;
  for (auto* t : Consumables()) discounted += t->costOff < 1.f ? 1 : 0;
  for (auto* t : Relics()) discounted += t->costOff < 1.f ? 1 : 0;
  EXPECT_EQ(discounted, 1);
}

// Selecting shows the frame in the tag's slot, the pane and the buy button; buying pays, gives the
// item, takes the tag off its list and the selection, and re-colours the prices left against the
// gold; a second purchase works the same.
TEST_F(ShopTest, BuyingPaysGivesTheItemAndRecoloursThePrices) {
  shop->SelectText = {"好眼光"};
  shop->BuyEnd = {"谢谢"};
  BattleManager::Gold.SetValue(30);
  Open();
  ShopEvolutionItemBase* first = Consumables()[1];
  const int id = first->Config.ID;
  EXPECT_FALSE(shop->BuyButton->activeSelf());
  first->Select();
  EXPECT_TRUE(shop->BuyButton->activeSelf());
  EXPECT_TRUE(shop->InfoRoot->activeSelf());
  EXPECT_EQ(shop->Name->text, first->Config.Name);
  EXPECT_EQ(shop->SelectBack->transform()->parent(), first->transform()->parent());
  EXPECT_TRUE(shop->SelectBack->gameObject()->activeSelf());
  EXPECT_EQ(Talk(), "好眼光");
  for (auto* t : Consumables()) EXPECT_EQ(t->costText->color, engine::Color::White());  // 10 each
  EXPECT_EQ(Relics()[0]->costText->color, engine::Color::White());                     // 20

  shop->Buy();
  EXPECT_EQ(BattleManager::Gold.Value(), 20);
  EXPECT_EQ(HeldConsumables(), (std::vector<engine::Vector2>{{static_cast<float>(id), 1.f}}));
  EXPECT_EQ(manager->PlayerConsumablesList, HeldConsumables());
  EXPECT_EQ(Consumables().size(), 3u);
  EXPECT_FALSE(first->gameObject()->activeSelf());
  EXPECT_FALSE(shop->currentItem);
  EXPECT_FALSE(shop->BuyButton->activeSelf());
  EXPECT_EQ(Talk(), "谢谢");
  EXPECT_EQ(shop->ConsumablesRoot->children().size(), 4u);  // its slot stays
  // The bought tag is out of reach: a second press buys nothing.
  shop->Buy();
  EXPECT_EQ(BattleManager::Gold.Value(), 20);

  ShopSacredBase* relic = Relics()[2];
  relic->Select();
  shop->Buy();
  EXPECT_EQ(BattleManager::Gold.Value(), 0);
  EXPECT_EQ(HeldRelics(), (std::vector<engine::Vector2>{{static_cast<float>(relic->Config.SacredData.ID), 1.f}}));
  EXPECT_EQ(manager->PlayerSacredList, HeldRelics());
  for (auto* t : Consumables()) EXPECT_EQ(t->costText->color, engine::Color::Red());
  for (auto* t : Relics()) EXPECT_EQ(t->costText->color, engine::Color::Red());
  // Later refreshes leave the bought tags alone.
  shop->Discount(0);
  shop->Discount(99);
  EXPECT_EQ(first->costOff, 1.f);
  EXPECT_EQ(relic->costOff, 1.f);
}

// Too little gold changes only the shopkeeper's line.
TEST_F(ShopTest, TooLittleGoldChangesOnlyTheLine) {
  shop->SelectText = {"好眼光"};
  shop->NoMoneyText = {"钱不够"};
  BattleManager::Gold.SetValue(19);
  Open();
  ShopSacredBase* relic = Relics()[0];
  relic->Select();
  shop->Buy();
  EXPECT_EQ(Talk(), "钱不够");
  EXPECT_EQ(BattleManager::Gold.Value(), 19);
  EXPECT_TRUE(HeldRelics().empty());
  EXPECT_EQ(Relics().size(), 3u);
  EXPECT_EQ(shop->currentSacred.get(), relic);
  EXPECT_TRUE(shop->BuyButton->activeSelf());
  EXPECT_TRUE(relic->gameObject()->activeSelf());
  // An empty line list leaves the line as it is.
  shop->SelectText.clear();
  Consumables()[0]->Select();
  EXPECT_EQ(Talk(), "钱不够");
}

// Extra copies owed in slot 10 go with the next relic bought, and the slot is cleared.
TEST_F(ShopTest, OwedCopiesComeWithTheNextRelic) {
  BattleManager::Gold.SetValue(100);
  Slot(10) = 2.f;
  Open();
  ShopSacredBase* relic = Relics()[0];
  const float id = static_cast<float>(relic->Config.SacredData.ID);
  Consumables()[0]->Select();
  shop->Buy();
  EXPECT_EQ(Slot(10), 2.f);  // a consumable leaves it owed
  relic->Select();
  shop->Buy();
  EXPECT_EQ(HeldRelics(), (std::vector<engine::Vector2>{{id, 3.f}}));
  EXPECT_EQ(Slot(10), 0.f);
  Relics()[0]->Select();
  shop->Buy();
  EXPECT_EQ(HeldRelics().back().y, 1.f);
}

// The counts are the template's: out of range they are clamped to 0..8, so a hostile one neither
// stocks nor rolls without end.
TEST_F(ShopTest, StockCountsAreClampedToTheShelf) {
  for (auto [count, tags] : {std::pair{-1, 0u}, std::pair{2, 2u}, std::pair{1000000000, 8u}}) {
    SCOPED_TRACE(count);
    shop->ConsumablesNum = shop->SacredNum = shop->OffNum = count;
    shop->RandomItem();
    EXPECT_EQ(Consumables().size(), tags);
    EXPECT_EQ(Relics().size(), tags);
  }
}
