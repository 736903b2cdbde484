/*
 * Gives game buffs to units placed on a small grid field, runs the clock past a volley, and checks
 * health, slots, attributes, positions and logs against worked numbers. The fixture's helpers
 * place units and hand out gifts; short one-volley cases sit in a table of lambdas, while
 * backstabs, missiles, totems, traps and thrown boulders have tests of their own. A typical test
 * places its units first, gives the buff next, and then runs time, because the buff's interval
 * counts from the gift. The last part writes broken template files and checks that a launcher
 * built from them harms nobody. Clock, random generator, pause flag and buff logging are shared
 * state, so a test that changes a flag sets it back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "buffs/BigMissile.h"
#include "buffs/ThrowBoulder2.h"
#include "buffs/ThrowingTraps.h"
#include "buffs/Totems.h"
#include "core/GameLog.h"
#include "core/GameModel.h"
#include "engine/data/Log.h"
#include "engine/data/Template.h"
#include "engine/physics/Collider.h"
#include "support/CombatFixture.h"
#include "units/BuffManager.h"
#include "units/CombatSupport.h"
#include "units/UnitMoveContrl.h"

namespace {

// These IDs serve both as the first argument of a gift and as the key for GetOldBuff, so a test
// can find the buff it gave. The bare numbers in the checks (19, 114, 137, 142) are IDs of buffs
// that a strike leaves on its foe.
constexpr int kBoulder = 106, kFallingBoulder = 111, kBackstab = 113, kPoisonBackstab = 116, kBeat = 118,
              kTerror = 123, kIceSealing = 128, kImprison = 134, kBackfire = 136, kSpark = 141, kAbsorb = 143,
              kIceHeart = 144, kCombustion = 145, kMissile = 147, kTotemFire = 148, kTotemFear = 149, kTraps = 151;

// The game's own records of the strikes, spells and launchers, on the combat field.
class StrikeSpellTest : public CombatFixture {
 protected:
  StrikeSpellTest() : CombatFixture(false) {}

 public:
  using UnitFixture::battle;
  // Takes a reading of the clock, not a duration: Until(0.9f) followed by Until(1.05f) runs only
  // 0.15 seconds more. It is public because the table's lambdas are not members of the fixture.
  void Until(float seconds) { RunUntil(seconds); }

  // A melee unit with the given MHP, ATK and MATK.
  Figure* Unit(TEAM team, engine::Vector3Int at, float mhp = 200.f, float atk = 20.f, float matk = 0.f, int id = 1) {
    // Starts from the Melee config and overrides only what the damage sums need. MATK defaults to
    // 0, so a strike that adds the owner's MATK shows its bare power unless the test asks for
    // more.
    FigureConfig c = Melee();
    c.ID = id;
    c.attributeBase.MHP = mhp;
    c.attributeBase.ATK = atk;
    c.attributeBase.MATK = matk;
    return Place(c, team, at);
  }
  Figure* Foe(engine::Vector3Int at, float mhp = 200.f) { return Unit(TEAM::ENEMY, at, mhp); }
  // The ID 2001 takes Walker's 2000 HP branch, so an ordinary strike of 20 leaves a boss at 1980.
  Figure* Boss(engine::Vector3Int at) {
    Figure* f = Walker(TEAM::ENEMY, at, SHAPE::NORMAL, 2001);
    return f;
  }
  // A unit on the game's own mover, which walks, jumps and measures on the field.
  Figure* Walker(TEAM team, engine::Vector3Int at, SHAPE shape = SHAPE::NORMAL, int id = 1) {
    FigureConfig c = Melee();
    c.ID = id;
    c.attributeBase.MHP = id >= 2000 ? 2000.f : 200.f;
    c.Shape = shape;
    // Walker builds the unit itself instead of calling Place, so it has to do the placing too: the
    // position is set before Init, which then finds the unit already standing on its tile.
    Figure* f = MakeUnit(c, team, false);
    f->transform()->SetPosition(map->WorldPosition(at));
    f->Init(map.get());
    return f;
  }
  // The bonus is in percent and adds to what is there: 50 makes a factor of 1.5, 100 a factor of
  // 2. AttributeUpdate must follow the raw write so that the unit takes the new value in. Tests of
  // strikes that ignore the factor call this as well, since a wrongly applied factor would then
  // show in the health.
  static void AddDmg(Figure& f, float dmgAdd) {
    f.PlayerAttribute.attributeAddValue.DMG_ADD += dmgAdd;
    f.AttributeUpdate(ATTRIBUTE::DMG_ADD);
  }
  static float Hp(const Figure* f) { return f->CurrentHealth(); }
  // Reads the slot's arg1, which is 1 while the stun holds and 0 on a unit that was never stunned.
  static float Stunned(const Figure* f) { return f->m_BuffList[Slot::Stunned].arg1; }
  static float AtkAdd(const Figure* f) { return f->PlayerAttribute.attributeAddValue.ATK; }
  static bool Has(const Figure* f, int buff) { return f->m_BuffManager->GetOldBuff(buff) != nullptr; }
  // The damage numbers shown so far, with their types.
  std::vector<std::pair<std::string, DAMAGE_TYPE>> Numbers() const {
    std::vector<std::pair<std::string, DAMAGE_TYPE>> out;
    // Texts of a type other than NORMAL are kept whatever they say; NORMAL ones only if they start
    // with a digit, which drops worded messages. The empty check guards text[0], and the cast is
    // needed because isdigit is undefined for negative values, which bytes of Chinese text can be
    // where char is signed.
    for (const auto& t : battle.flyStrings.texts)
      if (t.type != DAMAGE_TYPE::NORMAL || (!t.text.empty() && std::isdigit(static_cast<unsigned char>(t.text[0]))))
        out.emplace_back(t.text, t.type);
    return out;
  }
  // ASSERT_NE returns from Give only, not from the calling test, so after a refused gift the test
  // runs on with the failure recorded.
  void Give(Figure* f, const SkillData& gift) { ASSERT_NE(f->m_BuffManager->AddBuff(gift), nullptr) << gift.ID; }
  // Runs until the first volley of an interval-1 buff given now has gone off.
  void FirstVolley() { RunUntil(engine::Time::time() + 1.05f); }
  // The tile the next whole-map pick will choose, without taking the roll.
  tilemap::TileEntity* NextMapTile() const {
    // Copies the generator, so the draw advances the copy and the shared one still yields the same
    // number to the game. The forecast holds only while nothing else draws in between, which is
    // why callers ask just before the volley.
    engine::Rng probe = engine::Random::Shared();
    const int index = probe.Range(0, static_cast<int>(map->Tiles.Count()));
    return (map->Tiles.begin() + index)->second;
  }
};

// ---- one table over the behaviours: place, give, run, look ----

struct StrikeRow {
  // Also becomes part of the test's name in the suite below, so it must be unique and made of
  // letters, digits and underscores only.
  const char* name;
  // Gets the running fixture and does the whole test: placing, giving, running and checking.
  std::function<void(StrikeSpellTest&)> run;
};
// Lets gtest print a failing row by its name instead of as raw bytes.
std::ostream& operator<<(std::ostream& os, const StrikeRow& r) { return os << r.name; }

class StrikeSpellTable : public StrikeSpellTest, public ::testing::WithParamInterface<StrikeRow> {};

// The body is the same for every row; the fixture passes itself in, so each row starts on a fresh
// field.
TEST_P(StrikeSpellTable, Volley) { GetParam().run(*this); }

INSTANTIATE_TEST_SUITE_P(
    Catalogue, StrikeSpellTable,
    ::testing::Values(
        StrikeRow{"beat_of_three_on_one_foe_strikes_it_three_times",
                  [](StrikeSpellTest& t) {
                    Figure* o = t.Unit(TEAM::FRIEND, {1, 0, 2}, 200.f, 20.f, 5.f);
                    Figure* foe = t.Foe({4, 0, 2});
                    // After the ID the values are a1, a2, a3 and so on: a1 is the interval of 1
                    // second, a2 the three strikes, a3 the power of 10. With a single foe on the
                    // field all three strikes fall on it.
                    t.Give(o, Gift(kBeat, 1.f, 3.f, 10.f, -1.f, 3.f));
                    t.FirstVolley();
                    EXPECT_EQ(t.Hp(foe), 200.f - 3 * 15.f);  // (a3 + MATK) three times
                    // The slow adds up with the strikes: -1 from each of the three makes -3.
                    EXPECT_EQ(foe->PlayerAttribute.attributeAddValue.MSPEED, -3.f);
                  }},
        StrikeRow{"thrown_boulder_stuns_and_strikes_with_the_factor",
                  [](StrikeSpellTest& t) {
                    Figure* o = t.Unit(TEAM::FRIEND, {1, 0, 2});
                    StrikeSpellTest::AddDmg(*o, 50.f);
                    Figure* foe = t.Foe({4, 0, 2});
                    t.Give(o, Gift(kBoulder, 1.f, 1.f, 20.f, 2.f));
                    t.FirstVolley();
                    // The power of 20 times the factor 1.5 is 30; the owner's MATK is 0 and adds
                    // nothing.
                    EXPECT_EQ(t.Hp(foe), 170.f);
                    EXPECT_EQ(t.Stunned(foe), 1.f);
                    // Fatal on purpose, since back() on an empty vector is undefined.
                    ASSERT_FALSE(t.battle.effects.empty());
                    EXPECT_EQ(t.battle.effectPositions.back(), t.map->WorldPosition({4, 0, 2}));
                  }},
        StrikeRow{"terror_statues_strike_every_foe_without_the_factor_and_lower_attack",
                  [](StrikeSpellTest& t) {
                    Figure* o = t.Unit(TEAM::FRIEND, {1, 0, 2});
                    StrikeSpellTest::AddDmg(*o, 50.f);
                    Figure* a = t.Foe({4, 0, 1});
                    Figure* b = t.Foe({5, 0, 3});
                    t.Give(o, Gift(kTerror, 1.f, 12.f, 4.f, 3.f));
                    t.FirstVolley();
                    for (Figure* f : {a, b}) {
                      // The plain 12 comes off each foe. With the owner's factor of 1.5 it would
                      // be 18 and leave 182.
                      EXPECT_EQ(t.Hp(f), 188.f);
                      EXPECT_EQ(t.AtkAdd(f), -4.f);
                    }
                  }},
        StrikeRow{"ice_sealing_ices_only_the_frozen",
                  [](StrikeSpellTest& t) {
                    Figure* o = t.Unit(TEAM::FRIEND, {1, 0, 2}, 200.f, 20.f, 10.f);
                    Figure* frozen = t.Foe({4, 0, 1});
                    Figure* warm = t.Foe({5, 0, 3});
                    CombatFixture::Set(*frozen, Slot::Frozen, 1.f);
                    // Two strikes for two foes: both end at 160, so each was struck once and
                    // neither twice.
                    t.Give(o, Gift(kIceSealing, 1.f, 2.f));
                    t.FirstVolley();
                    EXPECT_EQ(t.Hp(frozen), 160.f);  // template power 30 + MATK 10
                    EXPECT_EQ(t.Hp(warm), 160.f);
                    // Damage is the same for both foes; only the slot set before the volley
                    // decides who gets buff 137.
                    EXPECT_TRUE(t.Has(frozen, 137));
                    EXPECT_FALSE(t.Has(warm, 137));
                  }},
        StrikeRow{"imprisonment_holds_and_imprisons",
                  [](StrikeSpellTest& t) {
                    Figure* o = t.Unit(TEAM::FRIEND, {1, 0, 2});
                    Figure* foe = t.Foe({4, 0, 2});
                    t.Give(o, Gift(kImprison, 1.f, 1.f, 5.f, 3.f));
                    t.FirstVolley();
                    // The foe is held by two separate slots, one for moving and one for attacking,
                    // and both have to be set.
                    EXPECT_EQ(foe->m_BuffList[Slot::CannotMove].arg1, 1.f);
                    EXPECT_EQ(foe->m_BuffList[Slot::CannotAttack].arg1, 1.f);
                    EXPECT_TRUE(t.Has(foe, 142));
                  }},
        StrikeRow{"backfire_of_50_deals_half_the_foes_own_attack",
                  [](StrikeSpellTest& t) {
                    Figure* o = t.Unit(TEAM::FRIEND, {1, 0, 2});
                    StrikeSpellTest::AddDmg(*o, 50.f);  // no factor
                    Figure* strong = t.Unit(TEAM::ENEMY, {4, 0, 1}, 200.f, 40.f);
                    Figure* weak = t.Unit(TEAM::ENEMY, {4, 0, 3}, 200.f, 10.f);
                    t.Give(o, Gift(kBackfire, 1.f, 2.f, 50.f, -1.f, 2.f));
                    t.FirstVolley();
                    // Half of the foe's own ATK 40 is 20, and half of the weak one's 10 is 5. The
                    // owner's ATK of 20 plays no part, and a factor of 1.5 would have taken 30 and
                    // 7.5.
                    EXPECT_EQ(t.Hp(strong), 180.f);
                    EXPECT_EQ(t.Hp(weak), 195.f);
                    EXPECT_EQ(strong->PlayerAttribute.attributeAddValue.MSPEED, -1.f);
                  }},
        StrikeRow{"spark_scales_on_the_foes_own_spell_power_and_the_factor",
                  [](StrikeSpellTest& t) {
                    Figure* o = t.Unit(TEAM::FRIEND, {1, 0, 2});
                    StrikeSpellTest::AddDmg(*o, 100.f);
                    Figure* foe = t.Unit(TEAM::ENEMY, {4, 0, 2}, 200.f, 20.f, 10.f);
                    t.Give(o, Gift(kSpark, 1.f, 1.f, 5.f));
                    t.FirstVolley();
                    const auto numbers = t.Numbers();
                    ASSERT_FALSE(numbers.empty());
                    // The gift's 5 and the foe's own MATK 10 make 15, and the factor of 2 makes
                    // 30; the owner's MATK is 0. Reading the first number shown, not the health,
                    // keeps the check on the strike itself, whatever comes off afterwards.
                    EXPECT_EQ(numbers.front(), std::make_pair(std::string("30"), DAMAGE_TYPE::FIRE));
                    EXPECT_TRUE(t.Has(foe, 19));
                  }},
        StrikeRow{"ice_heart_is_fire_from_the_foes_spell_power_and_ices",
                  [](StrikeSpellTest& t) {
                    Figure* o = t.Unit(TEAM::FRIEND, {1, 0, 2});
                    StrikeSpellTest::AddDmg(*o, 50.f);
                    // The foe has MATK 10 and the owner 0, so a strike that used the owner's spell
                    // power by mistake would give another number.
                    Figure* foe = t.Unit(TEAM::ENEMY, {4, 0, 2}, 200.f, 20.f, 10.f);
                    t.Give(o, Gift(kIceHeart, 1.f, 1.f, 2.f, 3.f));
                    t.FirstVolley();
                    const auto numbers = t.Numbers();
                    ASSERT_FALSE(numbers.empty());
                    EXPECT_EQ(numbers.front(), std::make_pair(std::string("30"), DAMAGE_TYPE::FIRE));
                    EXPECT_EQ(foe->m_BuffList[Slot::Iced].arg1, 1.f);
                  }},
        StrikeRow{"full_combustion_burns_every_foe",
                  [](StrikeSpellTest& t) {
                    Figure* o = t.Unit(TEAM::FRIEND, {1, 0, 2});
                    Figure* a = t.Foe({4, 0, 1});
                    Figure* b = t.Foe({6, 0, 4});
                    // Only the interval is given, with no count of strikes, and the foes stand
                    // well apart, so buff 19 has to reach both without a limit by number or
                    // nearness.
                    t.Give(o, Gift(kCombustion, 1.f));
                    t.FirstVolley();
                    EXPECT_TRUE(t.Has(a, 19));
                    EXPECT_TRUE(t.Has(b, 19));
                  }},
        StrikeRow{"absorption_of_half_a_40_shield_takes_20_and_gives_20_attack",
                  [](StrikeSpellTest& t) {
                    Figure* o = t.Unit(TEAM::FRIEND, {1, 0, 2});
                    Figure* ally = t.Unit(TEAM::FRIEND, {2, 0, 2});
                    t.Give(ally, Gift(combat_ids::kShield, 10.f, 40.f));
                    ASSERT_EQ(ally->CurrentShield(), 40.f);
                    // The 50 is a percentage of the ally's shield: half of 40 is 20, which leaves
                    // 20 on the ally and adds 20 to the owner's attack.
                    t.Give(o, Gift(kAbsorb, 1.f, 0.f, 50.f));
                    t.FirstVolley();
                    EXPECT_EQ(ally->CurrentShield(), 20.f);
                    // The shield is kept in two places, the unit's total and the power of the
                    // shield buff, and both have to fall together.
                    EXPECT_EQ(ally->m_BuffManager->GetOldBuff(combat_ids::kShield)->power, 20.f);
                    EXPECT_EQ(t.AtkAdd(o), 20.f);
                    EXPECT_EQ(t.CountText("吸收屏障，攻击力+20"), 1);
                  }},
        StrikeRow{"falling_boulder_on_an_empty_area_stuns_nobody_even_with_slot_99",
                  [](StrikeSpellTest& t) {
                    Figure* o = t.Unit(TEAM::FRIEND, {1, 0, 2});
                    CombatFixture::Set(*o, Slot::Spread, 1.f);
                    t.Give(o, Gift(kFallingBoulder, 1.f, 30.f, 2.f));
                    // Stops short of the volley at 1 second, so the landing tile can be foretold
                    // and the foes placed around it before the draw is made.
                    t.Until(0.9f);
                    const engine::Vector3Int at = t.NextMapTile()->Position();
                    // A foe two tiles off the landing, inside the field, and none within one.
                    Figure* ring = t.Foe({at.x <= 3 ? at.x + 2 : at.x - 2, 0, at.z});
                    // The boulder needs a target to fall at all, though the landing tile comes
                    // from the random pick and not from where the target stands.
                    o->m_Target = engine::Ref<Figure>(ring);
                    t.Until(1.05f);
                    EXPECT_EQ(t.Stunned(ring), 0.f);
                    EXPECT_EQ(t.Hp(ring), 200.f);
                    EXPECT_EQ(t.battle.effectPositions.back(), t.map->WorldPosition(at));
                  }},
        StrikeRow{"falling_boulder_stuns_the_ring_when_the_inner_area_held_a_foe",
                  [](StrikeSpellTest& t) {
                    Figure* o = t.Unit(TEAM::FRIEND, {1, 0, 2}, 200.f, 20.f, 10.f);
                    CombatFixture::Set(*o, Slot::Spread, 1.f);
                    t.Give(o, Gift(kFallingBoulder, 1.f, 30.f, 2.f));
                    t.Until(0.9f);
                    const engine::Vector3Int at = t.NextMapTile()->Position();
                    Figure* inner = t.Foe(at);
                    // Two tiles off, toward the side with room: a landing at x 3 puts this foe at
                    // x 5, one at x 4 puts it at x 2. The owner's column at x 1 is never chosen.
                    Figure* ring = t.Foe({at.x <= 3 ? at.x + 2 : at.x - 2, 0, at.z});
                    o->m_Target = engine::Ref<Figure>(inner);
                    t.Until(1.05f);
                    EXPECT_EQ(t.Stunned(inner), 1.f);
                    EXPECT_EQ(t.Hp(inner), 160.f);  // a2 + MATK
                    // The spread passes on the stun but not the damage, so the ring foe is stunned
                    // at full health.
                    EXPECT_EQ(t.Stunned(ring), 1.f);
                    EXPECT_EQ(t.Hp(ring), 200.f);
                  }},
        StrikeRow{"falling_boulder_waits_for_a_target",
                  [](StrikeSpellTest& t) {
                    Figure* o = t.Unit(TEAM::FRIEND, {1, 0, 2});
                    t.Give(o, Gift(kFallingBoulder, 1.f, 30.f, 2.f));
                    // No target was set, so the volley time passes without a boulder and without
                    // its effect.
                    t.FirstVolley();
                    EXPECT_TRUE(t.battle.effects.empty());
                  }}),
    [](const ::testing::TestParamInfo<StrikeRow>& info) { return std::string(info.param.name); });

// ---- backstabs ----

TEST_F(StrikeSpellTest, ABackstabAtDistanceTwoJumpsBeyondTheFarthestOrdinaryFoeWithoutTheFactor) {
  Figure* o = Walker(TEAM::FRIEND, {1, 0, 2});
  AddDmg(*o, 50.f);
  Figure* near = Walker(TEAM::ENEMY, {3, 0, 2});
  Figure* far = Walker(TEAM::ENEMY, {5, 0, 2});
  Figure* boss = Boss({6, 0, 4});  // farther still, but a boss comes last
  // The owner starts on the near foe; the jump has to replace this target with the one it picks.
  o->m_Target = engine::Ref<Figure>(near);
  std::vector<std::string> lines;
  engine::Log::Capture game{kGameLogSource};
  // A static flag shared by all buffs, so it is switched off again after the run, or later tests
  // would log too. The capture stands ready before the flag goes on.
  BuffBase::LogBuffs = true;
  Give(o, Gift(kBackstab, 1.f, 100.f));
  FirstVolley();
  BuffBase::LogBuffs = false;
  lines = game.Texts();
  // The owner comes from x 1 and the chosen foe stands at x 5, so the landing tile at x 6 lies
  // behind it.
  EXPECT_EQ(o->transform()->position(), map->WorldPosition({6, 0, 2}));
  EXPECT_EQ(o->OccupiedTiles().front(), map->Tile(engine::Vector3Int{6, 0, 2}));
  // The jump must free the tile it left as well as take the new one; otherwise the old tile would
  // stay blocked for other units.
  EXPECT_FALSE(map->Tile(engine::Vector3Int{1, 0, 2})->occupied);
  EXPECT_EQ(o->m_Target.get(), far);
  EXPECT_EQ(Hp(far), 180.f);  // ATK 20 x 100 %, no factor
  EXPECT_EQ(Hp(near), 200.f);
  EXPECT_EQ(Hp(boss), 2000.f);
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("backstab jump") != std::string::npos; }), 1);
}

TEST_F(StrikeSpellTest, AnAdjacentPoisonBackstabStrikesWithTheFactorAndPoisons) {
  Figure* o = Walker(TEAM::FRIEND, {2, 0, 2});
  AddDmg(*o, 50.f);
  Figure* target = Walker(TEAM::ENEMY, {3, 0, 2});
  o->m_Target = engine::Ref<Figure>(target);
  // The target is one tile away, so there is no jump, and the factor counts here: 20 x 100 % x 1.5
  // is 30. The jumping backstab above deals a plain 20 under the same bonus.
  Give(o, Gift(kPoisonBackstab, 1.f, 100.f));
  FirstVolley();
  EXPECT_EQ(o->transform()->position(), map->WorldPosition({2, 0, 2}));
  EXPECT_LE(Hp(target), 170.f);  // 30, then the poison's ticks
  EXPECT_TRUE(Has(target, 114));
}

TEST_F(StrikeSpellTest, AmongBossesTheListOrderDecidesTheBackstab) {
  Figure* o = Walker(TEAM::FRIEND, {1, 0, 2});
  Figure* adjacent = Boss({2, 0, 2});  // first in the list but not farther than one tile
  Figure* second = Boss({3, 0, 0});
  Figure* farther = Boss({6, 0, 4});
  // No target is set beforehand; the backstab finds its own. In steps along the grid the second
  // boss is 4 away and the last one 7, yet the second wins because it comes earlier in the list.
  Give(o, Gift(kBackstab, 1.f, 100.f));
  FirstVolley();
  EXPECT_EQ(o->m_Target.get(), second);
  EXPECT_EQ(Hp(second), 1980.f);
  EXPECT_EQ(Hp(adjacent), 2000.f);
  EXPECT_EQ(Hp(farther), 2000.f);
}

TEST_F(StrikeSpellTest, ABigBackstabberLandsOnlyWhereItsWholeFootprintIsFree) {
  // A big unit at (x, z) stands on (x, z+1), (x+2, z), (x, z-1) and (x-2, z).
  Figure* o = Walker(TEAM::FRIEND, {2, 0, 2}, SHAPE::BIG);
  // The farthest foe sits in the corner: no footprint fits by it, so it is passed over.
  Figure* corner = Walker(TEAM::ENEMY, {6, 0, 4});
  // By this one the footprint fits at (4, 1) only, partly on the owner's own tiles.
  Figure* open = Walker(TEAM::ENEMY, {5, 0, 1});
  Give(o, Gift(kBackstab, 1.f, 100.f));
  FirstVolley();
  EXPECT_EQ(Hp(corner), 200.f);
  EXPECT_EQ(o->m_Target.get(), open);
  EXPECT_EQ(Hp(open), 180.f);
  EXPECT_EQ(o->transform()->position(), map->WorldPosition({4, 0, 1}));
  std::vector<engine::Vector3Int> on;
  // Old and new footprints share (4, 2) and (2, 1). Those tiles must count as free when the
  // landing is tested, and must still name the owner after the old footprint is released.
  for (const tilemap::TileEntity* t : o->OccupiedTiles())
    if (t) {
      on.push_back(t->Position());
      EXPECT_EQ(t->CurrentFigure(), o);
    }
  // The comparison covers the order too: (x, z+1), (x+2, z), (x, z-1), (x-2, z) with x 4 and z 1.
  EXPECT_EQ(on, (std::vector<engine::Vector3Int>{{4, 0, 2}, {6, 0, 1}, {4, 0, 0}, {2, 0, 1}}));
  // This tile belonged to the old footprint only, as (x, z+1) of (2, 2), so it has to be free now.
  EXPECT_FALSE(map->Tile(engine::Vector3Int{2, 0, 3})->occupied);
}

TEST_F(StrikeSpellTest, ABackstabWithNoFreeTileByAnyFoeStaysAndStrikesNobody) {
  Figure* o = Walker(TEAM::FRIEND, {1, 0, 2});
  // One foe in the corner, its two neighbours taken by friends.
  Figure* foe = Walker(TEAM::ENEMY, {6, 0, 4});
  Walker(TEAM::FRIEND, {5, 0, 4});
  Walker(TEAM::FRIEND, {6, 0, 3});
  Give(o, Gift(kBackstab, 1.f, 100.f));
  FirstVolley();
  // With no landing tile the backstab is dropped whole: the owner keeps its place and does not
  // strike from afar.
  EXPECT_EQ(o->transform()->position(), map->WorldPosition({1, 0, 2}));
  EXPECT_EQ(Hp(foe), 200.f);
}

// ---- launchers ----

TEST_F(StrikeSpellTest, AMissileKillRaisesTheCountAndTheSplashSparesTheTarget) {
  Figure* o = Unit(TEAM::FRIEND, {1, 0, 2});
  Figure* target = Foe({4, 0, 2}, 10.f);
  // The kill may destroy the figure, and a raw pointer would then dangle; the Ref can be tested
  // first. The check below accepts either outcome, object gone or still there and marked Dead.
  const engine::Ref<Figure> targetRef(target);
  Figure* beside = Foe({5, 0, 2});
  Figure* apart = Foe({6, 0, 0});
  (void)apart;
  // Only the weak foe: the others join after the launch.
  battle.enemies = {target};
  Give(o, Gift(kMissile, 1.f, 1.f, 100.f));
  BuffBase* launcher = o->m_BuffManager->GetOldBuff(kMissile);
  FirstVolley();
  battle.enemies = {target, beside, apart};
  std::vector<std::string> lines;
  engine::Log::Capture game{kGameLogSource};
  BuffBase::LogBuffs = true;
  RunUntil(engine::Time::time() + 1.5f);
  BuffBase::LogBuffs = false;
  lines = game.Texts();
  EXPECT_FALSE(targetRef && !targetRef->Dead);
  // The launcher's own a2, its count of missiles, goes from 1 to 2 with the kill.
  EXPECT_EQ(launcher->SkillData.arg2, 2.f);
  EXPECT_EQ(Hp(beside), 190.f);  // half of 20
  EXPECT_EQ(Hp(apart), 200.f);
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("missile arrival") != std::string::npos; }), 1);
}

TEST_F(StrikeSpellTest, AMissileThatDoesNotKillHitsItsTargetOnceAndRaisesNothing) {
  Figure* o = Unit(TEAM::FRIEND, {1, 0, 2});
  Figure* target = Foe({4, 0, 2});
  Figure* beside = Foe({4, 0, 3});
  battle.enemies = {target};
  Give(o, Gift(kMissile, 1.f, 1.f, 100.f));
  BuffBase* launcher = o->m_BuffManager->GetOldBuff(kMissile);
  FirstVolley();
  battle.enemies = {target, beside};
  // Ends at about 1.95 seconds after the gift, before the second volley at 2, so the health shows
  // one missile's work: 20 off the target and half of that off its neighbour.
  RunUntil(engine::Time::time() + 0.9f);
  EXPECT_EQ(Hp(target), 180.f);
  EXPECT_EQ(Hp(beside), 190.f);
  EXPECT_EQ(launcher->SkillData.arg2, 1.f);
}

TEST_F(StrikeSpellTest, AMissileWhoseTargetDiesInFlightVanishesWithoutEffect) {
  Figure* o = Unit(TEAM::FRIEND, {1, 0, 2});
  Figure* target = Foe({5, 0, 2});
  Give(o, Gift(kMissile, 1.f, 1.f, 100.f));
  FirstVolley();
  // Makes sure the missile is in the air before its target is killed; without it the test could
  // pass with nothing launched.
  ASSERT_EQ(engine::FindObjectsOfType<BigMissile>().size(), 1u);
  Figure* beside = Foe({5, 0, 3});
  target->Damage(combat::MakeHit(combat::HitFamily::OverTime, 500.f, DAMAGE_TYPE::NORMAL, nullptr, *target));
  // Counted after the kill, so effects of the death itself are not taken for a missile's.
  const std::size_t effects = battle.effects.size();
  Frames(30);
  EXPECT_TRUE(engine::FindObjectsOfType<BigMissile>().empty());
  EXPECT_EQ(Hp(beside), 200.f);
  EXPECT_EQ(battle.effects.size(), effects);
}

TEST_F(StrikeSpellTest, AMissileWhoseLauncherEndedBeforeTheKillGivesNoBonus) {
  Figure* o = Unit(TEAM::FRIEND, {1, 0, 2});
  const engine::Ref<Figure> target(Foe({5, 0, 2}, 10.f));
  Give(o, Gift(kMissile, 1.f, 1.f, 100.f));
  FirstVolley();
  ASSERT_EQ(engine::FindObjectsOfType<BigMissile>().size(), 1u);
  // The missile in flight outlives its launcher. It still has to reach and kill the target, but
  // must not try to raise a count on a buff that is gone.
  engine::Destroy(o->gameObject());  // the launcher goes with its owner
  Frames(90);
  EXPECT_TRUE(engine::FindObjectsOfType<BigMissile>().empty());
  EXPECT_FALSE(target && !target->Dead);
}

TEST_F(StrikeSpellTest, APausedTotemStaysAndStrikesOnceThePauseEnds) {
  Figure* o = Unit(TEAM::FRIEND, {1, 0, 2}, 200.f, 20.f, 10.f);
  AddDmg(*o, 50.f);
  Figure* foe = Foe({5, 0, 2});
  Give(o, Gift(kTotemFire, 1.f, 1.f));
  FirstVolley();
  o->m_BuffManager->GetOldBuff(kTotemFire)->Time = 100.f;  // no second totem meanwhile
  const auto totems = engine::FindObjectsOfType<TotemFire>();
  ASSERT_EQ(totems.size(), 1u);
  EXPECT_EQ(totems[0]->MainDamage, 105.f);  // (60 + 10) x 1.5
  // A global flag, raised only after the fatal check above, so a failure there cannot leave the
  // game paused for later tests.
  GameModel::isPause = true;
  const engine::Vector3 at = totems[0]->transform()->position();
  Frames(30);
  EXPECT_EQ(totems[0]->transform()->position(), at);
  EXPECT_EQ(Hp(foe), 200.f);
  GameModel::isPause = false;
  Frames(90);
  EXPECT_TRUE(engine::FindObjectsOfType<TotemFire>().empty());
  // 200 less 105 is 95. The check allows less because the foe also carries buff 19 by then.
  EXPECT_LE(Hp(foe), 95.f);
  EXPECT_TRUE(Has(foe, 19));
}

TEST_F(StrikeSpellTest, AnIntimidationTotemStrikesAndLowersAttack) {
  Figure* o = Unit(TEAM::FRIEND, {1, 0, 2}, 200.f, 20.f, 5.f);
  Figure* foe = Foe({4, 0, 2});
  Give(o, Gift(kTotemFear, 1.f, 1.f, 15.f, 6.f, 3.f));
  FirstVolley();
  o->m_BuffManager->GetOldBuff(kTotemFear)->Time = 100.f;
  Frames(90);
  // The power of 15 plus the owner's MATK 5 makes 20; the attack loss of 6 is a separate value of
  // the gift.
  EXPECT_EQ(Hp(foe), 180.f);
  EXPECT_EQ(AtkAdd(foe), -6.f);
}

TEST_F(StrikeSpellTest, ATrapLandsOnTheOldTileAndStunsTheFirstFoeIn) {
  Figure* o = Unit(TEAM::FRIEND, {1, 0, 2});
  Figure* foe = Foe({4, 0, 2});
  Give(o, Gift(kTraps, 1.f, 1.f, 2.f));
  FirstVolley();
  o->m_BuffManager->GetOldBuff(kTraps)->Time = 100.f;
  const auto shells = engine::FindObjectsOfType<BulletThrowingTraps>();
  ASSERT_EQ(shells.size(), 1u);
  // The shell's ground speed covers the ground distance (x and z) in its time; height plays no part.
  EXPECT_FLOAT_EQ(shells[0]->XSpeed, 3.f / shells[0]->timeToTarget);
  // The foe walks off before the shell lands.
  auto* mover = dynamic_cast<GridMover*>(foe->m_MoveContrl.get());
  // The order matters: the old tile is given up while the mover still stands on it, then the
  // position changes, then Init puts the foe on the new tile.
  mover->freeOccupation();
  mover->at = {4, 0, 4};
  mover->Init(*foe, map.get());
  RunUntil(engine::Time::time() + 3.f);
  const auto traps = engine::FindObjectsOfType<Trap>();
  ASSERT_EQ(traps.size(), 1u);
  // The shell flew to the tile fixed at launch and did not follow the foe, so the trap lies at z 2
  // while the foe stands at z 4.
  EXPECT_EQ(traps[0]->transform()->position(), map->WorldPosition({4, 0, 2}));
  EXPECT_EQ(traps[0]->Team, TEAM::FRIEND);
  EXPECT_EQ(Stunned(foe), 0.f);

  // Two foes step in within one physics step; a friend is ignored.
  Figure* first = Foe({3, 0, 3});
  Figure* second = Foe({5, 0, 3});
  Figure* ally = Unit(TEAM::FRIEND, {2, 0, 3});
  auto collider = [](Figure* f) { return f->gameObject()->GetComponent<engine::Collider>(); };
  // The trigger is called by hand, not through physics, so that both foes surely enter before a
  // frame passes and the trap can be removed.
  traps[0]->OnTriggerStay(collider(ally));
  EXPECT_FALSE(traps[0]->Spent());
  traps[0]->OnTriggerStay(collider(first));
  // The first foe has spent the trap, but the object stays until the next frame, so this call
  // still arrives and must do nothing.
  traps[0]->OnTriggerStay(collider(second));
  EXPECT_EQ(Stunned(first), 1.f);
  EXPECT_EQ(Stunned(second), 0.f);
  EXPECT_EQ(Stunned(ally), 0.f);
  Frames(1);
  EXPECT_TRUE(engine::FindObjectsOfType<Trap>().empty());
}

TEST_F(StrikeSpellTest, AThrownBoulderStunsItsRingOnlyWithAnInnerUnit) {
  Figure* o = Unit(TEAM::FRIEND, {1, 0, 2}, 200.f, 20.f, 5.f);
  CombatFixture::Set(*o, Slot::Spread, 1.f);
  auto throwAt = [&](engine::Vector3Int at) {
    auto* boulder = engine::InstantiateAs<ThrowBoulder2>("skills/Skill_ThrowBoulder2");
    EXPECT_NE(boulder, nullptr);
    // Throws without a launcher, so the gift needs no real ID or interval; only a2, the power of
    // 15, and a3 matter. The tile and team are set before time runs, because the boulder needs
    // both when it lands.
    boulder->Init(*o, Gift(0, 0.f, 15.f, 2.f));
    boulder->TargetTile = map->Tile(at);
    boulder->TargetTeam = TEAM::ENEMY;
    RunUntil(engine::Time::time() + 1.5f);
    EXPECT_TRUE(engine::FindObjectsOfType<ThrowBoulder2>().empty());
  };
  // Two tiles from the landing at (4, 2), so it is in the ring; the foe placed later at (4, 3) is
  // one tile off and counts as inner. The two throws are the same except for that foe.
  Figure* ring = Foe({6, 0, 2});
  throwAt({4, 0, 2});
  EXPECT_EQ(Stunned(ring), 0.f);
  Figure* inner = Foe({4, 0, 3});
  throwAt({4, 0, 2});
  EXPECT_EQ(Stunned(inner), 1.f);
  EXPECT_EQ(Hp(inner), 180.f);  // a2 + MATK
  EXPECT_EQ(Stunned(ring), 1.f);
  EXPECT_EQ(Hp(ring), 200.f);
}

TEST_F(StrikeSpellTest, AFallingBoulderOnAFieldWithoutTilesDoesNothing) {
  Figure* o = Unit(TEAM::FRIEND, {1, 0, 2});
  Figure* foe = Foe({4, 0, 2});
  auto empty = std::make_shared<tilemap::MapSettings>();
  empty->Type = tilemap::GridType::Square;
  tilemap::MapEntity bare(empty, nullptr);
  // The owner gets a map with no tiles, so a random pick has nothing to choose from. The target is
  // set all the same, so that the missing tiles are the only reason for the boulder not to fall.
  o->m_Map = &bare;
  o->m_Target = engine::Ref<Figure>(foe);
  Give(o, Gift(kFallingBoulder, 1.f, 30.f, 2.f));
  FirstVolley();
  // The bare map is a local of this test while the owner lives on until the fixture is torn down,
  // so the pointer must go back before the map is destroyed.
  o->m_Map = map.get();
  EXPECT_TRUE(battle.effects.empty());
  EXPECT_EQ(Hp(foe), 200.f);
}

// ---- launchers whose templates are not what they should be ----

struct BadTemplate {
  const char* name;
  const char* launcher;  // the buff template's component and fields
  const char* object;    // the template it names, or null for none
  const char* line;      // the log line it gives, or "" for none
};
std::ostream& operator<<(std::ostream& os, const BadTemplate& c) { return os << c.name; }

class BadLauncherTemplate : public StrikeSpellTest, public ::testing::WithParamInterface<BadTemplate> {};

TEST_P(BadLauncherTemplate, LaunchesNothingAndKeepsFighting) {
  const BadTemplate& c = GetParam();
  // The stream is a temporary: it closes and flushes at the end of the statement, so the file is
  // complete before the gift makes the game load it.
  std::ofstream(contentDir + "/templates/test/BadLauncher.json")
      << R"({"name": "BadLauncher", "components": [)" << c.launcher << "]}";
  if (c.object)
    std::ofstream(contentDir + "/templates/test/BadObject.json") << c.object;
  // Every row goes in under the missile's ID, whatever component its template holds, so the trap
  // launcher is also given and found as kMissile.
  root->BuffLibConfig.Dic.Get(kMissile)->m_Buffprefab = "test/BadLauncher";
  std::vector<std::string> lines;
  engine::Log::Capture game{kGameLogSource};
  // The game's log and the engine's are captured apart, since a row's line may turn up in either;
  // the check at the end accepts both.
  engine::Log::Capture log;
  Figure* o = Unit(TEAM::FRIEND, {1, 0, 2});
  Figure* foe = Foe({4, 0, 2});
  Give(o, Gift(kMissile, 1.f, 1.f, 100.f));
  FirstVolley();
  o->m_BuffManager->GetOldBuff(kMissile)->Time = 100.f;  // one volley only
  // Long enough for the shell of the last row, which does launch, to land after its 0.3 seconds,
  // fail to find its trap and disappear before the field is searched.
  Frames(120);
  lines = game.Texts();
  EXPECT_TRUE(engine::FindObjectsOfType<SkillLaunchBase>().empty());
  EXPECT_TRUE(engine::FindObjectsOfType<Trap>().empty());
  EXPECT_EQ(Hp(foe), 200.f);
  if (*c.line) {
    const bool said = std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(c.line) != std::string::npos; });
    EXPECT_TRUE(said || log.Contains(c.line)) << c.line;
  }
}

// Each row breaks one step further along: no object named, a name without a file, a file without a
// skill component, and a sound shell whose trap is missing. The first row has an empty line, so
// its log is not checked.
INSTANTIATE_TEST_SUITE_P(
    Hostile, BadLauncherTemplate,
    ::testing::Values(
        BadTemplate{"no_object", R"({"type": "BuffBigMissile"})", nullptr, ""},
        BadTemplate{"missing_object", R"({"type": "BuffBigMissile", "fields": {"AttackObj": "test/NoSuch"}})", nullptr, "test/NoSuch"},
        BadTemplate{"object_without_a_skill", R"({"type": "BuffBigMissile", "fields": {"AttackObj": "test/BadObject"}})",
                    R"({"name": "BadObject", "components": [{"type": "BuffMarker"}]})", "技能物体模板没有技能组件：test/BadObject"},
        BadTemplate{"trap_shell_without_a_trap", R"({"type": "BuffThrowingTraps", "fields": {"AttackObj": "test/BadObject"}})",
                    R"({"name": "BadObject", "components": [{"type": "BulletThrowingTraps", "fields": {"timeToTarget": 0.3, "AttackObj": "test/NoTrap"}}]})",
                    "test/NoTrap"}),
    [](const ::testing::TestParamInfo<BadTemplate>& info) { return std::string(info.param.name); });

}  // namespace
