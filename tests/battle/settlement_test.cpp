/*
 * Plays battles to their end and checks what follows: the result, the reward list, the owed picks
 * and the screens that open. A test enters a room, removes one side and advances the flow in
 * steps; the manager then judges the fight, fills its reward list and, after a delay, opens the
 * Victory or Lose panel. Pressing Continue on that panel credits the gold and leads on to picks,
 * the map or a replay. The screens log their names in one static list, which tests clear once the
 * fight is set up so that room entry does not show in their expectations.
 */
#include <gtest/gtest.h>

#include "core/SystemSL.h"
#include "engine/data/Assets.h"
#include "support/FlowFixture.h"

using Names = std::vector<std::string>;

// Found by argument lookup from the containers' comparisons.
bool operator==(const RewardData& a, const RewardData& b) { return a.type == b.type && a.number == b.number; }

namespace {

// The gold amounts differ per list, so a total tells which list was read: 27 for a normal win (20
// + 7), 5 for a normal loss, 60 for a boss win and 10 for a boss loss.
class SettlementTest : public FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    auto config = std::make_shared<RoomLibConfig>();
    // Gold and relics each appear twice on purpose: gold entries must merge into one, while relic
    // entries must stay separate.
    config->rewardListNormal = {R(REWARD::金币, 20), R(REWARD::经验值, 5), R(REWARD::随机卡牌, 2),
                                R(REWARD::随机圣物, 1), R(REWARD::金币, 7), R(REWARD::随机圣物, 1)};
    config->falseRewardListNormal = {R(REWARD::金币, 5)};
    config->rewardListBoss = {R(REWARD::金币, 60)};
    config->falserewardListBoss = {R(REWARD::金币, 10)};
    roomConfig = config;
    manager->currentRoomConfig = config;
  }
  // A fight in progress in a room of the type, with one unit a side.
  void Fight(ROOM_TYPE type, UNKNOWN_ROOM_TYPE unknown = UNKNOWN_ROOM_TYPE::NULL_) {
    // Reset on every call, so that tests which fight several times in a loop enter each room with
    // the same enemy count.
    manager->EnemyNumber = 0;
    manager->EnemyAddNumber = 1;
    // A card is dealt only when neither the field nor the lineup has one, so a surviving friend or
    // a card dealt by the test is not doubled.
    if (Side(TEAM::FRIEND).empty() && manager->LineupCards->Cards().empty()) Card(1, UNIT_TYPE::FIGURE, kFriendA);
    EnterRoom(type, unknown);
    // Unknown rooms get their enemy placed by hand. The dereference requires that a figure config
    // with id 6 exists.
    if (type == ROOM_TYPE::UNKNOWN) manager->CreateFigure(TEAM::ENEMY, {1.5f, 0.f, -2.598076f}, *root->GetFigureConfig(6));
    // Set directly to skip the preparation phase; in WAIT_START the countdown would be ignored.
    BattleManager::GameType = GAME_TYPE::BATTLE;
  }
  // The side's units leave the field, freeing their tiles, as the dead do.
  void KillSide(TEAM team) {
    auto& side = team == TEAM::FRIEND ? manager->FriendList : manager->EnemyList;
    // The units must clear themselves while the list still names them; once it is emptied they can
    // no longer be reached through it.
    for (Figure* f : BattleManager::Figures(side)) f->ClearSelf();
    side.clear();
    // This only starts the judgment wait. Callers must advance about four steps before reading the
    // result.
    manager->Judgment();
  }
  // Drops the pending panel of a settlement the test has read.
  void StopAll() { manager->StopAllRoutines(); }
  // The same object the manager holds, so a settlement that altered a configured list would be
  // visible here.
  std::shared_ptr<RoomLibConfig> roomConfig;
};

}  // namespace

TEST_F(SettlementTest, JudgmentWaitsForTheLastDeathAndJudgesTheSidesLeft) {
  struct Case {
    bool friends, enemies;
    GAME_TYPE result;
    const char* panel;
  };
  // Only the enemy side decides a win: with both sides gone the result is still WIN. With both
  // alive, judging changes nothing and no panel is expected.
  for (const Case& c : {Case{true, false, GAME_TYPE::WIN, "Victory"}, Case{false, true, GAME_TYPE::LOSE, "Lose"},
                        Case{false, false, GAME_TYPE::WIN, "Victory"}, Case{true, true, GAME_TYPE::BATTLE, nullptr}}) {
    Fight(ROOM_TYPE::BATTLE_NORMAL);
    StandInScreen::Calls.clear();
    if (!c.friends) manager->FriendList.clear();
    manager->Judgment();
    Steps(2);  // a second death within the wait restarts it
    if (!c.enemies) manager->EnemyList.clear();
    manager->Judgment();
    Steps(2);
    // Four steps have passed since the first judgment but only two since the second. Still being
    // in battle shows that the wait was restarted.
    EXPECT_EQ(BattleManager::GameType, GAME_TYPE::BATTLE);
    Steps(2);
    EXPECT_EQ(BattleManager::GameType, c.result);
    EXPECT_EQ(manager->BattleSettled(), c.panel != nullptr);
    Steps(75);  // the panel 1.2 s later, once
    Names expected;
    if (c.panel) expected = {c.panel};
    Names panels;
    for (const std::string& n : StandInScreen::Calls)
      if (n == "Victory" || n == "Lose") panels.push_back(n);
    EXPECT_EQ(panels, expected) << static_cast<int>(c.result);
    // Owed picks and the next room follow the panel's "继续"; clear them for the next case.
    if (c.panel) Screen(c.panel)->Continue();
    Steps(200);
    // Five is only a ceiling; the loop stops once no offer is up. Forty steps outlast the
    // half-second gap, about 30 steps, before the next offer.
    for (int i = 0; i < 5 && Screen("SelectCard")->gameObject()->activeSelf(); ++i) {
      Screen("SelectCard")->UICloseEvent();
      Steps(40);
    }
  }
}

TEST_F(SettlementTest, ADeathAndTheCountdownTogetherSettleTheBattleOnce) {
  Fight(ROOM_TYPE::BATTLE_NORMAL);
  StandInScreen::Calls.clear();
  KillSide(TEAM::ENEMY);
  manager->CountdownEnd();  // the countdown ran out in the same frame
  // The countdown settles at once, without the judgment wait, so the fight is lost although the
  // enemies are already gone. The judgment still pending must not turn it into a win later.
  EXPECT_EQ(BattleManager::GameType, GAME_TYPE::LOSE);
  EXPECT_EQ(manager->rewardList, (std::vector<RewardData>{R(REWARD::金币, 5)}));
  manager->CountdownEnd();
  manager->RewardSettlement();
  Steps(80);
  EXPECT_EQ(Opened(), (Names{"Lose"}));
  EXPECT_EQ(Screen("Lose")->Rewards, (std::vector<RewardData>{R(REWARD::金币, 5)}));
  // The panel waits for its "继续": nothing is credited and the map stays shut until then.
  Steps(300);
  EXPECT_EQ(Opened(), (Names{"Lose"}));
  EXPECT_EQ(BattleManager::Gold.Value(), 100);
  Screen("Lose")->Continue();
  EXPECT_EQ(Opened(), (Names{"Lose", "Map"}));
  EXPECT_EQ(BattleManager::Gold.Value(), 100 + 5);
  Screen("Lose")->Continue();  // a second press pays nothing more
  EXPECT_EQ(BattleManager::Gold.Value(), 100 + 5);
}

TEST_F(SettlementTest, RewardsMergeGoldAndExperienceOnlyAndBonusGoldLeavesTheConfiguredListAlone) {
  // The bonus is cut to a whole number: 20 + 7 + 2 gives the 29 gold expected below, not 30.
  manager->PlayerBuff[11].arg1 = 2.7f;
  const std::vector<RewardData> configured = roomConfig->rewardListNormal;
  for (int battle = 0; battle < 2; ++battle) {
    Fight(ROOM_TYPE::BATTLE_NORMAL);
    KillSide(TEAM::ENEMY);
    Steps(4);
    ASSERT_TRUE(manager->BattleSettled());
    EXPECT_EQ(manager->rewardList, (std::vector<RewardData>{R(REWARD::金币, 29), R(REWARD::经验值, 5),
                                                             R(REWARD::随机圣物, 1), R(REWARD::随机圣物, 1)}))
        << battle;
    // The random card entry does not appear in the reward list; its number, 2, becomes the count
    // of owed picks.
    EXPECT_EQ(manager->BattleEndGetFigureNum, 2);
    // The second round matters here: had the bonus been written into the configured list, the next
    // battle would pay more than 29.
    EXPECT_EQ(roomConfig->rewardListNormal, configured);
    manager->rewardList.clear();
    manager->BattleEndGetFigureNum = 0;
    StopAll();
  }
}

TEST_F(SettlementTest, EventAndBossRoomsSettleByTheirOwnTables) {
  struct Case {
    ROOM_TYPE type;
    UNKNOWN_ROOM_TYPE unknown;
    bool win;
    std::vector<RewardData> rewards;
    int picks;
    bool boss;
    std::vector<int> raisedSlots;
  };
  // An unknown room owes one card pick even when lost, though its reward list is then empty. Boss
  // rooms owe none and are marked as boss battles on a win and on a loss alike.
  const std::vector<Case> cases = {
      {ROOM_TYPE::UNKNOWN, UNKNOWN_ROOM_TYPE::TREASURE_CHEST, true, {R(REWARD::金币, 3), R(REWARD::随机消耗品, 1)}, 1, false, {17}},
      {ROOM_TYPE::UNKNOWN, UNKNOWN_ROOM_TYPE::BATTLE_ONE, true, {R(REWARD::随机圣物, 1)}, 1, false, {15, 16}},
      {ROOM_TYPE::UNKNOWN, UNKNOWN_ROOM_TYPE::BATTLE_IMAGE, true, {R(REWARD::随机圣物, 1), R(REWARD::随机圣物, 1)}, 1, false, {}},
      {ROOM_TYPE::UNKNOWN, UNKNOWN_ROOM_TYPE::TREASURE_CHEST, false, {}, 1, false, {}},
      {ROOM_TYPE::BATTLE_SMALL_BOSS, UNKNOWN_ROOM_TYPE::NULL_, true, {R(REWARD::金币, 60)}, 0, true, {}},
      {ROOM_TYPE::BATTLE_FINAL_BOSS, UNKNOWN_ROOM_TYPE::NULL_, false, {R(REWARD::金币, 10)}, 0, true, {}},
  };
  for (const Case& c : cases) {
    // Clears the slots raised by the previous case, which would otherwise fail the check for zero.
    manager->PlayerBuff.assign(manager->PlayerBuff.size(), BuffData{});
    // Starts from the opposite of the expected mark, so a value left untouched cannot pass.
    manager->IsBossBattle = !c.boss;
    Fight(c.type, c.unknown);
    KillSide(c.win ? TEAM::ENEMY : TEAM::FRIEND);
    Steps(4);
    EXPECT_EQ(manager->rewardList, c.rewards) << static_cast<int>(c.unknown) << c.win;
    EXPECT_EQ(manager->BattleEndGetFigureNum, c.picks);
    EXPECT_EQ(manager->IsBossBattle, c.boss);
    for (int slot : {15, 16, 17}) {
      const bool raised = std::find(c.raisedSlots.begin(), c.raisedSlots.end(), slot) != c.raisedSlots.end();
      EXPECT_EQ(manager->PlayerBuff[static_cast<std::size_t>(slot)].arg1, raised ? 1.f : 0.f) << slot;
    }
    manager->rewardList.clear();
    manager->BattleEndGetFigureNum = 0;
    StopAll();
    Card(1, UNIT_TYPE::FIGURE, kFriendA);
  }
}

TEST_F(SettlementTest, CustomRoomsUseTheirOwnListsAndALossKeepsTheBossMark) {
  manager->currentRoomData.SelectRoomData.rewardList = {R(REWARD::经验值, 9)};
  manager->currentRoomData.SelectRoomData.falseRewardList = {R(REWARD::金币, 1)};
  manager->currentRoomData.IsBossBattle = true;
  manager->currentRoomData.Type = ROOM_TYPE::BATTLE_CUSTOM;
  manager->currentRoomData.SelectRoomData.dic.insert_or_assign(engine::Vector3{1.5f, 0.f, -0.866f}, 6);
  Card(1, UNIT_TYPE::FIGURE, kFriendA);
  manager->ToBattle(manager->currentRoomData);
  BattleManager::GameType = GAME_TYPE::BATTLE;
  KillSide(TEAM::ENEMY);
  Steps(4);
  EXPECT_EQ(manager->rewardList, (std::vector<RewardData>{R(REWARD::经验值, 9)}));
  // The win took the mark from the room data, where it was set to true above.
  EXPECT_TRUE(manager->IsBossBattle);
  manager->rewardList.clear();
  StopAll();

  // The room data still says boss, so the mark staying false after the loss shows that a lost
  // custom room does not copy it.
  manager->IsBossBattle = false;
  manager->ToBattle(manager->currentRoomData);
  BattleManager::GameType = GAME_TYPE::BATTLE;
  KillSide(TEAM::FRIEND);
  Steps(4);
  EXPECT_EQ(manager->rewardList, (std::vector<RewardData>{R(REWARD::金币, 1)}));
  EXPECT_FALSE(manager->IsBossBattle);
}

// The tower's first layer holds one room, so every tower run starts with it: its one set-up pays
// a relic and a consumable on a win.
TEST_F(SettlementTest, TheTowersFirstBattlePaysARelicAndAConsumable) {
  RoomLibConfig tower;
  ASSERT_TRUE(engine::Assets::LoadInto(std::string(SystemSL::kRoomConfigFolder) + "/Tower1_Map.json", tower));
  ASSERT_FALSE(tower.LevelRoomData.empty());
  ASSERT_EQ(tower.LevelRoomData.front().RoomDataArray.size(), 1u);
  RoomData room = tower.LevelRoomData.front().RoomDataArray.front();
  ASSERT_EQ(room.Type, ROOM_TYPE::BATTLE_CUSTOM);
  ASSERT_EQ(room.RoomConfigList.size(), 1u);
  // The room is entered through its selected set-up, so the only one in the list must be copied
  // there first.
  room.SelectRoomData = room.RoomConfigList.front();
  for (const auto& [pos, id] : room.SelectRoomData.dic)
    if (!root->GetFigureConfig(id)) root->FigureLibConfig.dic[id] = Unit(id, RANK::NORMAL, true);
  manager->currentRoomData = room;
  Card(1, UNIT_TYPE::FIGURE, kFriendA);
  manager->ToBattle(manager->currentRoomData);
  EXPECT_EQ(Side(TEAM::ENEMY).size(), room.SelectRoomData.dic.size());
  BattleManager::GameType = GAME_TYPE::BATTLE;
  KillSide(TEAM::ENEMY);
  Steps(4);
  EXPECT_EQ(manager->rewardList, (std::vector<RewardData>{R(REWARD::金币, 20), R(REWARD::经验值, 10),
                                                          R(REWARD::随机圣物, 1), R(REWARD::随机消耗品, 1)}));
  EXPECT_FALSE(manager->IsBossBattle);
  StopAll();
}

TEST_F(SettlementTest, OwedCardPicksOpenHalfASecondApartEachAfterThePreviousCloses) {
  // Adds one pick to the two from the room's card entry, making the three owed below.
  manager->PlayerBuff[6].arg1 = 1.f;
  Fight(ROOM_TYPE::BATTLE_NORMAL);
  StandInScreen::Calls.clear();
  KillSide(TEAM::ENEMY);
  Steps(4 + 72);  // judgment, then the panel
  ASSERT_EQ(StandInScreen::Calls, Names{"Victory"});
  EXPECT_EQ(manager->BattleEndGetFigureNum, 3);
  Screen("Victory")->Continue();
  // The room's two relic picks come first, each opened when the one before closes.
  for (int relic = 0; relic < 2; ++relic) {
    ASSERT_EQ(StandInScreen::Calls, (Names{"Victory", "SelectSacred"})) << relic;
    EXPECT_EQ(Screen("SelectSacred")->Opens.back(), UI_CLOSE_EVENT::回到战斗结算);
    // Taking the entry off the log lets each round compare against the same short list.
    StandInScreen::Calls.pop_back();
    Screen("SelectSacred")->UICloseEvent();
  }
  for (int pick = 1; pick <= 3; ++pick) {
    // Half a second is about 30 steps: after 29 no offer may be up, and after 31 it must be.
    Steps(29);
    EXPECT_EQ(StandInScreen::Calls, Names{"Victory"}) << pick;
    Steps(2);
    ASSERT_EQ(StandInScreen::Calls, (Names{"Victory", "SelectCard"})) << pick;
    // The count drops when the offer opens, not when it closes: 2 remain while the first is
    // showing.
    EXPECT_EQ(manager->BattleEndGetFigureNum, 3 - pick);
    Steps(60);  // nothing more opens while the offer is up
    EXPECT_EQ(StandInScreen::Calls.size(), 2u);
    StandInScreen::Calls.pop_back();
    Screen("SelectCard")->UICloseEvent();
  }
  EXPECT_EQ(Opened(), (Names{"Victory", "Map"}));
  EXPECT_EQ(BattleManager::Gold.Value(), 100 + 27);
}

TEST_F(SettlementTest, ALossWithFightAgainReplaysTheRoomWithoutTheMap) {
  // Must be chosen before the panel's Continue, which acts on it.
  Screen("Lose")->LossChoice = 1;
  Fight(ROOM_TYPE::BATTLE_NORMAL);
  const int enemies = manager->EnemyNumber;
  // Hidden first, so that finding it shown later proves the replay brought it back.
  HidePreparation();
  StandInScreen::Calls.clear();
  KillSide(TEAM::FRIEND);
  Steps(4 + 75);
  EXPECT_EQ(StandInScreen::Calls, Names{"Lose"});
  Screen("Lose")->Continue();
  EXPECT_TRUE(PreparationShown());
  EXPECT_EQ(BattleManager::GameType, GAME_TYPE::WAIT_START);
  // The replay enters the room again, and the count grows by the one that Fight set as the
  // addition. The lost battle's settled state and rewards are dropped with it.
  EXPECT_EQ(manager->EnemyNumber, enemies + 1);
  EXPECT_FALSE(manager->BattleSettled());
  EXPECT_TRUE(manager->rewardList.empty());
  EXPECT_FALSE(Screen("Lose")->gameObject()->activeSelf());
}

TEST_F(SettlementTest, SurvivorsPayTheirGoldAndCopyTheirCards) {
  Card(1, UNIT_TYPE::FIGURE, kFriendA);
  Fight(ROOM_TYPE::BATTLE_NORMAL);
  Figure* survivor = Side(TEAM::FRIEND)[0];
  survivor->m_BuffList[29].arg1 = 4.9f;
  survivor->m_BuffList[164].arg1 = 1.f;
  manager->PlayerBuff[4].arg1 = 2.f;
  const std::size_t cards = manager->LineupCards->Cards().size();
  manager->SurvivalAction();
  // The survivor's own 4.9 pays 4, its fraction dropped, and the player's buff adds 2, giving 106.
  EXPECT_EQ(BattleManager::Gold.Value(), 100 + 4 + 2);
  // The copy is appended, so the new card is the last one and carries the survivor's config id.
  ASSERT_EQ(manager->LineupCards->Cards().size(), cards + 1);
  EXPECT_EQ(manager->LineupCards->Cards().back()->FigureConfig.ID, 1);
}

TEST_F(SettlementTest, AWonFinalBossBattlePlaysTheAreasClosingDialogueBeforeThePanel) {
  area->BossEndDialogue = "终章对话";
  Fight(ROOM_TYPE::BATTLE_FINAL_BOSS);
  StandInScreen::Calls.clear();
  KillSide(TEAM::ENEMY);
  // The dialogue takes the panel's place after the usual delay; Victory must not be logged yet.
  Steps(4 + 73);
  ASSERT_EQ(StandInScreen::Calls, Names{"Dialogue"});
  EXPECT_EQ(Screen("Dialogue")->DialogueLibConfig, "终章对话");
  EXPECT_EQ(Screen("Dialogue")->Opens.back(), UI_CLOSE_EVENT::击败Boss对话结束);
  Screen("Dialogue")->UICloseEvent();
  // The panel's own delay of about 72 steps begins only when the dialogue closes.
  Steps(73);
  Screen("Victory")->Continue();
  EXPECT_EQ(Opened(), (Names{"Dialogue", "Victory", "Map"}));
}

TEST_F(SettlementTest, TheCountdownOnlyEndsARunningFight) {
  Fight(ROOM_TYPE::BATTLE_NORMAL);
  BattleManager::GameType = GAME_TYPE::WAIT_START;
  // Outside a running fight the call must change neither the state nor the settled mark. The same
  // call during battle, below, settles without any step in between.
  manager->CountdownEnd();
  EXPECT_EQ(BattleManager::GameType, GAME_TYPE::WAIT_START);
  EXPECT_FALSE(manager->BattleSettled());
  BattleManager::GameType = GAME_TYPE::BATTLE;
  manager->CountdownEnd();
  EXPECT_EQ(BattleManager::GameType, GAME_TYPE::LOSE);
  EXPECT_TRUE(manager->BattleSettled());
}
