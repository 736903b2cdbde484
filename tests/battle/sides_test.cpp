/*
 * Drives a battle scene through room entries, rebuilds and start button presses, and checks which
 * units end up on the friendly and enemy sides. Tests prepare cards or fields on the manager and
 * root, trigger the change, then read the units back through the side lists. Friendly units come
 * from placed cards, while enemies come from the custom layout, the level's numbers or, in event
 * rooms, the button press. The static BattleManager::GameType moves from WAIT_START through
 * BATTLE_READY to BATTLE, and what a check may expect depends on that phase. Waits are counted in
 * frames, about sixty to a second.
 */
#include <gtest/gtest.h>

#include "engine/data/Assets.h"
#include "engine/data/Log.h"
#include "units/BulletBase.h"
#include "support/FlowFixture.h"

TEST_F(FlowFixture, PlacedCardsBecomeFriendlyUnitsWithTheirCardsAndOwnConfigurations) {
  GlobalCard* a = Card(1, UNIT_TYPE::FIGURE, kFriendA);
  GlobalCard* b = Card(2, UNIT_TYPE::FIGURE, kFriendB);
  // Stays a hand card, so the three cards made here must give two units.
  Card(3, UNIT_TYPE::CARD);
  // Consumables go on the card before the rebuild, which hands them to the unit. Card b gets none,
  // so its unit shows that they do not spill over to a neighbour.
  a->ArticleID = {7};
  a->ArticlePassiveSkill = {SkillData{}};
  manager->UpdataBattlefield();

  std::vector<Figure*> friends = Side(TEAM::FRIEND);
  ASSERT_EQ(friends.size(), 2u);
  EXPECT_EQ(friends[0]->ConfigID(), 1);
  EXPECT_EQ(friends[0]->Position(), kFriendA);
  EXPECT_EQ(friends[1]->Position(), kFriendB);
  EXPECT_EQ(friends[0]->m_Team, TEAM::FRIEND);
  EXPECT_EQ(friends[0]->m_GlobalCard.get(), a);
  EXPECT_EQ(friends[1]->m_GlobalCard.get(), b);
  EXPECT_EQ(friends[0]->ArticleID, std::vector<int>{7});
  EXPECT_EQ(friends[0]->ArticlePassiveSkill.size(), 1u);
  EXPECT_TRUE(friends[1]->ArticleID.empty());
  EXPECT_EQ(friends[0]->transform()->parent(), manager->UnitRoot.get());
  // A change to the unit's configuration never reaches the card or the library.
  friends[0]->FigureConfig.attributeBase.MHP = 999.f;
  // The card's copy and, below it, the library's record are checked separately, because a unit
  // sharing either one would carry its changes into later battles.
  EXPECT_NE(a->FigureConfig.attributeBase.MHP, 999.f);
  EXPECT_NE(root->GetFigureConfig(1)->attributeBase.MHP, 999.f);
  EXPECT_TRUE(StartButtonOn());

  // The next battle's preparation clears the consumables, and a rebuild replaces the units.
  manager->backToBattle();
  manager->UpdataBattlefield();
  // The list is read again because the rebuild replaced the units, and the pointers fetched
  // earlier belong to the old ones.
  friends = Side(TEAM::FRIEND);
  ASSERT_EQ(friends.size(), 2u);
  EXPECT_TRUE(friends[0]->ArticleID.empty());
  EXPECT_TRUE(a->ArticleID.empty());
}

// Five positions go in and two are refused, so three enemies come out, in the order in which they
// were inserted.
TEST_F(FlowFixture, CustomRoomPutsItsEnemiesExactlyWhereConfiguredAndSkipsBadPositions) {
  SingleRoomLibConfig& setup = manager->currentRoomData.SelectRoomData;
  setup.dic.insert_or_assign(engine::Vector3{1.5f, 0.f, -0.866f}, 6);
  setup.dic.insert_or_assign(engine::Vector3{3.f, 0.f, 1.7321f}, 2001);
  setup.dic.insert_or_assign(engine::Vector3{40.f, 0.f, 40.f}, 6);      // no tile
  // Its z differs from the first key by 0.066, so the dictionary keeps both entries although both
  // points fall on one tile. The later one loses.
  setup.dic.insert_or_assign(engine::Vector3{1.5f, 0.f, -0.8f}, 6);     // the first one's tile
  setup.dic.insert_or_assign(engine::Vector3{-7.5f, 0.f, 0.866f}, 6);   // any tile will do
  manager->currentRoomData.Type = ROOM_TYPE::BATTLE_CUSTOM;
  // Capturing has to begin before ToBattle, which is where the refused positions are logged.
  engine::Log::Capture log;
  manager->ToBattle(manager->currentRoomData);

  const std::vector<Figure*> enemies = Side(TEAM::ENEMY);
  ASSERT_EQ(enemies.size(), 3u);
  EXPECT_EQ(enemies[0]->Position(), (engine::Vector3{1.5f, 0.f, -0.866f}));
  EXPECT_EQ(enemies[1]->ConfigID(), 2001);
  EXPECT_EQ(enemies[1]->Position(), (engine::Vector3{3.f, 0.f, 1.7321f}));
  EXPECT_EQ(enemies[2]->Position(), (engine::Vector3{-7.5f, 0.f, 0.866f}));
  for (Figure* e : enemies) EXPECT_EQ(e->m_Team, TEAM::ENEMY);
  // The messages tell the two refusals apart: this one says the position is not on a tile, the
  // next that the tile is already occupied.
  EXPECT_TRUE(log.Contains("不在地块上"));
  EXPECT_TRUE(log.Contains("已被占用"));
}

TEST_F(FlowFixture, LevelBattlesDropSurplusEnemiesAndPlaceTheBossOnItsFootprint) {
  struct Case {
    ROOM_TYPE type;
    int enemyNumber, addNumber;
    bool boss;
  };
  // The totals are 3, 30, 0 and 40 against 22 enemy tiles. The first fits, the second is cut to
  // 22, the third leaves the boss alone, and the fourth fills what the boss's footprint leaves
  // free.
  for (const Case& c : {Case{ROOM_TYPE::BATTLE_NORMAL, 1, 2, false}, Case{ROOM_TYPE::BATTLE_ELITE, 29, 1, false},
                        Case{ROOM_TYPE::BATTLE_FINAL_BOSS, 0, 0, true}, Case{ROOM_TYPE::BATTLE_SMALL_BOSS, 40, 0, true}}) {
    manager->EnemyNumber = c.enemyNumber;
    manager->EnemyAddNumber = c.addNumber;
    EnterRoom(c.type);
    const int num = c.enemyNumber + c.addNumber;
    // Entering the room folds the addition into EnemyNumber, for example 1 + 2 = 3, which is why
    // both fields are set afresh for each case.
    EXPECT_EQ(manager->EnemyNumber, num);
    std::vector<Figure*> enemies = Side(TEAM::ENEMY);
    std::size_t ordinary = enemies.size();
    if (c.boss) {
      ASSERT_FALSE(enemies.empty());
      EXPECT_EQ(enemies[0]->ConfigID(), 2001);
      EXPECT_EQ(enemies[0]->Position(), (engine::Vector3{3.f, 0.f, -2.6f}));
      // The boss comes first in the list and is not part of the configured number.
      ordinary -= 1;
      // No ordinary enemy stands on the boss's footprint.
      for (const tilemap::TileEntity* t : manager->Map()->FigureTiles({3.f, 0.f, -2.6f}, SHAPE::BIG))
        for (std::size_t i = 1; i < enemies.size(); ++i) EXPECT_NE(manager->Map()->Tile(enemies[i]->Position()), t);
    }
    // The footprint is taken from the map itself, so the expected count follows the tiles that a
    // BIG shape really covers.
    const std::size_t footprint = c.boss ? manager->Map()->FigureTiles({3.f, 0.f, -2.6f}, SHAPE::BIG).size() : 0;
    EXPECT_EQ(ordinary, std::min<std::size_t>(static_cast<std::size_t>(num), 22 - footprint)) << static_cast<int>(c.type);
    for (std::size_t i = c.boss ? 1 : 0; i < enemies.size(); ++i) {
      EXPECT_EQ(enemies[i]->ConfigID(), 6);
      EXPECT_EQ(manager->Map()->Tile(enemies[i]->Position())->Team, TEAM::ENEMY);
    }
    // A set of tile pointers merges duplicates, so its size equals the enemy count only when no
    // two enemies share a tile.
    std::set<const tilemap::TileEntity*> tiles;
    for (std::size_t i = c.boss ? 1 : 0; i < enemies.size(); ++i) tiles.insert(manager->Map()->Tile(enemies[i]->Position()));
    EXPECT_EQ(tiles.size(), ordinary) << "no tile holds two enemies";
    Steps(1);
  }
}

TEST_F(FlowFixture, StartButtonRecomputesTheEnemiesTwoSecondsLaterAndStartsTheFight) {
  Card(1, UNIT_TYPE::FIGURE, kFriendA);
  EnterRoom(ROOM_TYPE::UNKNOWN, UNKNOWN_ROOM_TYPE::BATTLE_IMAGE);
  ASSERT_TRUE(Side(TEAM::ENEMY).empty());  // event battles are set up by the button
  manager->PushBattleBtn();
  EXPECT_EQ(BattleManager::GameType, GAME_TYPE::BATTLE_READY);
  EXPECT_FALSE(StartButtonOn());
  const std::vector<Figure*> enemies = Side(TEAM::ENEMY);
  ASSERT_EQ(enemies.size(), 1u);
  // The mirror battle fields the friendly card's own configuration id, here 1, on the enemy half.
  EXPECT_EQ(enemies[0]->ConfigID(), 1);
  EXPECT_EQ(enemies[0]->Position(), (engine::Vector3{1.5f, 0.f, -2.598076f}));
  // Still zero right after the press. The bonus checked further down therefore comes from the pass
  // at the end of the wait, not from creating the unit.
  EXPECT_EQ(enemies[0]->PlayerAttribute.attributeAddValue.ASPEED_P, 0.f);

  manager->PushBattleBtn();  // mid-fight presses do nothing
  // At sixty frames a second the two-second wait is 120 frames: 118 fall just short of it, and
  // three more make 121, just past it.
  Steps(118);
  EXPECT_EQ(BattleManager::GameType, GAME_TYPE::BATTLE_READY);
  EXPECT_EQ(enemies[0]->PlayerAttribute.attributeAddValue.ASPEED_P, 0.f);
  Steps(3);
  EXPECT_EQ(BattleManager::GameType, GAME_TYPE::BATTLE);
  // The mirror's enemies are sped up by the last enemy pass.
  EXPECT_EQ(enemies[0]->PlayerAttribute.attributeAddValue.ASPEED_P, 100.f);
  EXPECT_EQ(enemies[0]->PlayerAttribute.attributeAddValue.MCOOL_P, 100.f);
  EXPECT_TRUE(FightShown());
  Steps(150);
  EXPECT_TRUE(FightShown());
  // The arrangement is kept on the card.
  auto* card = dynamic_cast<GlobalCard*>(Side(TEAM::FRIEND)[0]->m_GlobalCard.get());
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->FigurePos, kFriendA);
}

TEST_F(FlowFixture, EventBattlesAreSetUpByTheStartButton) {
  // Chest: 320 maximum HP per lineup card, placed or in hand, and a countdown.
  for (int i = 0; i < 5; ++i) Card(1, UNIT_TYPE::CARD);
  Card(1, UNIT_TYPE::FIGURE, kFriendA);
  Card(2, UNIT_TYPE::FIGURE, kFriendB);
  EnterRoom(ROOM_TYPE::UNKNOWN, UNKNOWN_ROOM_TYPE::TREASURE_CHEST);
  manager->PushBattleBtn();
  std::vector<Figure*> enemies = Side(TEAM::ENEMY);
  ASSERT_EQ(enemies.size(), 1u);
  EXPECT_EQ(enemies[0]->ConfigID(), 9001);
  // Five cards in hand and two placed make seven, and 7 * 320 = 2240.
  EXPECT_EQ(enemies[0]->PlayerAttribute.attributeBase.MHP, 2240.f);
  EXPECT_EQ(manager->BattleType, BATTLE_TYPE::COUNTDOWN);
  EXPECT_EQ(Ui()->Countdown(), 20.f);
  Steps(1);

  // One-versus: one shadow more than the friendly units, each on its own enemy tile.
  EnterRoom(ROOM_TYPE::UNKNOWN, UNKNOWN_ROOM_TYPE::BATTLE_ONE);
  // Checked before the button is pressed: entering the room alone must undo the chest's countdown.
  EXPECT_EQ(manager->BattleType, BATTLE_TYPE::NORMAL);
  manager->PushBattleBtn();
  enemies = Side(TEAM::ENEMY);
  // Two placed units plus one. The five cards still in hand do not count here, unlike for the
  // chest.
  ASSERT_EQ(enemies.size(), 3u);
  for (Figure* e : enemies) {
    EXPECT_TRUE(e->ConfigID() == 77 || e->ConfigID() == 78) << e->ConfigID();
    EXPECT_EQ(manager->Map()->Tile(e->Position())->Team, TEAM::ENEMY);
  }
  EXPECT_EQ(Tiles(TEAM::ENEMY).size(), 3u);
}

// The chest only takes hits: with the content's record (base attack range 0), not the fixture's
// fighting one, it never leaves idle while the fight lasts.
TEST_F(FlowFixture, TheTreasureChestStaysIdleThroughItsFight) {
  FigureLibConfig boxes;
  ASSERT_TRUE(engine::Assets::LoadInto("libraries/BoxLibConfig.json", boxes));
  ASSERT_TRUE(boxes.dic.contains(9001));
  // The pool is cut down to the content's record, leaving the draw no other chest to pick.
  manager->boxPool = {boxes.dic.at(9001)};
  Card(1, UNIT_TYPE::FIGURE, kFriendA);
  Card(2, UNIT_TYPE::FIGURE, kFriendB);
  EnterRoom(ROOM_TYPE::UNKNOWN, UNKNOWN_ROOM_TYPE::TREASURE_CHEST);
  manager->PushBattleBtn();
  const std::vector<Figure*> enemies = Side(TEAM::ENEMY);
  ASSERT_EQ(enemies.size(), 1u);
  // Held as a Ref because the loop tests it before each frame, and the chest may be gone by then.
  const engine::Ref<Figure> chest = enemies[0];
  EXPECT_EQ(chest->PlayerAttribute.attributeBase.ARANGE, 0);
  int fighting = 0;
  // 25 * 60 = 1500 frames cover the two-second wait and the twenty-second countdown, about 1320
  // frames together.
  for (int frame = 0; frame < 25 * 60 && chest && !chest->Dead; ++frame) {
    const GAME_TYPE phase = BattleManager::GameType;
    // Once the fight is settled the idle rule no longer applies, so the loop ends there.
    if (phase != GAME_TYPE::BATTLE_READY && phase != GAME_TYPE::BATTLE) break;
    fighting += phase == GAME_TYPE::BATTLE;
    ASSERT_EQ(chest->StateMachine.CurrentFigureState, chest->IdleState.get()) << "frame " << frame;
    world.Step();
  }
  // Guards against an empty pass: without it, a fight that did not begin would satisfy the idle
  // check too.
  EXPECT_GT(fighting, 60);
}

TEST_F(FlowFixture, AnEmptyLineupCannotStartEvenAMirrorBattle) {
  EnterRoom(ROOM_TYPE::UNKNOWN, UNKNOWN_ROOM_TYPE::BATTLE_IMAGE);
  EXPECT_FALSE(StartButtonOn());
  manager->PushBattleBtn();
  // 150 frames outlast the two-second wait, so a start that was merely delayed would show by now.
  Steps(150);
  EXPECT_EQ(BattleManager::GameType, GAME_TYPE::WAIT_START);
  EXPECT_TRUE(Side(TEAM::ENEMY).empty());
  EXPECT_FALSE(FightShown());
}

TEST_F(FlowFixture, FriendPassRunsOnceAfterTheLastChangeAndOnlyInPreparation) {
  Card(1, UNIT_TYPE::FIGURE, kFriendA);
  manager->UpdataBattlefield();
  // The button is switched off by hand so that its return marks the moment the friend pass ran.
  Ui()->SetBattleStartBtnType(false);
  manager->StartUpdataFriendAddition();
  Steps(6);
  manager->StartUpdataFriendAddition();  // restarts the wait
  // Now 14 frames have passed since the first request but 8 since the second. The button is still
  // off, so the first wait was dropped; six more frames complete the second.
  Steps(8);
  EXPECT_FALSE(StartButtonOn());
  Steps(6);
  EXPECT_TRUE(StartButtonOn());

  Ui()->SetBattleStartBtnType(false);
  BattleManager::GameType = GAME_TYPE::BATTLE;
  manager->StartUpdataFriendAddition();
  // Calls the pass directly as well, so the phase check has to hold without the delay in front of
  // it.
  manager->updateFriendAddition();
  Steps(20);
  EXPECT_FALSE(StartButtonOn());
}

TEST_F(BattleFixture, TestModeStartsWithBothTestTeamsInPreparation) {
  RegisterUnits();
  // The mode and both teams are set before StartScene, because the manager sets up the field when
  // it starts.
  root->IsTestMode = true;
  root->TestFriendTeam.insert_or_assign(engine::Vector3{-7.5f, 0.f, -2.598076f}, 1);
  root->TestFriendTeam.insert_or_assign(engine::Vector3{-6.f, 0.f, 0.f}, 404);  // unknown: skipped
  root->TestEnemyTeam.insert_or_assign(engine::Vector3{1.5f, 0.f, -2.598076f}, 6);
  StartScene();
  EXPECT_EQ(manager->FriendList.size(), 1u);
  ASSERT_EQ(manager->EnemyList.size(), 1u);
  EXPECT_EQ(manager->EnemyList[0]->ConfigID(), 6);
  EXPECT_EQ(BattleManager::GameType, GAME_TYPE::WAIT_START);
  EXPECT_TRUE(PreparationShown());
  EXPECT_TRUE(manager->EventsQueue.empty());
  // Thirteen frames are enough for the friend pass, whose short wait begins with the scene.
  for (int i = 0; i < 13; ++i) world.Step();
  EXPECT_TRUE(StartButtonOn());  // the friend pass ran
}

TEST_F(FlowFixture, EffectsOfOneTemplateShareAPoolUntilTheNextRebuild) {
  engine::Transform* effects = manager->AttackEffectRoot.get();
  ASSERT_NE(effects, nullptr);
  manager->CreateEffect("effects/Effect_Slash");
  manager->CreateEffect("effects/Effect_Slash");
  // Two effects, yet one child: the root holds the template's pool object, not the effects
  // themselves.
  ASSERT_EQ(effects->children().size(), 1u);
  // rfind with position 0 looks at the start of the name alone, so a result of 0 means the name
  // begins with the prefix.
  EXPECT_EQ(effects->children()[0]->gameObject()->name().rfind("Pool:", 0), 0u);
  // Set before the bullet is made, since CreateBullet passes the manager's offset on to the static
  // in BulletBase.
  manager->BulletOffset = {0.f, 0.9f, 0.f};
  manager->CreateBullet("bullets/Bullet_Arrow");
  EXPECT_EQ(BulletBase::TargetOffset, (engine::Vector3{0.f, 0.9f, 0.f}));
  EXPECT_EQ(manager->EffectPoolDic.size(), 1u);
  EXPECT_EQ(manager->BulletPoolDic.size(), 1u);
  manager->UpdataBattlefield();
  EXPECT_EQ(manager->EffectPoolDic.size(), 0u);
  EXPECT_EQ(manager->BulletPoolDic.size(), 0u);
}
