/*
 * Builds hits by hand, sends them through a unit's Damage and checks what the whole pipeline
 * leaves behind: HP, shields, effects, ATK, texts, deaths. A test makes its units, arms them by
 * writing attributes or slots, fills a HurtData and then deals it; the order matters, because a
 * hit reads the state of both sides as it lands. The units of a test share one battle, which
 * records texts and deaths, so loops that count texts clear them for each case. Effects are looked
 * up by id on the unit and must have been registered during set-up. Hits that are not about
 * dodging mostly switch the dodge off.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "support/CombatFixture.h"
#include "units/BuffBase.h"
#include "units/BuffManager.h"
#include "units/BulletBase.h"
#include "units/BulletTargets.h"
#include "units/FigureStrike.h"

namespace {

using engine::Vector3Int;

// Adds the hit and unit builders to the combat fixture. Hit and Carries are static because they
// need nothing from the battle, while Unit and LastText work on the fixture's own.
class DamageTest : public CombatFixture {
 protected:
  // The base set-up comes first, since the effects are added to what it prepares. The plain ids
  // are effects that attack entries turn into, as the conversion table further down lists them:
  // entry 33 gives effect 32, entry 37 gives 19. A test that expects a further effect has to
  // register it here as well.
  void SetUp() override {
    CombatFixture::SetUp();
    EffectBuff(combat_ids::kStun);
    EffectBuff(combat_ids::kHitMarker);
    EffectBuff(combat_ids::kShield);
    for (int id : {19, 32, 88, 114, 137, 138, 176}) EffectBuff(id);
  }

 public:
  // Leaves the other fields at their defaults, so the hit can be dodged and carries no entries
  // until the test sets CanNotDodge or pushes to AttackBuff. A null attacker is allowed and stands
  // for a hit without a source.
  static HurtData Hit(Figure* attacker, Figure& victim, float power, DAMAGE_KIND kind = DAMAGE_KIND::NORMAL,
                      DAMAGE_TYPE type = DAMAGE_TYPE::NORMAL) {
    HurtData h;
    h.m_AttackPower = power;
    h.m_DamageType = type;
    h.m_Murderer = attacker;
    h.m_Victim = &victim;
    h.DamageKind = kind;
    return h;
  }
  // MHP is set in the config before the unit is made, so the unit starts with full health at that
  // value. The unit is given no tile; tests about neighbours use Place instead.
  Figure* Unit(TEAM team = TEAM::ENEMY, float mhp = 200.f) {
    FigureConfig c = Melee();
    c.attributeBase.MHP = mhp;
    return MakeUnit(c, team);
  }
  static bool Carries(const Figure& f, int buffId) { return f.m_BuffManager->GetOldBuff(buffId) != nullptr; }
  // Null when no text was raised, so check it before use. The pointer goes into the recorded list
  // and does not outlive the next text or a clear.
  const FakeFlyStrings::Text* LastText() const {
    return battle.flyStrings.texts.empty() ? nullptr : &battle.flyStrings.texts.back();
  }
};

// One chance test of the victim. With strict set the roll must be below the chance, otherwise an
// equal roll is enough; luck tells whether the victim's Luck is added to the chance first. arm
// writes the chance into the unit, and fired reads from the outcome whether the reaction took
// place.
struct ChanceCase {
  const char* name;
  bool strict;
  bool luck;
  std::function<void(CombatFixture&, Figure& victim, float chance)> arm;
  std::function<bool(const DamageTest&, const Figure& attacker, const Figure& victim)> fired;
};

// The victim's chance tests at their boundaries; each is the first roll of a hit of 20 on a victim
// at 150 HP.
TEST_F(DamageTest, ChanceTestsAtTheirBoundaries) {
  // Each case needs an outcome that differs clearly when the roll fails. A failed dodge or a
  // failed heal leaves 130 HP, a successful one 150: the dodge takes nothing, the heal gives 20
  // before the 20 are taken.
  const std::vector<ChanceCase> cases = {
      {"dodge, luck left out", true, false,
       [](CombatFixture&, Figure& v, float c) { v.PlayerAttribute.attributeCurrent.DODGE = c; },
       [](const DamageTest& t, const Figure&, const Figure& v) {
         return v.CurrentHealth() == 150.f && t.CountText("MISS！") == 1;
       }},
      {"retaliation stun", false, true, [](CombatFixture&, Figure& v, float c) { Set(v, Slot::StunAttacker, c, 2.f); },
       [](const DamageTest&, const Figure& a, const Figure&) { return Carries(a, combat_ids::kStun); }},
      // 10 % of MHP 200 healed before the 20 are taken.
      {"heal when hit", false, true, [](CombatFixture&, Figure& v, float c) { Set(v, Slot::HealWhenHit, c, 10.f); },
       [](const DamageTest&, const Figure&, const Figure& v) { return v.CurrentHealth() == 150.f; }},
  };
  for (const ChanceCase& c : cases) {
    // Puts the chance just below, at and just above the roll. With a roll of 40 and luck counted,
    // the slot gets 36, 37 and 38, which Luck 3 lifts to 39, 40 and 41, and the last two fire. The
    // dodge gets 39, 40 and 41 directly and only 41 fires.
    for (int offset = -1; offset <= 1; ++offset) {
      SCOPED_TRACE(std::string(c.name) + ", chance - roll = " + std::to_string(offset));
      battle.flyStrings.texts.clear();
      Figure* attacker = Unit(TEAM::FRIEND);
      Figure* victim = Unit();
      // Given in the dodge case too: if luck counted there, a chance equal to the roll would
      // already dodge and the case would fail.
      Set(*victim, Slot::Luck, 3.f);
      // Below the maximum of 200, so that a heal of 20 has room to show.
      victim->CurrentHealth(150.f);
      SeedRollInto(0, 10, 90);
      // The roll is read ahead so the chance can be placed around it. Anything that drew a number
      // between here and the hit would shift the roll and make the boundary meaningless.
      const int roll = PeekRolls(1)[0];
      c.arm(*this, *victim, static_cast<float>(roll - (c.luck ? 3 : 0) + offset));
      victim->Damage(Hit(attacker, *victim, 20.f));
      EXPECT_EQ(c.fired(*this, *attacker, *victim), c.strict ? offset > 0 : offset >= 0);
    }
  }
}

TEST_F(DamageTest, AnUndodgeableHitNeverMissesAndRollsNoDodge) {
  Figure* victim = Unit();
  victim->PlayerAttribute.attributeCurrent.DODGE = 100.f;
  HurtData hit = Hit(nullptr, *victim, 20.f);
  hit.CanNotDodge = true;
  // Compares the generator's state, not only the HP: a roll that was drawn and then ignored would
  // leave the HP right but move every later roll of the battle.
  const uint64_t state = engine::Random::Shared().State();
  victim->Damage(hit);
  EXPECT_EQ(victim->CurrentHealth(), 180.f);
  EXPECT_EQ(engine::Random::Shared().State(), state);
}

// The counterattack takes 10 % of the victim's MHP of 200, so the attacker falls from 100 to 80;
// life-steal would have lifted it again. The victim gains its 10 % and loses nothing, ending at
// 120. Entry 33 is on the hit to show that a miss hands over no effect.
TEST_F(DamageTest, ADodgedHitStillDrawsTheReactionsButGivesNothing) {
  Figure* attacker = Unit(TEAM::FRIEND);
  attacker->PlayerAttribute.attributeCurrent.VAMPIRE = 50.f;
  attacker->CurrentHealth(100.f);
  Figure* victim = Unit();
  victim->PlayerAttribute.attributeCurrent.DODGE = 100.f;
  victim->CurrentHealth(100.f);
  Set(*victim, Slot::CounterMhp, 10.f);
  Set(*victim, Slot::HealOnDodge, 10.f);
  Set(*victim, Slot::AspeedOnDodge, 100.f);
  HurtData hit = Hit(attacker, *victim, 20.f);
  hit.AttackBuff->push_back({33, 0.f, 1.f, 0.f, 0.f, 0.f});
  victim->Damage(hit);
  EXPECT_EQ(attacker->CurrentHealth(), 80.f);  // the counterattack, and no life-steal
  EXPECT_EQ(victim->CurrentHealth(), 120.f);   // the dodge's heal only
  EXPECT_FLOAT_EQ(victim->PlayerAttribute.attributeCurrent.ASPEED, 0.9f);
  EXPECT_FALSE(Carries(*victim, 32));
  EXPECT_FALSE(Carries(*victim, combat_ids::kHitMarker));
  EXPECT_EQ(CountText("MISS！"), 1);
  EXPECT_EQ(CountText("闪避获得攻速"), 1);
  EXPECT_EQ(CountText("反击！"), 1);
}

// power, kind and type describe the hit as it comes in; taken is the HP it must cost and shown is
// the type its number must appear with, which a reduction or block can change from NORMAL to
// NORMAL_BLOCK.
struct ReductionCase {
  const char* name;
  std::function<void(Figure& victim)> setup;
  float power;
  DAMAGE_KIND kind;
  DAMAGE_TYPE type;
  float taken;
  DAMAGE_TYPE shown;
};

// The order is visible in the combined case: 20 becomes 24 by vulnerability, 12 by the reduction
// of 50 % and 7 by the block of 5. Blocking before reducing would give 9.5 instead. A hit reduced
// or blocked to nothing still takes 1.
TEST_F(DamageTest, ReductionsAndBlockInOrder) {
  using K = DAMAGE_KIND;
  using T = DAMAGE_TYPE;
  auto preduce = [](float v) { return [v](Figure& f) { f.PlayerAttribute.attributeCurrent.P_REDUCE_INJURY = v; }; };
  auto mreduce = [](float v) { return [v](Figure& f) { f.PlayerAttribute.attributeCurrent.M_REDUCE_INJURY = v; }; };
  auto block = [](float v) { return [v](Figure& f) { Set(f, Slot::FlatBlock, v); }; };
  const std::vector<ReductionCase> cases = {
      {"plain", [](Figure&) {}, 20.f, K::NORMAL, T::NORMAL, 20.f, T::NORMAL},
      {"vulnerable", [](Figure& f) { Set(f, Slot::Vulnerable, 1.f); }, 20.f, K::NORMAL, T::NORMAL, 24.f, T::NORMAL},
      {"physical reduction", preduce(50.f), 20.f, K::NORMAL, T::NORMAL, 10.f, T::NORMAL_BLOCK},
      {"physical reduction 100", preduce(100.f), 20.f, K::NORMAL, T::NORMAL, 1.f, T::NORMAL_BLOCK},
      {"physical reduction keeps a critical", preduce(50.f), 20.f, K::NORMAL, T::NORMAL_CRITICAL, 10.f, T::NORMAL_CRITICAL},
      {"physical reduction on every kind", preduce(50.f), 20.f, K::SKILL, T::NORMAL, 10.f, T::NORMAL_BLOCK},
      {"magic reduction on a spell", mreduce(50.f), 20.f, K::MAGIC, T::NORMAL, 10.f, T::NORMAL},
      {"magic reduction only on spells", mreduce(50.f), 20.f, K::NORMAL, T::NORMAL, 20.f, T::NORMAL},
      {"block", block(5.f), 20.f, K::NORMAL, T::NORMAL, 15.f, T::NORMAL_BLOCK},
      {"block only on ordinary hits", block(5.f), 20.f, K::MAGIC, T::NORMAL, 20.f, T::NORMAL},
      {"block above the power", block(30.f), 20.f, K::NORMAL, T::NORMAL, 1.f, T::NORMAL_BLOCK},
      {"vulnerable, reduction, then block",
       [](Figure& f) {
         Set(f, Slot::Vulnerable, 1.f);
         Set(f, Slot::FlatBlock, 5.f);
         f.PlayerAttribute.attributeCurrent.P_REDUCE_INJURY = 50.f;
       },
       20.f, K::NORMAL, T::NORMAL, 7.f, T::NORMAL_BLOCK},
      {"half to even, down", [](Figure&) {}, 20.5f, K::NORMAL, T::NORMAL, 20.f, T::NORMAL},
      {"half to even, up", [](Figure&) {}, 21.5f, K::NORMAL, T::NORMAL, 22.f, T::NORMAL},
      {"no more than the HP left, rounded up", [](Figure& f) { f.CurrentHealth(6.5f); }, 20.f, K::NORMAL, T::NORMAL, 7.f,
       T::NORMAL},
  };
  for (const ReductionCase& c : cases) {
    SCOPED_TRACE(c.name);
    battle.flyStrings.texts.clear();
    Figure* victim = Unit(TEAM::ENEMY, 1000.f);
    c.setup(*victim);
    // Read after the setup, because a case may lower the HP itself.
    const float before = victim->CurrentHealth();
    HurtData hit = Hit(nullptr, *victim, c.power, c.kind, c.type);
    hit.CanNotDodge = true;
    victim->Damage(hit);
    EXPECT_EQ(before - victim->CurrentHealth(), c.taken);
    ASSERT_NE(LastText(), nullptr);
    // The damage number is the first text of the hit; a hit that kills or triggers something may
    // add others behind it.
    EXPECT_EQ(battle.flyStrings.texts[0].text, std::to_string(static_cast<int>(c.taken)));
    EXPECT_EQ(battle.flyStrings.texts[0].type, c.shown);
    // Every landed hit leaves the marker, even one cut down to 1, whereas a dodged hit leaves
    // none.
    BuffBase* marker = victim->m_BuffManager->GetOldBuff(combat_ids::kHitMarker);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->SkillData.arg1, 1.f);
    EXPECT_FLOAT_EQ(marker->SkillData.arg2, 0.3f);
  }
}

// Each blocked hit adds floor(55 % of the block of 10) = 5, so two of them make 210. Adding up the
// fractions first would give 211, and counting the skill hit would give 215.
TEST_F(DamageTest, EveryBlockedHitGrowsMhpBySlot103) {
  Figure* victim = Unit();
  Set(*victim, Slot::FlatBlock, 10.f);
  Set(*victim, Slot::BlockToMhp, 55.f);  // floor(5.5)
  victim->Damage(Hit(nullptr, *victim, 20.f));
  victim->Damage(Hit(nullptr, *victim, 20.f, DAMAGE_KIND::SKILL));  // not blocked
  victim->Damage(Hit(nullptr, *victim, 20.f));
  EXPECT_EQ(victim->PlayerAttribute.attributeCurrent.MHP, 210.f);
}

// shields are the powers in the order they are added, which is also the order they are used up. hp
// and hpAfter are the victim's HP before and after the hit.
struct ShieldCase {
  const char* name;
  std::vector<float> shields;
  float hp;
  float power;
  std::vector<float> left;  // powers of the shields still on, in order
  float hpAfter;
};

// The last case fixes the order of the two steps: a hit of 30 on 10 HP is first cut to 10, and
// only those 10 come off the shield, leaving 40. Absorbing first would leave 20.
TEST_F(DamageTest, ShieldsAbsorbInListOrderAfterTheHpLimit) {
  const std::vector<ShieldCase> cases = {
      {"partly absorbed", {50.f}, 200.f, 30.f, {20.f}, 200.f},
      {"exactly emptied", {50.f}, 200.f, 50.f, {}, 200.f},
      {"the first empties, the second holds", {50.f, 50.f}, 200.f, 80.f, {20.f}, 200.f},
      {"the rest goes to HP", {50.f}, 200.f, 80.f, {}, 170.f},
      {"the HP limit comes first", {50.f}, 10.f, 30.f, {40.f}, 10.f},
  };
  for (const ShieldCase& c : cases) {
    SCOPED_TRACE(c.name);
    Figure* victim = Unit();
    // Makes room for the largest total set below, 100.
    victim->PlayerAttribute.attributeCurrent.MSHIELD = 500.f;
    float total = 0.f;
    for (float s : c.shields) {
      // The power is written by hand, so the unit's shield value has to be set to the same total
      // afterwards. The two must agree before the hit, and the check at the end of the loop
      // demands that they still do.
      victim->m_BuffManager->AddBuff(combat_ids::kShield, 0.f, 0.f, 0.f)->power = s;
      total += s;
    }
    victim->CurrentShield(total);
    victim->CurrentHealth(c.hp);
    HurtData hit = Hit(nullptr, *victim, c.power);
    hit.CanNotDodge = true;
    victim->Damage(hit);
    std::vector<float> left;
    float sum = 0.f;
    // Skips empty places and effects that have ended but may still be in the list.
    for (const auto& b : victim->m_BuffManager->buffList)
      if (b && !b->Ended() && b->SkillData.ID == combat_ids::kShield) {
        left.push_back(b->power);
        sum += b->power;
      }
    EXPECT_EQ(left, c.left);
    EXPECT_EQ(victim->CurrentShield(), sum);
    EXPECT_EQ(victim->CurrentHealth(), c.hpAfter);
  }
}

// Only the damage is dropped; the steps after it run with 0 taken. The attacker still gets its 3
// ATK per hit, from 20 to 23, and entry 33 still gives effect 32.
TEST_F(DamageTest, AnInvulnerableUnitTakesNoDamageButStillCountsAsHit) {
  Figure* attacker = Unit(TEAM::FRIEND);
  attacker->PlayerAttribute.attributeCurrent.VAMPIRE = 50.f;
  Set(*attacker, Slot::AtkPerHit, 3.f);
  Figure* victim = Unit();
  Set(*victim, Slot::Invulnerable, 1.f);
  HurtData hit = Hit(attacker, *victim, 50.f);
  hit.CanNotDodge = true;
  hit.AttackBuff->push_back({33, 0.f, 5.f, 6.f, 0.f, 0.f});
  victim->Damage(hit);
  EXPECT_EQ(victim->CurrentHealth(), 200.f);
  EXPECT_EQ(Texts(), std::vector<std::string>{"+0"});  // no damage number; life-steal of 0
  EXPECT_TRUE(Carries(*victim, 32));
  EXPECT_EQ(attacker->PlayerAttribute.attributeCurrent.ATK, 23.f);
}

// One counterattack slot of the victim with its value a1. text is raised once for each
// counterattack, and taken adds up all repeats.
struct CounterCase {
  const char* name;
  int slot;
  float a1;
  float victimMhp;
  float victimAtk;
  float repeats;  // slot 63 a1
  const char* text;
  float taken;  // by the attacker, in all
};

TEST_F(DamageTest, Counterattacks) {
  // The caps are reached on purpose: 10 % of 5000 would be 500 but only 100 are taken. A repeat
  // value of 2.7 gives 2 + 1 = 3 counterattacks of 7, so 21.
  const std::vector<CounterCase> cases = {
      {"share of MHP", Slot::CounterMhp, 10.f, 200.f, 20.f, 0.f, "反击！", 20.f},
      {"share of MHP, at most 100", Slot::CounterMhp, 10.f, 5000.f, 20.f, 0.f, "反击！", 100.f},
      {"flat", Slot::CounterFlat, 7.f, 200.f, 20.f, 0.f, "反击2！", 7.f},
      {"share of ATK", Slot::CounterAtk, 50.f, 200.f, 20.f, 0.f, "反击3！", 10.f},
      {"share of ATK, at most 100", Slot::CounterAtk, 100.f, 200.f, 500.f, 0.f, "反击3！", 100.f},
      {"repeated trunc(a1) + 1 times", Slot::CounterFlat, 7.f, 200.f, 20.f, 2.7f, "反击2！", 21.f},
  };
  for (const CounterCase& c : cases) {
    SCOPED_TRACE(c.name);
    battle.flyStrings.texts.clear();
    Figure* attacker = Unit(TEAM::FRIEND, 1000.f);
    attacker->PlayerAttribute.attributeCurrent.DODGE = 100.f;  // counterattacks cannot be dodged
    Set(*attacker, Slot::CounterFlat, 50.f);                  // and draw no counterattack back
    Figure* victim = Unit(TEAM::ENEMY, c.victimMhp);
    victim->PlayerAttribute.attributeCurrent.ATK = c.victimAtk;
    Set(*victim, c.slot, c.a1);
    Set(*victim, Slot::CounterRepeats, c.repeats);
    HurtData hit = Hit(attacker, *victim, 10.f);
    hit.CanNotDodge = true;
    victim->Damage(hit);
    EXPECT_EQ(1000.f - attacker->CurrentHealth(), c.taken);
    // Only the 10 of the first hit are missing. Had a counterattack been answered, the attacker's
    // flat 50 would show here.
    EXPECT_EQ(victim->CurrentHealth(), c.victimMhp - 10.f);
    // The 3 belongs to the one repeat value in the table, 2.7; a case with another value needs its
    // own count.
    EXPECT_EQ(CountText(c.text), c.repeats > 0.f ? 3 : 1);

    // Hits of other kinds draw none.
    const float hp = attacker->CurrentHealth();
    for (DAMAGE_KIND k : {DAMAGE_KIND::SKILL, DAMAGE_KIND::MAGIC, DAMAGE_KIND::STATE})
      victim->Damage(Hit(attacker, *victim, 1.f, k));
    EXPECT_EQ(attacker->CurrentHealth(), hp);
  }
}

// A chance of 0 with Luck 100 is certain to fire, so no seed is needed. The spread is centred on
// the attacker: the unit one tile away is stunned, the one two tiles away is not, and the victim,
// although it stands next to the attacker, stays free. The slot's second value, 1.5, arrives as
// the effect's arg1.
TEST_F(DamageTest, RetaliationStunReachesTheAttackersNeighboursWithSlot99) {
  Figure* attacker = Place(Melee(), TEAM::FRIEND, {2, 0, 2});
  Figure* beside = Place(Melee(), TEAM::FRIEND, {2, 0, 3});
  Figure* farther = Place(Melee(), TEAM::FRIEND, {2, 0, 4});
  Figure* victim = Place(Melee(), TEAM::ENEMY, {3, 0, 2});
  Set(*victim, Slot::Luck, 100.f);
  Set(*victim, Slot::StunAttacker, 0.f, 1.5f);
  Set(*victim, Slot::Spread, 1.f);
  HurtData hit = Hit(attacker, *victim, 10.f);
  hit.CanNotDodge = true;
  victim->Damage(hit);
  ASSERT_TRUE(Carries(*attacker, combat_ids::kStun));
  EXPECT_EQ(attacker->m_BuffManager->GetOldBuff(combat_ids::kStun)->SkillData.arg1, 1.5f);
  EXPECT_TRUE(Carries(*beside, combat_ids::kStun));
  EXPECT_FALSE(Carries(*farther, combat_ids::kStun));
  EXPECT_FALSE(Carries(*victim, combat_ids::kStun));
}

TEST_F(DamageTest, EntriesBecomeEffectsAndSpreadWithTheAttackersSlot99) {
  Figure* attacker = Place(Melee(), TEAM::FRIEND, {2, 0, 2});
  Figure* victim = Place(Melee(), TEAM::ENEMY, {3, 0, 2});
  Figure* beside = Place(Melee(), TEAM::ENEMY, {3, 0, 3});
  Figure* farther = Place(Melee(), TEAM::ENEMY, {5, 0, 2});
  attacker->CurrentHealth(100.f);
  Set(*attacker, Slot::Spread, 1.f);
  HurtData hit = Hit(attacker, *victim, 30.f);
  hit.CanNotDodge = true;
  // Pairs of the entry id on the hit and the effect id found on the victim. The effect id is also
  // sent as arg1, a different value for each pair, so an entry that fed the wrong effect would be
  // noticed.
  const std::vector<std::pair<int, int>> conversions = {{33, 32}, {37, 19}, {57, 80},   {86, 88},
                                                        {108, 114}, {152, 137}, {165, 138}, {175, 176}};
  for (const auto& [entry, effect] : conversions)
    hit.AttackBuff->push_back({entry, static_cast<float>(effect), 2.f, 3.f, 9.f, 9.f});
  hit.AttackBuff->push_back({78, 50.f, 0.f, 0.f, 0.f, 0.f});   // heals the attacker floor(50 % of 30)
  hit.AttackBuff->push_back({140, 7.f, 0.f, 0.f, 0.f, 0.f});   // MHP down by 7
  hit.AttackBuff->push_back({999, 1.f, 0.f, 0.f, 0.f, 0.f});   // ignored
  victim->Damage(hit);
  for (const auto& [entry, effect] : conversions) {
    SCOPED_TRACE(entry);
    BuffBase* given = victim->m_BuffManager->GetOldBuff(effect);
    ASSERT_NE(given, nullptr);
    EXPECT_EQ(given->SkillData.arg1, static_cast<float>(effect));
    EXPECT_EQ(given->SkillData.arg3, 3.f);
    // The entry carried a 9 here, which must not be passed on.
    EXPECT_EQ(given->SkillData.arg4, 0.f);
    EXPECT_TRUE(Carries(*beside, effect));
    EXPECT_FALSE(Carries(*farther, effect));
  }
  // 100 HP plus floor(50 % of 30).
  EXPECT_EQ(attacker->CurrentHealth(), 115.f);
  EXPECT_EQ(victim->PlayerAttribute.attributeCurrent.MHP, 193.f);
}

// A reduction turns a NORMAL hit into a blocked one on the way, yet the 5 ATK of AtkPerOddHit must
// depend on the type the hit arrived with. The third case therefore stays at 21, like the plain
// one, while the critical and the fire hit reach 26.
TEST_F(DamageTest, AttackerRewardsReadTheTypeTheHitCameWith) {
  struct Case {
    DAMAGE_TYPE type;
    float victimReduction;  // turns a NORMAL hit into a blocked one inside the pipeline
    float atk;              // the attacker's ATK after the hit
  };
  const std::vector<Case> cases = {
      {DAMAGE_TYPE::NORMAL, 0.f, 20.f + 1.f},
      {DAMAGE_TYPE::NORMAL_CRITICAL, 0.f, 20.f + 1.f + 5.f},
      {DAMAGE_TYPE::NORMAL, 50.f, 20.f + 1.f},
      {DAMAGE_TYPE::FIRE, 0.f, 20.f + 1.f + 5.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    Figure* attacker = Unit(TEAM::FRIEND);
    attacker->CurrentHealth(100.f);
    attacker->PlayerAttribute.attributeCurrent.VAMPIRE = 50.f;
    Set(*attacker, Slot::AtkPerOddHit, 5.f);
    Set(*attacker, Slot::AtkPerHit, 1.f);
    Figure* victim = Unit();
    victim->PlayerAttribute.attributeCurrent.P_REDUCE_INJURY = c.victimReduction;
    // 15 is odd so that both roundings count. Unreduced, half of 15 is 7.5 and the life-steal is
    // 7. Reduced, 7.5 is rounded to 8 taken and the life-steal is 4.
    HurtData hit = Hit(attacker, *victim, 15.f, DAMAGE_KIND::NORMAL, c.type);
    hit.CanNotDodge = true;
    victim->Damage(hit);
    EXPECT_EQ(attacker->PlayerAttribute.attributeCurrent.ATK, c.atk);
    // Life-steal: floor(50 % of what was taken).
    EXPECT_EQ(attacker->CurrentHealth(), c.victimReduction > 0.f ? 104.f : 107.f);
  }
}

// The revive is used up, from 1 to 0, and no death is reported for it. The same hit dealt again
// finds nothing left to save the unit.
TEST_F(DamageTest, AReviveRestoresFullHpOnceThenTheUnitDies) {
  Figure* victim = Unit();
  Set(*victim, Slot::Revives, 1.f);
  HurtData lethal = Hit(nullptr, *victim, 500.f);
  lethal.CanNotDodge = true;
  victim->Damage(lethal);
  EXPECT_FALSE(victim->Dead);
  EXPECT_EQ(victim->CurrentHealth(), 200.f);
  EXPECT_EQ(victim->m_BuffList[Slot::Revives].arg1, 0.f);
  EXPECT_EQ(CountText("信木头哥得永生！！"), 1);
  EXPECT_TRUE(battle.deaths.empty());
  victim->Damage(lethal);  // a revived unit takes hits again, in the same frame too
  EXPECT_TRUE(victim->Dead);
  EXPECT_EQ(battle.deaths, std::vector<Figure*>{victim});
}

// The second hit checks that a dead unit is left alone: the killer would otherwise heal another 50
// HP to 150, gain a further 10 ASPEED_P, and the death would be reported twice.
TEST_F(DamageTest, ADeathRewardsTheKillerOnceAndASecondHitDoesNothing) {
  Figure* killer = Unit(TEAM::FRIEND);
  killer->CurrentHealth(50.f);
  Set(*killer, Slot::KillReward, 10.f, 25.f);
  Figure* victim = Unit();
  HurtData lethal = Hit(killer, *victim, 500.f);
  lethal.CanNotDodge = true;
  victim->Damage(lethal);
  victim->Damage(lethal);  // a second hit of the same frame
  EXPECT_TRUE(victim->Dead);
  EXPECT_EQ(battle.deaths, std::vector<Figure*>{victim});
  EXPECT_EQ(battle.judgments, 1);
  EXPECT_EQ(killer->PlayerAttribute.attributeAddValue.ASPEED_P, 10.f);
  EXPECT_EQ(killer->CurrentHealth(), 100.f);  // round(25 % of 200) once
  EXPECT_EQ(std::count(battle.enemies.begin(), battle.enemies.end(), victim), 0);
  EXPECT_EQ(battle.effects, std::vector<std::string>{"effects/DieEffect_Enemy"});

  // Without an attacker there is no killer to reward.
  Figure* other = Unit();
  HurtData sourceless = Hit(nullptr, *other, 500.f);
  sourceless.CanNotDodge = true;
  other->Damage(sourceless);
  // The earlier victim and this one.
  EXPECT_EQ(battle.deaths.size(), 2u);
}

// The first counterattack, 200 limited to 100, kills the attacker at 60 HP. Three more repeats and
// the flat counterattack are armed and must not follow. The charge at 100 would otherwise be
// certain, so its missing text shows that the strike stopped. The victim has taken the one blow of
// 20.
TEST_F(DamageTest, CounterattacksThatKillTheAttackerStopAndTheStrikeEnds) {
  Figure* attacker = Place(Melee(), TEAM::FRIEND, {2, 0, 2});
  Figure* victim = Place(Melee(), TEAM::ENEMY, {3, 0, 2});
  attacker->m_Target = victim;
  attacker->CurrentHealth(60.f);
  Set(*attacker, Slot::ChargeBullet, 100.f);
  Set(*victim, Slot::CounterMhp, 100.f);  // 100 a counterattack
  Set(*victim, Slot::CounterRepeats, 3.f);
  Set(*victim, Slot::CounterFlat, 5.f);
  FigureStrike::Strike(*attacker);
  EXPECT_EQ(CountText("反击！"), 1);
  EXPECT_EQ(CountText("反击2！"), 0);
  EXPECT_EQ(CountText("冲锋！"), 0);  // the dead roll no procs
  EXPECT_EQ(battle.deaths, std::vector<Figure*>{attacker});
  EXPECT_EQ(victim->CurrentHealth(), 180.f);
}

// A bullet outlives the unit that fired it: its hit lands with no attacker to strike back at.
TEST_F(DamageTest, AHitFromADestroyedAttackerTouchesNothingOfIt) {
  FigureConfig archer = Shooter();
  Figure* attacker = Place(archer, TEAM::FRIEND, {2, 0, 2});
  Figure* victim = Place(Melee(), TEAM::ENEMY, {3, 0, 2});
  attacker->m_Target = victim;
  // Life-steal and the kill reward would both write to the attacker, and ATK 500 makes the carried
  // hit lethal so that the reward is really due.
  Set(*attacker, Slot::KillReward, 10.f, 10.f);
  attacker->PlayerAttribute.attributeCurrent.VAMPIRE = 100.f;
  attacker->PlayerAttribute.attributeCurrent.ATK = 500.f;
  FigureStrike::Strike(*attacker);
  ASSERT_EQ(battle.bullets.size(), 1u);
  // Copied before the bullet is destroyed, so the hit can be dealt later by hand, at a moment when
  // the attacker is gone.
  const HurtData carried = battle.bullets[0]->HurtData;
  battle.bullets[0]->DestroySelf();

  attacker->TakeMagicHit(10000.f);
  ASSERT_TRUE(attacker->Dead);
  Frames(1);  // the attacker's object is really gone now
  // Without this the rest would say nothing: the hit must have lost its attacker by itself,
  // through the reference it carries.
  ASSERT_EQ(carried.m_Murderer.get(), nullptr);

  // Armed only now: every reaction that looks for the attacker, or for the attacker's neighbours,
  // is due on this hit.
  Set(*victim, Slot::Luck, 100.f);
  Set(*victim, Slot::CounterMhp, 10.f);
  Set(*victim, Slot::StunAttacker, 0.f, 1.f);
  Set(*victim, Slot::Spread, 1.f);
  HurtData hit = carried;
  hit.CanNotDodge = true;
  battle.Hit(*victim, hit);
  EXPECT_TRUE(victim->Dead);
  EXPECT_EQ(CountText("反击！"), 0);
  EXPECT_EQ(battle.deaths.size(), 2u);
}

// 40 is halved to 20; the block of 5 would have left 185 HP. The dodge is raised only afterwards,
// so that the first spell is sure to land.
TEST_F(DamageTest, SpellsGoThroughTheMagicRulesAndCanBeDodged) {
  Figure* victim = Unit();
  victim->PlayerAttribute.attributeCurrent.M_REDUCE_INJURY = 50.f;
  Set(*victim, Slot::FlatBlock, 5.f);
  victim->TakeMagicHit(40.f);
  EXPECT_EQ(victim->CurrentHealth(), 180.f);  // halved, not blocked
  victim->PlayerAttribute.attributeCurrent.DODGE = 100.f;
  victim->TakeMagicHit(40.f);
  EXPECT_EQ(victim->CurrentHealth(), 180.f);
  EXPECT_EQ(CountText("MISS！"), 1);
}

// Tries both ways in, the spell and the battle's own Hit, in each phase. One check at the end is
// enough, since no hit may have taken anything.
TEST_F(DamageTest, NothingIsTakenOutsideABattle) {
  Figure* victim = Unit();
  for (GAME_TYPE t : {GAME_TYPE::WAIT_START, GAME_TYPE::BATTLE_READY, GAME_TYPE::WIN}) {
    battle.type = t;
    victim->TakeMagicHit(50.f);
    battle.Hit(*victim, Hit(nullptr, *victim, 50.f));
  }
  EXPECT_EQ(victim->CurrentHealth(), 200.f);
}

}  // namespace
