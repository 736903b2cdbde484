/*
 * Checks the card offer of SelectCardContrl from opening to closing: what it rolls, what a refresh
 * costs, how a visit picks its weight table and how a taken card merges. SetUp starts the scene
 * and takes its offer screen, then puts a bare grid and lineup in place of the scene's own, which
 * the last test puts back. The tests drive the offer with Open, a pointer click, UpdateCard,
 * EnterSelect and CloseUI, then read the offered cards, the grid and the visit counter EnterTime.
 * A visit is counted when the offer closes, not when it opens, so the order of these calls decides
 * which table comes next.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "../battle/support/BattleFixture.h"
#include "core/GlobalCard.h"
#include "engine/anim/AnimSystem.h"
#include "engine/data/Log.h"
#include "engine/input/Input.h"
#include "run/GlobalCardList.h"
#include "run/LineupContrl.h"
#include "run/SelectCardContrl.h"
#include "widgets/CardBase.h"

namespace {

// A evolves into B, B into C; T has two targets (B and C); L leads to a locked unit; X has none.
enum : int { A = 201, B = 202, C = 203, T = 204, L = 205, Locked = 206, X = 207 };

// Every slot of every table puts all weight on one rank.
EnterTimeProbabilityData AllOn(RANK rank) {
  // The loop fills the slots a default-constructed table already has; it adds none.
  EnterTimeProbabilityData table;
  for (optionProbabilityData& slot : table.OptionProbabilityDatas)
    for (RANK r : {RANK::NORMAL, RANK::RARE, RANK::EPIC, RANK::LEGEND}) slot.probability[r] = r == rank ? 100 : 0;
  return table;
}

}  // namespace

// manager points at the test's grid and lineup, while sceneCards and sceneLineup keep hold of the
// scene's pair.
class CardOfferTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    realCardOffer = true;
    // Registers a unit in the library under its id, with one evolution entry for each target id.
    auto unit = [&](int id, RANK rank, std::vector<int> targets = {}) {
      FigureConfig c = Unit(id, rank);
      c.Name = "单位" + std::to_string(id);
      for (int t : targets) c.evolution.push_back({t});
      root->FigureLibConfig.dic[id] = c;
    };
    unit(A, RANK::NORMAL, {B});
    unit(B, RANK::NORMAL, {C});
    unit(C, RANK::NORMAL);
    unit(T, RANK::NORMAL, {B, C});
    unit(L, RANK::NORMAL, {Locked});
    unit(Locked, RANK::NORMAL);
    unit(X, RANK::NORMAL);
    // Ids of the fixed offers: 13, 7, 0, 22 and 18, 5, 7, 30 in the tutorial, 77 and 78 in the
    // shadow offer. The library has to hold them, or a slot would stay empty.
    for (int id : {0, 5, 7, 13, 18, 22, 30, 77, 78}) unit(id, RANK::NORMAL);
    // Only B and C are unlocked. Locked stays out of the pool, so L has a target but can never
    // show the merge mark.
    for (int id : {B, C}) root->FigurePoolGlobal.Add(id);
    for (RANK r : {RANK::NORMAL, RANK::RARE, RANK::EPIC, RANK::LEGEND})
      root->FigureRankSprite.insert_or_assign(r, "widgets/CardBase_" + std::string(RankName(r)));
    root->IsTestMode = true;  // a quiet scene: nothing queued
    StartScene();
    // Test mode is wanted only while the scene starts; the tests themselves run with it off.
    root->IsTestMode = false;
    offer = sceneRoot->transform()->Find("Screens/SelectCard")->gameObject()->GetComponent<SelectCardContrl>();
    ASSERT_NE(offer, nullptr);
    // Saved before manager's two references are replaced below.
    sceneCards = manager->LineupCards;
    sceneLineup = manager->LineupContrl;
    // A lineup of the test's own, without the scene's panels and animation.
    grid = engine::NewObject("Cards")->AddComponent<GlobalCardList>();
    lineup = engine::NewObject("Lineup")->AddComponent<LineupContrl>();
    // The links run both ways, manager to lineup to grid and back through m_Belonger, so a merge
    // started on either side finds the other.
    lineup->GlobalCardList = grid;
    lineup->m_Belonger = manager;
    grid->m_Belonger = lineup;
    manager->LineupCards = grid;
    manager->LineupContrl = lineup;
    // Four units of every rank.
    manager->ListFigureNormal.clear();
    // Ids are 300 + rank * 10 + i: 300 to 303 are NORMAL, 310 to 313 RARE, 330 to 333 LEGEND. The
    // cast needs RANK to number its values 0 to 3 in this order.
    for (int r = 0; r < 4; ++r) {
      std::vector<FigureConfig>& list = r == 0 ? manager->ListFigureNormal
                                        : r == 1 ? manager->ListFigureRare
                                        : r == 2 ? manager->ListFigureEpic
                                                 : manager->ListFigureLegend;
      list.clear();
      for (int i = 0; i < 4; ++i) {
        FigureConfig c = Unit(300 + r * 10 + i, static_cast<RANK>(r));
        root->FigureLibConfig.dic[c.ID] = c;
        list.push_back(c);
      }
    }
    // Each table draws a single rank, so the rank on offer tells which table was used: visit 0
    // NORMAL, visit 1 RARE, visit 2 EPIC, after a boss LEGEND.
    offer->ProbabilityDatas = {AllOn(RANK::NORMAL), AllOn(RANK::RARE), AllOn(RANK::EPIC)};
    offer->BossProbabilityDatas = AllOn(RANK::LEGEND);
    // Enough for three refreshes at the base price of 3.
    BattleManager::Gold.SetValue(10);
  }
  static const char* RankName(RANK r) {
    switch (r) {
      case RANK::NORMAL: return "NORMAL";
      case RANK::RARE: return "RARE";
      case RANK::EPIC: return "EPIC";
      default: return "LEGEND";
    }
  }
  // Slot order, with empty slots left out, so the result can be shorter than the number of slots.
  std::vector<int> OfferedIds() const {
    std::vector<int> out;
    for (SelectCard* card : offer->Offered()) out.push_back(card->FigureConfig.ID);
    return out;
  }
  std::set<RANK> OfferedRanks() const {
    std::set<RANK> out;
    for (SelectCard* card : offer->Offered()) out.insert(card->FigureConfig.Rank);
    return out;
  }
  std::vector<int> GridIds() {
    std::vector<int> out;
    for (GlobalCard* c : grid->Cards()) out.push_back(c->FigureConfig.ID);
    return out;
  }
  bool Shown() const { return offer->gameObject()->activeSelf(); }
  // Gives an empty string both for a hidden label and for none at all; either way the player sees
  // no free refreshes.
  std::string FreeLine() const {
    engine::Text* t = offer->FreeUpdataText.get();
    return t && t->gameObject()->activeSelf() ? t->text : std::string();
  }
  void Steps(int frames) {
    for (int i = 0; i < frames; ++i) world.Step();
  }
  // An offer holding only this unit, its first card selected.
  SelectCard* OfferOnly(int id) {
    // The other ranks are emptied as well, so a later visit whose table asks for RARE or EPIC
    // still comes down to this unit. The id must be in the library, since the lookup result is
    // dereferenced.
    manager->ListFigureNormal = {*root->GetFigureConfig(id)};
    manager->ListFigureRare.clear();
    manager->ListFigureEpic.clear();
    manager->ListFigureLegend.clear();
    offer->Open(UI_CLOSE_EVENT::关闭);
    SelectCard* card = offer->Offered().front();
    // The event data is a temporary that lives until the end of this statement, so the click
    // handler may read it but not keep its address.
    card->OnPointerClick(*std::make_unique<engine::PointerEventData>());
    return card;
  }
  // A card without the widget or without the frame object counts as unmarked.
  static bool BigFrame(SelectCard* card) {
    CardBase* w = card->gameObject()->GetComponent<CardBase>();
    return w && w->PromotionFrameBig && w->PromotionFrameBig->activeSelf();
  }

  SelectCardContrl* offer = nullptr;
  engine::InterfaceRef<ILineupCards> sceneCards;
  engine::InterfaceRef<ILineupScreen> sceneLineup;
  GlobalCardList* grid = nullptr;
  LineupContrl* lineup = nullptr;
};

TEST_F(CardOfferTest, FreeRefreshesSpendTheRoomsSlotFirstThenTheKeptOnesAndThenCostTheBasePrice) {
  manager->PlayerBuff[7].arg1 = 1.f;
  manager->PlayerBuff[0].arg1 = 2.f;
  // Set to MAP so that the SELECT expected below can only come from Open.
  BattleManager::GameType = GAME_TYPE::MAP;
  offer->Open(UI_CLOSE_EVENT::关闭);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(BattleManager::GameType, GAME_TYPE::SELECT);
  EXPECT_EQ(FreeLine(), "剩余 3 次免费刷新");
  EXPECT_EQ(offer->updateCost, 0);
  EXPECT_EQ(offer->UpdateCostText->text, "0");
  struct After {
    float slot7, slot0;
    std::string line;
    int price, gold;
  };
  // Slot 7 holds 1 and slot 0 holds 2, which makes the 3 free refreshes announced. The first
  // empties slot 7, the next two empty slot 0. The third is still free, but the price already
  // reads 3 for the one after it, so gold goes 10, 10, 10, 7, 4.
  for (const After& a : {After{0.f, 2.f, "剩余 2 次免费刷新", 0, 10}, After{0.f, 1.f, "剩余 1 次免费刷新", 0, 10},
                         After{0.f, 0.f, "", 3, 10}, After{0.f, 0.f, "", 3, 7}, After{0.f, 0.f, "", 3, 4}}) {
    // Card objects are compared, not ids: with four NORMAL units for four slots, a new roll can
    // only show the same units again.
    const std::vector<SelectCard*> before = offer->Offered();
    offer->UpdateCard();
    EXPECT_EQ(manager->PlayerBuff[7].arg1, a.slot7);
    EXPECT_EQ(manager->PlayerBuff[0].arg1, a.slot0);
    EXPECT_EQ(FreeLine(), a.line);
    EXPECT_EQ(offer->updateCost, a.price);
    EXPECT_EQ(BattleManager::Gold.Value(), a.gold);
    EXPECT_EQ(offer->Offered().size(), 4u);
    EXPECT_NE(offer->Offered(), before) << "a refresh rolls new cards";
  }
}

TEST_F(CardOfferTest, ARefreshWithTooLittleGoldDoesNothing) {
  // One refresh costs 3, so 2 gold is just short of it.
  BattleManager::Gold.SetValue(2);
  offer->Open(UI_CLOSE_EVENT::关闭);
  EXPECT_FALSE(offer->UpdateCostBtn->interactable);
  const std::vector<SelectCard*> before = offer->Offered();
  // Called directly, past the disabled button, so the method must refuse by itself.
  offer->UpdateCard();
  EXPECT_EQ(offer->Offered(), before);
  EXPECT_EQ(BattleManager::Gold.Value(), 2);
  // Taking a card ends the offer: a refresh then does nothing either.
  BattleManager::Gold.SetValue(10);
  // The pointers in before are still good because the refused refresh replaced nothing.
  before[0]->OnPointerClick(*std::make_unique<engine::PointerEventData>());
  offer->EnterSelect();
  offer->UpdateCard();
  EXPECT_EQ(BattleManager::Gold.Value(), 10);
}

TEST_F(CardOfferTest, TheVisitCounterPicksTheTableAndStopsAtTheLastAndTheBossTableWinsAfterABoss) {
  struct Visit {
    bool boss;
    RANK drawn;
    int counterAfter;
  };
  // Closing moves the run on to the next queued event; with an empty queue no other screen gets in
  // between the visits.
  manager->EventsQueue.clear();
  // The counter goes 0, 1, 2 and stays at 2, the last index of three tables, so EPIC repeats. The
  // boss visit in the middle draws LEGEND though the counter points at EPIC.
  for (const Visit& v : {Visit{false, RANK::NORMAL, 1}, Visit{false, RANK::RARE, 2}, Visit{true, RANK::LEGEND, 2},
                         Visit{false, RANK::EPIC, 2}, Visit{false, RANK::EPIC, 2}}) {
    manager->IsBossBattle = v.boss;
    offer->Open(UI_CLOSE_EVENT::关闭);
    EXPECT_EQ(OfferedRanks(), std::set<RANK>{v.drawn}) << offer->EnterTime;
    offer->CloseUI();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(offer->EnterTime, v.counterAfter);
  }
}

TEST_F(CardOfferTest, EmptyTablesDrawNormalAndTheCounterStaysAtZero) {
  offer->ProbabilityDatas.clear();
  engine::Log::Capture log;
  offer->Open(UI_CLOSE_EVENT::关闭);
  EXPECT_EQ(OfferedRanks(), std::set<RANK>{RANK::NORMAL});
  EXPECT_TRUE(log.Contains("第 0 格没有权重表，抽普通"));
  offer->CloseUI();
  // Without tables there is no later index to move to, so closing leaves the counter where it was.
  EXPECT_EQ(offer->EnterTime, 0);
  EXPECT_TRUE(log.Contains("第 0 次进入随机卡牌画面"));
  // A visit table with fewer slots than cards: the missing slots draw NORMAL.
  offer->ProbabilityDatas = {AllOn(RANK::RARE)};
  // Slots 0 and 1 still draw RARE, slots 2 and 3 have no weights left, so both ranks appear in one
  // offer.
  offer->ProbabilityDatas[0].OptionProbabilityDatas.resize(2);
  offer->Open(UI_CLOSE_EVENT::关闭);
  EXPECT_EQ(OfferedRanks(), (std::set<RANK>{RANK::NORMAL, RANK::RARE}));
}

TEST_F(CardOfferTest, OfferedIdsAreDistinctUnlessTheRankHasTooFewUnits) {
  struct Case {
    int units;
    std::size_t distinct;
  };
  // With 2 units or 1 the four slots are still filled, by repeating units.
  for (const Case& c : {Case{4, 4}, Case{6, 4}, Case{2, 2}, Case{1, 1}}) {
    manager->ListFigureNormal.clear();
    // For 6 the list becomes 300 to 303, then 300 and 301 again, then A and X. The repeated
    // entries show that distinct means by id, not by place in the list.
    for (int i = 0; i < c.units; ++i) manager->ListFigureNormal.push_back(*root->GetFigureConfig(300 + i % 4));
    if (c.units > 4)
      for (int id : {A, X}) manager->ListFigureNormal.push_back(*root->GetFigureConfig(id));
    // The offer is opened again without being closed, so no visit is counted and every case draws
    // from the NORMAL list.
    offer->Open(UI_CLOSE_EVENT::无行动);
    const std::vector<int> ids = OfferedIds();
    EXPECT_EQ(ids.size(), 4u) << c.units;
    EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), c.distinct) << c.units;
    EXPECT_EQ(offer->Had, ids);
  }
}

TEST_F(CardOfferTest, AnOfferWithoutAnyCardCountsTheVisitAndTheRunGoesOn) {
  // EPIC and LEGEND keep their units: a slot that asks for NORMAL does not climb to them and stays
  // empty.
  manager->ListFigureNormal.clear();
  manager->ListFigureRare.clear();
  manager->EventsQueue.clear();
  manager->addEvent(SYS_EVENT_TYPE::ENTER_SHOP);
  engine::Log::Capture log;
  offer->Open(UI_CLOSE_EVENT::关闭);
  EXPECT_TRUE(log.Contains("第 0 格没有可抽的随从，留空"));
  EXPECT_TRUE(log.Contains("没有可选的卡牌，关闭"));
  EXPECT_FALSE(Shown());
  // The visit counts although no card was ever shown.
  EXPECT_EQ(offer->EnterTime, 1);
  EXPECT_EQ(StandInScreen::Calls, std::vector<std::string>{"Shop"});
}

TEST_F(CardOfferTest, AShadowOfferShowsSeventySevenAndSeventyEightFirstAndARefreshRollsANormalOne) {
  manager->PlayerBuff[15].arg1 = 1.f;
  offer->Open(UI_CLOSE_EVENT::关闭);
  std::vector<int> ids = OfferedIds();
  ASSERT_EQ(ids.size(), 4u);
  EXPECT_EQ(ids[0], 77);
  EXPECT_EQ(ids[1], 78);
  // Open uses the buff up, which is why the refresh below rolls from the ordinary lists, where 77
  // and 78 do not appear.
  EXPECT_EQ(manager->PlayerBuff[15].arg1, 0.f);
  offer->UpdateCard();
  for (int id : OfferedIds()) EXPECT_TRUE(id != 77 && id != 78) << id;

  // A shadow unit the library lacks leaves its slot empty.
  offer->CloseUI();
  root->FigureLibConfig.dic.erase(78);
  manager->PlayerBuff[15].arg1 = 1.f;
  engine::Log::Capture log;
  offer->Open(UI_CLOSE_EVENT::关闭);
  ids = OfferedIds();
  ASSERT_EQ(ids.size(), 3u);
  EXPECT_EQ(ids[0], 77);
  // Had keeps an entry for the slot left empty, so it counts 4 while only 3 cards are on offer.
  EXPECT_EQ(offer->Had.size(), 4u);
  EXPECT_TRUE(log.Contains("影子单位 78 不在单位库中"));
}

TEST_F(CardOfferTest, TheTutorialOffersItsFixedCardsWithOneToTake) {
  root->GameMode = GAME_MODE::TUTORIAL;
  struct Case {
    int step;
    std::vector<int> ids;
    int selectable;
  };
  // The last number is a slot index, not an id: at step 10 slot 2 holds unit 0, at step 21 slot 1
  // holds unit 5.
  for (const Case& c : {Case{10, {13, 7, 0, 22}, 2}, Case{21, {18, 5, 7, 30}, 1}}) {
    tutorial->Step = c.step;
    offer->Open(UI_CLOSE_EVENT::关闭);
    EXPECT_EQ(OfferedIds(), c.ids);
    const std::vector<SelectCard*> cards = offer->Offered();
    for (std::size_t i = 0; i < cards.size(); ++i) EXPECT_EQ(cards[i]->CanSelect, static_cast<int>(i) == c.selectable);
    EXPECT_EQ(tutorial->Step, c.step + 1);  // the tutorial's step action ran
    EXPECT_FALSE(offer->UpdateCostBtn->gameObject()->activeSelf());
    // The whole row two levels above the switch is hidden, not just the switch.
    EXPECT_FALSE(offer->AutoUpgradeSwitch->transform()->parent()->parent()->gameObject()->activeSelf());
    // A tap on a card that may not be taken selects nothing.
    cards[c.selectable == 2 ? 0 : 2]->OnPointerClick(*std::make_unique<engine::PointerEventData>());
    EXPECT_EQ(offer->GetCurrentCard(), nullptr);
    cards[static_cast<std::size_t>(c.selectable)]->OnPointerClick(*std::make_unique<engine::PointerEventData>());
    EXPECT_EQ(offer->GetCurrentCard(), cards[static_cast<std::size_t>(c.selectable)]);
    EXPECT_TRUE(offer->EnterBtn->interactable);
    offer->CloseUI();
  }
}

TEST_F(CardOfferTest, TheMergeMarkNeedsAnUnlockedTargetAndACopyOwned) {
  struct Case {
    int offered;
    std::vector<int> owned;
    bool mark;
  };
  // The mark needs a copy of the offered unit itself: owning B, the target of A, is not enough. L
  // fails because its target is locked, X because it has no target, and for T one unlocked target
  // would do.
  for (const Case& c : {Case{A, {A}, true}, Case{A, {}, false}, Case{A, {X, B}, false}, Case{L, {L}, false},
                        Case{X, {X}, false}, Case{T, {T}, true}}) {
    grid->Clear();
    for (int id : c.owned) grid->AddItem(*root->GetFigureConfig(id));
    SelectCard* card = OfferOnly(c.offered);
    EXPECT_EQ(BigFrame(card), c.mark) << c.offered;
    offer->CloseUI();
  }
}

TEST_F(CardOfferTest, TakingACardMergesAtOnceOnlyWithAutoMergeOnAndTheBigFrameShown) {
  struct Case {
    bool autoMerge;
    int offered;
    std::vector<int> after;
    bool closedAtOnce;
  };
  // Only the first row has both auto merge and the mark: A and A become B and the offer closes at
  // once. The other rows add the card unmerged and keep the screen up for the got-card wait.
  for (const Case& c : {Case{true, A, {B}, true}, Case{false, A, {A, A}, false}, Case{true, X, {A, X}, false},
                        Case{false, X, {A, X}, false}}) {
    SCOPED_TRACE(std::to_string(c.autoMerge) + " " + std::to_string(c.offered));
    grid->Clear();
    grid->AddItem(*root->GetFigureConfig(A));
    // The previous case counted a visit; starting from 0 lets each case expect exactly 1.
    offer->EnterTime = 0;
    offer->SetAutoUpgrade(c.autoMerge);
    OfferOnly(c.offered);
    engine::Log::Capture log;
    offer->EnterSelect();
    EXPECT_EQ(GridIds(), c.after);
    // The cards go at once, even when the screen itself stays for the wait.
    EXPECT_TRUE(offer->Offered().empty());
    EXPECT_EQ(!Shown(), c.closedAtOnce);
    EXPECT_EQ(log.Contains("获得卡牌"), !c.closedAtOnce);
    // The got-card wait: 1.2 s of game time.
    Steps(70);
    EXPECT_EQ(!Shown(), c.closedAtOnce);
    // The wait has to end between step 70 and step 75.
    Steps(5);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(offer->EndSelect);
    EXPECT_EQ(offer->EnterTime, 1) << "one visit counted";
  }
}

TEST_F(CardOfferTest, TheOfferClosesOnlyAtTheEndOfTheMergeChain) {
  manager->EventsQueue.clear();
  manager->addEvent(SYS_EVENT_TYPE::ENTER_SHOP);
  // A chain: A joins A (into B), which joins the B owned (into C).
  grid->AddItem(*root->GetFigureConfig(A));
  grid->AddItem(*root->GetFigureConfig(B));
  // SetAutoUpgrade is not called, so this test relies on auto merge being on after SetUp.
  OfferOnly(A);
  offer->EnterSelect();
  // One chain makes two merges: A and A give B, then B and B give C, and the visit is counted
  // once.
  EXPECT_EQ(GridIds(), std::vector<int>{C});
  EXPECT_FALSE(Shown());
  EXPECT_EQ(offer->EnterTime, 1);
  EXPECT_EQ(StandInScreen::Calls, std::vector<std::string>{"Shop"});

  // A unit with two targets waits for the player's choice, and the offer with it.
  StandInScreen::Calls.clear();
  manager->addEvent(SYS_EVENT_TYPE::ENTER_SHOP);
  grid->Clear();
  grid->AddItem(*root->GetFigureConfig(T));
  OfferOnly(T);
  offer->EnterSelect();
  EXPECT_TRUE(lineup->ChoosingEvo());
  EXPECT_TRUE(Shown());
  // EndSelect stays set while the choice is open: the card is taken, but the offer is not
  // finished.
  EXPECT_TRUE(offer->EndSelect);
  // Well past the got-card wait, which ends within 75 steps in the test above.
  Steps(90);
  EXPECT_TRUE(Shown()) << "no got-card wait closes it";
  EXPECT_TRUE(StandInScreen::Calls.empty());
  // The choice finishes the merge, and the end of the chain closes the offer and lets the queued
  // shop open.
  lineup->selectEvo(*root->GetFigureConfig(B));
  EXPECT_EQ(GridIds(), std::vector<int>{B});
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(lineup->InRandomCardWin);
  EXPECT_EQ(offer->EnterTime, 2);
  EXPECT_EQ(StandInScreen::Calls, std::vector<std::string>{"Shop"});

  // Closing the choice without one ends the chain as well.
  grid->Clear();
  grid->AddItem(*root->GetFigureConfig(T));
  OfferOnly(T);
  offer->EnterSelect();
  ASSERT_TRUE(Shown());
  lineup->closeShowCard();
  EXPECT_FALSE(Shown());
  // Without a choice nothing merges, yet the card taken stays in the grid beside the owned one.
  EXPECT_EQ(GridIds(), (std::vector<int>{T, T}));
}

TEST_F(CardOfferTest, TakingWithoutASelectionDoesNothing) {
  offer->Open(UI_CLOSE_EVENT::关闭);
  engine::Log::Capture log;
  offer->EnterSelect();
  // EndSelect must stay false, or the player could no longer pick a card from this offer.
  EXPECT_FALSE(offer->EndSelect);
  EXPECT_TRUE(Shown());
  EXPECT_TRUE(GridIds().empty());
  EXPECT_TRUE(log.Contains("没有选中的卡牌"));
  EXPECT_FALSE(offer->EnterBtn->interactable);
}

TEST_F(CardOfferTest, DeveloperKeysRaiseTheCounterOrRollAFreeOffer) {
  offer->Open(UI_CLOSE_EVENT::关闭);
  const std::vector<SelectCard*> before = offer->Offered();
  engine::Log::Capture log;
  engine::Input::SetKey(engine::KeyCode::Space, true);
  world.Step();
  // Releases the key, so the next step does not see it held and act on it again.
  engine::Input::Reset();
  EXPECT_TRUE(log.Contains("刷新"));
  EXPECT_NE(offer->Offered(), before);
  EXPECT_EQ(BattleManager::Gold.Value(), 10);
  engine::Input::SetKey(engine::KeyCode::KeypadEnter, true);
  world.Step();
  engine::Input::Reset();
  // The key raises the counter without closing the offer, unlike a normal visit.
  EXPECT_EQ(offer->EnterTime, 1);
  EXPECT_TRUE(Shown());
}

// The scene's lineup plays its merge animation, which lives on the lineup screen: that screen shows
// over the offer for the merge, the offer waits for the animation's end, and both close.
TEST_F(CardOfferTest, InTheSceneAMergeFromTheOfferPlaysItsAnimationAndThenCloses) {
  engine::AnimSystem anim;
  world.AddSystem(&anim);
  // Put back before the card is added, so the mark and the merge both work on the scene's own
  // grid.
  manager->LineupCards = sceneCards;
  manager->LineupContrl = sceneLineup;
  // Makes sure the scene supplies the real lineup class rather than some other ILineupScreen.
  ASSERT_TRUE(dynamic_cast<LineupContrl*>(sceneLineup.get()));
  sceneCards->AddItem(*root->GetFigureConfig(A));
  SelectCard* offered = OfferOnly(A);
  ASSERT_TRUE(BigFrame(offered));
  offer->EnterSelect();
  // Ends as soon as the offer hides; the limit of 600 steps turns an animation that never finishes
  // into a failed check instead of a hang.
  for (int i = 0; i < 600 && Shown(); ++i) world.Step();

  EXPECT_FALSE(Shown());
  // Read by hand because GridIds looks at the test's own grid, which is not in use here.
  std::vector<int> ids;
  for (GlobalCard* c : sceneCards->Cards()) ids.push_back(c->FigureConfig.ID);
  EXPECT_EQ(ids, std::vector<int>{B});
  EXPECT_FALSE(sceneLineup.gameObject()->activeSelf());
  EXPECT_EQ(offer->EnterTime, 1);
  // anim is destroyed when the test returns, before the fixture's world, so the world has to let
  // go of it first.
  world.RemoveSystem(&anim);
}
