#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "../battle/support/BattleFixture.h"
#include "engine/anim/SkeletonState.h"
#include "engine/data/Log.h"
#include "run/GlobalSacredList.h"
#include "run/SelectRoomMerchant.h"
#include "run/SelectRoomRecruit.h"
#include "run/SelectRoomRecruitTurntable.h"
#include "run/SelectRoomTown.h"
#include "widgets/CardBase.h"
#include "widgets/SelectItemBase.h"

using Names = std::vector<std::string>;

// The weights are laid end to end: 10, 30 and 60 give the bands 0-9, 10-39 and 40-99. The rolls
// sit on both edges of each band, so 9 still draws price 2 and 10 already draws 4.
TEST(RecruitPriceDraw, PicksTheEntryWhoseBandHoldsTheRoll) {
  const std::vector<NumData> prices = {{2, 10}, {4, 30}, {6, 60}};
  const std::vector<std::pair<int, int>> cases = {{0, 2}, {9, 2}, {10, 4}, {39, 4}, {40, 6}, {99, 6}};
  for (const auto& [roll, price] : cases) {
    const NumData* picked = SelectRoomRecruit::GetNum(prices, roll);
    ASSERT_TRUE(picked) << roll;
    EXPECT_EQ(picked->number, price) << "roll " << roll;
  }
  // No band at all: the first entry, without a roll over an empty range.
  const std::vector<NumData> zero = {{3, 0}, {5, 0}};
  EXPECT_EQ(SelectRoomRecruit::GetNum(zero)->number, 3);
  EXPECT_EQ(SelectRoomRecruit::GetNum(zero, 0)->number, 3);
  // With no entries there is nothing to fall back on, so the result is null and callers must check
  // for it.
  EXPECT_EQ(SelectRoomRecruit::GetNum({}), nullptr);
  EXPECT_EQ(SelectRoomRecruit::GetNum({}, 0), nullptr);
}

// NORMAL and RARE own two entries each and pick chooses between them. EPIC gives 2 for both picks,
// LEGEND uses 5, and ranks that are not on the wheel give -1.
TEST(RecruitRankBase, EachRankStopsOnItsOwnSectors) {
  struct Case {
    RANK rank;
    int pick;
    int entry;
  };
  const std::vector<Case> cases = {{RANK::NORMAL, 0, 3}, {RANK::NORMAL, 1, 4}, {RANK::RARE, 0, 0},
                                   {RANK::RARE, 1, 1},   {RANK::EPIC, 0, 2},   {RANK::EPIC, 1, 2},
                                   {RANK::LEGEND, 1, 5}, {RANK::SPECIAL, 0, -1}, {RANK::HERO_FOREST, 1, -1}};
  for (const Case& c : cases)
    EXPECT_EQ(SelectRoomRecruitTurntable::ChassisEntry(c.rank, c.pick), c.entry)
        << static_cast<int>(c.rank) << " pick " << c.pick;
}

// The chapter scene's real unknown-room chooser with its event panels, shown over nothing: a panel
// is shown the way the chooser shows it, and the room's end opens the card offer's stand-in.
class EventRoomsTest : public BattleFixture {
 public:
  // Flags, sprites and library records are set before StartScene, so they are in place when the
  // scene and its panels are built.
  void SetUp() override {
    BattleFixture::SetUp();
    realRoomChoosers = true;
    ItemRankTemplates();
    // The order must follow the numeric values of RANK, because the loop index is cast to the enum
    // to build each sprite name.
    static constexpr const char* kNames[] = {"NORMAL", "RARE", "EPIC", "LEGEND"};
    for (int r = 0; r < 4; ++r)
      root->FigureRankSprite.insert_or_assign(static_cast<RANK>(r), std::string("widgets/CardBase_") + kNames[r]);
    // The merchant sells one fixed relic and one fixed consumable by ID, so both records have to
    // be in the libraries for its offers to work.
    root->SacredLibConfig.dic[SelectRoomMerchant::kSacredId] =
        Relic(SelectRoomMerchant::kSacredId, RANK::EPIC, SACRED_EXECUTE_TYPE::SUSTAIN);
    ConsumablesConfig poison;
    poison.ID = SelectRoomMerchant::kConsumableId;
    poison.Name = "虚弱毒药";
    root->ConsumablesLibConfig.dic[poison.ID] = poison;
    root->IsTestMode = true;  // a quiet scene: nothing queued
    StartScene();
    root->IsTestMode = false;
    chooser = dynamic_cast<SelectUnknownRoomContrl*>(manager->SelectUnknownRoomUI.get());
    ASSERT_TRUE(chooser);
    merchant = Panel(UNKNOWN_ROOM_TYPE::MYSTERIOUS_MERCHANT)->GetComponent<SelectRoomMerchant>();
    town = Panel(UNKNOWN_ROOM_TYPE::SUPPLY_TOWN)->GetComponent<SelectRoomTown>();
    recruit = Panel(UNKNOWN_ROOM_TYPE::RECRUIT)->GetComponent<SelectRoomRecruit>();
    ASSERT_TRUE(merchant && town && recruit && recruit->TurntableRoot);
    turntable = recruit->TurntableRoot.get();
    // Replaces the choice between a rank's two wheel entries with the first one, so the animation
    // a test expects is known.
    turntable->Pick = [] { return 0; };
    // Three of five hearts leave room for the town's healing to show.
    manager->PlayerHpMax = 5;
    BattleManager::PlayerCurrentHp.SetValue(3);
    StandInScreen::Calls.clear();
  }
  engine::GameObject* Panel(UNKNOWN_ROOM_TYPE kind) const { return chooser->EventPanel(kind); }
  // The chooser shown with its selection row hidden, then the panel, as entering its kind does.
  void Show(engine::Component* panel, int gold) {
    // Gold is set before the panel is activated, since a panel decides what can be bought when it
    // is shown.
    BattleManager::Gold.SetValue(gold);
    chooser->gameObject()->SetActive(true);
    chooser->HideSelectUI();
    panel->gameObject()->SetActive(true);
  }
  // One price, one rank: the recruit's draw is fixed.
  void FixRecruit(int price, RANK rank) {
    recruit->GoldProbabilityDatas = {{price, 100}};
    // Writes a zero weight for each rank first and then overwrites one. insert_or_assign is needed
    // there, because a plain insert would leave the existing zero.
    recruit->ChassisProbabilityDatas.probability = {
        {RANK::NORMAL, 0}, {RANK::RARE, 0}, {RANK::EPIC, 0}, {RANK::LEGEND, 0}};
    recruit->ChassisProbabilityDatas.probability.insert_or_assign(rank, 100);
  }
  // Shows the recruit, presses start and runs until its result shows; the frames that took.
  int SpinRecruit(int gold) {
    // Returns -1 if no result shows within 600 frames, so a wheel that never stops fails the test
    // instead of hanging it.
    Show(recruit, gold);
    turntable->PushStart();
    int frames = 0;
    while (frames < 600 && !recruit->GetItemRoot->activeSelf()) {
      Step();
      ++frames;
    }
    return frames < 600 ? frames : -1;
  }
  // One frame; the fixture's world runs no animation system, so the turntable's views are
  // advanced here as it would advance them.
  void Step() {
    // The world goes first, then the views that are active in the hierarchy move by the same 1/60
    // s. Waiting for the wheel with world.Step alone would leave its animations standing still.
    world.Step();
    for (engine::SkeletonGraphic* view :
         {turntable->skeletonStart.get(), turntable->skeletonChassis.get(), turntable->skeletonGold.get()})
      if (view && view->gameObject()->activeInHierarchy()) view->Advance(1.f / 60.f, 1.f / 60.f);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Step();
  }
  // Frames until the card offer opens (at most `limit`), or -1.
  int FramesToOffer(int limit) {
    // Counts from 1, so an offer on the first stepped frame gives 1. Calls must not hold an
    // earlier offer, or that one is found at once.
    for (int i = 1; i <= limit; ++i) {
      Step();
      if (std::count(StandInScreen::Calls.begin(), StandInScreen::Calls.end(), "SelectCard") > 0) return i;
    }
    return -1;
  }
  // Accepts null and then counts the button as not shown. It looks at the button's own state and
  // not at its parents.
  static bool Shown(const engine::Button* b) { return b && b->gameObject()->activeSelf(); }
  std::size_t Cards() const { return manager->LineupCards ? manager->LineupCards->Cards().size() : 0; }

  SelectUnknownRoomContrl* chooser = nullptr;
  SelectRoomMerchant* merchant = nullptr;
  SelectRoomTown* town = nullptr;
  SelectRoomRecruit* recruit = nullptr;
  SelectRoomRecruitTurntable* turntable = nullptr;
};

TEST_F(EventRoomsTest, TheMerchantOffersTheRelicBelowFiftyAndThePoisonFromFifty) {
  struct Case {
    int roll;
    int type;
    const char* tag;
  };
  for (const Case c : {Case{0, 0, "圣物"}, Case{49, 0, "圣物"}, Case{50, 1, "消耗品"}, Case{99, 1, "消耗品"}}) {
    Show(merchant, 3);
    // Repeats the offer with a fixed roll: 49 is the last that gives the relic and 50 the first
    // that gives the poison. The price in the text is 3 for both.
    merchant->Show(c.roll);
    EXPECT_EQ(merchant->RewardType, c.type) << c.roll;
    // Last frame's widget is still there until the frame ends.
    Frames(1);
    ASSERT_EQ(merchant->ItemRoot->children().size(), 1u) << c.roll;
    auto* item = merchant->ItemRoot->children()[0]->gameObject()->GetComponent<SelectItemBase>();
    ASSERT_TRUE(item && item->Tag);
    EXPECT_EQ(item->Tag->text, c.tag);
    EXPECT_TRUE(item->explain->activeSelf());
    EXPECT_EQ(merchant->Text->text, "嘿嘿~要不要来点好东西，现在只要 <sprite=0>x3");
    merchant->gameObject()->SetActive(false);
  }
}

TEST_F(EventRoomsTest, EveryPanelOffersWhatTheGoldPaysFor) {
  // The merchant and the town sell at their cost; the recruit needs more gold than its price, and
  // whoever can pay it is not shown the way out.
  struct Case {
    const char* panel;
    int gold;
    bool buy;
    bool hint;   // the "can't pay" object shows
    bool leave;  // the leave button can be used
  };
  // The amounts surround each price. At 3 the merchant and the town already sell, but the recruit
  // with its price of 4 still refuses 4 and accepts 5.
  const std::vector<Case> cases = {
      {"merchant", 2, false, true, true},  {"merchant", 3, true, false, true}, {"merchant", 4, true, false, true},
      {"town", 2, false, true, true},      {"town", 3, true, false, true},     {"town", 4, true, false, true},
      {"recruit", 3, false, false, true},  {"recruit", 4, false, false, true}, {"recruit", 5, true, false, false},
  };
  FixRecruit(4, RANK::RARE);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.panel) + " with " + std::to_string(c.gold));
    const std::string panel = c.panel;
    if (panel == "merchant") {
      Show(merchant, c.gold);
      EXPECT_EQ(merchant->EnterBtn->interactable, c.buy);
      EXPECT_EQ(merchant->ExitBtnText->activeSelf(), c.hint);
      EXPECT_TRUE(merchant->ExitBtn->interactable);
      merchant->gameObject()->SetActive(false);
    } else if (panel == "town") {
      Show(town, c.gold);
      EXPECT_EQ(town->EnterBtn->interactable, c.buy);
      EXPECT_EQ(town->ExitBtnText->activeSelf(), c.hint);
      EXPECT_TRUE(town->ExitBtn->interactable);
      town->gameObject()->SetActive(false);
    } else {
      // The recruit's buttons are decided once the wheel has stopped, so the spin has to finish
      // first; -1 would mean that it never did.
      ASSERT_GT(SpinRecruit(c.gold), 0);
      EXPECT_EQ(Shown(recruit->EnterBtn.get()), c.buy);
      EXPECT_EQ(Shown(recruit->ExitBtn.get()), c.leave);
      EXPECT_EQ(recruit->CostText->text, "消耗 <sprite=0>x4");
      recruit->gameObject()->SetActive(false);
    }
  }
}

TEST_F(EventRoomsTest, EveryWayOutEndsTheRoomOnceAfterItsDelay) {
  // Frames of 1/60 s until the card offer opens: 0.1 s is the 7th frame, 1.2 s the 73rd; the town's
  // purchase leaves on its own after 1 + 1.5 s.
  struct Case {
    const char* label;
    std::function<void(EventRoomsTest&)> act;
    int frames;
  };
  // Repeated calls in the same frame must not pay or end twice. The frame numbers are the delay in
  // frames plus one: 0.1 s is 6 + 1, 1.2 s is 72 + 1, and the town's 1 + 1.5 s followed by the 0.1
  // s of leaving is 156 + 1.
  const std::vector<Case> cases = {
      {"merchant buys", [](EventRoomsTest& t) { t.Show(t.merchant, 3), t.merchant->Enter(), t.merchant->Enter(); }, 7},
      {"merchant leaves", [](EventRoomsTest& t) { t.Show(t.merchant, 0), t.merchant->Exit(), t.merchant->Exit(); }, 7},
      {"town leaves", [](EventRoomsTest& t) { t.Show(t.town, 0), t.town->Exit(), t.town->Enter(); }, 7},
      {"town supplies", [](EventRoomsTest& t) { t.Show(t.town, 3), t.town->Enter(), t.town->Enter(); }, 157},
      {"recruit recruits",
       [](EventRoomsTest& t) { t.SpinRecruit(9), t.recruit->Enter(), t.recruit->Enter(), t.recruit->Exit(); }, 73},
      {"recruit leaves", [](EventRoomsTest& t) { t.SpinRecruit(2), t.recruit->Exit(), t.recruit->Exit(); }, 7},
      {"no price to draw",
       [](EventRoomsTest& t) {
         // The loop has just set a price again, so the list is emptied here, before the panel is
         // shown. The room then has to end without any button being pressed.
         t.recruit->GoldProbabilityDatas.clear();
         t.Show(t.recruit, 9);
       },
       7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    FixRecruit(4, RANK::NORMAL);
    StandInScreen::Calls.clear();
    // Declared inside the loop, so the counts of log lines start from zero for each case.
    engine::Log::Capture log;
    c.act(*this);
    EXPECT_EQ(FramesToOffer(400), c.frames);
    EXPECT_EQ(log.Count("关闭事件"), 1u);
    // The chooser's own message about a repeated ending must not appear, so each panel has to
    // swallow the second press before it gets that far.
    EXPECT_FALSE(log.Contains("未知房间: 事件已在结束，忽略"));
    for (engine::Component* panel : std::initializer_list<engine::Component*>{merchant, town, recruit})
      EXPECT_FALSE(panel->gameObject()->activeSelf());
    // Runs on for longer than the longest delay, 157 frames, so an ending scheduled twice would
    // show up as a second log line.
    Frames(200);
    EXPECT_EQ(log.Count("关闭事件"), 1u);
    manager->EventsQueue.clear();
  }
}

TEST_F(EventRoomsTest, WhatEachPurchaseGives) {
  engine::Log::Capture log;
  // The merchant's relic, with exactly its price.
  Show(merchant, 3);
  // Any roll below 50 gives the relic, so 10 makes the purchase predictable.
  merchant->Show(10);
  merchant->Enter();
  EXPECT_EQ(BattleManager::Gold.Value(), 0);
  EXPECT_EQ(Lineup()->GlobalSacredList->Items(),
            (std::vector<engine::Vector2>{{static_cast<float>(SelectRoomMerchant::kSacredId), 1.f}}));
  // Lets the merchant's leaving delay run out, so its end does not fall into the recruit's part
  // below.
  FramesToOffer(10);
  manager->EventsQueue.clear();

  // The recruit's card for more than its price, with its reveal.
  FixRecruit(4, RANK::EPIC);
  const std::size_t before = Cards();
  SpinRecruit(6);
  ASSERT_EQ(recruit->CardRoot->children().size(), 1u);
  auto* card = recruit->CardRoot->children()[0]->gameObject()->GetComponent<CardBase>();
  ASSERT_TRUE(card);
  EXPECT_FLOAT_EQ(card->transform()->localScale().x, SelectRoomRecruit::kCardScale);
  EXPECT_EQ(recruit->_config.ID, 3);  // the fixture's one EPIC unit
  recruit->Enter();
  // The card costs its price of 4 out of 6, not all the gold that was needed to be allowed to buy.
  EXPECT_EQ(BattleManager::Gold.Value(), 2);
  EXPECT_EQ(Cards(), before + 1);
  EXPECT_TRUE(log.Contains("获得卡牌"));
}

// The purchase costs 3 of the 4 gold in both cases. Hearts go from 3 to 4, but stay at 5 when the
// maximum of 5 is already reached.
TEST_F(EventRoomsTest, TheTownSpendsItsGoldEvenAtFullHearts) {
  struct Case {
    int hearts;
    int after;
  };
  for (const Case c : {Case{3, 4}, Case{5, 5}}) {
    SCOPED_TRACE(c.hearts);
    manager->SetPlayerHpValue(c.hearts);
    Show(town, 4);
    town->Enter();
    EXPECT_EQ(BattleManager::Gold.Value(), 1);
    EXPECT_FALSE(town->EnterBtn->interactable);
    EXPECT_FALSE(town->ExitBtn->interactable);
    EXPECT_FALSE(town->Text->gameObject()->activeSelf());
    ASSERT_TRUE(town->UiHpGrid->gameObject()->activeSelf());
    // The heart row first shows the count before the healing, so the player can see the heart
    // being added.
    EXPECT_EQ(town->UiHpGrid->CurrentHp(), c.hearts);
    // The healing comes one second after the purchase. Frame 59 is still before it, and two more
    // frames step past that moment.
    Frames(59);
    EXPECT_EQ(BattleManager::PlayerCurrentHp.Value(), c.hearts);
    Frames(2);
    EXPECT_EQ(town->UiHpGrid->CurrentHp(), c.after);
    // The row has one item for each possible heart, so its length follows the maximum of 5 and not
    // the current count.
    EXPECT_EQ(town->UiHpGrid->hpItemList.size(), 5u);
    EXPECT_EQ(BattleManager::PlayerCurrentHp.Value(), c.after);
    FramesToOffer(200);
    manager->EventsQueue.clear();
  }
}

TEST_F(EventRoomsTest, TheTurntableStopsOnTheDrawnPriceAndRank) {
  FixRecruit(5, RANK::LEGEND);
  Show(recruit, 9);
  // Frozen on its start until the button.
  EXPECT_TRUE(turntable->StartButton->activeSelf());
  EXPECT_EQ(turntable->skeletonStart->state().currentName(0), "kaizhuan");
  EXPECT_EQ(turntable->skeletonStart->timeScale(), 0.f);
  EXPECT_FALSE(turntable->skeletonGold->gameObject()->activeSelf());
  // Two seconds without a press show that the wheel does not start by itself.
  Frames(120);
  EXPECT_FALSE(turntable->skeletonGold->gameObject()->activeSelf());
  turntable->PushStart();
  EXPECT_FALSE(turntable->StartButton->activeSelf());
  int frames = 0;
  while (frames < 300 && !turntable->skeletonGold->gameObject()->activeSelf()) {
    Step();
    ++frames;
  }
  // The drawn price is used directly as the index of its animation, here 5. The base below also
  // uses index 5, but as the wheel entry of LEGEND.
  EXPECT_EQ(turntable->skeletonGold->state().currentName(0), turntable->GoldSkeletonAnima[5]);
  EXPECT_EQ(turntable->skeletonChassis->state().currentName(0), turntable->ChassisSkeletonAnima[5]);
  EXPECT_FALSE(recruit->GetItemRoot->activeSelf());
  // Continues with the same counter, so both waits together are limited to 600 frames.
  while (frames < 600 && !recruit->GetItemRoot->activeSelf()) {
    Step();
    ++frames;
  }
  EXPECT_FALSE(turntable->gameObject()->activeSelf());
  // The run's pool holds no LEGEND unit: the base showed LEGEND, the card is the pool's EPIC one.
  EXPECT_EQ(recruit->_config.ID, 3);
}

TEST_F(EventRoomsTest, AMissingWheelAnimationCountsAsStoppedAtOnce) {
  struct Case {
    const char* label;
    std::vector<std::string> gold;
    std::size_t chassis;
    const char* logged;
  };
  // Both lists are saved before the loop because each case overwrites the turntable's own. The
  // second case needs the full price list back after the first has shortened it.
  const std::vector<std::string> full = turntable->GoldSkeletonAnima;
  const std::vector<Case> cases = {
      {"no entry for the price", {"gold_2", "gold_3"}, 6, "价格 4 没有转盘动画"},
      {"five rank bases", full, 5, "少于 6"},
  };
  const std::vector<std::string> chassis = turntable->ChassisSkeletonAnima;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    FixRecruit(4, RANK::RARE);
    turntable->GoldSkeletonAnima = c.gold;
    // Copies a shorter front part from the saved list, so the five-entry case loses exactly the
    // last base.
    turntable->ChassisSkeletonAnima.assign(chassis.begin(), chassis.begin() + static_cast<long>(c.chassis));
    engine::Log::Capture log;
    const int frames = SpinRecruit(9);
    EXPECT_TRUE(log.Contains(c.logged));
    EXPECT_TRUE(recruit->GetItemRoot->activeSelf());
    // The start's turn (0.8 s), then 0.5 s; a missing price wheel takes no time of its own.
    if (c.gold.size() < 5) {
      // The two delays add up to 1.3 s, or 78 frames, so staying below 90 proves that the missing
      // wheel was not waited for.
      EXPECT_LT(frames, 90);
    }
    EXPECT_TRUE(Shown(recruit->EnterBtn.get()));
    recruit->gameObject()->SetActive(false);
  }
}

TEST_F(EventRoomsTest, ADrawWithNoUnitOfferNothingButTheWayOn) {
  // With all four rank pools empty, no other rank can stand in for the drawn one either.
  manager->ListFigureNormal.clear();
  manager->ListFigureRare.clear();
  manager->ListFigureEpic.clear();
  manager->ListFigureLegend.clear();
  FixRecruit(4, RANK::RARE);
  const std::size_t before = Cards();
  engine::Log::Capture log;
  // Nine gold would pay the price of 4, and a recruit who can be paid normally hides the way out.
  // Without a card the leave button must show all the same, or the player could not go on.
  SpinRecruit(9);
  EXPECT_TRUE(log.Contains("没有品质 1 的随从可招募"));
  EXPECT_FALSE(recruit->HasCard());
  Frames(1);
  EXPECT_TRUE(recruit->CardRoot->children().empty());
  EXPECT_FALSE(Shown(recruit->EnterBtn.get()));
  EXPECT_TRUE(Shown(recruit->ExitBtn.get()));
  // Called although its button is hidden: without a card it must take no gold and leave the room
  // open, so that Exit can still end it after the usual 7 frames.
  recruit->Enter();
  EXPECT_EQ(BattleManager::Gold.Value(), 9);
  EXPECT_EQ(Cards(), before);
  recruit->Exit();
  EXPECT_EQ(FramesToOffer(20), 7);
}
