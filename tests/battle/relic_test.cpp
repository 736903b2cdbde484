/*
 * Checks what relics do to the buff tables, the gold payouts, the enemy's relic list and the units
 * on both sides. The fixture places units with known bonds in fixed columns; a test then hands
 * relic records to the manager, runs an acquisition or battle-ready phase, and reads back unit
 * attributes, buff slots or table entries. Effects pile up on the units, so tests with several
 * independent cases call ResetAll between them. Phase one has to run before phase two wherever a
 * relic depends on bonds that an earlier one adds.
 */
#include <gtest/gtest.h>

#include "battle/BonusCatalogue.h"
#include "support/CatalogueFixture.h"

class RelicTest : public CatalogueFixture {
 protected:
  void SetUp() override {
    CatalogueFixture::SetUp();
    const auto friendly = Columns(TEAM::FRIEND);
    const auto enemy = Columns(TEAM::ENEMY);
    // Five columns are the least that keep the lone unit apart: columns 0 to 2 are filled, so the
    // back column sits at index 4 or higher and index 3 stays empty.
    ASSERT_GE(friendly.size(), 5u);
    ASSERT_GE(friendly[0].size(), 4u);
    // Front column: the 罪犯 group of four. The next two: one unit of each other bond.
    for (int i = 0; i < 4; ++i) group.push_back(Bond(TEAM::FRIEND, friendly[0][static_cast<std::size_t>(i)], TRAMMELS::罪犯));
    std::size_t row = 0;
    // Each bond takes the next row of the second column, which therefore needs five cells; at()
    // throws on a shorter column instead of reading past its end.
    for (TRAMMELS b : {TRAMMELS::士兵, TRAMMELS::射手, TRAMMELS::魔法师, TRAMMELS::平民, TRAMMELS::野兽})
      bonded[b] = Bond(TEAM::FRIEND, friendly[1].at(row++), b);
    bonded[TRAMMELS::机械] = Bond(TEAM::FRIEND, friendly[2].at(0), TRAMMELS::机械);
    bonded[TRAMMELS::恶魔] = Bond(TEAM::FRIEND, friendly[2].at(1), TRAMMELS::恶魔);
    // The lone 罪犯, with an empty column between it and anyone.
    lone = Bond(TEAM::FRIEND, friendly.back().back(), TRAMMELS::罪犯);
    enemyFront = {Bond(TEAM::ENEMY, enemy[0][0], TRAMMELS::士兵), Bond(TEAM::ENEMY, enemy[0][2], TRAMMELS::士兵)};
    enemyBack = Bond(TEAM::ENEMY, enemy[1][0], TRAMMELS::士兵);
    ResetAll();
  }
  // Replaces the side's whole phase-two list before running the phase, so only the relics passed
  // in act. What an earlier call did to the units is not undone here.
  void Phase2(TEAM team, std::vector<SacredData> relics) {
    (team == TEAM::FRIEND ? manager->PlayerSacredBattleReadyPart_2 : manager->EnemySacredBattleReadyPart_2) = relics;
    BonusCatalogue().SacredReadyBattlePart_2Action(*manager, team);
  }
  std::vector<Figure*> group;
  std::map<TRAMMELS, Figure*> bonded;
  Figure* lone = nullptr;
  std::vector<Figure*> enemyFront;
  Figure* enemyBack = nullptr;
};

TEST_F(RelicTest, AcquisitionWritesTheSideTableOncePerCopy) {
  struct Case {
    int id;
    TEAM team;
    float count;
    int slot;
    float expected;
  };
  // Every relic gets the same argument, 1.5, so the table below shows how copies combine: two
  // copies giving 3 were added up, two copies giving 1.5 were set.
  for (int id : {0, 1, 23, 33, 35, 36, 39}) {
    SacredConfig c = Relic(id, RANK::NORMAL, SACRED_EXECUTE_TYPE::GET);
    c.SacredData.arg = {1.5f};
    root->SacredLibConfig.dic[id] = c;
  }
  // A count of 1.5 acts as two copies, 2 x 1.5 = 3 rather than 2.25, while zero and negative
  // counts leave the slot at 0. Relic 39 fills slot 2 for the player but not for the enemy.
  const Case cases[] = {
      {0, TEAM::FRIEND, 1, 5, 1.5f},  {1, TEAM::FRIEND, 2, 4, 3.f},   {1, TEAM::ENEMY, 2, 4, 3.f},
      {1, TEAM::FRIEND, 0, 4, 0.f},   {1, TEAM::FRIEND, -1, 4, 0.f},  {1, TEAM::FRIEND, 1.5f, 4, 3.f},
      {23, TEAM::FRIEND, 2, 3, 1.5f}, {33, TEAM::ENEMY, 2, 1, 1.5f},  {35, TEAM::FRIEND, 2, 13, 3.f},
      {36, TEAM::ENEMY, 1, 14, 1.5f}, {39, TEAM::FRIEND, 2, 2, 3.f},  {39, TEAM::ENEMY, 2, 2, 0.f},
      {2, TEAM::FRIEND, 1, 4, 0.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("relic " + std::to_string(c.id) + " count " + std::to_string(c.count));
    // Assigning blank entries at the current size clears the previous case's sums and keeps the
    // slots in range for at().
    manager->PlayerBuff.assign(manager->PlayerBuff.size(), BuffData{});
    manager->EnemyBuff.assign(manager->EnemyBuff.size(), BuffData{});
    manager->SacredGetActive(c.team, static_cast<float>(c.id), c.count);
    const auto& table = c.team == TEAM::FRIEND ? manager->PlayerBuff : manager->EnemyBuff;
    EXPECT_FLOAT_EQ(table.at(static_cast<std::size_t>(c.slot)).arg1, c.expected);
  }
  engine::Log::Capture log;
  manager->SacredGetActive(TEAM::FRIEND, 404.f, 1.f);
  EXPECT_TRUE(log.Contains("遗物 404"));
}

TEST_F(RelicTest, SacredAddGivesOnlyTheEnemyAndRunsItsAcquisition) {
  SacredConfig c = Relic(1, RANK::NORMAL, SACRED_EXECUTE_TYPE::GET_GOLD);
  c.SacredData.arg = {2.f};
  root->SacredLibConfig.dic[1] = c;
  manager->EnemySacredList.clear();
  manager->SacredAdd(TEAM::FRIEND, 1.f, 1.f);
  EXPECT_TRUE(manager->EnemySacredList.empty());
  EXPECT_EQ(manager->PlayerBuff.at(4).arg1, 0.f);
  manager->SacredAdd(TEAM::ENEMY, 1.f, 1.f);
  EXPECT_EQ(manager->EnemySacredList.size(), 1u);
  EXPECT_EQ(manager->EnemyBuff.at(4).arg1, 2.f);
  // The enemy's extra gold pays nobody.
  BattleManager::Gold.SetValue(0);
  // The enemy's slot 4 holds 2 at this point, so a payout reading the wrong side's table would
  // give 5 instead of 3.
  manager->GetGold(3);
  EXPECT_EQ(BattleManager::Gold.Value(), 3);
}

TEST_F(RelicTest, GoldGainsAndTheSettlementGoThroughTheRelicSlots) {
  // The fraction is cut off before the bonus is added: 5 + 2 = 7. The gains below get the same
  // bonus, 10 + 1 + 2 = 13 and then 13 + 1 + 2 = 16.
  manager->PlayerBuff.at(4).arg1 = 2.7f;
  EXPECT_EQ(manager->SacredGetGlodAction(5), 7);
  BattleManager::Gold.SetValue(10);
  manager->GetGold(1);
  EXPECT_EQ(BattleManager::Gold.Value(), 13);
  manager->MoneyEmitterRoot = nullptr;
  manager->EmitMoney({}, 1);  // no emitter in the scene: credited at once
  EXPECT_EQ(BattleManager::Gold.Value(), 16);
  // Slot 6 loses its fraction as well, so the settlement turns 1 into 1 + 2 = 3.
  manager->PlayerBuff.at(6).arg1 = 2.5f;
  manager->BattleEndGetFigureNum = 1;
  manager->SacredBattleEndAction();
  EXPECT_EQ(manager->BattleEndGetFigureNum, 3);
}

TEST_F(RelicTest, PhaseTwoRowsWriteTheirUnitsSlotsAndBuffs) {
  Figure* soldier = bonded[TRAMMELS::士兵];
  Figure* archer = bonded[TRAMMELS::射手];
  Figure* mage = bonded[TRAMMELS::魔法师];
  Figure* civilian = bonded[TRAMMELS::平民];
  Figure* beast = bonded[TRAMMELS::野兽];
  Figure* machine = bonded[TRAMMELS::机械];
  Figure* demon = bonded[TRAMMELS::恶魔];
  struct Case {
    SacredData relic;
    // The checks return void, so a failed ASSERT inside one ends only that check and the loop
    // still reaches the next relic.
    std::function<void()> check;
  };
  const Case cases[] = {
      {Row(2, 10), [&] { EXPECT_EQ(Add(lone).MHP_P, 10.f); EXPECT_EQ(Add(soldier).MHP_P, 10.f); }},
      {Row(3, 4), [&] { EXPECT_EQ(Add(group[0]).DMG_ADD, 4.f); }},
      {Row(6, 7), [&] { EXPECT_EQ(Add(soldier).ASPEED_P, 7.f); EXPECT_EQ(Add(archer).ASPEED_P, 0.f); }},
      {Row(7, 7), [&] { EXPECT_EQ(Add(demon).MHP, 7.f); EXPECT_EQ(Add(soldier).MHP, 0.f); }},
      {Row(8, 7), [&] { EXPECT_EQ(Add(archer).CRT, 7.f); }},
      {Row(9, 0.3f, 2.f),
       [&] {
         EXPECT_EQ(archer->PlayerAttribute.StunProbabilityList.size(), 1u);
         EXPECT_EQ(archer->m_BuffList[57].arg2, 2.f);
         EXPECT_TRUE(soldier->PlayerAttribute.StunProbabilityList.empty());
       }},
      {Row(10, 7), [&] { EXPECT_EQ(Add(mage).MATK, 7.f); }},
      {Row(11, 7), [&] { EXPECT_EQ(Add(mage).MCOOL_P, 7.f); }},
      {Row(12, 0.25f),
       [&] {
         // Entries are counted by value, so the test does not depend on the key a source is stored
         // under. 0.25 is exact in binary, which makes the == comparison reliable.
         int sources = 0;
         for (const auto& [key, value] : machine->PlayerAttribute.MReduceInjuryList) sources += value == 0.25f;
         EXPECT_EQ(sources, 1);
       }},
      {Row(13, 7), [&] { EXPECT_EQ(Add(civilian).MHP, 7.f); }},
      {Row(14, 5), [&] {
         const BuffBase* b = FirstBuff(*civilian, 154);
         ASSERT_NE(b, nullptr);
         EXPECT_EQ(b->SkillData.arg1, -1.f);
         EXPECT_EQ(b->SkillData.arg2, 5.f);
         EXPECT_EQ(Buffs(*soldier, 154), 0);
       }},
      {Row(17, 7), [&] { EXPECT_EQ(Add(beast).MHP, 7.f); }},
      {Row(18, 7, 3), [&] { EXPECT_EQ(Add(beast).ATK, 7.f); EXPECT_EQ(Add(beast).ASPEED_P, 3.f); }},
      {Row(19, 2.9f), [&] { EXPECT_EQ(lone->m_BuffList[60].arg1, 2.f); }},
      {Row(24, 3, 4), [&] { EXPECT_EQ(lone->m_BuffList[65].arg1, 3.f); EXPECT_EQ(lone->m_BuffList[65].arg2, 4.f); }},
      {Row(27, 3, 4), [&] { EXPECT_EQ(lone->m_BuffList[97].arg2, 4.f); }},
      {Row(32, 3), [&] { EXPECT_EQ(lone->m_BuffList[103].arg1, 3.f); }},
      {Row(34, 1, 2, 3), [&] { EXPECT_EQ(Buffs(*lone, 104), 1); EXPECT_EQ(FirstBuff(*lone, 104)->SkillData.arg3, 3.f); }},
      {Row(37, 3, 4), [&] { EXPECT_EQ(mage->m_BuffList[169].arg2, 4.f); EXPECT_EQ(lone->m_BuffList[169].arg1, 0.f); }},
      {Row(38, 3), [&] { EXPECT_EQ(lone->m_BuffList[181].arg1, 3.f); }},
      // Acquisition and gold relics do nothing here, nor does an argument the record lacks.
      {Row(1, 9), [&] { EXPECT_EQ(Add(lone).MHP, 0.f); }},
      {SacredData{2, {}}, [&] { EXPECT_EQ(Add(lone).MHP_P, 0.f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("relic " + std::to_string(c.relic.ID));
    // The cases share their units. Without this reset the MHP_P of 10 that relic 2 gives lone
    // would still be there in the last case, which expects 0.
    ResetAll();
    Phase2(TEAM::FRIEND, {c.relic});
    c.check();
  }
  // Held twice: the set rows stay, the added rows double.
  ResetAll();
  // Relic 24 still reads 3 after two copies, while relic 27 adds up to 3 + 3 = 6.
  Phase2(TEAM::FRIEND, {Row(24, 3, 4), Row(24, 3, 4), Row(27, 3, 4), Row(27, 3, 4)});
  EXPECT_EQ(lone->m_BuffList[65].arg1, 3.f);
  EXPECT_EQ(lone->m_BuffList[97].arg1, 6.f);
}

TEST_F(RelicTest, FrontRowIsTheForwardColumnOnEachSide) {
  Phase2(TEAM::FRIEND, {Row(4, 9)});
  for (Figure* f : group) EXPECT_EQ(Add(f).MHP, 9.f);
  EXPECT_EQ(Add(bonded[TRAMMELS::士兵]).MHP, 0.f);
  EXPECT_EQ(Add(lone).MHP, 0.f);
  // There is no reset in between, so an enemy front unit already reached by the player's phase
  // would show 18 here instead of 9.
  Phase2(TEAM::ENEMY, {Row(4, 9)});
  for (Figure* f : enemyFront) EXPECT_EQ(Add(f).MHP, 9.f);
  EXPECT_EQ(Add(enemyBack).MHP, 0.f);
  EXPECT_LT(enemyFront[0]->Position().x, enemyBack->Position().x);
}

TEST_F(RelicTest, LoneUnitsAndConnectedCriminalGroups) {
  Phase2(TEAM::FRIEND, {Row(5, 6)});
  EXPECT_EQ(Add(lone).DMG_ADD, 6.f);
  EXPECT_EQ(Add(group[0]).DMG_ADD, 0.f);

  ResetAll();
  Phase2(TEAM::FRIEND, {Row(15, 2.9f)});
  for (Figure* f : group) EXPECT_EQ(Add(f).ASPEED_P, 6.f);  // w(2.9) x (4 - 1)
  // A group of one gains 2 x (1 - 1) = 0.
  EXPECT_EQ(Add(lone).ASPEED_P, 0.f);
  // Each copy repeats the whole count.
  ResetAll();
  Phase2(TEAM::FRIEND, {Row(15, 1.f), Row(15, 1.f)});
  EXPECT_EQ(Add(group[0]).ASPEED_P, 6.f);
}

TEST_F(RelicTest, CriminalsTakeEveryOtherBondButDemonForLaterRelics) {
  manager->PlayerSacredBattleReadyPart_1 = {Row(16)};
  BonusCatalogue catalogue;
  // This must come before Phase2: the added bonds stay on the units, and the phase-two relics
  // choose their targets by bond.
  catalogue.SacredReadyBattlePart_1Action(*manager, TEAM::FRIEND);
  EXPECT_EQ(lone->Trammels.size(), 9u);
  EXPECT_EQ(bonded[TRAMMELS::士兵]->Trammels.size(), 1u);
  Phase2(TEAM::FRIEND, {Row(6, 5), Row(7, 5)});
  EXPECT_EQ(Add(lone).ASPEED_P, 5.f);
  EXPECT_EQ(Add(lone).MHP, 0.f);
}
