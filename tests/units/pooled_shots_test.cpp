/*
 * Checks what the bullet-shooting effects put into each shot: how many, at whom, with what power
 * and kind. Each table row builds a small field, gives one unit an effect with an interval of one
 * second, and runs just past the first firing. The fake battle keeps the bullets and the templates
 * asked for, and the row reads the hits they were armed with. Nothing here depends on a bullet
 * reaching its target.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "support/CombatFixture.h"
#include "units/BuffManager.h"
#include "units/BulletBase.h"

namespace {

// Effect IDs, passed as the first field of SkillData.
constexpr int kMissile = 20, kSting = 21, kPuppet = 23, kStatue = 41;

// The game's records of the bullet shooters on the combat field; the fake battle's bullets keep
// the hit each was armed with.
class PooledShotTest : public CombatFixture {
 protected:
  PooledShotTest() : CombatFixture(false) {}

 public:
  using UnitFixture::battle;
  // Public from here on, because the rows are lambdas outside the class and reach the fixture
  // through a reference.
  Figure* Unit(TEAM team, engine::Vector3Int at, float atk = 20.f, float matk = 0.f) {
    FigureConfig c = Melee();
    c.attributeBase.ATK = atk;
    c.attributeBase.MATK = matk;
    return Place(c, team, at);
  }
  static void AddDmg(Figure& f, float dmgAdd) {
    f.PlayerAttribute.attributeAddValue.DMG_ADD += dmgAdd;
    // The field is written directly, so the attribute has to be updated for the change to count.
    // The value is a percentage: 50 makes the factor 1.5, 100 makes it 2.
    f.AttributeUpdate(ATTRIBUTE::DMG_ADD);
  }
  // One volley of the effect given now with interval 1.
  void Volley(Figure* owner, int id, float a2, float a3) {
    // A failed ASSERT leaves only this helper; the row that called it goes on.
    ASSERT_NE(owner->m_BuffManager->AddBuff(SkillData{id, 1.f, a2, a3, 0.f, 0.f}), nullptr);
    // The first firing is due after 1 second and the second after 2, so 1.05 holds exactly one
    // volley.
    RunUntil(engine::Time::time() + 1.05f);
  }
  std::vector<HurtData> Hits() const {
    std::vector<HurtData> out;
    for (const auto& b : battle.bullets)
      if (b) out.push_back(b->HurtData);
    return out;
  }
  std::vector<Figure*> Victims() const {
    std::vector<Figure*> out;
    for (const HurtData& h : Hits()) out.push_back(h.m_Victim.get());
    return out;
  }
};

struct ShotRow {
  const char* name;
  std::function<void(PooledShotTest&)> run;
};
// Lets the test framework print a row by its name; it would otherwise dump the bytes of the
// struct.
std::ostream& operator<<(std::ostream& os, const ShotRow& r) { return os << r.name; }

class PooledShotTable : public PooledShotTest, public ::testing::WithParamInterface<ShotRow> {};

TEST_P(PooledShotTable, Volley) { GetParam().run(*this); }

INSTANTIATE_TEST_SUITE_P(
    Catalogue, PooledShotTable,
    ::testing::Values(
        ShotRow{"missiles_of_2_9_are_two_at_two_foes_from_attack_with_the_factor",
                [](PooledShotTest& t) {
                  Figure* o = t.Unit(TEAM::FRIEND, {1, 0, 2}, 40.f);
                  PooledShotTest::AddDmg(*o, 50.f);
                  // Four foes for two missiles, so the count is limited by the argument and not by
                  // the number of targets.
                  for (int z = 0; z < 4; ++z) t.Unit(TEAM::ENEMY, {5, 0, z});
                  t.Volley(o, kMissile, 2.9f, 50.f);
                  const auto hits = t.Hits();
                  ASSERT_EQ(hits.size(), 2u);
                  EXPECT_NE(hits[0].m_Victim.get(), hits[1].m_Victim.get());
                  for (const HurtData& h : hits) {
                    EXPECT_FLOAT_EQ(h.m_AttackPower, 30.f);  // 50 % of 40, x 1.5
                    EXPECT_EQ(h.m_DamageType, DAMAGE_TYPE::NORMAL);
                    EXPECT_EQ(h.DamageKind, DAMAGE_KIND::SKILL);
                    EXPECT_EQ(h.m_Murderer.get(), o);
                    EXPECT_FALSE(h.CanNotDodge);
                  }
                  EXPECT_EQ(t.battle.bulletTemplates.front(), "bullets/Bullet_SmallMissile");
                }},
        ShotRow{"stings_of_2_9_are_three_poison_spells_each_with_its_sound",
                [](PooledShotTest& t) {
                  Figure* o = t.Unit(TEAM::FRIEND, {1, 0, 2}, 20.f, 4.f);
                  PooledShotTest::AddDmg(*o, 100.f);
                  for (int z = 0; z < 4; ++z) t.Unit(TEAM::ENEMY, {5, 0, z});
                  // The same 2.9 that gives two missiles gives three stings: here a begun shot
                  // counts as a whole one.
                  t.Volley(o, kSting, 2.9f, 6.f);
                  const auto hits = t.Hits();
                  ASSERT_EQ(hits.size(), 3u);
                  for (const HurtData& h : hits) {
                    EXPECT_FLOAT_EQ(h.m_AttackPower, 20.f);  // (6 + 4) x 2
                    EXPECT_EQ(h.m_DamageType, DAMAGE_TYPE::POISONING);
                    EXPECT_EQ(h.DamageKind, DAMAGE_KIND::MAGIC);
                  }
                  // Listed once although three stings flew, so the cast is counted per volley.
                  EXPECT_EQ(t.battle.casters, std::vector<Figure*>{o});  // a MAGIC volley is a spell
                }},
        ShotRow{"the_puppet_shoots_only_the_far_column_without_the_factor",
                [](PooledShotTest& t) {
                  Figure* o = t.Unit(TEAM::FRIEND, {1, 0, 2});
                  PooledShotTest::AddDmg(*o, 50.f);
                  Figure* a = t.Unit(TEAM::ENEMY, {3, 0, 1});
                  Figure* b = t.Unit(TEAM::ENEMY, {3, 0, 3});
                  Figure* near = t.Unit(TEAM::ENEMY, {2, 0, 2});
                  // Moves the position alone and leaves the tile as it was, which sets this foe
                  // clearly apart from the column at x 3.
                  near->transform()->SetPosition(near->Position() + engine::Vector3{-0.5f, 0.f, 0.f});  // x 1.5
                  // Five shots are allowed but two foes stand in the far column, so two are fired
                  // and the near foe is left out.
                  t.Volley(o, kPuppet, 5.f, 12.f);
                  const auto victims = t.Victims();
                  ASSERT_EQ(victims.size(), 2u);
                  EXPECT_NE(victims[0], victims[1]);
                  for (Figure* v : victims) EXPECT_TRUE(v == a || v == b);
                  // With the factor the power would be 18; the puppet's stays 12.
                  for (const HurtData& h : t.Hits()) EXPECT_FLOAT_EQ(h.m_AttackPower, 12.f);
                }},
        ShotRow{"an_enemy_puppet_shoots_the_friends_at_the_smallest_x",
                [](PooledShotTest& t) {
                  Figure* o = t.Unit(TEAM::ENEMY, {6, 0, 2});
                  // For an enemy owner the far side is the low end of x, so the friend at x 1 is
                  // chosen over the one at x 2.
                  Figure* far = t.Unit(TEAM::FRIEND, {1, 0, 4});
                  t.Unit(TEAM::FRIEND, {2, 0, 2});
                  t.Volley(o, kPuppet, 1.5f, 12.f);
                  EXPECT_EQ(t.Victims(), std::vector<Figure*>({far}));  // up to 1.5 is two, one stands there
                }},
        ShotRow{"the_statue_breaks_a_tie_by_list_order_and_carries_the_stun",
                [](PooledShotTest& t) {
                  Figure* o = t.Unit(TEAM::FRIEND, {3, 0, 2});
                  PooledShotTest::AddDmg(*o, 50.f);
                  // This foe and the next stand two rows from the statue, one on either side, and
                  // the third is three columns off. The one placed first wins the tie.
                  Figure* first = t.Unit(TEAM::ENEMY, {3, 0, 4});
                  t.Unit(TEAM::ENEMY, {3, 0, 0});
                  t.Unit(TEAM::ENEMY, {6, 0, 2});
                  t.Volley(o, kStatue, 30.f, 1.5f);
                  const auto hits = t.Hits();
                  ASSERT_EQ(hits.size(), 1u);
                  EXPECT_EQ(hits[0].m_Victim.get(), first);
                  // The 50 added to the owner's damage does not show, as it would make this 45.
                  EXPECT_FLOAT_EQ(hits[0].m_AttackPower, 30.f);
                  EXPECT_EQ(hits[0].DamageKind, DAMAGE_KIND::SKILL);
                  // Stops the row here if the list is not of size one, since front on an empty
                  // list is undefined.
                  ASSERT_EQ(hits[0].AttackBuff->size(), 1u);
                  EXPECT_EQ(hits[0].AttackBuff->front().ID, 57);
                  EXPECT_FLOAT_EQ(hits[0].AttackBuff->front().arg1, 1.5f);
                }},
        ShotRow{"the_statue_with_no_foe_shoots_nothing",
                [](PooledShotTest& t) {
                  Figure* o = t.Unit(TEAM::FRIEND, {3, 0, 2});
                  t.Volley(o, kStatue, 30.f, 1.5f);
                  EXPECT_TRUE(t.battle.bulletTemplates.empty());
                }},
        ShotRow{"a_template_without_a_bullet_fires_nothing_but_the_spell_still_counts",
                [](PooledShotTest& t) {
                  // Marked as missing before the volley. Three stings are wanted, but one request
                  // is recorded, because the first failure ends the volley.
                  t.battle.missing.insert("bullets/Bullet_Sting");
                  Figure* o = t.Unit(TEAM::FRIEND, {1, 0, 2});
                  Figure* foe = t.Unit(TEAM::ENEMY, {5, 0, 2});
                  t.Volley(o, kSting, 3.f, 6.f);
                  EXPECT_TRUE(t.Hits().empty());
                  EXPECT_EQ(t.battle.bulletTemplates.size(), 1u);  // the volley stops at the first
                  EXPECT_EQ(t.battle.casters, std::vector<Figure*>{o});
                  EXPECT_EQ(foe->CurrentHealth(), 200.f);
                }}),
    [](const ::testing::TestParamInfo<ShotRow>& info) { return std::string(info.param.name); });

}  // namespace
