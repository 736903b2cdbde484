/*
 * Runs the altar of a started battle scene through its buttons, its recruit and sacrifice methods
 * and its way out. Each test sets the lineup with Cards, then calls Enter, which sets the gold and
 * opens the altar through the manager's event queue. The checks then follow the gold, the queue
 * and the ordered list of opened screens, which together show what a press paid for and what comes
 * after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../battle/support/BattleFixture.h"
#include "battle/GlobalUI.h"
#include "battle/UI_HpGrid.h"
#include "core/GlobalCard.h"
#include "run/Altar.h"

namespace {

using Names = std::vector<std::string>;

// The chapter scene's real altar over a quiet scene, with the run's lineup holding `cards` cards.
class AltarTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    // Test mode is on just while the scene starts, and off again before a test body runs.
    root->IsTestMode = true;
    StartScene();
    root->IsTestMode = false;
    altar = dynamic_cast<Altar*>(manager->AltarUI.get());
    ASSERT_NE(altar, nullptr);
    // One overlay for each button, in the order that Buttons() returns them.
    ASSERT_EQ(altar->BtnInvalid.size(), 4u);
  }
  // The first card is figure 1001, the hero, and the rest are figure 1, so Cards(2) gives the hero
  // and one follower.
  void Cards(int n) {
    ILineupCards* cards = manager->LineupCards.get();
    ASSERT_NE(cards, nullptr);
    cards->Clear();
    for (int i = 0; i < n; ++i) cards->AddItem(*root->GetFigureConfig(i == 0 ? 1001 : 1));
  }
  // The altar opened by its step with this much gold.
  void Enter(int gold) {
    BattleManager::Gold.SetValue(gold);
    // Steps and screen calls left by the scene start or an earlier Enter are dropped, so the tests
    // can compare both exactly.
    manager->EventsQueue.clear();
    StandInScreen::Calls.clear();
    HideMap();
    manager->addEvent(SYS_EVENT_TYPE::ENTER_ALTAR);
    manager->executeEvent();
    ASSERT_TRUE(AltarShown());
  }
  // The order matters: the button test uses one index for this list, BtnInvalid and the expected
  // flags.
  std::vector<engine::Button*> Buttons() const {
    return {altar->recruitRare.get(), altar->recruitEpic.get(), altar->recruitLegend.get(), altar->Sacrifice.get()};
  }
  Altar* altar = nullptr;
};

struct ButtonCase {
  int gold, cards;
  std::vector<bool> on;  // rare, epic, legend, sacrifice
};

class AltarButtonsTest : public AltarTest, public ::testing::WithParamInterface<ButtonCase> {};

// The gold values lie on and one below the prices 3, 5 and 8, so a threshold off by one shows up:
// 4 gold turns on rare alone, 5 adds epic.
TEST_P(AltarButtonsTest, EachButtonIsOnOnlyAboveItsThresholdAndItsOverlayShowsWhenItIsOff) {
  const ButtonCase& c = GetParam();
  Cards(c.cards);
  Enter(c.gold);
  const std::vector<engine::Button*> buttons = Buttons();
  for (std::size_t i = 0; i < 4; ++i) {
    ASSERT_NE(buttons[i], nullptr);
    EXPECT_EQ(buttons[i]->interactable, c.on[i]) << "gold " << c.gold << " cards " << c.cards << " button " << i;
    EXPECT_EQ(altar->BtnInvalid[i]->activeSelf(), !c.on[i]) << "gold " << c.gold << " cards " << c.cards << " button " << i;
  }
  const auto& lines = altar->StandbyText;
  // Any of the standby lines will do, so the test does not depend on which one was picked.
  EXPECT_NE(std::find(lines.begin(), lines.end(), altar->TalkText->text), lines.end());
}

// The hero is a card: one card is the hero alone, two are the hero and a follower.
INSTANTIATE_TEST_SUITE_P(Altar, AltarButtonsTest,
                         ::testing::Values(ButtonCase{2, 1, {false, false, false, false}},
                                           ButtonCase{3, 1, {true, false, false, false}},
                                           ButtonCase{4, 1, {true, false, false, false}},
                                           ButtonCase{5, 1, {true, true, false, false}},
                                           ButtonCase{7, 1, {true, true, false, false}},
                                           ButtonCase{8, 1, {true, true, true, false}},
                                           ButtonCase{2, 2, {false, false, false, true}},
                                           ButtonCase{3, 2, {true, false, false, true}},
                                           ButtonCase{4, 2, {true, false, false, true}},
                                           ButtonCase{5, 2, {true, true, false, true}},
                                           ButtonCase{7, 2, {true, true, false, true}},
                                           ButtonCase{8, 2, {true, true, true, true}}));

TEST_F(AltarTest, ARecruitPaysItsPriceThenTheCardOfferAndTheMapFollow) {
  Cards(1);
  for (int cost : {3, 5, 8}) {
    // Nine gold covers the dearest recruit, and setting it again on each pass leaves 6, 4 and 1
    // after the three prices.
    Enter(9);
    if (cost == 3) altar->RecruitRareFollower();
    if (cost == 5) altar->RecruitEpicFollower();
    if (cost == 8) altar->RecruitLegendFollower();
    EXPECT_EQ(BattleManager::Gold.Value(), 9 - cost);
    EXPECT_FALSE(AltarShown());
    // The same card offer at every price, then the next map visit.
    EXPECT_EQ(Opened(), Names{"SelectCard"}) << cost;
    ASSERT_EQ(manager->EventsQueue.size(), 1u);
    EXPECT_EQ(manager->EventsQueue[0].EventType, SYS_EVENT_TYPE::ENTER_NEXT_ROOM);
    // The next room waits in the queue while the offer is open; closing the offer is what brings
    // up the map.
    Screen("SelectCard")->UICloseEvent();
    EXPECT_EQ(Opened(), (Names{"SelectCard", "Map"})) << cost;
  }
}

TEST_F(AltarTest, APressThatCannotBePaidForDoesNothing) {
  Cards(1);
  // Four gold is one short of the epic price, and the only card is the hero, so each press below
  // is refused for a different reason.
  Enter(4);
  UI_HpGrid* hearts = manager->GlobalDataUI ? manager->GlobalDataUI->UiHpGrid.get() : nullptr;
  ASSERT_NE(hearts, nullptr);
  EXPECT_FALSE(hearts->gameObject()->activeSelf()) << "the altar hides the hearts";
  engine::Log::Capture log;
  // Calling the methods directly goes past the disabled buttons, so this tests the methods' own
  // checks.
  altar->RecruitEpicFollower();
  altar->SacrificeFollower();
  EXPECT_EQ(BattleManager::Gold.Value(), 4);
  EXPECT_TRUE(AltarShown());
  EXPECT_TRUE(manager->EventsQueue.empty());
  EXPECT_TRUE(log.Contains("金币不足"));
  EXPECT_TRUE(log.Contains("只剩一张卡牌"));
  // Leaving is always possible: straight to the map.
  altar->LeaveBtn->onClick.Invoke();
  EXPECT_EQ(Opened(), Names{"Map"});
  EXPECT_EQ(BattleManager::Gold.Value(), 4);
  EXPECT_TRUE(hearts->gameObject()->activeSelf());
}

TEST_F(AltarTest, ASacrificeOpensTheLineupOverTheAltarAndPaysTwoOffers) {
  Cards(2);
  // No gold at all: a sacrifice is paid for with a card.
  Enter(0);
  altar->SacrificeFollower();
  LineupContrl* lineup = Lineup();
  ASSERT_NE(lineup, nullptr);
  EXPECT_TRUE(lineup->gameObject()->activeSelf());
  EXPECT_TRUE(lineup->IsAltar);
  EXPECT_TRUE(AltarShown());
  // The press only opens the lineup; nothing is queued until a card is given up.
  EXPECT_TRUE(manager->EventsQueue.empty());

  // Index 0 is the hero, which Cards adds first.
  GlobalCard* follower = manager->LineupCards->Cards()[1];
  // sacrificeCard takes no argument: it acts on the card shown here.
  lineup->ShowCard(follower);
  lineup->sacrificeCard();
  EXPECT_EQ(manager->LineupCards->Cards().size(), 1u);
  EXPECT_FALSE(AltarShown());
  EXPECT_EQ(Opened(), Names{"SelectCard"});
  // The offers open one after the other, so it takes two closes to reach the map.
  Screen("SelectCard")->UICloseEvent();
  Screen("SelectCard")->UICloseEvent();
  EXPECT_EQ(Opened(), (Names{"SelectCard", "SelectCard", "Map"}));
}

}  // namespace
