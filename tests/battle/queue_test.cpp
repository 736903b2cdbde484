#include <gtest/gtest.h>

#include "core/GameModel.h"
#include "support/BattleFixture.h"

using Names = std::vector<std::string>;

namespace {

// One way to start a run: the settings come first, then the screens and the final phase they must
// lead to. The label also becomes part of the generated test name.
struct StartCase {
  const char* label;
  GAME_MODE mode;
  bool continued;
  bool testMode;
  const char* startDialogue;
  Names chain;  // screens opened, each after the previous one closed
  GAME_TYPE phase;
};

// Joins the scene fixture with a parameter; GoogleTest creates a new fixture object for each case,
// so no start sees the scene of another.
class SceneStartTest : public BattleFixture, public ::testing::WithParamInterface<StartCase> {};

}  // namespace

TEST_P(SceneStartTest, QueueRunsTheStepsOfTheStart) {
  const StartCase& c = GetParam();
  root->GameMode = c.mode;
  root->IsTestMode = c.testMode;
  BuildScene();
  // The dialogue and the save data are filled in after the scene is built but before the first
  // step, since that step starts the managers that read them.
  area->StartDialogue = c.startDialogue;
  TowerLevels({{"Tower1_Map", "塔入口对话"}});
  // A continued run takes its mode and room from the save. It goes straight to the map, even
  // though its case also has a start dialogue.
  if (c.continued) {
    sl->IsLoad = true;
    sl->playerLevelData.GameMode = c.mode;
    sl->playerLevelData.currentRoomConfig = "Chapter1_Map";
  }
  world.Step();

  // RunChain has to come first: the empty queue and the phase checked below are those left once
  // the chain has run out.
  EXPECT_EQ(RunChain(), c.chain) << c.label;
  EXPECT_TRUE(manager->EventsQueue.empty()) << c.label;
  EXPECT_EQ(BattleManager::GameType, c.phase) << c.label;
  // Battles show the battle screen without opening it as a queue step.
  if (c.phase == GAME_TYPE::WAIT_START) {
    EXPECT_TRUE(BattleScreen()->activeSelf()) << c.label;
  }
  // In a tower run the dialogue of the entrance level wins over the area's own. That case sets
  // both, and 塔入口对话 must be the one shown.
  if (std::find(c.chain.begin(), c.chain.end(), "Dialogue") != c.chain.end()) {
    EXPECT_EQ(Screen("Dialogue")->DialogueLibConfig, c.mode == GAME_MODE::TOWER ? "塔入口对话" : c.startDialogue);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Starts, SceneStartTest,
    ::testing::Values(
        StartCase{"new chapter", GAME_MODE::CHAPTER, false, false, "", {"SelectHero", "Map"}, GAME_TYPE::MAP},
        StartCase{"new chapter with dialogue", GAME_MODE::CHAPTER, false, false, "开场对话",
                  {"SelectHero", "Dialogue", "Map"}, GAME_TYPE::MAP},
        StartCase{"new tower run", GAME_MODE::TOWER, false, false, "开场对话",
                  {"SelectHero", "Dialogue", "SelectEngraving", "Map"}, GAME_TYPE::MAP},
        StartCase{"tutorial", GAME_MODE::TUTORIAL, false, false, "", {}, GAME_TYPE::WAIT_START},
        StartCase{"continued run", GAME_MODE::CHAPTER, true, false, "开场对话", {"Map"}, GAME_TYPE::MAP},
        StartCase{"test mode", GAME_MODE::CHAPTER, false, true, "", {}, GAME_TYPE::WAIT_START}),
    [](const ::testing::TestParamInfo<StartCase>& info) {
      // GoogleTest allows only letters, digits and underscores in a parameter name, so "new tower
      // run" becomes "new_tower_run". The labels must stay unique for the same reason.
      std::string name = info.param.label;
      for (char& ch : name)
        if (ch == ' ') ch = '_';
      return name;
    });

TEST_F(BattleFixture, TutorialStartResetsItsStepAndInitialisesIt) {
  root->GameMode = GAME_MODE::TUTORIAL;
  BuildScene();
  // Stands for progress left from before; the start has to put it back to 0.
  tutorial->Step = 12;
  // The two set-ups differ in their music, which is how the check below tells which one was
  // chosen.
  SingleRoomLibConfig first, second;
  first.Bgm = {"第一套"};
  second.Bgm = {"第二套"};
  tutorial->BattleRoomData.Type = ROOM_TYPE::BATTLE_CUSTOM;
  tutorial->BattleRoomData.RoomConfigList = {first, second};
  world.Step();
  EXPECT_EQ(tutorial->Step, 0);
  EXPECT_EQ(Screen("SelectHero")->Opens.size(), 0u);
  // Its room's first set-up is the battle being played; its first step waits a second.
  EXPECT_EQ(manager->currentRoomData.Type, ROOM_TYPE::BATTLE_CUSTOM);
  EXPECT_EQ(manager->currentRoomData.SelectRoomData.Bgm, first.Bgm);
  // At 60 frames a second, these 58 and the starting step make 59, just short of the wait. Three
  // more make 62 and pass it, so neither check hangs on the exact frame.
  for (int i = 0; i < 58; ++i) world.Step();
  EXPECT_EQ(tutorial->Step, 0);
  for (int i = 0; i < 3; ++i) world.Step();
  EXPECT_EQ(tutorial->Step, 1);
}

TEST_F(BattleFixture, OneStepPerExecuteAndEmptyOrWorldSelectStepsOpenNothing) {
  root->IsTestMode = true;  // an empty queue after the start
  StartScene();
  // Executing an empty queue must do nothing.
  manager->executeEvent();
  EXPECT_TRUE(StandInScreen::Calls.empty());

  manager->addEvent(SYS_EVENT_TYPE::WORLD_SELECT);
  manager->addEvent(SYS_EVENT_TYPE::GET_RANDOM_CARD);
  manager->addEvent(SYS_EVENT_TYPE::SELECT_HERO);
  EXPECT_TRUE(StandInScreen::Calls.empty());  // adding never runs anything
  // WORLD_SELECT is taken off the queue, leaving two, but opens nothing and does not pull the next
  // step along. The card offer needs an execute of its own.
  manager->executeEvent();
  EXPECT_TRUE(StandInScreen::Calls.empty());
  EXPECT_EQ(manager->EventsQueue.size(), 2u);
  manager->executeEvent();
  EXPECT_EQ(StandInScreen::Calls, Names{"SelectCard"});
  manager->executeEvent();
  EXPECT_EQ(StandInScreen::Calls, (Names{"SelectCard", "SelectHero"}));
  EXPECT_TRUE(manager->EventsQueue.empty());
}

namespace {
struct StepCase {
  SYS_EVENT_TYPE step;
  const char* screen;  // null: opens nothing
  GAME_TYPE phase;     // after the step, from BATTLE
};
}  // namespace

TEST_F(BattleFixture, EveryStepGoesToItsOpener) {
  root->IsTestMode = true;
  StartScene();
  // Test mode was needed just to start with an empty queue; the steps below run as in a normal
  // game.
  root->IsTestMode = false;
  const std::vector<StepCase> cases = {
      {SYS_EVENT_TYPE::GET_RANDOM_CARD, "SelectCard", GAME_TYPE::BATTLE},
      {SYS_EVENT_TYPE::GET_RANDOM_SACRED, "SelectSacred", GAME_TYPE::BATTLE},
      {SYS_EVENT_TYPE::TO_BATTLE, nullptr, GAME_TYPE::WAIT_START},
      {SYS_EVENT_TYPE::ENTER_ALTAR, "Altar", GAME_TYPE::SELECT},
      {SYS_EVENT_TYPE::SACRIFICE, nullptr, GAME_TYPE::BATTLE},  // the lineup screen, below
      {SYS_EVENT_TYPE::ENTER_SHOP, "Shop", GAME_TYPE::SELECT},
      {SYS_EVENT_TYPE::SELECT_HERO, "SelectHero", GAME_TYPE::SELECT},
      {SYS_EVENT_TYPE::ENTER_NEXT_ROOM, "Map", GAME_TYPE::MAP},
      {SYS_EVENT_TYPE::ENTER_UNKNOWN, "SelectUnknownRoom", GAME_TYPE::SELECT},
      {SYS_EVENT_TYPE::ENTER_SELECTSHOP, "Shop", GAME_TYPE::SELECT},
      {SYS_EVENT_TYPE::WORLD_SELECT, nullptr, GAME_TYPE::BATTLE},
      {SYS_EVENT_TYPE::GET_RANDOM_CONSUMABLES, "SelectConsumables", GAME_TYPE::BATTLE},
      {SYS_EVENT_TYPE::ENGRAVING_SELECT, "SelectEngraving", GAME_TYPE::BATTLE},
      {SYS_EVENT_TYPE::DIALOGUE, "Dialogue", GAME_TYPE::BATTLE},
  };
  int readies = 0;
  for (const StepCase& c : cases) {
    // Whatever the previous row opened is put away and the phase goes back to BATTLE. A row that
    // expects BATTLE therefore shows that its step leaves the phase alone.
    StandInScreen::Calls.clear();
    HidePreparation();
    HideMap();
    BattleManager::GameType = GAME_TYPE::BATTLE;
    manager->addEvent(c.step);
    manager->executeEvent();
    Names expected;
    if (c.screen) expected.push_back(c.screen);
    EXPECT_EQ(Opened(), expected) << static_cast<int>(c.step);
    EXPECT_EQ(BattleManager::GameType, c.phase) << static_cast<int>(c.step);
    readies += PreparationShown() ? 1 : 0;
    // The altar panel would otherwise stay open into the rows after it.
    if (engine::GameObject* altar = manager->AltarUI.gameObject()) altar->SetActive(false);
    // Screen may give null for a name, in which case there is no recorded close action to look at.
    if (StandInScreen* screen = c.screen ? Screen(c.screen) : nullptr) {
      // A screen opened by the queue gets the plain close action, the one that lets the next
      // queued step follow when it closes.
      EXPECT_EQ(screen->Opens.back(), UI_CLOSE_EVENT::关闭);
    }
  }
  // The preparation is hidden before each row, so a row adds to the count only if its own step
  // showed it.
  EXPECT_EQ(readies, 1);  // the battle step
  EXPECT_TRUE(manager->IsAltar);  // the sacrifice opens the lineup in altar mode
  EXPECT_TRUE(Lineup()->gameObject()->activeSelf());
  EXPECT_TRUE(Lineup()->IsAltar);
}

TEST_F(BattleFixture, NextRoomResetsTheRoomsFreeRefreshesAndHeroSelectionHidesTheTopBar) {
  root->IsTestMode = true;
  StartScene();
  // Slot 7 holds the room's free refreshes and must drop to 0, while slot 0 keeps its 2, so the
  // step does not wipe the whole buff table.
  manager->PlayerBuff[7].arg1 = 3;
  manager->PlayerBuff[0].arg1 = 2;
  manager->addEvent(SYS_EVENT_TYPE::ENTER_NEXT_ROOM);
  manager->executeEvent();
  EXPECT_EQ(manager->PlayerBuff[7].arg1, 0.f);
  EXPECT_EQ(manager->PlayerBuff[0].arg1, 2.f);

  // Without this the last check could pass on a bar that was hidden from the start.
  ASSERT_TRUE(manager->GlobalDataUI.gameObject()->activeSelf());
  manager->addEvent(SYS_EVENT_TYPE::SELECT_HERO);
  manager->executeEvent();
  EXPECT_FALSE(manager->GlobalDataUI.gameObject()->activeSelf());
}

TEST_F(BattleFixture, ScreenClosesFollowTheirCloseAction) {
  root->IsTestMode = true;
  StartScene();
  StandInScreen* card = Screen("SelectCard");
  // The waiting shop step shows whether a close runs the queue: 无行动 leaves it there, 打开UI takes it
  // off and opens the shop.
  manager->addEvent(SYS_EVENT_TYPE::ENTER_SHOP);

  card->Open(UI_CLOSE_EVENT::无行动);
  card->UICloseEvent();
  EXPECT_FALSE(card->gameObject()->activeSelf());
  EXPECT_EQ(manager->EventsQueue.size(), 1u);

  card->Open(UI_CLOSE_EVENT::打开UI);
  card->UICloseEvent();
  EXPECT_TRUE(manager->EventsQueue.empty());
  EXPECT_EQ(StandInScreen::Calls.back(), "Shop");

  // Back to the panel of the last result.
  manager->BattleResult = 2;
  card->Open(UI_CLOSE_EVENT::回到战斗结算);
  card->UICloseEvent();
  EXPECT_EQ(Screen("Lose")->RewardActions, 1);
  manager->BattleResult = 0;
  card->UICloseEvent();  // a second close repeats the recorded action
  EXPECT_EQ(Screen("Victory")->RewardActions, 1);

  // A closed screen with an empty queue only hides.
  card->Open(UI_CLOSE_EVENT::关闭);
  StandInScreen::Calls.clear();
  card->UICloseEvent();
  EXPECT_TRUE(StandInScreen::Calls.empty());
}

TEST_F(BattleFixture, BossEndDialogueCloseShowsThePanelOfTheResultAfterItsWait) {
  root->IsTestMode = true;
  StartScene();
  manager->rewardList = {{REWARD::金币, 30}};
  // The win is given through the phase; BattleResult is not set here.
  BattleManager::GameType = GAME_TYPE::WIN;
  StandInScreen* dialogue = Screen("Dialogue");
  dialogue->SetDialogue("Boss对话");
  dialogue->Open(UI_CLOSE_EVENT::击败Boss对话结束);
  StandInScreen::Calls.clear();
  dialogue->UICloseEvent();
  // Nothing may open within these 60 frames, and the panel must be there after 15 more, so the
  // wait ends between 1 and 1.25 seconds.
  for (int i = 0; i < 60; ++i) world.Step();  // 1 s
  EXPECT_TRUE(StandInScreen::Calls.empty());
  for (int i = 0; i < 15; ++i) world.Step();
  // The stand-in panel takes its rewards on "继续" and the run goes on.
  Screen("Victory")->Continue();
  EXPECT_EQ(Opened(), (Names{"Victory", "Map"}));
  ASSERT_EQ(Screen("Victory")->Rewards.size(), 1u);
  EXPECT_EQ(Screen("Victory")->Rewards[0].number, 30);
}

TEST_F(BattleFixture, RewardEndGoesOnByTheChosenContinuation) {
  root->IsTestMode = true;
  StartScene();
  struct Case {
    int result;
    Names opened;
    int battles;  // battle preparations started
  };
  // Results 0 and 2 go on to the map, and 1 starts the next battle's preparation without a screen.
  // 7 matches no continuation and opens nothing, yet the rewards are cleared for it as well.
  for (const Case& c : std::vector<Case>{{0, {"Map"}, 0}, {2, {"Map"}, 0}, {1, {}, 1}, {7, {}, 0}}) {
    StandInScreen::Calls.clear();
    HidePreparation();
    HideMap();
    manager->rewardList = {{REWARD::经验值, 5}};
    manager->BattleResult = c.result;
    manager->GetRewardEnd();
    EXPECT_EQ(Opened(), c.opened) << c.result;
    EXPECT_EQ(PreparationShown() ? 1 : 0, c.battles) << c.result;
    EXPECT_TRUE(manager->rewardList.empty());
  }
}

TEST_F(BattleFixture, OwedCardPicksOpenHalfASecondApartAndReturnToThePanel) {
  root->IsTestMode = true;
  StartScene();
  // One card pick is still owed, so ending the rewards has to offer it before the run goes on.
  manager->BattleEndGetFigureNum = 1;
  manager->BattleResult = 0;
  manager->GetRewardEnd();
  EXPECT_TRUE(StandInScreen::Calls.empty());
  // Half a second is 30 frames, so by the 31st the pick is open.
  for (int i = 0; i < 31; ++i) world.Step();
  ASSERT_EQ(StandInScreen::Calls, Names{"SelectCard"});
  EXPECT_EQ(Screen("SelectCard")->Opens.back(), UI_CLOSE_EVENT::回到战斗结算);
  // The owed count is already down once the pick is open; otherwise the return to the panel would
  // find the same card still due.
  EXPECT_EQ(manager->BattleEndGetFigureNum, 0);
  Screen("SelectCard")->UICloseEvent();
  EXPECT_EQ(Screen("Victory")->RewardActions, 1);
  // The panel has nothing left and ends the settlement: the map.
  EXPECT_EQ(Opened(), (Names{"SelectCard", "Map"}));
}

TEST_F(BattleFixture, EventRoomEndAndSacrificeChainThroughTheQueue) {
  root->IsTestMode = true;
  StartScene();
  root->IsTestMode = false;
  // An event panel ends through its chooser, which queues a card offer and the next room.
  manager->addEvent(SYS_EVENT_TYPE::GET_RANDOM_CARD);
  manager->addEvent(SYS_EVENT_TYPE::ENTER_NEXT_ROOM);
  // Just the first step is executed by hand; closing its screen is what runs the second.
  manager->executeEvent();
  EXPECT_EQ(RunChain(), (Names{"SelectCard", "Map"}));

  // The altar queues the sacrifice; sacrificing a card queues two offers and the next room.
  StandInScreen::Calls.clear();
  // The map is still showing from the first half and would be counted again.
  HideMap();
  GlobalCard* card = manager->LineupCards->AddItem(*root->GetFigureConfig(1));
  manager->LineupCards->AddItem(*root->GetFigureConfig(2));
  manager->addEvent(SYS_EVENT_TYPE::SACRIFICE);
  manager->executeEvent();
  EXPECT_TRUE(StandInScreen::Calls.empty());
  ASSERT_TRUE(Lineup()->gameObject()->activeSelf());
  // sacrificeCard takes no argument and acts on the card being shown, so this call must come
  // first.
  Lineup()->ShowCard(card);
  Lineup()->sacrificeCard();
  EXPECT_FALSE(Lineup()->gameObject()->activeSelf());
  EXPECT_EQ(RunChain(), (Names{"SelectCard", "SelectCard", "Map"}));
}

TEST_F(BattleFixture, PhaseCarriesOverASceneLoadUntilTheFirstStepSetsIt) {
  // LOSE differs from the SELECT that the start sets, so the value read after the load can only
  // have been carried over.
  BattleManager::GameType = GAME_TYPE::LOSE;
  ASSERT_TRUE(engine::LoadScene("Chapter1"));
  world.Step();  // built at the end of this frame
  ASSERT_NE(engine::FindObjectOfType<BattleManager>(), nullptr);
  EXPECT_EQ(BattleManager::GameType, GAME_TYPE::LOSE);
  world.Step();  // the manager starts: hero selection is the first step
  EXPECT_EQ(BattleManager::GameType, GAME_TYPE::SELECT);
  // The static instance must point at the manager of the scene just loaded.
  EXPECT_EQ(BattleManager::Instance.get(), engine::FindObjectOfType<BattleManager>());
  EXPECT_TRUE(GameModel::isPause);
}

// Pressing "继续" on the room stand-ins goes on as their screens' own way out will: the shop to the
// next map visit, an unknown room through a card offer and its end stamp.
TEST_F(BattleFixture, RoomStandInsGoOnToTheNextVisitWhenContinued) {
  root->IsTestMode = true;
  StartScene();
  root->IsTestMode = false;
  struct Case {
    SYS_EVENT_TYPE step;
    const char* screen;
    Names opened;
  };
  for (const Case& c : std::vector<Case>{{SYS_EVENT_TYPE::ENTER_SHOP, "Shop", {"Shop", "Map"}},
                                         {SYS_EVENT_TYPE::ENTER_UNKNOWN, "SelectUnknownRoom", {"SelectUnknownRoom", "SelectCard"}}}) {
    StandInScreen::Calls.clear();
    HideMap();
    // A step left by the previous case would be executed ahead of this one.
    manager->EventsQueue.clear();
    manager->addEvent(c.step);
    manager->executeEvent();
    ASSERT_NE(Screen(c.screen), nullptr) << c.screen;
    Screen(c.screen)->Continue();
    EXPECT_FALSE(Screen(c.screen)->gameObject()->activeSelf()) << c.screen;
    EXPECT_EQ(Opened(), c.opened) << c.screen;
  }
  // After the unknown room's card offer the map opens for the next room.
  Screen("SelectCard")->Continue();
  // Calls was not cleared after the loop, so the list goes on from the unknown room's case and
  // gains the map.
  EXPECT_EQ(Opened(), (Names{"SelectUnknownRoom", "SelectCard", "Map"}));
}
