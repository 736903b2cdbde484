/*
 * Places real units on the battle map and checks which of them a warcry reaches, what a catalogue
 * row then adds to them, and what consumables and area buffs do to a single unit. A test first
 * stores a skill config under an id with Warcry, then passes the same id in a SkillData to the
 * manager, which answers with the reached units, or to the catalogue, which applies the gains.
 * Results are read back from the units' added attributes or from their m_BuffList slots. The added
 * attributes pile up across calls, so ResetAll has to run between checks that must not see each
 * other's gains.
 */
#include <gtest/gtest.h>

#include "battle/BonusCatalogue.h"
#include "support/CatalogueFixture.h"

class WarcryTest : public CatalogueFixture {
 protected:
  // The base SetUp has to run first: it starts the scene, and Columns reads the tile lists of that
  // scene's manager.
  void SetUp() override {
    CatalogueFixture::SetUp();
    cols = Columns(TEAM::FRIEND);
  }
  // Writes straight into the manager's table, replacing an earlier config with the same id, so a
  // test can define a row on the spot. The id must be the one later given to Skill. An empty tag
  // list means that bonds are not filtered.
  void Warcry(int id, WARCRY_RANGE_TYPE type, int range = 0, std::vector<TRAMMELS> tags = {}) {
    PassiveSkillConfig p;
    p.type = SKILL_TYPE::WARCRY;
    p.WarcryRangeType = type;
    p.WarcryRange = range;
    p.WarcryTag = std::move(tags);
    manager->passiveSkillData.insert_or_assign(id, p);
  }
  static bool Holds(const std::vector<Figure*>& set, const Figure* f) {
    return std::find(set.begin(), set.end(), f) != set.end();
  }
  // Friendly tiles as cols[column][row]: column 0 is the front one, and rows go by rising z.
  // Neighbouring rows of one column are one step apart, which the range 1 checks rely on.
  std::vector<std::vector<tilemap::TileEntity*>> cols;
  BonusCatalogue catalogue;
};

// The caster stands between an archer and a criminal in column 1, both one step away, while the
// second archer in column 4 is out of range 1. Each config below differs in range type or tags, so
// each expected set follows from this one layout.
TEST_F(WarcryTest, ReachByRangeTypeAndConfiguredTags) {
  Figure* caster = Bond(TEAM::FRIEND, cols[1][1], TRAMMELS::士兵);
  Figure* archer = Bond(TEAM::FRIEND, cols[1][0], TRAMMELS::射手);
  Figure* criminal = Bond(TEAM::FRIEND, cols[1][2], TRAMMELS::罪犯);
  Figure* farArcher = Bond(TEAM::FRIEND, cols[4][0], TRAMMELS::射手);
  Figure* enemy = Bond(TEAM::ENEMY, Columns(TEAM::ENEMY)[0][0], TRAMMELS::射手);
  // Relic 16's extra bonds never count for a tag.
  manager->PlayerSacredBattleReadyPart_1 = {SacredData{16, {}}};
  catalogue.SacredReadyBattlePart_1Action(*manager, TEAM::FRIEND);
  // Makes sure the relic really gave the criminal the 射手 bond. Without that, its absence from the
  // tagged result below would prove nothing.
  ASSERT_EQ(std::count(criminal->Trammels.begin(), criminal->Trammels.end(), TRAMMELS::射手), 1);

  Warcry(50, WARCRY_RANGE_TYPE::RANGE, 1, {TRAMMELS::射手});
  EXPECT_EQ(manager->GetWarcryActiveFigures(*caster, Skill(50)), std::vector<Figure*>{archer});
  // The same range without tags: both neighbours are now reached, but RANGE leaves out the caster
  // itself.
  Warcry(51, WARCRY_RANGE_TYPE::RANGE, 1);
  const auto near = manager->GetWarcryActiveFigures(*caster, Skill(51));
  EXPECT_TRUE(Holds(near, archer) && Holds(near, criminal));
  EXPECT_FALSE(Holds(near, caster) || Holds(near, farArcher) || Holds(near, enemy));
  // ALL_FRIEND ignores distance and includes the caster: caster, two archers and criminal make 4.
  Warcry(52, WARCRY_RANGE_TYPE::ALL_FRIEND);
  EXPECT_EQ(manager->GetWarcryActiveFigures(*caster, Skill(52)).size(), 4u);
  // With several tags one matching bond is enough, so the caster enters as 士兵 and the archers as
  // 射手.
  Warcry(53, WARCRY_RANGE_TYPE::ALL_FRIEND, 0, {TRAMMELS::射手, TRAMMELS::士兵});
  const auto tagged = manager->GetWarcryActiveFigures(*caster, Skill(53));
  EXPECT_TRUE(Holds(tagged, caster) && Holds(tagged, archer) && Holds(tagged, farArcher));
  EXPECT_FALSE(Holds(tagged, criminal));
  Warcry(54, WARCRY_RANGE_TYPE::SPECIAL);
  EXPECT_TRUE(manager->GetWarcryActiveFigures(*caster, Skill(54)).empty());
  // The capture has to exist before the call whose message it checks. No config was stored for
  // 404, so the result is an empty set and a log line instead of a failure.
  engine::Log::Capture log;
  EXPECT_TRUE(manager->GetWarcryActiveFigures(*caster, Skill(404)).empty());
  EXPECT_TRUE(log.Contains("战吼 404"));
  // A moved caster marks what it reaches for the gain texts.
  caster->IsMoveTarget = true;
  // The lookups above only asked for targets and added nothing, so the 5 ATK on the near archer
  // comes from this one call.
  Warcry(12, WARCRY_RANGE_TYPE::RANGE, 1, {TRAMMELS::射手});
  catalogue.WarcryActive(*manager, *caster, Skill(12, 5.f));
  EXPECT_EQ(Add(archer).ATK, 5.f);
  EXPECT_EQ(Add(farArcher).ATK, 0.f);
}

TEST_F(WarcryTest, EveryRowRaisesItsReach) {
  Figure* caster = Bond(TEAM::FRIEND, cols[1][1], TRAMMELS::士兵);
  Figure* other = Bond(TEAM::FRIEND, cols[3][0], TRAMMELS::士兵);
  // The check is a closure because rows differ in whom they raise and where the gain lands: an
  // attribute, a source list or a buff slot.
  struct Case {
    int id;
    std::function<void()> check;
  };
  // The loop passes 3 and 4 as arguments. A row adding its first argument shows 3, rows 13 and 36
  // show the second as 4, and row 26 shows both as 3 + 4 = 7. Rows 126 and 132 write to slots 127
  // and 0, not to slots of their own id. 999 has a config but leaves ATK and MHP at 0.
  const Case cases[] = {
      {12, [&] { EXPECT_EQ(Add(other).ATK, 3.f); }},
      {13, [&] { EXPECT_EQ(Add(other).MHP, 4.f); }},
      {14, [&] { EXPECT_EQ(Add(other).CRT_D, 3.f); }},
      {15, [&] { EXPECT_EQ(Add(other).MHP_P, 3.f); }},
      {16, [&] { EXPECT_EQ(Add(other).ASPEED_P, 3.f); }},
      {17, [&] { EXPECT_EQ(Add(other).CRT, 3.f); }},
      {22, [&] { EXPECT_EQ(Add(caster).CRT, 3.f); }},
      {24, [&] { EXPECT_EQ(Add(other).MHP, 3.f); }},
      {26, [&] { EXPECT_EQ(Add(other).ATK + Add(other).MHP, 7.f); }},
      {27, [&] { EXPECT_EQ(other->PlayerAttribute.DodgeSourceList.size(), 2u); }},
      {36, [&] { EXPECT_EQ(Add(caster).MHP, 4.f); }},
      {72, [&] { EXPECT_EQ(Add(other).MCOOL_P, 3.f); }},
      {83, [&] { EXPECT_EQ(Add(other).MHP_P, 3.f); }},
      {93, [&] { EXPECT_EQ(Add(other).VAMPIRE, 3.f); }},
      {125, [&] { EXPECT_EQ(other->PlayerAttribute.MReduceInjuryList.size(), 2u); }},
      {126, [&] { EXPECT_EQ(other->m_BuffList[127].arg2, 4.f); }},
      {132, [&] { EXPECT_EQ(other->m_BuffList[0].arg1, 3.f); }},
      {999, [&] { EXPECT_EQ(Add(other).ATK + Add(other).MHP, 0.f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("warcry " + std::to_string(c.id));
    // Several rows raise the same attribute. Rows 15 and 83 both add 3 to MHP_P, so without the
    // reset the later one would read 6.
    ResetAll();
    Warcry(c.id, WARCRY_RANGE_TYPE::ALL_FRIEND);
    catalogue.WarcryActive(*manager, *caster, Skill(c.id, 3.f, 4.f));
    c.check();
  }
}

// Covers rows whose gain depends on the caster's surroundings or goes to the caster alone, and
// rows used twice. Every config here reaches all friends, so a friend left without a gain is the
// row's own doing, not that of its range.
TEST_F(WarcryTest, CasterOnlyRowsAndRepeats) {
  Figure* wolf = Put(TEAM::FRIEND, cols[1][1], kBondBase + 6);
  wolf->FigureConfig.Name = "森林狼";
  Figure* wolf2 = Bond(TEAM::FRIEND, cols[3][0], TRAMMELS::野兽);
  wolf2->FigureConfig.Name = "森林狼";
  Figure* enemy = Bond(TEAM::ENEMY, Columns(TEAM::ENEMY)[0][0], TRAMMELS::士兵);
  for (int id : {31, 34, 91, 135, 76, 77}) Warcry(id, WARCRY_RANGE_TYPE::ALL_FRIEND);
  struct Gold {
    int gold;
    float atk;
  };
  // 5 gold times the first argument 2 gives the caster 10 ATK. With no gold the gain is 0, yet
  // ShowGainEffect is still raised.
  for (Gold g : {Gold{5, 10.f}, Gold{0, 0.f}}) {
    ResetAll();
    BattleManager::Gold.SetValue(g.gold);
    catalogue.WarcryActive(*manager, *wolf, Skill(31, 2.f, 1.f, 20.f));
    EXPECT_EQ(Add(wolf).ATK, g.atk);
    EXPECT_EQ(Add(wolf2).ATK, 0.f);
    EXPECT_TRUE(wolf->ShowGainEffect);
    // Lowered by hand so that the second pass shows the row raising it again.
    wolf->ShowGainEffect = false;
  }
  // The loop ended with 0 gold. It is set back to 5 so that the enemy's missing gain comes from
  // its side and not from an empty purse.
  BattleManager::Gold.SetValue(5);
  catalogue.WarcryActive(*manager, *enemy, Skill(31, 2.f, 1.f, 20.f));
  EXPECT_EQ(Add(enemy).ATK, 0.f);
  EXPECT_FALSE(enemy->ShowGainEffect);

  ResetAll();
  catalogue.WarcryActive(*manager, *wolf, Skill(34, 2.f, 3.f));
  EXPECT_EQ(Add(wolf).ATK, 4.f);  // itself and the other wolf
  EXPECT_EQ(Add(wolf).MHP, 6.f);
  // The other beast counts; the caster does not.
  catalogue.WarcryActive(*manager, *wolf, Skill(91, 5.f));
  // No reset since row 34, so its 6 MHP is still there: 6 + 5 for the one other beast = 11.
  EXPECT_EQ(Add(wolf).MHP, 11.f);

  ResetAll();
  // Read before the calls, as the gain is a share of the caster's maximum: 10 means 10 percent.
  // The caster gains nothing itself, so both calls add the same amount; with a maximum of 200 that
  // would be 20 + 20 = 40.
  const float mhp = wolf->PlayerAttribute.attributeCurrent.MHP;
  catalogue.WarcryActive(*manager, *wolf, Skill(135, 10.f));
  catalogue.WarcryActive(*manager, *wolf, Skill(135, 10.f));
  EXPECT_EQ(Add(wolf).MHP, 0.f);
  EXPECT_FLOAT_EQ(Add(wolf2).MHP, 2.f * mhp * 0.1f);

  // The second pass raises one argument of each row. In slot 76 arg1 ends at the later 8, not at 7
  // + 8, while arg2 adds up to 3 + 3 = 6. Row 77 does the same in slot 146, with 5 and 2 + 2 = 4.
  for (int i = 0; i < 2; ++i) {
    catalogue.WarcryActive(*manager, *wolf, Skill(76, 1.f, 7.f + static_cast<float>(i), 3.f));
    catalogue.WarcryActive(*manager, *wolf, Skill(77, 4.f + static_cast<float>(i), 2.f));
  }
  EXPECT_EQ(wolf2->m_BuffList[76].arg1, 8.f);
  EXPECT_EQ(wolf2->m_BuffList[76].arg2, 6.f);
  EXPECT_EQ(wolf2->m_BuffList[146].arg1, 5.f);
  EXPECT_EQ(wolf2->m_BuffList[146].arg2, 4.f);
  EXPECT_EQ(Add(wolf2).ASPEED_P, 2.f);
}

TEST_F(WarcryTest, ConsumableEffectsAndAreaBuffs) {
  Figure* unit = Bond(TEAM::FRIEND, cols[1][1], TRAMMELS::士兵);
  // The fixture's buff library holds both ids as plain buffs, so the unit's buff list shows one
  // entry with the argument unchanged.
  for (int id : {160, 161}) {
    catalogue.ArticleActive(*manager, *unit, Skill(id, 2.5f));
    ASSERT_EQ(Buffs(*unit, id), 1);
    EXPECT_EQ(FirstBuff(*unit, id)->SkillData.arg1, 2.5f);
  }
  // For effect 68 the first argument chooses the attribute and the second is the amount. The
  // member pointer lets one loop read whichever field the code should have raised.
  struct Code {
    float code;
    float AttributeAddValue::*field;
  };
  // The code is cut to a whole number, not rounded: 4.9 becomes 4 and raises ASPEED_P, where
  // rounding up to 5 would raise nothing.
  const Code codes[] = {{0, &AttributeAddValue::MHP},    {1, &AttributeAddValue::ATK},
                        {2, &AttributeAddValue::CRT},    {3, &AttributeAddValue::CRT_D},
                        {4.9f, &AttributeAddValue::ASPEED_P}, {8, &AttributeAddValue::MATK},
                        {20, &AttributeAddValue::VAMPIRE}};
  for (const Code& c : codes) {
    SCOPED_TRACE(c.code);
    ResetAll();
    catalogue.ArticleActive(*manager, *unit, Skill(68, c.code, 6.f));
    EXPECT_EQ(Add(unit).*(c.field), 6.f);
  }
  ResetAll();
  const AttributeAddValue before = Add(unit);
  catalogue.ArticleActive(*manager, *unit, Skill(68, 5.f, 6.f));  // ARANGE: nothing
  EXPECT_EQ(Add(unit).ARANGE, before.ARANGE);
  // Any other id adds into its own slot, twice over when used twice; 250 is outside the table.
  catalogue.ArticleActive(*manager, *unit, SkillData{66, 1.f, 2.f, 3.f, 4.f, 5.f});
  catalogue.ArticleActive(*manager, *unit, SkillData{66, 1.f, 2.f, 3.f, 4.f, 5.f});
  EXPECT_EQ(unit->m_BuffList[66].arg5, 10.f);
  engine::Log::Capture log;
  catalogue.ArticleActive(*manager, *unit, Skill(250, 1.f));
  EXPECT_TRUE(log.Contains("250"));

  // Area buffs: ATK ignored, MHP_P fills HP to the new maximum.
  ResetAll();
  // Health is lowered first, so that matching the new maximum below can only come from the refill.
  // The ATK entry stands ahead of MHP_P in the list, which shows that skipping it does not stop
  // the entries after it.
  unit->CurrentHealth(1.f);
  catalogue.FigureAttributeChange(*manager, *unit, {AttributeData{ATTRIBUTE::ATK, 50.f}, AttributeData{ATTRIBUTE::MHP_P, 100.f}});
  EXPECT_EQ(Add(unit).ATK, 0.f);
  EXPECT_EQ(Add(unit).MHP_P, 100.f);
  EXPECT_EQ(unit->CurrentHealth(), unit->PlayerAttribute.attributeCurrent.MHP);
}
