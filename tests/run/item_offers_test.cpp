#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "../battle/support/BattleFixture.h"
#include "battle/BattleEngravingList.h"
#include "battle/RevealAnimations.h"
#include "engine/anim/AnimSystem.h"
#include "engine/data/Log.h"
#include "run/GlobalSacredList.h"
#include "run/LineupContrl.h"
#include "run/SelectItemOffers.h"
#include "run/SelectRandomEngraving.h"
#include "widgets/EvolutionItemBase.h"
#include "widgets/SacredBase.h"
#include "widgets/SelectItemBase.h"

namespace {

constexpr RANK kRanks[] = {RANK::NORMAL, RANK::RARE, RANK::EPIC, RANK::LEGEND};

// Every slot puts all weight on one rank.
EnterTimeProbabilityData AllOn(RANK rank) {
  EnterTimeProbabilityData table;
  table.OptionProbabilityDatas.resize(3);
  for (optionProbabilityData& slot : table.OptionProbabilityDatas)
    for (RANK r : kRanks) slot.probability[r] = r == rank ? 100 : 0;
  return table;
}

// Consumable and relic ids of a rank: 10 * (rank + 1) + i.
int RankId(int rank, int i) { return 10 * (rank + 1) + i; }

}  // namespace

// The chapter scene's real item offers over its lineup grids. Every rank lists three consumables
// and three relics; the tutorial and blessing items exist in the libraries.
class ItemOffersTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    realItemOffers = true;
    ItemRankTemplates();
    root->EngravingBase = "widgets/EngravingBase";
    for (int r = 0; r < 4; ++r)
      for (int i = 0; i < 3; ++i) {
        Consumable(RankId(r, i), kRanks[r]);
        root->SacredLibConfig.dic[RankId(r, i)] = Relic(RankId(r, i), kRanks[r], SACRED_EXECUTE_TYPE::BATTLE_READY_2);
      }
    for (int id : {3, 4, 5, 16}) Consumable(id, RANK::NORMAL);
    for (int id : {6, 8, 38}) root->SacredLibConfig.dic[id] = Relic(id, RANK::NORMAL, SACRED_EXECUTE_TYPE::BATTLE_READY_2);
    for (int id = 1; id <= 6; ++id) Engraving(id, id % 2 ? SACRED_EXECUTE_TYPE::BATTLE_START : SACRED_EXECUTE_TYPE::BATTLE_READY_2);
    root->IsTestMode = true;  // a quiet scene: nothing queued
    StartScene();
    root->IsTestMode = false;
    consumables = Find<SelectConsumablesContrl>("SelectConsumables");
    relics = Find<SelectSacredContrl>("SelectSacred");
    engravings = Find<SelectRandomEngraving>("SelectEngraving");
    ASSERT_TRUE(consumables && relics && engravings);
    ASSERT_EQ(manager->SelectConsumablesUI.get(), consumables);
    ASSERT_TRUE(Lineup() && Lineup()->GlobalSacredList && Lineup()->GlobalConsumablesList);
    // The rank lists: three of each rank, drawn from as a run's pools are.
    for (int r = 0; r < 4; ++r) {
      Lists(r) = {};
      RelicLists(r) = {};
      for (int i = 0; i < 3; ++i) {
        Lists(r).push_back(root->ConsumablesLibConfig.dic[RankId(r, i)]);
        RelicLists(r).push_back(root->SacredLibConfig.dic[RankId(r, i)]);
      }
    }
    for (auto* offer : {static_cast<IOfferScreen*>(consumables), static_cast<IOfferScreen*>(relics)}) offer->SetEnterTime(0);
    consumables->ProbabilityDatas = relics->ProbabilityDatas = {AllOn(RANK::NORMAL), AllOn(RANK::RARE), AllOn(RANK::EPIC)};
    consumables->BossProbabilityDatas = relics->BossProbabilityDatas = AllOn(RANK::LEGEND);
  }

  template <class T>
  T* Find(const std::string& name) const {
    engine::Transform* t = sceneRoot->transform()->Find("Screens/" + name);
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
  }
  void Consumable(int id, RANK rank) {
    ConsumablesConfig c;
    c.ID = id;
    c.Rank = rank;
    c.Name = "药" + std::to_string(id);
    root->ConsumablesLibConfig.dic[id] = c;
  }
  void Engraving(int id, SACRED_EXECUTE_TYPE type, std::vector<float> arg = {}) {
    EngravingConfig e;
    e.SacredData.ID = id;
    e.SacredData.arg = std::move(arg);
    e.ExecuteType = type;
    e.Name = "印" + std::to_string(id);
    root->EngravingLibConfig.dic[id] = e;
  }

  template <class Offer>
  static std::vector<int> Ids(const Offer& offer) {
    std::vector<int> out;
    for (auto* item : offer.Offered()) out.push_back(OfferId(item->Config));
    return out;
  }
  template <class Offer>
  static std::set<RANK> Ranks(const Offer& offer) {
    std::set<RANK> out;
    for (auto* item : offer.Offered()) out.insert(item->Config.Rank);
    return out;
  }
  // Selects the offer's first item and takes it; the got-item reveal is run to its end.
  template <class Offer>
  void TakeFirst(Offer& offer) {
    ASSERT_FALSE(offer.Offered().empty());
    offer.SelectItem(offer.Offered().front());
    offer.EnterSelect();
    EndReveal();
  }
  GetItemAnimation* Reveal() const {
    engine::GameObject* go = manager->GetItemAnimationObj.get();
    return go ? go->GetComponent<GetItemAnimation>() : nullptr;
  }
  // The reveal's clip event, as the clip's end calls it.
  void EndReveal() {
    GetItemAnimation* reveal = Reveal();
    ASSERT_NE(reveal, nullptr);
    if (reveal->gameObject()->activeSelf()) reveal->MoveEnd();
  }
  std::vector<engine::Vector2> HeldConsumables() const { return Lineup()->GlobalConsumablesList->Items(); }
  std::vector<engine::Vector2> HeldRelics() const { return Lineup()->GlobalSacredList->Items(); }
  void Tutorial(int step) {
    root->GameMode = GAME_MODE::TUTORIAL;
    tutorial->Step = step;
  }

  SelectConsumablesContrl* consumables = nullptr;
  SelectSacredContrl* relics = nullptr;
  SelectRandomEngraving* engravings = nullptr;
};

// Which roll an open makes, and the team slot it lowers.
TEST_F(ItemOffersTest, EachOpenRollsTheTutorialSetTheBlessingOrThreeDraws) {
  struct Case {
    const char* name;
    bool relic;
    int tutorialStep;  // -1: not in tutorial mode
    float owed;        // the blessing slot before the open
    std::vector<int> ids;  // empty: three draws of NORMAL
    float owedAfter;
  };
  const std::vector<Case> cases = {
      {"consumable tutorial", false, 29, 2, {5, 3, 4}, 2},
      // Step 27 waits for the card drop before battle 3; its rewards come at step 29.
      {"consumable at the step before the fight", false, 27, 0, {}, 0},
      {"greed", false, -1, 2, {16}, 1},
      {"consumable draws", false, -1, 0, {}, 0},
      {"greed at another tutorial step", false, 26, 1, {16}, 0},
      {"relic tutorial", true, 7, 1, {6, 8, 1}, 1},
      {"shadow", true, -1, 1, {38}, 0},
      {"relic draws", true, -1, 0, {}, 0},
  };
  root->SacredLibConfig.dic[1] = Relic(1, RANK::NORMAL, SACRED_EXECUTE_TYPE::BATTLE_READY_2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    root->GameMode = GAME_MODE::CHAPTER;
    if (c.tutorialStep >= 0) Tutorial(c.tutorialStep);
    const int slot = c.relic ? 16 : 17;
    Slot(slot) = c.owed;
    std::vector<int> ids;
    std::set<RANK> ranks;
    if (c.relic) {
      relics->Open(UI_CLOSE_EVENT::无行动);
      ids = Ids(*relics);
      ranks = Ranks(*relics);
    } else {
      consumables->Open(UI_CLOSE_EVENT::无行动);
      ids = Ids(*consumables);
      ranks = Ranks(*consumables);
    }
    EXPECT_EQ(BattleManager::GameType, GAME_TYPE::SELECT);
    if (c.ids.empty()) {
      EXPECT_EQ(ids.size(), 3u);
      EXPECT_EQ(ranks, std::set<RANK>{RANK::NORMAL});
    } else {
      EXPECT_EQ(ids, c.ids);
    }
    EXPECT_EQ(Slot(slot), c.owedAfter);
  }
}

// The widgets: "Item"+i, the tag, the explanation; a tap selects and moves the frame; the take
// button works only with a selection.
TEST_F(ItemOffersTest, AnOfferedItemIsTappedSelectedAndTaken) {
  relics->Open(UI_CLOSE_EVENT::无行动);
  const std::vector<SelectSacred*> offered = relics->Offered();
  ASSERT_EQ(offered.size(), 3u);
  for (std::size_t i = 0; i < offered.size(); ++i) {
    EXPECT_EQ(offered[i]->gameObject()->name(), "Item" + std::to_string(i));
    auto* widget = offered[i]->gameObject()->GetComponent<SelectItemBase>();
    ASSERT_TRUE(widget && widget->Tag && widget->explain);
    EXPECT_EQ(widget->Tag->text, "圣 物");
    EXPECT_TRUE(widget->explain->activeSelf());
  }
  EXPECT_FALSE(relics->EnterBtn->interactable);
  EXPECT_FALSE(relics->SelectBack->gameObject()->activeSelf());
  relics->EnterSelect();  // nothing selected: nothing happens
  EXPECT_TRUE(relics->gameObject()->activeSelf());
  EXPECT_TRUE(HeldRelics().empty());

  engine::PointerEventData tap;
  offered[2]->OnPointerClick(tap);
  EXPECT_EQ(relics->GetCurrentItem(), offered[2]);
  EXPECT_TRUE(relics->EnterBtn->interactable);
  EXPECT_TRUE(relics->SelectBack->gameObject()->activeSelf());
  const int id = offered[2]->Config.SacredData.ID;
  relics->EnterSelect();
  EXPECT_FALSE(relics->gameObject()->activeSelf());
  EndReveal();
  EXPECT_EQ(HeldRelics(), (std::vector<engine::Vector2>{{static_cast<float>(id), 1.f}}));
  EXPECT_EQ(manager->PlayerSacredList, HeldRelics());
  // A second press of a closed offer gives nothing more.
  relics->EnterSelect();
  EXPECT_EQ(HeldRelics().size(), 1u);

  consumables->Open(UI_CLOSE_EVENT::无行动);
  TakeFirst(*consumables);
  EXPECT_EQ(HeldConsumables().size(), 1u);
  EXPECT_EQ(manager->PlayerConsumablesList, HeldConsumables());
}

// A take shows the item big in the reveal and gives it when the reveal's clip ends, once; the
// reveal then hides. Each kind goes to its own offer.
TEST_F(ItemOffersTest, TheGotItemRevealGivesTheTakenItemOnceAtTheEndOfItsClip) {
  // The clip and its end event; removed on every way out, a failed ASSERT included.
  struct Anim {
    engine::World& world;
    engine::AnimSystem system;
    explicit Anim(engine::World& w) : world(w) { world.AddSystem(&system); }
    ~Anim() { world.RemoveSystem(&system); }
  } anim{world};
  for (bool relic : {true, false}) {
    SCOPED_TRACE(relic ? "relic" : "consumable");
    if (relic) relics->Open(UI_CLOSE_EVENT::无行动);
    else consumables->Open(UI_CLOSE_EVENT::无行动);
    ItemOffer& offer = relic ? static_cast<ItemOffer&>(*relics) : *consumables;
    offer.SelectItem(offer.ItemList.front()->gameObject()->GetComponent<OfferItemHandler>());
    offer.EnterSelect();
    auto held = [&] { return relic ? HeldRelics().size() : HeldConsumables().size(); };
    GetItemAnimation* reveal = Reveal();
    ASSERT_TRUE(reveal && reveal->gameObject()->activeSelf());
    EXPECT_FALSE(offer.gameObject()->activeSelf());
    EXPECT_EQ(reveal->Type, relic ? 0 : 1);
    engine::Transform* shown = reveal->transform()->children().empty() ? nullptr : reveal->transform()->children().back();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(relic ? shown->gameObject()->GetComponent<SacredBase>() != nullptr
                    : shown->gameObject()->GetComponent<EvolutionItemBase>() != nullptr,
              true);
    float biggest = 0.f;
    for (int frame = 0; frame < 30; ++frame) {
      world.Step();
      biggest = std::max(biggest, reveal->transform()->localScale().x);
    }
    EXPECT_GT(biggest, 1.f) << "shown big";
    EXPECT_EQ(held(), 0u) << "nothing given mid-clip";
    for (int frame = 0; frame < 120 && reveal->gameObject()->activeSelf(); ++frame) world.Step();
    EXPECT_FALSE(reveal->gameObject()->activeSelf());
    EXPECT_EQ(held(), 1u);
    for (int frame = 0; frame < 90; ++frame) world.Step();
    EXPECT_EQ(held(), 1u) << "given once";
    EXPECT_EQ(offer.GetCurrentItem(), nullptr);
  }
}

// A reveal that cannot play (its clip missing, or under a hidden parent) gives the taken item at
// once, once, and leaves the reveal hidden instead of holding the run.
TEST_F(ItemOffersTest, ARevealThatCannotPlayGivesTheItemAtOnceAndOnce) {
  struct ClipLess : GetItemAnimation {
    const char* State() const override { return "NoSuchRevealClip"; }
  };
  struct Case {
    const char* name;
    bool hiddenParent;
  };
  for (const Case& c : {Case{"no clip", false}, Case{"hidden parent", true}}) {
    SCOPED_TRACE(c.name);
    engine::GameObject* reveal = engine::NewObject(c.name);
    reveal->SetActive(false);  // as in the scene, shown only for a take
    if (c.hiddenParent) {
      reveal->AddComponent<GetItemAnimation>();
      engine::GameObject* parent = engine::NewObject("hidden");
      parent->SetActive(false);
      reveal->transform()->SetParent(parent->transform());
    } else {
      reveal->AddComponent<ClipLess>();
    }
    manager->GetItemAnimationObj = reveal;
    const std::size_t before = HeldConsumables().size();
    consumables->Open(UI_CLOSE_EVENT::无行动);
    consumables->SelectItem(consumables->Offered().front());
    consumables->EnterSelect();
    EXPECT_EQ(HeldConsumables().size(), before + 1);
    EXPECT_FALSE(consumables->gameObject()->activeSelf());
    EXPECT_FALSE(reveal->activeSelf());
    for (int frame = 0; frame < 60; ++frame) world.Step();
    EXPECT_EQ(HeldConsumables().size(), before + 1) << "given once";
  }
}

// A reveal ending with no offer screen to hand over to says so and hides; a scene without the
// reveal gives the taken item at once.
TEST_F(ItemOffersTest, ARevealWithoutItsOfferLogsAndHidesAndNoRevealGivesAtOnce) {
  GetItemAnimation* reveal = Reveal();
  ASSERT_NE(reveal, nullptr);
  manager->SelectSacredUI = {};
  {
    engine::Log::Capture log;
    manager->GetItemAnimation(root->SacredLibConfig.dic[RankId(0, 0)]);
    ASSERT_TRUE(reveal->gameObject()->activeSelf());
    reveal->MoveEnd();
    EXPECT_TRUE(log.Contains("没有圣物选择画面"));
  }
  EXPECT_FALSE(reveal->gameObject()->activeSelf());
  EXPECT_TRUE(HeldRelics().empty());

  manager->GetItemAnimationObj = nullptr;
  consumables->Open(UI_CLOSE_EVENT::无行动);
  consumables->SelectItem(consumables->Offered().front());
  consumables->EnterSelect();
  EXPECT_EQ(HeldConsumables().size(), 1u);
  EXPECT_FALSE(consumables->gameObject()->activeSelf());
}

// A skip leaves the counter; a take raises it up to the last table. Each visit draws from its
// table, and after a boss battle every slot from the boss table.
TEST_F(ItemOffersTest, TheVisitCounterFollowsTakesNotSkipsAndStopsAtTheLastTable) {
  struct Step {
    bool take;
    bool boss;
    RANK drawn;
    int counterAfter;
  };
  const std::vector<Step> steps = {
      {false, false, RANK::NORMAL, 0}, {true, false, RANK::NORMAL, 1}, {false, true, RANK::LEGEND, 1},
      {true, false, RANK::RARE, 2},    {true, false, RANK::EPIC, 2},   {true, true, RANK::LEGEND, 2},
  };
  for (bool relic : {false, true}) {
    DrawnItemOffer<ConsumablesConfig, SelectConsumables>* c = consumables;
    DrawnItemOffer<SacredConfig, SelectSacred>* r = relics;
    for (std::size_t i = 0; i < steps.size(); ++i) {
      SCOPED_TRACE((relic ? "relic step " : "consumable step ") + std::to_string(i));
      manager->IsBossBattle = steps[i].boss;
      if (relic) {
        r->Open(UI_CLOSE_EVENT::无行动);
        EXPECT_EQ(Ranks(*r), std::set<RANK>{steps[i].drawn});
        if (steps[i].take) TakeFirst(*r);
        else r->Skip();
        EXPECT_FALSE(r->gameObject()->activeSelf());
        EXPECT_EQ(r->GetEnterTime(), steps[i].counterAfter);
      } else {
        c->Open(UI_CLOSE_EVENT::无行动);
        EXPECT_EQ(Ranks(*c), std::set<RANK>{steps[i].drawn});
        if (steps[i].take) TakeFirst(*c);
        else c->Skip();
        EXPECT_FALSE(c->gameObject()->activeSelf());
        EXPECT_EQ(c->GetEnterTime(), steps[i].counterAfter);
      }
    }
  }
  // Four takes each; the skips gave nothing.
  int total = 0;
  for (const engine::Vector2& s : HeldConsumables()) total += static_cast<int>(s.y);
  EXPECT_EQ(total, 4);
  total = 0;
  for (const engine::Vector2& s : HeldRelics()) total += static_cast<int>(s.y);
  EXPECT_EQ(total, 4);
}

// Three slots drawing one rank: distinct while the rank lists three items or more; a shorter list
// repeats one after the redraws; a greed take still counts a visit.
TEST_F(ItemOffersTest, OfferedIdsAreDistinctUnlessTheRankListIsShort) {
  struct Case {
    std::size_t listed;
    std::size_t distinct;
  };
  for (const Case& c : {Case{3, 3}, Case{2, 2}, Case{1, 1}}) {
    SCOPED_TRACE(c.listed);
    Lists(0).resize(c.listed);
    for (int round = 0; round < 5; ++round) {
      consumables->Open(UI_CLOSE_EVENT::无行动);
      const std::vector<int> ids = Ids(*consumables);
      ASSERT_EQ(ids.size(), 3u);
      EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), c.distinct);
      consumables->Skip();
    }
  }
  Slot(17) = 1;
  consumables->Open(UI_CLOSE_EVENT::无行动);
  TakeFirst(*consumables);
  EXPECT_EQ(consumables->GetEnterTime(), 1);
}

// Items the libraries or lists lack leave their slots empty; an offer with nothing to show counts
// the visit and closes with its close action.
TEST_F(ItemOffersTest, MissingItemsLeaveSlotsEmptyAndAnEmptyOfferCloses) {
  root->ConsumablesLibConfig.dic.erase(3);
  Tutorial(29);
  {
    engine::Log::Capture log;
    consumables->Open(UI_CLOSE_EVENT::无行动);
    EXPECT_EQ(Ids(*consumables), (std::vector<int>{5, 4}));
    EXPECT_TRUE(log.Contains("消耗品 3 不在库中"));
  }
  consumables->Skip();
  root->GameMode = GAME_MODE::CHAPTER;
  root->SacredLibConfig.dic.erase(38);
  Slot(16) = 1;
  StandInScreen* victory = Screen("Victory");
  ASSERT_NE(victory, nullptr);
  BattleManager::GameType = GAME_TYPE::WIN;
  manager->BattleResult = 0;
  const int actions = victory->RewardActions;
  relics->Open(UI_CLOSE_EVENT::回到战斗结算);
  EXPECT_FALSE(relics->gameObject()->activeSelf());
  EXPECT_EQ(relics->GetEnterTime(), 1);
  EXPECT_EQ(victory->RewardActions, actions + 1);
  for (int r = 0; r < 4; ++r) Lists(r).clear();
  consumables->Open(UI_CLOSE_EVENT::无行动);
  EXPECT_FALSE(consumables->gameObject()->activeSelf());
  EXPECT_EQ(consumables->GetEnterTime(), 1);
}

class EngravingOfferTest : public ItemOffersTest {
 protected:
  void SetUp() override {
    ItemOffersTest::SetUp();
    engravings->Init();
  }
  void Level(int level) { tower->CurrentLevel = level; }
  void Setting(std::vector<EngravingLevelEntry> entries) { tower->EngravingLevelSetting = std::move(entries); }
  std::vector<int> Offer(int level) {
    Level(level);
    engravings->Open(UI_CLOSE_EVENT::无行动);
    return Ids(*engravings);
  }
  // Takes the offer's item of the id.
  void Take(int id) {
    for (SelectEngraving* e : engravings->Offered())
      if (e->Config.SacredData.ID == id) engravings->SelectItem(e);
    ASSERT_NE(engravings->GetCurrentItem(), nullptr);
    engravings->EnterSelect();
  }
  static std::vector<int> IdsOf(const std::vector<SacredData>& list) {
    std::vector<int> out;
    for (const SacredData& s : list) out.push_back(s.ID);
    return out;
  }
};

TEST_F(EngravingOfferTest, TheSameRangeShrinksItsPoolAndANewRangeLeavesOutOwnedIds) {
  Setting({{{0, 1}, {1, 2, 3, 4}}, {{2, 3}, {1, 2, 5}}});
  std::vector<int> first = Offer(0);
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(engravings->CurrentEngravingRange, (engine::Vector2{0, 1}));
  EXPECT_EQ(engravings->Offered()[0]->gameObject()->name(), "Item0");
  Take(first[1]);
  EXPECT_FALSE(engravings->gameObject()->activeSelf());
  EXPECT_EQ(tower->EngravingPlayerList, std::vector<int>{first[1]});
  EXPECT_EQ(tower->EngravingEnemyList, std::vector<int>{first[0]});
  // The phase lists follow both sides' lists (odd ids act at the start, even ones in preparation).
  for (int id : {first[1]})
    EXPECT_EQ(IdsOf(id % 2 ? manager->PlayerEngravingBattleStart : manager->PlayerEngravingBattleReadyPart_2),
              std::vector<int>{id});
  EXPECT_EQ(IdsOf(first[0] % 2 ? manager->EnemyEngravingBattleStart : manager->EnemyEngravingBattleReadyPart_2),
            std::vector<int>{first[0]});

  // Level 1 is in the same range: the two left.
  std::vector<int> second = Offer(1);
  std::vector<int> all = first;
  all.insert(all.end(), second.begin(), second.end());
  std::sort(all.begin(), all.end());
  EXPECT_EQ(all, (std::vector<int>{1, 2, 3, 4}));
  Take(second[0]);
  // A new range: the ids either side owns stay out.
  EXPECT_EQ(Offer(2), std::vector<int>{5});
  EXPECT_EQ(engravings->CurrentEngravingRange, (engine::Vector2{2, 3}));
}

// Both sides' new engravings pop on their bars: the bars are rebuilt once, before either pop, so
// the enemy's share does not destroy the player's item mid-pop.
TEST_F(EngravingOfferTest, BothSidesNewEngravingsPopOnTheirBars) {
  TowerBars();
  Setting({{{0, 0}, {1, 2}}});
  const std::vector<int> offered = Offer(0);
  ASSERT_EQ(offered.size(), 2u);
  engine::AnimSystem anim;
  world.AddSystem(&anim);  // the pops are tweens; no return before it is removed
  Take(offered[0]);
  UI_EngravingItemList* panel = tower->EngravingItemList.get();
  std::vector<engine::GameObject*> items;
  for (BattleEngravingList* bar : {panel->PlayerBattleEngravingList.get(), panel->EnemyBattleEngravingList.get()}) {
    EXPECT_EQ(bar->ItemList.size(), 1u);
    items.push_back(bar->ItemList.empty() ? nullptr : bar->ItemList.back().get());
  }
  std::vector<float> top(items.size(), 0.f);
  for (int frame = 0; frame < 30; ++frame) {
    world.Step();
    for (std::size_t i = 0; i < items.size(); ++i)
      if (items[i]) top[i] = std::max(top[i], items[i]->transform()->localScale().x);
  }
  world.RemoveSystem(&anim);
  EXPECT_GT(top[0], 1.2f) << "the player's";
  EXPECT_GT(top[1], 1.2f) << "the enemy's";
}

TEST_F(EngravingOfferTest, WithOneIdLeftThePlayerGetsItAndTheEnemyNone) {
  // Id 9 is no engraving of the library; the reversed range holds no level.
  Setting({{{0, 0}, {1, 9, 2, 3}}, {{0, -1}, {4}}});
  engine::Log::Capture log;
  ASSERT_EQ(Offer(0).size(), 2u);
  EXPECT_TRUE(log.Contains("印刻 9 不在印刻库中"));
  Take(Ids(*engravings)[0]);
  const std::vector<int> last = Offer(0);
  ASSERT_EQ(last.size(), 1u);
  EXPECT_TRUE(log.Contains("已经没有印刻了"));
  const std::vector<int> enemy = tower->EngravingEnemyList;
  Take(last[0]);
  EXPECT_EQ(tower->EngravingPlayerList.back(), last[0]);
  EXPECT_EQ(tower->EngravingEnemyList, enemy);
  EXPECT_EQ(tower->EngravingPlayerList.size() + tower->EngravingEnemyList.size(), 3u);
}

// Nothing to offer (no setting for the level, or no tower): the bars refresh and the close action
// runs, with nothing given.
TEST_F(EngravingOfferTest, AnEmptyPoolClosesAndTheRunGoesOn) {
  Setting({{{1, 4}, {1, 2}}});
  TowerBars();
  BattleManager::GameType = GAME_TYPE::WIN;
  manager->BattleResult = 0;
  StandInScreen* victory = Screen("Victory");
  const int actions = victory->RewardActions;
  EXPECT_TRUE(Offer(0).empty());
  EXPECT_FALSE(engravings->gameObject()->activeSelf());
  EXPECT_TRUE(tower->EngravingItemList->gameObject()->activeSelf());
  EXPECT_EQ(tower->EngravingItemList->PlayerBattleEngravingList->belonger.get(), tower);
  engravings->Open(UI_CLOSE_EVENT::回到战斗结算);
  EXPECT_EQ(victory->RewardActions, actions + 1);
  EXPECT_TRUE(tower->EngravingPlayerList.empty() && tower->EngravingEnemyList.empty());
}

// The scene's first roll builds the pool even when the scene's range already holds the level.
TEST_F(EngravingOfferTest, TheFirstRollAlwaysBuildsThePool) {
  engravings->CurrentEngravingRange = {0, 5};
  Setting({{{0, 5}, {1, 2}}});
  EXPECT_EQ(Offer(3).size(), 2u);
}

// The acquisition effect: engraving 13 raises slot 8 and engraving 1 slot 2 by the whole part of
// its first argument, for the player's side and GET engravings only.
TEST_F(EngravingOfferTest, GetActiveActsForTheFriendlySideOfGetEngravings) {
  struct Case {
    const char* name;
    int id;
    SACRED_EXECUTE_TYPE type;
    std::vector<float> arg;
    TEAM team;
    float slot2, slot8;
  };
  const std::vector<Case> cases = {
      {"potion mastery", 13, SACRED_EXECUTE_TYPE::GET, {20.f}, TEAM::FRIEND, 0, 20},
      {"price cut, 1.9 counts 1", 1, SACRED_EXECUTE_TYPE::GET, {1.9f}, TEAM::FRIEND, 1, 0},
      {"enemy side", 1, SACRED_EXECUTE_TYPE::GET, {3.f}, TEAM::ENEMY, 0, 0},
      {"not a GET engraving", 13, SACRED_EXECUTE_TYPE::BATTLE_START, {20.f}, TEAM::FRIEND, 0, 0},
      {"no argument", 13, SACRED_EXECUTE_TYPE::GET, {}, TEAM::FRIEND, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Slot(2) = Slot(8) = 0;
    EngravingConfig e;
    e.SacredData.ID = c.id;
    e.SacredData.arg = c.arg;
    e.ExecuteType = c.type;
    SelectRandomEngraving::GetActive(c.team, e);
    EXPECT_EQ(Slot(2), c.slot2);
    EXPECT_EQ(Slot(8), c.slot8);
  }
  // Taken from the offer: the player's GET engraving acts, the enemy's does not.
  Engraving(13, SACRED_EXECUTE_TYPE::GET, {20.f});
  Engraving(1, SACRED_EXECUTE_TYPE::GET, {1.9f});
  engravings->Init();
  Slot(2) = Slot(8) = 0;
  Setting({{{0, 0}, {13, 1}}});
  Offer(0);
  Take(13);
  EXPECT_EQ(Slot(8), 20.f);
  EXPECT_EQ(Slot(2), 0.f);
  EXPECT_EQ(tower->EngravingEnemyList, std::vector<int>{1});
}
