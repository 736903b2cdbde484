/*
 * Tests the run's card, relic and consumable grids, the merging of card pairs into their
 * evolutions, and the panels and save built on them. LineupTest wires a bare card grid and
 * controller by hand with no panels, so a whole merge chain finishes inside one call.
 * LineupScreenTest uses the scene's own screen instead: there a merge changes the grid at once,
 * but the next link of the chain waits for the promotion animation to end, so its tests step the
 * world between checks. In both, the merge acts on the controller's SelectCard, which must be set
 * through ShowCard, AutoSynthesis or directly before selectEvo is called.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../battle/support/BattleFixture.h"
#include "widgets/CardBase.h"
#include "core/GlobalCard.h"
#include "run/GlobalCardList.h"
#include "run/GlobalSacredList.h"
#include "widgets/EvolutionItemBase.h"
#include "run/LineupContrl.h"
#include "engine/anim/AnimSystem.h"
#include "engine/anim/Animator.h"
#include "run/LineupFigureCardShow.h"
#include "run/LineupHeroCardShow.h"
#include "run/LineupItemShow.h"
#include "engine/data/Files.h"
#include <filesystem>

namespace {

// A, B and C form a chain; T has two targets (B and C); L leads to a locked unit; W goes to a
// unit the library lacks; S becomes a big unit; X has no evolution.
enum : int { A = 101, B = 102, C = 103, T = 104, L = 105, Locked = 106, W = 107, S = 108, Big = 109, X = 110 };

}  // namespace

class LineupTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    // Replaces the library entry of the id, so a unit has exactly the targets listed here,
    // whatever the base fixture put there.
    auto unit = [&](int id, std::vector<int> targets, SHAPE shape = SHAPE::NORMAL) {
      FigureConfig c = Unit(id, RANK::NORMAL);
      c.Shape = shape;
      for (int t : targets) c.evolution.push_back({t});
      root->FigureLibConfig.dic[id] = c;
    };
    unit(A, {B});
    unit(B, {C});
    unit(C, {});
    unit(T, {B, C});
    unit(L, {Locked});
    unit(Locked, {});
    // 404 gets no library entry, so this target cannot be resolved, whereas Locked has an entry
    // and is only left out of the pool below.
    unit(W, {404});
    unit(S, {Big});
    unit(Big, {}, SHAPE::BIG);
    unit(X, {});
    // Membership of this pool is what makes a target unlocked. Locked is left out on purpose,
    // which is why L never merges.
    for (int id : {B, C, Big}) root->FigurePoolGlobal.Add(id);
    root->FigureRankSprite.insert_or_assign(RANK::NORMAL, "widgets/CardBase_NORMAL");
    StartScene();
    grid = engine::NewObject("Cards")->AddComponent<GlobalCardList>();
    lineup = engine::NewObject("Lineup")->AddComponent<LineupContrl>();
    // Controller and grid refer to each other, and a merge needs both directions: the controller
    // changes the cards, and the grid reports to its owner.
    lineup->GlobalCardList = grid;
    lineup->m_Belonger = manager;
    grid->m_Belonger = lineup;
  }
  // Each id must be in the library, because the looked-up config is dereferenced unchecked. After
  // a merge the tests read grid->Cards() again, since the pair has been replaced.
  std::vector<GlobalCard*> Add(std::vector<int> ids) {
    std::vector<GlobalCard*> out;
    for (int id : ids) out.push_back(grid->AddItem(*root->GetFigureConfig(id)));
    return out;
  }
  std::vector<int> Ids() {
    std::vector<int> out;
    for (GlobalCard* c : grid->Cards()) out.push_back(c->FigureConfig.ID);
    return out;
  }
  // A card whose widget or frame is missing counts as not framed.
  static bool Small(GlobalCard* c) {
    CardBase* w = c->gameObject()->GetComponent<CardBase>();
    return w && w->PromotionFrameSmall && w->PromotionFrameSmall->activeSelf();
  }
  GlobalCardList* grid = nullptr;
  LineupContrl* lineup = nullptr;
};

// Rows hold four slots and the grid starts with three of them: 0 and 12 cards fit the first 12
// slots, 13 cards need a fourth row (16) and 17 a fifth (20).
TEST_F(LineupTest, TheGridGrowsInWholeRowsFromTwelveSlotsAndNeverShrinks) {
  for (auto [cards, slots] : std::vector<std::pair<int, std::size_t>>{{0, 12}, {12, 12}, {13, 16}, {17, 20}}) {
    SCOPED_TRACE(cards);
    grid->Clear();
    // Slots outlive Clear, so they are dropped by hand here; otherwise a later case would start
    // with the rows of an earlier one.
    grid->BackList.clear();
    manager->PlayerCardList.assign(static_cast<std::size_t>(cards), X);
    grid->Init(lineup);
    EXPECT_EQ(grid->BackList.size(), slots);
    EXPECT_EQ(grid->Cards().size(), static_cast<std::size_t>(cards));
  }
  // Entry i sits in slot i, and removing cards keeps the slots.
  std::vector<GlobalCard*> cards = grid->Cards();
  EXPECT_EQ(cards[13]->transform()->parent(), grid->BackList[13].get());
  // With 16 cards left four rows would do, yet all 20 slots stay. Every later card moves up one
  // slot, so the second card takes slot 0.
  lineup->DelectCard(cards[0]);
  EXPECT_EQ(cards[1]->transform()->parent(), grid->BackList[0].get());
  EXPECT_EQ(grid->BackList.size(), 20u);
}

TEST_F(LineupTest, PairsOfUnitsWithEvolutionsShowTheSmallFrame) {
  // By index: 0 to 2 are the three A, all framed although only two can merge at a time; 3 and 4
  // pair up but have no evolution; 5 and 6 have a locked one; 7 is a single C with none.
  std::vector<GlobalCard*> cards = Add({A, A, A, X, X, L, L, C});
  for (int i : {0, 1, 2, 5, 6}) EXPECT_TRUE(Small(cards[static_cast<std::size_t>(i)])) << i;
  for (int i : {3, 4, 7}) EXPECT_FALSE(Small(cards[static_cast<std::size_t>(i)])) << i;
  // A locked target counts for the frame, not for a merge.
  EXPECT_TRUE(lineup->UnlockedTargets(*root->GetFigureConfig(L)).empty());
  // The target the library lacks is dropped from the result, not returned as an empty config.
  EXPECT_TRUE(lineup->UnlockedTargets(*root->GetFigureConfig(W)).empty());
  lineup->AutoSynthesisInspect(cards[5]);
  EXPECT_EQ(grid->CountOf(L), 2);
}

TEST_F(LineupTest, APromotionReplacesThePairAndPaysItsRewards) {
  // The reward below adds a second B. Were B still to evolve into C, the two would merge on and
  // the expected grid would be gone.
  root->FigureLibConfig.dic[B].evolution.clear();  // the chain ends at B
  std::vector<GlobalCard*> cards = Add({A, X, A});
  cards[0]->UnitType = UNIT_TYPE::FIGURE;
  // The first card stands on the field, so its state and position are what the merged card must
  // take over.
  cards[0]->FigurePos = {1.f, 0.f, 2.f};
  // Slot 5 pays 2 gold for the promotion and slot 4 adds 1 to that gain, which makes the 3 checked
  // below. Slot 9 is used up, from 1 to 0, for one extra copy of the result.
  manager->PlayerBuff[5].arg1 = 2.f;
  manager->PlayerBuff[4].arg1 = 1.f;
  manager->PlayerBuff[9].arg1 = 1.f;
  const int gold = BattleManager::Gold.Value();
  lineup->ShowCard(cards[0]);
  lineup->selectEvo(*root->GetFigureConfig(B));
  // The result takes the place of the first A, the second A is gone, and the extra B is appended
  // at the end.
  EXPECT_EQ(Ids(), (std::vector<int>{B, X, B}));
  EXPECT_EQ(BattleManager::Gold.Value(), gold + 3);
  EXPECT_EQ(manager->PlayerBuff[9].arg1, 0.f);
  // The merged card keeps its place on the field.
  GlobalCard* merged = grid->Cards()[0];
  EXPECT_EQ(merged->UnitType, UNIT_TYPE::FIGURE);
  EXPECT_EQ(merged->FigurePos, (engine::Vector3{1.f, 0.f, 2.f}));
  EXPECT_TRUE(lineup->Changed);
  EXPECT_EQ(merged->transform()->parent(), grid->BackList[0].get());
  // The chain has ended.
  EXPECT_EQ(lineup->SelectCard.get(), nullptr);
}

// One AutoSynthesis call runs the whole chain: in the first case A and A give B, which pairs with
// the B already held and gives C. The other cases stop at a single B, at a lone A, at a target the
// library lacks, and at a unit with no evolution.
TEST_F(LineupTest, MergesChainWhilePairsRemainAndStopWhereTheyCannot) {
  struct Case {
    std::vector<int> cards;
    std::vector<int> after;
  };
  for (const Case& c : {Case{{A, A, B}, {C}}, Case{{A, A}, {B}}, Case{{A, X}, {A, X}}, Case{{W, W}, {W, W}},
                        Case{{X, X}, {X, X}}}) {
    SCOPED_TRACE(::testing::PrintToString(c.cards));
    grid->Clear();
    std::vector<GlobalCard*> cards = Add(c.cards);
    engine::Log::Capture log;
    lineup->AutoSynthesis(cards[0]);
    EXPECT_EQ(Ids(), c.after);
  }
}

// With both B and C unlocked there is no single result to take, so AutoSynthesis only selects the
// card and leaves the pair alone. The later selectEvo then works on that selection.
TEST_F(LineupTest, ATwoTargetUnitWaitsForTheChoice) {
  std::vector<GlobalCard*> cards = Add({T, T});
  engine::Log::Capture log;
  lineup->AutoSynthesis(cards[0]);
  EXPECT_EQ(Ids(), (std::vector<int>{T, T}));
  EXPECT_EQ(lineup->SelectCard.get(), cards[0]);
  EXPECT_TRUE(log.Contains("选择进化目标"));
  lineup->selectEvo(*root->GetFigureConfig(C));
  EXPECT_EQ(Ids(), (std::vector<int>{C}));
}

// Unlike the promotion between equal shapes, which keeps the card on the field, a change from
// NORMAL to BIG resets the unit type to CARD.
TEST_F(LineupTest, AMergeIntoAnotherShapeSendsTheCardBackToTheHand) {
  std::vector<GlobalCard*> cards = Add({S, S});
  cards[0]->UnitType = UNIT_TYPE::FIGURE;
  lineup->AutoSynthesis(cards[0]);
  ASSERT_EQ(Ids(), (std::vector<int>{Big}));
  EXPECT_EQ(grid->Cards()[0]->UnitType, UNIT_TYPE::CARD);
}

TEST_F(LineupTest, PickingUpAFreeRefreshUnitRaisesTeamSlotZero) {
  FigureConfig refresher = Unit(111, RANK::NORMAL);
  // The slot rises by the whole part of the argument: 1 + 2 = 3, not 3.7. Skill 9999 has no
  // library entry; it is logged and must not stop the pick-up of the card.
  refresher.PassiveSkill = {SkillData{28, 2.7f}, SkillData{9999}};
  root->PassiveSkillLibConfig.Dic.insert_or_assign(28, PassiveSkillConfig{});
  manager->PlayerBuff[0].arg1 = 1.f;
  engine::Log::Capture log;
  // AddItem is the pick-up path and applies the effect, while CreateItem further down only builds
  // the card. Restoring through AddItem would pay the effect again on every continue.
  grid->AddItem(refresher);
  EXPECT_EQ(manager->PlayerBuff[0].arg1, 3.f);
  EXPECT_TRUE(log.Contains("下次刷新，不消耗金币"));
  EXPECT_TRUE(log.Contains("被动技能 9999"));
  // A card made again from a continued run has no pick-up effect.
  grid->CreateItem(refresher, nullptr);
  EXPECT_EQ(manager->PlayerBuff[0].arg1, 3.f);
}

TEST_F(LineupTest, TheSacrificeTakesTheSelectedCardAndQueuesTwoOffersAndTheNextRoom) {
  std::vector<GlobalCard*> cards = Add({A, X});
  // Emptied so that the counts below hold only what the sacrifice queues.
  manager->EventsQueue.clear();
  {
    engine::Log::Capture log;
    lineup->sacrificeCard();
    EXPECT_TRUE(log.Contains("没有选中的卡牌"));
    EXPECT_EQ(Ids(), (std::vector<int>{A, X}));
    EXPECT_TRUE(manager->EventsQueue.empty());
  }
  // The manager is pointed at the hand-built lineup, so openLineup switches this one to altar mode
  // and not the scene's.
  manager->LineupContrl = lineup;
  manager->openLineup(true);
  EXPECT_TRUE(lineup->IsAltar);
  lineup->ShowCard(cards[1]);
  lineup->sacrificeCard();
  EXPECT_EQ(Ids(), (std::vector<int>{A}));
  EXPECT_FALSE(manager->IsAltar);
  EXPECT_FALSE(lineup->gameObject()->activeSelf());
  // The first offer is open; the second offer and the next room wait in the queue.
  ASSERT_EQ(manager->EventsQueue.size(), 2u);
  EXPECT_EQ(manager->EventsQueue[0].EventType, SYS_EVENT_TYPE::GET_RANDOM_CARD);
  EXPECT_EQ(manager->EventsQueue[1].EventType, SYS_EVENT_TYPE::ENTER_NEXT_ROOM);
}

TEST_F(LineupTest, StacksMergeByIdAndTheRelicListFollowsTheGrid) {
  root->SacredRankSprite.insert_or_assign(RANK::NORMAL, "widgets/SacredBase_NORMAL");
  root->SacredRankSprite.insert_or_assign(RANK::RARE, "widgets/SacredBase_RARE");
  root->EvolutionItemRankSprite.insert_or_assign(RANK::NORMAL, "widgets/EvolutionItem_NORMAL");
  root->EvolutionItemRankSprite.insert_or_assign(RANK::EPIC, "widgets/EvolutionItem_EPIC");
  root->SacredLibConfig.dic[1].SacredData.arg = {2.f};  // relic 1: gold per gain, when gained
  auto* relics = engine::NewObject("Relics")->AddComponent<GlobalSacredList>();
  // Trace of the restore: relic 1 comes twice and sums to 1 + 2 = 3; 404 is unknown, so it is
  // logged and dropped; relic 2 keeps its 2, since a count of -1 and one far beyond the range of
  // an int are both ignored. Stacks keep the order in which their ids first appear.
  manager->PlayerSacredList = {{1.f, 1.f}, {404.f, 1.f}, {2.f, 2.f}, {1.f, 2.f}, {2.f, -1.f}, {2.f, 1e30f}};
  engine::Log::Capture log;
  relics->Init();
  EXPECT_TRUE(log.Contains("遗物 404"));
  EXPECT_EQ(relics->Items(), (std::vector<engine::Vector2>{{1.f, 3.f}, {2.f, 2.f}}));
  EXPECT_EQ(relics->BackList.size(), 12u);
  ASSERT_TRUE(relics->ItemList.size() == 2u);
  // A relic of phase 1 held three times acts three times; a rise on an owned stack counts too.
  EXPECT_EQ(manager->PlayerSacredBattleReadyPart_1.size(), 3u);
  // A restored grid does not gain its relics again; a new copy does.
  EXPECT_EQ(manager->PlayerBuff.at(4).arg1, 0.f);
  relics->AddItem({1.f, 1.f});
  // One new copy pays the argument of 2 once, even though the stack already holds three.
  EXPECT_EQ(manager->PlayerBuff.at(4).arg1, 2.f);
  EXPECT_EQ(manager->PlayerSacredBattleReadyPart_1.size(), 4u);
  EXPECT_EQ(manager->PlayerSacredList, (std::vector<engine::Vector2>{{1.f, 4.f}, {2.f, 2.f}}));
  EXPECT_EQ(relics->ItemList.size(), 2u);

  auto* potions = engine::NewObject("Potions")->AddComponent<GlobalConsumablesList>();
  potions->AddItem({2.f, 1.f});
  potions->AddItem({1.f, 2.f});
  potions->AddItem({2.f, 1.f});
  // The second potion 2 joins the first stack and does not move it, so the order stays that of the
  // first pick-up.
  EXPECT_EQ(potions->Items(), (std::vector<engine::Vector2>{{2.f, 2.f}, {1.f, 2.f}}));
  // A stack used up in battle leaves its grid and the next moves into its slot.
  auto* first = potions->ItemList[0]->gameObject()->GetComponent<EvolutionItemBase>();
  first->ItemNum(0);
  EXPECT_EQ(potions->Items(), (std::vector<engine::Vector2>{{1.f, 2.f}}));
  EXPECT_EQ(potions->ItemList[0]->parent(), potions->BackList[0].get());
}

// The lineup screen of the scene, with its panels.
class LineupScreenTest : public LineupTest {
 protected:
  void SetUp() override {
    LineupTest::SetUp();
    // From here on the tests use the scene's screen and its grid. The hand-built lineup and grid
    // of the base fixture still exist but have no panels.
    screen = Lineup();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->figureCardShow.get(), nullptr);
    panel = screen->figureCardShow.get();
    cards = screen->GlobalCardList.get();
    manager->openLineup(false);
    world.AddSystem(&anim);  // the promotion animation runs
  }
  void TearDown() override {
    // The world holds a pointer to anim, a member of this fixture, so it is taken out before the
    // base tears down.
    world.RemoveSystem(&anim);
    LineupTest::TearDown();
  }
  std::vector<GlobalCard*> Give(std::vector<int> ids) {
    std::vector<GlobalCard*> out;
    for (int id : ids) out.push_back(cards->AddItem(*root->GetFigureConfig(id)));
    return out;
  }
  // A child whose destruction was requested can still hang under its parent until the world steps,
  // so such children are left out of the count.
  static std::size_t Live(engine::Transform* root) {
    std::size_t n = 0;
    for (engine::Transform* t : root->children()) n += t->gameObject()->destroyRequested() ? 0 : 1;
    return n;
  }
  // The options currently shown, in the order of the unit's targets; those waiting for destruction
  // after a refresh are skipped.
  std::vector<EvolutionIRoot*> Options() const {
    std::vector<EvolutionIRoot*> out;
    for (engine::Transform* t : panel->EvolutionList->children())
      if (!t->gameObject()->destroyRequested()) out.push_back(t->gameObject()->GetComponent<EvolutionIRoot>());
    return out;
  }
  std::vector<int> CardIds() {
    std::vector<int> out;
    for (GlobalCard* c : cards->Cards()) out.push_back(c->FigureConfig.ID);
    return out;
  }
  // The tests give one promotion animation 90 steps, which is enough for it to end and for its end
  // handling to run.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step();
  }
  engine::AnimSystem anim;
  LineupContrl* screen = nullptr;
  LineupFigureCardShow* panel = nullptr;
  GlobalCardList* cards = nullptr;
};

TEST_F(LineupScreenTest, TheCardPanelOffersTheUnlockedTargetsAndPromotesOnlyAPair) {
  struct Case {
    std::vector<int> held;
    std::size_t options;
    bool promotable, doubleArrow;
  };
  // The options depend on the unlocked targets alone, and the pair only decides whether their
  // buttons show: a single T still lists both targets but without a button. The L pair has no
  // option at all, so its promotable value is never compared.
  for (const Case& c : {Case{{T, T}, 2, true, true}, Case{{T, X}, 2, false, true}, Case{{A, A}, 1, true, false},
                        Case{{L, L}, 0, true, false}, Case{{X}, 0, false, false}}) {
    SCOPED_TRACE(::testing::PrintToString(c.held));
    cards->Clear();
    std::vector<GlobalCard*> held = Give(c.held);
    screen->ShowCard(held[0]);
    ASSERT_TRUE(panel->gameObject()->activeSelf());
    // Exactly one copy is shown even after several cases, so each ShowCard has to replace the copy
    // left by the one before.
    EXPECT_EQ(Live(panel->CardShowRoot.get()), 1u);
    const std::vector<EvolutionIRoot*> options = Options();
    ASSERT_EQ(options.size(), c.options);
    for (EvolutionIRoot* o : options) EXPECT_EQ(o->PromotionBtn->activeSelf(), c.promotable);
    EXPECT_EQ(panel->ArrrowDouble->activeSelf(), c.options >= 2 && c.doubleArrow);
    EXPECT_EQ(panel->ArrrowSingle->activeSelf(), c.options == 1);
    EXPECT_FALSE(panel->SacrificeBtn->activeSelf());
    panel->Close();
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    EXPECT_EQ(screen->SelectCard.get(), nullptr);
  }
  // In altar mode the panel only offers the sacrifice.
  cards->Clear();
  // Outside altar mode this pair would give two options, so the empty list below comes from the
  // mode and not from the cards.
  std::vector<GlobalCard*> held = Give({T, T});
  screen->IsAltar = true;
  screen->ShowCard(held[0]);
  EXPECT_TRUE(panel->SacrificeBtn->activeSelf());
  EXPECT_TRUE(Options().empty());
}

TEST_F(LineupScreenTest, ThePromoteButtonMergesAndTheAnimationEndCarriesTheChainOn) {
  std::vector<GlobalCard*> held = Give({A, A, B});
  screen->ShowCard(held[0]);
  ASSERT_EQ(Options().size(), 1u);
  // The grid changes inside this call, before any frame runs; only the next link of the chain
  // waits for the animation.
  Options()[0]->selectEvo();
  // The pair became B; the animation shows both sources and the result until its end.
  EXPECT_EQ(CardIds(), (std::vector<int>{B, B}));
  PromotionAnimation* animation = panel->promotionAnimation.get();
  ASSERT_TRUE(animation->gameObject()->activeSelf());
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  // The two sources and the result.
  EXPECT_EQ(animation->CardList.size(), 3u);
  // The end of the first animation starts the next merge, so the chain of two needs two rounds of
  // frames.
  Frames(90);
  // Then the two B merged into C in a second animation, and the chain ended.
  Frames(90);
  EXPECT_EQ(CardIds(), (std::vector<int>{C}));
  EXPECT_FALSE(animation->gameObject()->activeSelf());
  EXPECT_EQ(screen->SelectCard.get(), nullptr);
  EXPECT_TRUE(screen->Changed);
}

// InRandomCardWin is set by hand to stand for a chain begun from the card offer. It must hold
// through the open choice and both animations and be cleared only when the chain is over, whether
// it ran out of pairs or the player closed the choice.
TEST_F(LineupScreenTest, AChainStartedFromTheCardOfferStaysPendingUntilItsLastAnimationEnds) {
  std::vector<GlobalCard*> held = Give({T, T, B});
  // Two targets: the choice is pending.
  screen->SelectCard = held[0];
  panel->AutoSynthesis(held[0]);
  screen->InRandomCardWin = true;
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  EXPECT_TRUE(screen->ChainPending());
  // T into B, then the two B into C: pending through both animations, over at the end.
  Options()[0]->selectEvo();
  EXPECT_TRUE(screen->ChainPending());
  Frames(90);
  EXPECT_TRUE(screen->ChainPending());
  engine::Log::Capture log;
  Frames(90);
  EXPECT_EQ(CardIds(), (std::vector<int>{C}));
  EXPECT_FALSE(screen->ChainPending());
  EXPECT_FALSE(screen->InRandomCardWin);
  // Leaving a choice ends the chain as well.
  Give({T, T});
  // The grid now holds C, T, T, so index 1 is the first T of the new pair.
  screen->SelectCard = cards->Cards()[1];
  panel->AutoSynthesis(cards->Cards()[1]);
  screen->InRandomCardWin = true;
  panel->Close();
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  EXPECT_FALSE(screen->ChainPending());
  EXPECT_FALSE(screen->InRandomCardWin);
}

// A state that does not exist has no clip and so no end event. Play must do the end handling
// itself, or the selection and the chain would stay pending forever.
TEST_F(LineupScreenTest, AMissingAnimationStateEndsAtOnce) {
  std::vector<GlobalCard*> held = Give({X});
  screen->SelectCard = held[0];
  PromotionAnimation* animation = panel->promotionAnimation.get();
  animation->gameObject()->SetActive(true);
  engine::Log::Capture log;
  animation->Play("PromotionAnimation_none");
  EXPECT_TRUE(log.Contains("PromotionAnimation_none"));
  EXPECT_FALSE(animation->gameObject()->activeSelf());
  EXPECT_EQ(screen->SelectCard.get(), nullptr);
}

TEST_F(LineupScreenTest, TappingAStackShowsItsDetailPanel) {
  root->SacredRankSprite.insert_or_assign(RANK::RARE, "widgets/SacredBase_RARE");
  // The text holds a backslash followed by the letter n, as two characters; the panel has to turn
  // them into a real line break.
  root->SacredLibConfig.dic[2].Introduction = "一行\\n两行";
  SacredBase* relic = screen->GlobalSacredList->AddItem({2.f, 1.f});
  ASSERT_NE(relic, nullptr);
  relic->gameObject()->GetComponent<GlobalSacred>()->Select();
  LineupSacredShow* shown = screen->SacredShow.get();
  ASSERT_TRUE(shown->gameObject()->activeSelf());
  EXPECT_EQ(shown->ExplainText->text, "一行\n两行");
  EXPECT_EQ(Live(shown->CardShowRoot.get()), 1u);
  shown->Close();
  EXPECT_FALSE(shown->gameObject()->activeSelf());
}

// Goes the whole way round: grids to the manager's lists, lists to the save file, file to a new
// scene's grids. Order and stack counts must survive it.
TEST_F(LineupScreenTest, TheRunSaveIsWrittenFromTheGridsAndTheGridsComeBackFromIt) {
  root->SacredRankSprite.insert_or_assign(RANK::NORMAL, "widgets/SacredBase_NORMAL");
  root->SacredRankSprite.insert_or_assign(RANK::RARE, "widgets/SacredBase_RARE");
  root->EvolutionItemRankSprite.insert_or_assign(RANK::EPIC, "widgets/EvolutionItem_EPIC");
  Give({A, X, A, C});
  // Relic 2 is added twice around relic 1, so the expected stacks are {2, 2} and then {1, 2}.
  screen->GlobalSacredList->AddItem({2.f, 1.f});
  screen->GlobalSacredList->AddItem({1.f, 2.f});
  screen->GlobalSacredList->AddItem({2.f, 1.f});
  screen->GlobalConsumablesList->AddItem({2.f, 3.f});
  // A merge changes the card grid before the save.
  screen->SelectCard = cards->Cards()[0];
  screen->selectEvo(*root->GetFigureConfig(B));
  // Lets the promotion animation end before the save. The lone B finds no partner, so the chain
  // stops here.
  Frames(90);
  ASSERT_EQ(CardIds(), (std::vector<int>{B, X, C}));

  sl->currrentGameSavePath = SavePath();
  // The directory has to exist before the map visit writes the file into it.
  std::filesystem::create_directories(dataDir + "/storyLevelGameSave");
  manager->openMap();  // the map visit saves the run
  PlayerLevelData saved;
  ASSERT_EQ(engine::Files::LoadJsonFile(SavePath(), saved), engine::LoadResult::Ok);
  EXPECT_EQ(saved.PlayerCardList, (std::vector<int>{B, X, C}));
  EXPECT_EQ(saved.PlayerSacredList, (std::vector<engine::Vector2>{{2.f, 2.f}, {1.f, 2.f}}));
  EXPECT_EQ(saved.PlayerConsumablesList, (std::vector<engine::Vector2>{{2.f, 3.f}}));

  // A continued run builds the same grids from it.
  sl->LoadLevelData();
  ASSERT_TRUE(sl->IsLoad);
  // The old scene is destroyed and one step run before the new one starts. From here screen, panel
  // and cards point into the destroyed scene, so only the freshly looked-up lineup is used.
  engine::Destroy(sceneRoot);
  world.Step();
  StartScene();
  LineupContrl* again = Lineup();
  ASSERT_NE(again, nullptr);
  std::vector<int> ids;
  for (GlobalCard* c : again->GlobalCardList->Cards()) ids.push_back(c->FigureConfig.ID);
  EXPECT_EQ(ids, (std::vector<int>{B, X, C}));
  EXPECT_EQ(again->GlobalSacredList->Items(), (std::vector<engine::Vector2>{{2.f, 2.f}, {1.f, 2.f}}));
  EXPECT_EQ(again->GlobalConsumablesList->Items(), (std::vector<engine::Vector2>{{2.f, 3.f}}));
  EXPECT_EQ(again->GlobalCardList->Number->text, "x3");
  // Counts copies and not stacks: 2 of relic 2 and 2 of relic 1.
  EXPECT_EQ(again->GlobalSacredList->Number->text, "x4");
}

TEST_F(LineupScreenTest, AHeroCardOpensTheHeroPanelWithItsSkillsAndLockedSlots) {
  root->FigureRankSprite.insert_or_assign(RANK::HERO_FOREST, "widgets/CardBase_HERO_FOREST");
  // A copy is changed and handed to AddItem directly, so the library's own entry stays as it was.
  FigureConfig hero = *root->GetFigureConfig(1001);
  hero.IsHero = true;
  hero.m_introduction = "森林\\n守护";
  hero.ActiveSkill = {SkillData{1, 2.f}};
  // Skill 28 gets a library entry below and 9999 gets none, so one passive is shown and the other
  // only logged.
  hero.PassiveSkill = {SkillData{28}, SkillData{9999}};
  root->AcitveSkillLibConfig.Dic.insert_or_assign(1, ActiveSkillConfig{});
  root->PassiveSkillLibConfig.Dic.insert_or_assign(28, PassiveSkillConfig{});
  root->AcitveSkillLibConfig.Dic[1].Name = "怒吼";
  GlobalCard* card = cards->AddItem(hero);
  engine::Log::Capture log;
  screen->ShowCard(card);
  LineupHeroCardShow* shown = screen->heroCardShow.get();
  ASSERT_TRUE(shown->gameObject()->activeSelf());
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  std::vector<LineupHeroSkillShow*> slots;
  for (engine::Transform* t : shown->SkillShowRoot->children())
    if (!t->gameObject()->destroyRequested()) slots.push_back(t->gameObject()->GetComponent<LineupHeroSkillShow>());
  // One active and one known passive skill, then two locked slots; the unknown passive is skipped.
  ASSERT_EQ(slots.size(), 4u);
  EXPECT_EQ(slots[0]->Name, "怒吼");
  // The level is the skill's first argument, 2.0, shown as a whole number; the passive in the next
  // slot hides its level text.
  EXPECT_EQ(slots[0]->LvText->text, "Lv.2");
  EXPECT_FALSE(slots[1]->LvText->gameObject()->activeSelf());
  EXPECT_FALSE(slots[3]->gameObject()->GetComponent<engine::Button>()->interactable);
  EXPECT_TRUE(log.Contains("9999"));
  // Until a skill is selected the panel shows the hero's background story; selecting a slot
  // replaces it and shows the cursor.
  EXPECT_EQ(shown->SkillName->text, "英雄\n背景");
  EXPECT_EQ(shown->SkillExplain->text, "森林\n守护");
  slots[0]->Select();
  EXPECT_EQ(shown->SkillName->text, "怒吼");
  EXPECT_TRUE(shown->SelectionCursor->activeSelf());
  shown->Close();
  EXPECT_FALSE(shown->gameObject()->activeSelf());
  EXPECT_EQ(screen->SelectCard.get(), nullptr);
}

TEST_F(LineupScreenTest, AMergeWithTheLineupClosedShowsItsAnimationAndPopsTheTopBarsLineupButton) {
  manager->closeLineup();
  GlobalUI* bar = manager->GlobalDataUI.get();
  ASSERT_TRUE(bar && bar->LineupBtn);
  bar->gameObject()->SetActive(true);
  std::vector<GlobalCard*> held = Give({A, A});
  screen->SelectCard = held[0];
  screen->AutoSynthesis(held[0]);
  // With the lineup closed (a merge from the card offer) the animation still shows and ends.
  EXPECT_FALSE(screen->gameObject()->activeSelf());
  // activeInHierarchy also asks about the parents. activeSelf alone would be true even for an
  // animation hidden under the closed lineup.
  EXPECT_TRUE(panel->promotionAnimation->gameObject()->activeInHierarchy());
  // The button has no Animator before the animation ends; the pop adds it at the end, so finding
  // one later proves that the pop came from this merge.
  EXPECT_EQ(bar->LineupBtn->GetComponent<engine::Animator>(), nullptr);
  Frames(90);
  EXPECT_EQ(CardIds(), (std::vector<int>{B}));
  auto* pop = bar->LineupBtn->GetComponent<engine::Animator>();
  ASSERT_NE(pop, nullptr);
  EXPECT_EQ(pop->currentState(), "UIamplification");
  // So does the choice between two targets.
  std::vector<GlobalCard*> pair = Give({T, T});
  screen->SelectCard = pair[0];
  screen->AutoSynthesis(pair[0]);
  EXPECT_TRUE(panel->gameObject()->activeInHierarchy());
  EXPECT_EQ(Options().size(), 2u);
}
