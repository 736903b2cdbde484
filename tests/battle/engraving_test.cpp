/*
 * Runs the real engraving effects of the bonus catalogue against units placed on known tiles and
 * checks the buffs, added attributes and summoned units they leave. Ready() and Start() put rows
 * straight into one side's phase list and call that phase, which bypasses the code that normally
 * fills the lists. Effects stay on the units between calls, so tests that compare several rows
 * reset the units before each one. Summons depend on the engine's random state, which the tests
 * seed or bypass with a roll limit of 99.
 */
#include <gtest/gtest.h>

#include "battle/BonusCatalogue.h"
#include "engine/math/Random.h"
#include "support/CatalogueFixture.h"
#include "tilemap/MapEntity.h"
#include "tilemap/TileConditions.h"

namespace {

// Rules and its edge condition may both be absent on a tile, and such a tile counts as not on the
// edge.
bool Edge(const tilemap::TileEntity* t) {
  return t->Rules && t->Rules->IsBattlefieldEdge && t->Rules->IsBattlefieldEdge->IsMet(*t);
}

// A seed whose first draw of 0 to 99 is the roll.
uint32_t SeedForFirstRoll(int roll) {
  // Tries seeds in turn until one fits, so the roll must lie in 0 to 99 or the loop never ends.
  // The search has already used up the first draw of the seed it returns; a caller has to pass
  // that seed to InitState again to get the roll.
  for (uint32_t seed = 1;; ++seed) {
    engine::Random::InitState(seed);
    if (engine::Random::Range(0, 100) == roll) return seed;
  }
}

}  // namespace

class EngravingTest : public CatalogueFixture {
 protected:
  // Replaces the side's list rather than adding to it, then runs the phase once, so only the rows
  // given here take effect.
  void Ready(TEAM team, std::vector<SacredData> rows) {
    (team == TEAM::FRIEND ? manager->PlayerEngravingBattleReadyPart_2 : manager->EnemyEngravingBattleReadyPart_2) = rows;
    BonusCatalogue().EngravingBattleReadyPart_2Action(*manager, team);
  }
  void Start(TEAM team, std::vector<SacredData> rows) {
    (team == TEAM::FRIEND ? manager->PlayerEngravingBattleStart : manager->EnemyEngravingBattleStart) = rows;
    BonusCatalogue().EngravingBattleStartAction(*manager, team);
  }
  // The pool holds one unit of the bond at every rank, so any drawn rank finds it.
  void PoolOf(TRAMMELS bond, SHAPE shape = SHAPE::NORMAL) {
    // The normal pool is emptied first, so a summon can pick nothing but these four units. Their
    // names share a prefix by which a test can tell a summoned unit from a placed one.
    manager->figurePool.clear();
    for (RANK r : {RANK::NORMAL, RANK::RARE, RANK::EPIC, RANK::LEGEND}) {
      FigureConfig c = *root->GetFigureConfig(kBondBase + static_cast<int>(bond));
      c.ID = 700 + static_cast<int>(r);
      c.Rank = r;
      c.Shape = shape;
      c.Name = "召唤" + std::to_string(static_cast<int>(r));
      c.attributeBase.MHP = 220.f;
      c.attributeBase.ATK = 16.f;
      manager->figurePool.push_back(c);
    }
  }
  // Every tile of the side but the one given is taken by a plain unit.
  void FillBut(TEAM team, const tilemap::TileEntity* keep) {
    for (tilemap::TileEntity* t : team == TEAM::FRIEND ? manager->FriendTileList : manager->EnemyTileList)
      if (t != keep && !t->CurrentFigure()) Bond(team, t, TRAMMELS::士兵);
  }
};

TEST_F(EngravingTest, ReadyRowsWriteEveryUnitOfTheirOwnSide) {
  // The first index is the column counted from the front, the second the tile within it.
  const auto cols = Columns(TEAM::FRIEND);
  Figure* front = Bond(TEAM::FRIEND, cols[0][0], TRAMMELS::士兵);
  Figure* back = Bond(TEAM::FRIEND, cols[2][0], TRAMMELS::射手);
  Figure* enemy = Bond(TEAM::ENEMY, Columns(TEAM::ENEMY)[0][0], TRAMMELS::士兵);
  struct Case {
    SacredData row;
    std::function<void()> check;
  };
  const Case cases[] = {
      {Row(0, 2.9f, 3.f), [&] { ASSERT_EQ(Buffs(*front, 162), 1); EXPECT_EQ(FirstBuff(*back, 162)->SkillData.arg1, 2.f); }},
      {Row(3, 4.5f), [&] {
         // The fraction is dropped: 4.5 becomes 4, just as 2.9 becomes 2 in the first case.
         EXPECT_EQ(front->m_BuffList[37].arg1, 4.f);
         EXPECT_EQ(front->m_BuffList[37].arg2, 2.f);
         EXPECT_EQ(front->m_BuffList[37].arg3, 5.f);
       }},
      // Two distinct bonds on the side.
      {Row(6, 5.f), [&] { EXPECT_EQ(Add(front).MHP_P, 10.f); }},
      {Row(9, 1.f, 2.f), [&] { EXPECT_EQ(back->m_BuffList[165].arg2, 2.f); }},
      {Row(10, 7.f), [&] { EXPECT_EQ(Add(back).DMG_ADD, 7.f); EXPECT_EQ(Add(front).DMG_ADD, 0.f); }},
      {Row(12, 7.f, 3.f), [&] { EXPECT_EQ(Add(front).ASPEED_P, 7.f); EXPECT_EQ(Add(back).MCOOL_P, 3.f); }},
      {Row(15, 2.f), [&] { EXPECT_EQ(back->m_BuffList[108].arg1, 2.f); }},
      // A battle-start id in the ready list does nothing here.
      {Row(5, 1.f, 1.f, 99.f), [&] { EXPECT_EQ(Side(TEAM::FRIEND).size(), 2u); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("engraving " + std::to_string(c.row.ID));
    // The units are shared by all the cases, so without this reset the bonus of one row would
    // still be there when the next is checked.
    ResetAll();
    Ready(TEAM::FRIEND, {c.row});
    c.check();
    EXPECT_EQ(Add(enemy).MHP_P + Add(enemy).DMG_ADD + Add(enemy).ASPEED_P, 0.f);
  }
  // Engraving 10 on a side with no units says so and does nothing else.
  engine::Log::Capture log;
  ResetAll();
  // The enemy made above still exists, but the effect takes its units from this list, so the side
  // counts as empty.
  manager->EnemyList.clear();
  Ready(TEAM::ENEMY, {Row(10, 7.f)});
  EXPECT_TRUE(log.Contains("最后排伤害增加"));
}

TEST_F(EngravingTest, DistinctBondsCountRelicSixteensExtraBonds) {
  const auto cols = Columns(TEAM::FRIEND);
  Figure* criminal = Bond(TEAM::FRIEND, cols[0][0], TRAMMELS::罪犯);
  ResetAll();
  Ready(TEAM::FRIEND, {Row(6, 1.f)});
  EXPECT_EQ(Add(criminal).MHP_P, 1.f);
  ResetAll();
  manager->PlayerSacredBattleReadyPart_1 = {Row(16)};
  BonusCatalogue().SacredReadyBattlePart_1Action(*manager, TEAM::FRIEND);
  Ready(TEAM::FRIEND, {Row(6, 1.f)});
  // Relic 16 adds eight bonds to the unit's own one, so 1 per bond becomes 9. The relic phase has
  // to run before the engraving phase for the count to include them.
  EXPECT_EQ(Add(criminal).MHP_P, 9.f);
}

TEST_F(EngravingTest, EdgeBonusOncePerUnitAndABigUnitOnTwoEdgeTiles) {
  // A spot for a big unit that covers at least two edge tiles.
  tilemap::TileEntity* bigSpot = nullptr;
  for (tilemap::TileEntity* t : manager->FriendTileList) {
    if (!manager->Map()->canPutBigFigure(t->WorldPos, TEAM::FRIEND)) continue;
    int edges = 0;
    for (const tilemap::TileEntity* f : manager->Map()->FigureTiles(t->WorldPos, SHAPE::BIG)) edges += Edge(f);
    // One edge tile would not do: the bonus per tile and the bonus per unit differ only from two
    // edge tiles up.
    if (edges >= 2) {
      bigSpot = t;
      break;
    }
  }
  ASSERT_NE(bigSpot, nullptr);
  FigureConfig big = *root->GetFigureConfig(kBondBase + 1);
  big.Shape = SHAPE::BIG;
  Figure* giant = manager->CreateFigure(TEAM::FRIEND, bigSpot->WorldPos, big);
  ASSERT_GE(giant->OccupiedTiles().size(), 2u);
  tilemap::TileEntity* inner = nullptr;
  for (tilemap::TileEntity* t : manager->FriendTileList)
    if (!Edge(t) && !t->CurrentFigure()) inner = t;
  ASSERT_NE(inner, nullptr);
  Figure* middle = Bond(TEAM::FRIEND, inner, TRAMMELS::士兵);
  ResetAll();
  Ready(TEAM::FRIEND, {Row(16, 4.f)});
  // 4 and not 8, although the unit stands on at least two edge tiles.
  EXPECT_EQ(Add(giant).DMG_ADD, 4.f);
  EXPECT_EQ(Add(middle).DMG_ADD, 0.f);
}

TEST_F(EngravingTest, FrontRowPicksTakeEachUnitOnce) {
  const auto cols = Columns(TEAM::ENEMY);
  Figure* a = Bond(TEAM::ENEMY, cols[0][0], TRAMMELS::士兵);
  Figure* b = Bond(TEAM::ENEMY, cols[0][2], TRAMMELS::士兵);
  Figure* rear = Bond(TEAM::ENEMY, cols[1][0], TRAMMELS::士兵);
  engine::Log::Capture log;
  // Row 2 asks for three picks from a front row of two, so each unit is taken once and the third
  // pick finds nobody. Row 8 picks one unit, and row 14 with a count of 0 picks none.
  Start(TEAM::ENEMY, {Row(2, 3.f, 4.f), Row(8, 1.f), Row(14, 0.f)});
  EXPECT_TRUE(log.Contains("发动开始战斗印刻ENEMY"));
  EXPECT_TRUE(log.Contains("触发印刻2高爆炸弹"));
  EXPECT_EQ(Buffs(*a, 166), 1);
  EXPECT_EQ(Buffs(*b, 166), 1);
  EXPECT_EQ(FirstBuff(*a, 166)->SkillData.arg1, 4.f);
  EXPECT_EQ(Buffs(*rear, 166), 0);
  EXPECT_EQ(Buffs(*a, 167) + Buffs(*b, 167), 1);
  EXPECT_EQ(Buffs(*a, 163) + Buffs(*b, 163), 0);

  // The shield goes to the front row; engraving 7 is the player's alone.
  Start(TEAM::ENEMY, {Row(4, 2.5f), Row(7, 3.f)});
  // Unlike the whole-number arguments of other rows, the shield value keeps its fraction.
  EXPECT_EQ(FirstBuff(*a, 154)->SkillData.arg2, 2.5f);
  EXPECT_EQ(Buffs(*rear, 154), 0);
  EXPECT_EQ(manager->PlayerBuff.at(7).arg1, 0.f);
  EXPECT_EQ(manager->EnemyBuff.at(7).arg1, 0.f);
  Start(TEAM::FRIEND, {Row(7, 3.f)});
  EXPECT_EQ(manager->PlayerBuff.at(7).arg1, 3.f);
}

TEST_F(EngravingTest, SummonsRollTakeAFreeTileAndMarkTheUnit) {
  PoolOf(TRAMMELS::野兽);
  // a2 = 0 summons only on a roll of 0.
  engine::Random::InitState(SeedForFirstRoll(0));
  // The last value is the highest roll that still summons, so 0 passes on a roll of 0 and fails on
  // the roll of 1 further down, while 99 passes on every roll.
  Start(TEAM::FRIEND, {Row(5, 1.f, 6.f, 0.f)});
  ASSERT_EQ(Side(TEAM::FRIEND).size(), 1u);
  Figure* summoned = Side(TEAM::FRIEND)[0];
  EXPECT_EQ(summoned->m_BuffList[164].arg1, 1.f);
  EXPECT_TRUE(summoned->FigureConfig.Name.starts_with("召唤"));
  // Its gain effect shows no gains against the default values a new unit starts from.
  EXPECT_EQ(summoned->Attributes().GetAttributeBefore(ATTRIBUTE::MHP), summoned->PlayerAttribute.attributeCurrent.MHP);
  EXPECT_EQ(summoned->Attributes().GetAttributeBefore(ATTRIBUTE::ATK), summoned->PlayerAttribute.attributeCurrent.ATK);
  engine::Random::InitState(SeedForFirstRoll(1));
  Start(TEAM::FRIEND, {Row(11, 1.f, 6.f, 0.f)});
  EXPECT_EQ(Side(TEAM::FRIEND).size(), 1u);

  // One free tile, two summons: the second finds none, and no tile holds two units.
  tilemap::TileEntity* last = manager->FriendTileList.back();
  FillBut(TEAM::FRIEND, last);
  const std::size_t before = Side(TEAM::FRIEND).size();
  Start(TEAM::FRIEND, {Row(11, 1.f, 6.f, 99.f), Row(17, 1.f, 6.f, 99.f)});
  EXPECT_EQ(Side(TEAM::FRIEND).size(), before + 1);
  // Every unit here covers one tile, so equal counts mean that no two units share one.
  EXPECT_EQ(Tiles(TEAM::FRIEND).size(), Side(TEAM::FRIEND).size());
}

TEST_F(EngravingTest, SummonsWithoutACandidateOrRoomForABigUnitMakeNothing) {
  PoolOf(TRAMMELS::龙);
  // The pool has units of another bond only, so even a roll that is sure to pass finds no
  // candidate.
  Start(TEAM::ENEMY, {Row(5, 1.f, 6.f, 99.f), Row(11, 1.f, 6.f, 99.f), Row(17, 1.f, 6.f, 99.f)});
  EXPECT_TRUE(Side(TEAM::ENEMY).empty());

  // Only big units of the bond, and one free tile: never placed.
  PoolOf(TRAMMELS::野兽, SHAPE::BIG);
  FillBut(TEAM::ENEMY, manager->EnemyTileList.front());
  const std::size_t before = Side(TEAM::ENEMY).size();
  engine::Log::Capture log;
  Start(TEAM::ENEMY, {Row(17, 1.f, 6.f, 99.f)});
  EXPECT_EQ(Side(TEAM::ENEMY).size(), before);
  EXPECT_TRUE(log.Contains("放不下"));
}

TEST_F(EngravingTest, TakenRowsRaiseThePlayersTable) {
  manager->EngravingGetActive(Row(1, 2.9f));
  manager->EngravingGetActive(Row(13, 30.f));
  manager->EngravingGetActive(Row(3, 30.f));
  // 2.9 is cut to 2. Row 3 belongs to the ready phase, so taking it must leave both slots as the
  // other two rows set them.
  EXPECT_EQ(manager->PlayerBuff.at(2).arg1, 2.f);
  EXPECT_EQ(manager->PlayerBuff.at(8).arg1, 30.f);
}
