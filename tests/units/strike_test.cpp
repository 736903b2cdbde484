/*
 * Checks what one strike does: the roll that fills HurtData, its delivery as a bullet, melee hit,
 * multi-shot or area strike, and the procs that may follow. Most tests place units, arm buff slots
 * with Set and call CalculateHurtData for the roll alone or Strike for the whole path; the reward
 * test goes through AttackAction. Outcomes are read from health, buffs and the bullets, effects
 * and texts that battle records, which pile up within a test, so loops clear what they count. The
 * chance tests rest on the order in which a strike draws from the shared generator, so a new roll
 * in between shifts their indices.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/GameLog.h"
#include "engine/data/Log.h"
#include "support/CombatFixture.h"
#include "units/BuffBase.h"
#include "units/BuffManager.h"
#include "units/BulletBase.h"
#include "units/FigureStrike.h"
#include "units/PSEffectBase.h"

namespace {

using engine::Vector3;
using engine::Vector3Int;

class StrikeTest : public CombatFixture {
 protected:
  // Stun and the hit marker are registered for every test here; a test that needs another effect
  // buff, such as 5, 32 or 170, registers it itself before adding it.
  void SetUp() override {
    CombatFixture::SetUp();
    EffectBuff(combat_ids::kStun);
    EffectBuff(combat_ids::kHitMarker);
  }

  // An attacker facing one adjacent enemy target, in row z.
  std::pair<Figure*, Figure*> Duel(const FigureConfig& attacker, int z = 2, int x = 2) {
    // The target stands one tile further along x, and only the attacker is given a target. Column
    // 2 is off the map's edge and column 0 on it, which the edge bonus cases use.
    Figure* a = Place(attacker, TEAM::FRIEND, {x, 0, z});
    Figure* t = Place(Melee(), TEAM::ENEMY, {x + 1, 0, z});
    a->m_Target = t;
    return {a, t};
  }

  static bool Carries(const Figure& f, int buffId) { return f.m_BuffManager->GetOldBuff(buffId) != nullptr; }
};

// The chance tests at their boundaries: the roll that decides is taken from the generator itself,
// and the chance is set one below, at and one above it.
struct ChanceCase {
  const char* name;
  int rollIndex;  // which roll of the strike decides
  bool strict;    // chance + luck > roll, not >=
  bool luck;      // the unit's luck is added
  bool strike;    // a whole strike; otherwise only the roll of the hit
  // Writes the chance into the slot or attribute under test, with whatever second value the case
  // needs.
  std::function<void(CombatFixture&, Figure& attacker, float chance)> arm;
  // Tells whether the chance held. For a whole strike, hurt stays at its defaults, so such a case
  // must look at the field or the target instead.
  std::function<bool(const CombatFixture&, const Figure& target, const HurtData& hurt)> fired;
};

TEST_F(StrikeTest, ChanceTestsAtTheirBoundaries) {
  // The slot 2 case adds 10 to the unit's ATK of 20, hence the 30 it looks for.
  const std::vector<ChanceCase> cases = {
      {"slot 2 bonus", 0, false, true, false,
       [](CombatFixture&, Figure& a, float c) { Set(a, Slot::ChanceAttackBonus, c, 10.f); },
       [](const CombatFixture&, const Figure&, const HurtData& h) { return h.m_AttackPower == 30.f; }},
      {"critical, luck left out", 0, false, false, false,
       [](CombatFixture&, Figure& a, float c) { a.PlayerAttribute.attributeCurrent.CRT = c; },
       [](const CombatFixture&, const Figure&, const HurtData& h) {
         return h.m_DamageType == DAMAGE_TYPE::NORMAL_CRITICAL;
       }},
      // Without an attack template the strike goes from the critical roll straight to the procs.
      {"charge", 1, true, true, true, [](CombatFixture&, Figure& a, float c) { Set(a, Slot::ChargeBullet, c); },
       [](const CombatFixture& f, const Figure&, const HurtData&) { return f.CountText("冲锋！") == 1; }},
      {"stun aura", 1, true, true, true, [](CombatFixture&, Figure& a, float c) { Set(a, Slot::StunAdjacent, c, 2.f); },
       [](const CombatFixture&, const Figure& t, const HurtData&) {
         return t.m_BuffManager->GetOldBuff(combat_ids::kStun) != nullptr;
       }},
  };
  // With no template to deliver, a charge or stun roll comes right after the critical one, which
  // is why those cases use index 1.
  FigureConfig noTemplate = Shooter();
  noTemplate.AttackObj = "";
  for (const ChanceCase& c : cases) {
    for (int offset = -1; offset <= 1; ++offset) {
      SCOPED_TRACE(std::string(c.name) + ", chance - roll = " + std::to_string(offset));
      battle.flyStrings.texts.clear();
      auto [attacker, target] = Duel(noTemplate, 2 * (offset + 1));
      Set(*attacker, Slot::Luck, 3.f);
      // Seeds the generator so that the deciding roll lies between 10 and 90. The chance then runs
      // from 10 - 3 - 1 = 6 to 90 + 1 = 91 and stays inside 0 to 100.
      SeedRollInto(c.rollIndex, 10, 90);
      // The rolls are read ahead without using them up, so the strike below draws the same
      // numbers.
      const int roll = PeekRolls(c.rollIndex + 1)[static_cast<std::size_t>(c.rollIndex)];
      // Luck is taken off first, so that chance plus luck equals the roll plus the offset. For a
      // roll of 40 with luck counted, offset -1 gives a chance of 36, and 36 + 3 = 39 misses;
      // offset 0 reaches 40, which holds under >= but not under >.
      c.arm(*this, *attacker, static_cast<float>(roll - (c.luck ? 3 : 0) + offset));
      HurtData hurt;
      if (c.strike) FigureStrike::Strike(*attacker);
      else hurt = FigureStrike::CalculateHurtData(*attacker);
      EXPECT_EQ(c.fired(*this, *target, hurt), c.strict ? offset > 0 : offset >= 0);
      // Both units go before the next round, so that no left-over unit stands among the next
      // pair's neighbours.
      attacker->ClearSelf();
      target->ClearSelf();
      Frames(1);
    }
  }
}

TEST_F(StrikeTest, ACriticalAtZeroChanceStillHitsOnARollOfZero) {
  auto [attacker, target] = Duel(Melee());
  attacker->PlayerAttribute.attributeCurrent.CRT = 0.f;
  // The range 0 to 0 pins the first roll to exactly 0. The test is chance >= roll, so a chance of
  // 0 still holds there and fails from a roll of 1 on.
  SeedRollInto(0, 0, 0);
  EXPECT_EQ(FigureStrike::CalculateHurtData(*attacker).m_DamageType, DAMAGE_TYPE::NORMAL_CRITICAL);
  SeedRollInto(0, 1, 1);
  EXPECT_EQ(FigureStrike::CalculateHurtData(*attacker).m_DamageType, DAMAGE_TYPE::NORMAL);
}

// What the roll makes of ATK 20 (never critical unless a case says so).
struct PowerCase {
  const char* name;
  // The attacker's column: 0 puts it on an edge tile, 2 does not.
  int attackerX;
  // Runs after both units are placed and before the roll, so it can change either of them.
  std::function<void(StrikeTest&, Figure& attacker, Figure& target)> setup;
  float power;
};

TEST_F(StrikeTest, PowerOfTheRoll) {
  const std::vector<PowerCase> cases = {
      {"plain", 2, [](StrikeTest&, Figure&, Figure&) {}, 20.f},
      {"edge tile", 0, [](StrikeTest&, Figure& a, Figure&) { Set(a, Slot::EdgeTileBonus, 50.f); }, 30.f},
      {"edge bonus off the edge", 2, [](StrikeTest&, Figure& a, Figure&) { Set(a, Slot::EdgeTileBonus, 50.f); }, 20.f},
      {"edge percent before flat", 0,
       [](StrikeTest&, Figure& a, Figure&) {
         // The percentage comes first: 20 * 1.5 + 5 = 35. Adding the flat bonus first would give
         // 37.5.
         Set(a, Slot::EdgeTileBonus, 50.f);
         Set(a, Slot::FlatAttackBonus, 5.f);
       },
       35.f},
      {"target with buff 5", 2,
       [](StrikeTest& t, Figure& a, Figure& v) {
         // The buff has to be registered before it can be added to the target. With it there the
         // power is 20 * 1.5 = 30.
         t.EffectBuff(5);
         v.m_BuffManager->AddBuff(5, 0.f, 0.f, 0.f);
         Set(a, Slot::BonusVsBuff5, 50.f);
       },
       30.f},
      {"no buff 5 on the target", 2, [](StrikeTest&, Figure& a, Figure&) { Set(a, Slot::BonusVsBuff5, 50.f); }, 20.f},
      {"target with buff 114", 2,
       [](StrikeTest& t, Figure& a, Figure& v) {
         t.EffectBuff(114);
         v.m_BuffManager->AddBuff(114, 0.f, 0.f, 0.f);
         Set(a, Slot::BonusVsBuff114, 50.f);
       },
       30.f},
      {"each abnormal state counts", 2,
       [](StrikeTest& t, Figure& a, Figure& v) {
         // The second argument marks buff 170 as an abnormal state and 171 as none. Buff 170 is
         // added twice and counts twice, so the power is 20 * (1 + 2 * 0.25) = 30.
         t.EffectBuff(170, true);
         t.EffectBuff(171, false);
         v.m_BuffManager->AddBuff(170, 0.f, 0.f, 0.f);
         v.m_BuffManager->AddBuff(170, 0.f, 0.f, 0.f);
         v.m_BuffManager->AddBuff(171, 0.f, 0.f, 0.f);
         Set(a, Slot::BonusPerAbnormal, 25.f);
       },
       30.f},
      {"flat, then damage added", 2,
       [](StrikeTest&, Figure& a, Figure&) {
         Set(a, Slot::FlatAttackBonus, 5.f);
         // (20 + 5) * 1.5 = 37.5, which goes to the even 38. The other order would give 20 * 1.5 +
         // 5 = 35.
         a.PlayerAttribute.attributeCurrent.DMG_ADD = 50.f;  // 37.5, half to even
       },
       38.f},
      {"rounds to 0, becomes 1", 2, [](StrikeTest&, Figure& a, Figure&) { a.PlayerAttribute.attributeCurrent.ATK = 0.4f; }, 1.f},
      {"critical half to even down", 2,
       [](StrikeTest&, Figure& a, Figure&) {
         a.PlayerAttribute.attributeCurrent.CRT = 100.f;
         // 23 * 1.5 = 34.5 goes down to the even 34; rounding halves up would give 35.
         a.PlayerAttribute.attributeCurrent.ATK = 23.f;  // 34.5
       },
       34.f},
      {"critical half to even up", 2,
       [](StrikeTest&, Figure& a, Figure&) {
         a.PlayerAttribute.attributeCurrent.CRT = 100.f;
         // 21 * 1.5 = 31.5 goes up to 32, so this case and the one above together rule out plain
         // truncation and plain rounding up.
         a.PlayerAttribute.attributeCurrent.ATK = 21.f;  // 31.5
       },
       32.f},
      {"critical bonuses at the HP thresholds", 2,
       [](StrikeTest&, Figure& a, Figure& v) {
         // 100 of 200 HP is exactly the 50 percent threshold, which still counts. The two bonuses
         // are summed with the critical factor: 20 * (1.5 + 0.5 + 0.5) = 50.
         a.PlayerAttribute.attributeCurrent.CRT = 100.f;
         Set(a, Slot::LowHpCritA, 50.f, 50.f);
         Set(a, Slot::LowHpCritB, 50.f, 50.f);
         v.CurrentHealth(100.f);
       },
       50.f},
      {"critical bonus above the threshold", 2,
       [](StrikeTest&, Figure& a, Figure& v) {
         a.PlayerAttribute.attributeCurrent.CRT = 100.f;
         Set(a, Slot::LowHpCritA, 50.f, 50.f);
         // 101 of 200 HP is 50.5 percent, just over the threshold, so the plain critical of 20 *
         // 1.5 = 30 remains.
         v.CurrentHealth(101.f);
       },
       30.f},
      {"critical against an abnormal state", 2,
       [](StrikeTest& t, Figure& a, Figure& v) {
         t.EffectBuff(170, true);
         v.m_BuffManager->AddBuff(170, 0.f, 0.f, 0.f);
         a.PlayerAttribute.attributeCurrent.CRT = 100.f;
         // Unlike the low HP bonuses, this one multiplies the critical result: 20 * 1.5 * 1.5 =
         // 45, where a sum would give 40.
         Set(a, Slot::CritVsAbnormal, 50.f);
       },
       45.f},
  };
  int row = 0;
  for (const PowerCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows repeat after five cases, which works because both units are cleared at the end of
    // each round.
    auto [attacker, target] = Duel(Melee(), row % 5, c.attackerX);
    c.setup(*this, *attacker, *target);
    const HurtData hurt = FigureStrike::CalculateHurtData(*attacker);
    EXPECT_EQ(hurt.m_AttackPower, c.power);
    EXPECT_EQ(hurt.m_Murderer.get(), attacker);
    EXPECT_EQ(hurt.m_Victim.get(), target);
    EXPECT_EQ(hurt.DamageKind, DAMAGE_KIND::NORMAL);
    EXPECT_FALSE(hurt.CanNotDodge);
    attacker->ClearSelf();
    target->ClearSelf();
    Frames(1);
    ++row;
  }
}

TEST_F(StrikeTest, Slot38GivesEffect32AtOnce) {
  EffectBuff(32);
  auto [attacker, target] = Duel(Melee());
  Set(*attacker, Slot::Luck, 100.f);
  // The slot's chance is 0, so the 100 luck alone makes it hold; the 7 is added to the power, 20 +
  // 7 = 27.
  Set(*attacker, Slot::ChanceBonusEffect32, 0.f, 7.f);
  EXPECT_EQ(FigureStrike::CalculateHurtData(*attacker).m_AttackPower, 27.f);
  // The buff is already on the target although no hit was delivered, so the roll itself applies it
  // instead of putting it into the attack's list.
  BuffBase* mark = target->m_BuffManager->GetOldBuff(32);
  ASSERT_NE(mark, nullptr);
  // The 5 and 6 are set nowhere in this test, so they do not come from the slot.
  EXPECT_EQ(mark->SkillData.arg2, 5.f);
  EXPECT_EQ(mark->SkillData.arg3, 6.f);
}

TEST_F(StrikeTest, OnHitEntriesInTheTablesOrder) {
  auto [attacker, target] = Duel(Melee());
  Set(*attacker, Slot::Luck, 100.f);  // every chance holds
  Set(*attacker, Slot::ChanceBonusOnHit57, 0.f, 1.f, 4.f);
  Set(*attacker, Slot::OnHit33, 0.f, 2.f, 3.f);
  Set(*attacker, Slot::OnHit37, 1.f, 6.f);
  Set(*attacker, Slot::OnHit57, 0.f, 1.5f);
  // Two charges worth 30 each; the roll below uses one and leaves 1.
  Set(*attacker, Slot::CountedLifeSteal, 2.f, 30.f);
  Set(*attacker, Slot::OnHit86, 0.f, 8.f);
  Set(*attacker, Slot::OnHit108, 1.f);
  Set(*attacker, Slot::OnHit140, 1.f);
  Set(*attacker, Slot::OnHit152, 9.f);
  Set(*attacker, Slot::OnHit165, 1.f, 10.f);
  Set(*attacker, Slot::OnHit175, 0.f, 11.f);
  const HurtData hurt = FigureStrike::CalculateHurtData(*attacker);
  using E = std::vector<float>;
  // Each entry is flattened to its ID and five arguments, so one comparison covers the order, the
  // IDs and which argument a value lands in.
  std::vector<std::pair<int, E>> got;
  for (const SkillData& s : *hurt.AttackBuff) got.push_back({s.ID, {s.arg1, s.arg2, s.arg3, s.arg4, s.arg5}});
  // ID 57 comes twice, once from the chance bonus (4) and once from its own slot (1.5), and life
  // steal appears as 78. Arguments may move: slot 152 holds its 9 in arg1 but hands it on in arg2,
  // and 175 hands its 11 on in arg3. Slot 108 gives 5 although it was set to 1, so there the slot
  // is only a switch.
  const std::vector<std::pair<int, E>> want = {
      {57, {4, 0, 0, 0, 0}},  {33, {0, 2, 3, 0, 0}},  {37, {0, 6, 0, 0, 0}},  {57, {1.5f, 0, 0, 0, 0}},
      {78, {30, 0, 0, 0, 0}}, {86, {0, 8, 0, 0, 0}},  {108, {0, 5, 0, 0, 0}}, {140, {1, 0, 0, 0, 0}},
      {152, {0, 9, 0, 0, 0}}, {165, {0, 10, 0, 0, 0}}, {175, {0, 0, 11, 0, 0}},
  };
  EXPECT_EQ(got, want);
  EXPECT_EQ(attacker->m_BuffList[Slot::CountedLifeSteal].arg1, 1.f);  // counts down per hit

  // Slot 140 gives its entry only at exactly 1.
  Set(*attacker, Slot::OnHit140, 2.f);
  const HurtData again = FigureStrike::CalculateHurtData(*attacker);
  for (const SkillData& s : *again.AttackBuff) EXPECT_NE(s.ID, 140);
}

TEST_F(StrikeTest, HealPerStrikePlaysTheConfiguredEffectAboveTheAttacker) {
  AddPassive(40, SKILL_TYPE::SUSTAIN);
  root->PassiveSkillLibConfig.Dic.Get(40)->ActivePrefab = "effects/Effect_Smash";
  auto [attacker, target] = Duel(Melee());
  // Starting at 150 of 200 HP leaves room for the full 12, so the cap cannot hide part of the
  // heal.
  attacker->CurrentHealth(150.f);
  Set(*attacker, Slot::HealPerStrike, 12.f);
  // The result is dropped on purpose: the heal and its effect come from the roll, before any
  // delivery.
  FigureStrike::CalculateHurtData(*attacker);
  EXPECT_EQ(attacker->CurrentHealth(), 162.f);
  ASSERT_EQ(battle.effects, std::vector<std::string>{"effects/Effect_Smash"});
  EXPECT_EQ(battle.effectPositions[0], attacker->Position() + Vector3(0.f, 1.f, 0.f));
}

TEST_F(StrikeTest, WithoutATargetNothingIsRolledOrPaid) {
  Figure* attacker = Place(Melee(), TEAM::FRIEND, {2, 0, 2});
  Set(*attacker, Slot::AspeedPerStrike, 100.f);
  // Comparing the generator's state catches even a draw that would change nothing else.
  const uint64_t state = engine::Random::Shared().State();
  FigureStrike::Strike(*attacker);
  EXPECT_EQ(engine::Random::Shared().State(), state);
  EXPECT_EQ(attacker->PlayerAttribute.attributeAddValue.ASPEED_P, 0.f);
  EXPECT_TRUE(battle.effects.empty());
}

TEST_F(StrikeTest, AShooterFiresOneBulletFromAboveItsFeetAtTheTarget) {
  auto [attacker, target] = Duel(Shooter());
  Set(*attacker, Slot::AspeedPerStrike, 10.f);
  // No frame is stepped after the strike, so the bullet is still at its starting point and has not
  // reached the target.
  FigureStrike::Strike(*attacker);
  ASSERT_EQ(battle.bullets.size(), 1u);
  BulletBase* bullet = battle.bullets[0].get();
  EXPECT_EQ(battle.bulletTemplates[0], "bullets/Bullet_Arrow");
  EXPECT_TRUE(bullet->Inited);
  EXPECT_EQ(bullet->m_Target.get(), target);
  EXPECT_EQ(bullet->HurtData.m_AttackPower, 20.f);
  EXPECT_EQ(bullet->transform()->position(), attacker->Position() + battle.BulletOffset());
  EXPECT_GT(bullet->transform()->forward().x, 0.99f);  // turned toward the target
  EXPECT_EQ(attacker->PlayerAttribute.attributeAddValue.ASPEED_P, 10.f);  // the on-strike rewards ran
  EXPECT_EQ(target->CurrentHealth(), 200.f);  // the bullet carries the hit
}

TEST_F(StrikeTest, MultiShotFiresAtDifferentUnitsInRange) {
  struct Case {
    // The slot's value, which need not be a whole number.
    float shots;
    std::vector<Vector3Int> inRange;
    std::size_t bullets;
  };
  // Three shots with two enemies in range give two bullets, since no unit is shot twice. With five
  // in range 2.5 shots give 3, so the half is not dropped, and rounding to even, which would give
  // 2, is not used here.
  const std::vector<Case> cases = {
      {3.f, {{3, 0, 2}, {2, 0, 3}}, 2u},
      {2.5f, {{3, 0, 2}, {2, 0, 3}, {1, 0, 2}, {2, 0, 1}, {2, 0, 0}}, 3u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shots);
    battle.bullets.clear();
    battle.flyStrings.texts.clear();
    FigureConfig archer = Shooter();
    // A range of 2 takes in the tile two rows below, while the far unit at {5, 0, 4} stays
    // outside.
    archer.attributeBase.ARANGE = 2;
    Figure* attacker = Place(archer, TEAM::FRIEND, {2, 0, 2});
    std::vector<Figure*> enemies;
    for (Vector3Int p : c.inRange) enemies.push_back(Place(Melee(), TEAM::ENEMY, p));
    Figure* far = Place(Melee(), TEAM::ENEMY, {5, 0, 4});
    attacker->m_Target = enemies[0];
    // Each bullet carries 50 percent of the power: 20 * 0.5 = 10.
    Set(*attacker, Slot::MultiShot, c.shots, 50.f);
    Set(*attacker, Slot::ChargeBullet, 100.f);  // would always fire if the procs ran

    FigureStrike::Strike(*attacker);
    ASSERT_EQ(battle.bullets.size(), c.bullets);
    std::vector<Figure*> shot;
    for (const auto& b : battle.bullets) {
      EXPECT_EQ(b->HurtData.m_AttackPower, 10.f);
      EXPECT_NE(b->m_Target.get(), far);
      // The targets seen so far are collected, so a second bullet at the same unit fails here.
      EXPECT_EQ(std::count(shot.begin(), shot.end(), b->m_Target.get()), 0);
      shot.push_back(b->m_Target.get());
    }
    // Multi-shot ends the strike before the procs, even with a charge chance that always holds.
    EXPECT_EQ(CountText("冲锋！"), 0);

    attacker->ClearSelf();
    far->ClearSelf();
    for (Figure* e : enemies) e->ClearSelf();
    Frames(1);
  }
}

TEST_F(StrikeTest, MultiShotWithNobodyInRangeFiresNothing) {
  auto [attacker, target] = Duel(Shooter());
  // The attacker still holds this unit as its target, but multi-shot picks from units standing on
  // tiles, so not even the target is shot at.
  target->m_MoveContrl->freeOccupation();  // stands nowhere on the field
  Set(*attacker, Slot::MultiShot, 3.f, 50.f);
  FigureStrike::Strike(*attacker);
  EXPECT_TRUE(battle.bullets.empty());
}

TEST_F(StrikeTest, AreaStrikeHitsTheAdjacentEnemiesOnceThenDisarms) {
  Figure* attacker = Place(Melee(), TEAM::FRIEND, {2, 0, 2});
  Figure* left = Place(Melee(), TEAM::ENEMY, {1, 0, 2});
  Figure* up = Place(Melee(), TEAM::ENEMY, {2, 0, 3});
  Figure* ally = Place(Melee(), TEAM::FRIEND, {3, 0, 2});
  Figure* target = Place(Melee(), TEAM::ENEMY, {4, 0, 2});  // not adjacent
  attacker->m_Target = target;
  // 150 percent of 20 is 30, which takes the neighbours from 200 to 170; the 1 in arg2 arms the
  // strike.
  Set(*attacker, Slot::AreaStrike, 150.f, 1.f);
  Set(*attacker, Slot::ChargeBullet, 100.f);
  FigureStrike::Strike(*attacker);
  EXPECT_EQ(left->CurrentHealth(), 170.f);
  EXPECT_EQ(up->CurrentHealth(), 170.f);
  EXPECT_EQ(ally->CurrentHealth(), 200.f);
  EXPECT_EQ(target->CurrentHealth(), 200.f);  // no main hit
  // One effect for each of the two enemies hit, and none for the main target.
  EXPECT_EQ(battle.effects.size(), 2u);
  // Both arguments are wiped, so an armed area strike is good for a single strike.
  EXPECT_EQ(attacker->m_BuffList[Slot::AreaStrike].arg1, 0.f);
  EXPECT_EQ(attacker->m_BuffList[Slot::AreaStrike].arg2, 0.f);
  EXPECT_EQ(CountText("冲锋！"), 0);
}

TEST_F(StrikeTest, AnAreaStrikeWithNoAdjacentEnemyDealsNothingAndIsLost) {
  Figure* attacker = Place(Melee(), TEAM::FRIEND, {2, 0, 2});
  Figure* target = Place(Melee(), TEAM::ENEMY, {4, 0, 2});
  attacker->m_Target = target;
  Set(*attacker, Slot::AreaStrike, 150.f, 1.f);
  FigureStrike::Strike(*attacker);
  EXPECT_EQ(target->CurrentHealth(), 200.f);
  EXPECT_TRUE(battle.effects.empty());
  // The armed area strike takes the place of the normal hit and is used up even when nobody stands
  // next to the attacker.
  EXPECT_EQ(attacker->m_BuffList[Slot::AreaStrike].arg2, 0.f);
}

TEST_F(StrikeTest, AMeleeHitPlaysItsEffectAtTheTargetThenTheProcsFollow) {
  auto [attacker, target] = Duel(Melee());
  Set(*attacker, Slot::ChargeBullet, 100.f);
  FigureStrike::Strike(*attacker);
  // The 20 lost are the melee hit's alone: the charge's bullet has not flown, since no frame is
  // stepped.
  EXPECT_EQ(target->CurrentHealth(), 180.f);
  ASSERT_EQ(battle.effects, std::vector<std::string>{"effects/Effect_Slash"});
  // The effect is scattered around the target, within half a unit in x and 0.5 to 1.5 above it, so
  // the test checks bounds and not an exact place.
  const Vector3 off = battle.effectPositions[0] - target->Position();
  EXPECT_LE(std::abs(off.x), 0.5f);
  EXPECT_GE(off.y, 0.5f);
  EXPECT_LE(off.y, 1.5f);
  EXPECT_EQ(off.z, 0.f);
  EXPECT_EQ(CountText("冲锋！"), 1);
}

TEST_F(StrikeTest, CleaveHitsTheOtherAdjacentEnemiesAndSkipsTheProcs) {
  Figure* attacker = Place(Melee(), TEAM::FRIEND, {2, 0, 2});
  Figure* target = Place(Melee(), TEAM::ENEMY, {3, 0, 2});
  Figure* other = Place(Melee(), TEAM::ENEMY, {2, 0, 3});
  Figure* ally = Place(Melee(), TEAM::FRIEND, {1, 0, 2});
  attacker->m_Target = target;
  // The neighbours take half the power, 20 * 0.5 = 10, while the target takes the full 20.
  Set(*attacker, Slot::Cleave, 50.f);
  Set(*attacker, Slot::ChargeBullet, 100.f);
  Set(*attacker, Slot::BladeStorm, 1.f, 100.f);
  Set(*attacker, Slot::StunAdjacent, 100.f, 2.f);
  FigureStrike::Strike(*attacker);
  EXPECT_EQ(target->CurrentHealth(), 180.f);
  EXPECT_EQ(other->CurrentHealth(), 190.f);
  EXPECT_EQ(ally->CurrentHealth(), 200.f);
  EXPECT_EQ(CountText("冲锋！"), 0);
  // With a count of 1 the strike would have moved this counter had it got there; 0 shows that the
  // storm was not even counted.
  EXPECT_EQ(attacker->m_BuffList[Slot::BladeStorm].arg3, 0.f);
  EXPECT_FALSE(Carries(*target, combat_ids::kStun));
}

TEST_F(StrikeTest, ChargeFiresTheConfiguredBulletAtTheTargetAtFullPower) {
  root->PassiveSkillLibConfig.Dic.Get(6)->ActivePrefab = "bullets/Bullet_Spark";
  FigureConfig c = Melee();
  // Without a melee effect there is no hit to deliver, so the one bullet recorded is the charge's.
  c.AttackEffect = "";
  auto [attacker, target] = Duel(c);
  Set(*attacker, Slot::ChargeBullet, 100.f);
  FigureStrike::Strike(*attacker);
  ASSERT_EQ(battle.bullets.size(), 1u);
  EXPECT_EQ(battle.bulletTemplates[0], "bullets/Bullet_Spark");
  BulletBase* b = battle.bullets[0].get();
  EXPECT_TRUE(b->Inited);
  EXPECT_EQ(b->HurtData.m_AttackPower, 20.f);
  EXPECT_EQ(b->transform()->position(), attacker->Position() + battle.BulletOffset());
  EXPECT_GT(b->transform()->forward().x, 0.99f);
  ASSERT_EQ(battle.flyStrings.texts.size(), 1u);
  EXPECT_EQ(battle.flyStrings.texts[0].position, attacker->Position() + Vector3(0.f, 1.5f, 0.f));
}

TEST_F(StrikeTest, BladeStormOnEveryFourthStrikeMirrorsTheFacing) {
  // Passive 146 has to be added before its prefab can be set on the next line.
  AddPassive(146, SKILL_TYPE::ATTACK);
  root->PassiveSkillLibConfig.Dic.Get(146)->ActivePrefab = "effects/Effect_Smash";
  FigureConfig c = Melee();
  c.AttackEffect = "";  // straight to the procs
  auto [attacker, target] = Duel(c);
  Figure* other = Place(Melee(), TEAM::ENEMY, {2, 0, 3});
  // The attacker faces the mirrored way, with x scale -1; the effect must come out with the
  // opposite sign, 1, as checked below.
  attacker->m_MoveContrl->RotationNode()->SetLocalScale({-1.f, 1.f, 1.f});
  // Three strikes are counted in arg3, the fourth releases the storm at 50 percent and sets the
  // counter back to 0.
  Set(*attacker, Slot::BladeStorm, 3.f, 50.f);
  for (int strike = 1; strike <= 4; ++strike) {
    FigureStrike::Strike(*attacker);
    EXPECT_EQ(CountText("剑刃风暴！"), strike == 4 ? 1 : 0) << "strike " << strike;
  }
  EXPECT_EQ(attacker->m_BuffList[Slot::BladeStorm].arg3, 0.f);
  // Having no melee effect, the four strikes deal nothing themselves, so the 10 lost here and by
  // the other enemy (20 * 0.5) come from the storm alone.
  EXPECT_EQ(target->CurrentHealth(), 190.f);
  EXPECT_EQ(other->CurrentHealth(), 190.f);
  ASSERT_EQ(battle.effectObjects.size(), 1u);
  EXPECT_EQ(battle.effectObjects[0]->transform()->localScale().x, 1.f);
  EXPECT_EQ(battle.effectPositions[0], attacker->Position() + battle.BulletOffset());
}

TEST_F(StrikeTest, StunAuraStunsTheAdjacentEnemiesForA2) {
  FigureConfig c = Melee();
  c.AttackEffect = "";
  auto [attacker, target] = Duel(c);
  Figure* far = Place(Melee(), TEAM::ENEMY, {5, 0, 2});
  // The second value is how long the stun lasts and must arrive unchanged in the buff's arg1.
  Set(*attacker, Slot::StunAdjacent, 100.f, 2.5f);
  FigureStrike::Strike(*attacker);
  BuffBase* stun = target->m_BuffManager->GetOldBuff(combat_ids::kStun);
  ASSERT_NE(stun, nullptr);
  EXPECT_EQ(stun->SkillData.arg1, 2.5f);
  EXPECT_FALSE(Carries(*far, combat_ids::kStun));
}

// A template without its delivering part is a content error: one line, no damage, then the procs.
TEST_F(StrikeTest, AnAttackTemplateWithoutItsPartLogsOneLine) {
  for (ATTACK_TYPE type : {ATTACK_TYPE::SHOOTER, ATTACK_TYPE::MELEE}) {
    SCOPED_TRACE(static_cast<int>(type));
    battle.flyStrings.texts.clear();
    FigureConfig c = type == ATTACK_TYPE::SHOOTER ? Shooter() : Melee();
    // A shooter reads one of these names and a melee unit the other; setting both lets the same
    // code serve either type.
    c.AttackObj = c.AttackEffect = "broken/NoPart";
    battle.missing.insert("broken/NoPart");
    // The units of the first round are not cleared, so the second type gets a row of its own.
    auto [attacker, target] = Duel(c, type == ATTACK_TYPE::SHOOTER ? 1 : 3);
    Set(*attacker, Slot::ChargeBullet, 100.f);
    // Only the strike's lines: placing units logs their own (these have no skeleton).
    std::vector<std::string> lines;
    {
      // The capture sits in its own block so that it ends right after the strike; the texts are
      // copied out before it goes.
      engine::Log::Capture game{kGameLogSource};
      FigureStrike::Strike(*attacker);
      lines = game.Texts();
    }
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("broken/NoPart"), std::string::npos);
    EXPECT_EQ(target->CurrentHealth(), 200.f);
    EXPECT_EQ(CountText("冲锋！"), 1);
  }
}

TEST_F(StrikeTest, OnStrikeRewardsAndTheirHpCost) {
  auto [attacker, target] = Duel(Melee());
  // A strike adds 5 to ATK and 100 percent to attack speed, at a cost of 30 HP. So ATK goes from
  // 20 to 25, the interval from 1.8 to 1.8 / 2 = 0.9, and health from 50 to 20.
  Set(*attacker, Slot::StrikeCost, 5.f, 100.f, 30.f);
  attacker->CurrentHealth(50.f);
  attacker->AttackAction();
  EXPECT_EQ(attacker->PlayerAttribute.attributeCurrent.ATK, 25.f);
  EXPECT_FLOAT_EQ(attacker->PlayerAttribute.attributeCurrent.ASPEED, 0.9f);
  EXPECT_EQ(attacker->CurrentHealth(), 20.f);

  // Never below 1 HP: at 1 HP the cost is 0.
  attacker->CurrentHealth(1.f);
  battle.flyStrings.texts.clear();
  attacker->AttackAction();
  EXPECT_EQ(attacker->CurrentHealth(), 1.f);
  EXPECT_EQ(Texts(), std::vector<std::string>{"0"});
  // The rewards do not depend on the cost: ATK rises by another 5 even though no health was paid,
  // and a "0" is still shown.
  EXPECT_EQ(attacker->PlayerAttribute.attributeCurrent.ATK, 30.f);

  // Slot 95 pays even a cost of 0; slot 98 only speeds up.
  Set(*attacker, Slot::StrikeCost, 0.f);
  Set(*attacker, Slot::StrikeCostAtk, 2.f, 0.f);
  Set(*attacker, Slot::AspeedPerStrike, 100.f);
  attacker->CurrentHealth(80.f);
  battle.flyStrings.texts.clear();
  attacker->AttackAction();
  EXPECT_EQ(Texts(), std::vector<std::string>{"0"});
  EXPECT_EQ(attacker->CurrentHealth(), 80.f);
  EXPECT_EQ(attacker->PlayerAttribute.attributeCurrent.ATK, 32.f);
  // The attack speed gains add up over the three strikes to 300 percent, and the interval is the
  // base divided by 1 + 3: 1.8 / 4 = 0.45.
  EXPECT_FLOAT_EQ(attacker->PlayerAttribute.attributeCurrent.ASPEED, 1.8f / 4.f);
}

}  // namespace
