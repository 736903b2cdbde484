/*
 * Checks a unit through its life: set-up from a config, health and shield changes, reactions to
 * casts and deaths, bonus passes, and removal. Much of it turns on m_BuffList, a table indexed by
 * effect ID, whose slots tests fill directly or through passives before triggering a setter or
 * event. Timed effects live apart from it, in the buff manager. MakeUnit runs Init unless told not
 * to; tests that need a fake mover or a position put it in place first and then call Init
 * themselves. Plain units start with 200 health and 20 attack, the base of the numbers below.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/GameModel.h"
#include "support/UnitFixture.h"
#include "units/BuffBase.h"
#include "units/BuffManager.h"

namespace {

// Passive effects of the content libraries, by execution rule.
constexpr int kTimedEffect = 1;   // TIME: a buff
constexpr int kDieEffect = 6;     // DIE: a buff
// Sustained effects are summed into the table slot of the same number and make no buff object.
constexpr int kLuck = 66;         // SUSTAIN
// Besides filling its slot, this one subscribes the unit to the battle's spell event; the next one
// does so for the death event.
constexpr int kOnAllySpell = 70;  // OTHER_FIGURE_USE_MAGIC
constexpr int kOnAllyDeath = 73;  // OTHER_FIGURE_DIE
constexpr int kResistance = 81;   // SUSTAIN
constexpr int kBind = 193;        // TIME, a control

// Counts slots with at least one non-zero argument. A slot whose contributions cancel out, or were
// all zero, counts as empty.
int ActiveSlots(const Figure& f) {
  int n = 0;
  for (const BuffData& s : f.m_BuffList)
    if (s.arg1 != 0.f || s.arg2 != 0.f || s.arg3 != 0.f || s.arg4 != 0.f || s.arg5 != 0.f) ++n;
  return n;
}

// Null when the unit has no bar or one of another type, so tests assert it before use.
TestHpbar* BarOf(const Figure& f) { return dynamic_cast<TestHpbar*>(f.Hpbar.get()); }

class FigureTest : public UnitFixture {};

TEST_F(FigureTest, InitOfAHeroFromItsContentRecord) {
  const FigureConfig* hero = root->GetFigureConfig(1001);
  ASSERT_NE(hero, nullptr);
  // A copy, so that the passives added below do not end up in the shared library record.
  FigureConfig config = *hero;
  AddPassive(198, SKILL_TYPE::WARCRY);
  // Seven passives covering the different rules. Luck appears twice, 5 and 2, to show that equal
  // IDs add up to 7 in one slot.
  config.PassiveSkill = {{kTimedEffect, 1, 2, 0, 0, 0}, {kDieEffect, 0, 0, 0, 0, 0}, {kLuck, 5, 0, 0, 0, 0},
                         {kOnAllySpell, 3, 10, 0, 0, 0}, {kOnAllyDeath, 7, 0, 0, 0, 0},  {198, 9, 0, 0, 0, 0},
                         {kLuck, 2, 0, 0, 0, 0}};
  Figure* u = MakeUnit(config);
  ASSERT_NE(u, nullptr);

  const AttributeCurrent& cur = u->PlayerAttribute.attributeCurrent;
  EXPECT_EQ(cur.MHP, 400.f);
  EXPECT_EQ(u->CurrentHealth(), 400.f);
  EXPECT_EQ(cur.ATK, 28.f);
  EXPECT_EQ(cur.ARANGE, 4);
  EXPECT_FLOAT_EQ(cur.ASPEED, 1.8f);
  EXPECT_EQ(u->PlayerAttribute.AttackType, ATTACK_TYPE::SHOOTER);
  EXPECT_EQ(u->AttackObj, "bullets/Bullet_Arrow");
  EXPECT_EQ(u->Trammels, hero->Trammels);

  // The table holds the sustained passives, summed; buffs and warcries leave it alone.
  EXPECT_EQ(u->m_BuffList[kLuck].arg1, 7.f);
  EXPECT_EQ(u->Luck(), 7);
  EXPECT_EQ(u->m_BuffList[kOnAllySpell].arg2, 10.f);
  EXPECT_EQ(u->m_BuffList[kOnAllyDeath].arg1, 7.f);
  // Luck, the spell listener and the death listener fill one slot each. The two buffs and the
  // warcry fill none, hence 3 from seven entries.
  EXPECT_EQ(ActiveSlots(*u), 3);

  // Buffs keep the order of the config: the timed one first, the death one second.
  ASSERT_EQ(u->m_BuffManager->buffList.size(), 2u);
  EXPECT_EQ(u->m_BuffManager->buffList[0]->m_BuffID, kTimedEffect);
  EXPECT_EQ(u->m_BuffManager->buffList[0]->SkillData.arg2, 2.f);
  EXPECT_EQ(u->m_BuffManager->buffList[1]->ExecuteType, BUFF_EXECUTE_TYPE::DIE);
  // Only the death buff hooks into the unit's own death; the timed one does not.
  EXPECT_EQ(u->OnDieAciton.size(), 1u);

  EXPECT_TRUE(u->addOtherFigureReleaseSpellAction);
  EXPECT_TRUE(u->addOtherFigureDieAction);
  // One subscription per event, matching the flags above. A second one would apply each reaction
  // twice.
  EXPECT_EQ(battle.spell.size(), 1u);
  EXPECT_EQ(battle.die.size(), 1u);

  // The skills come from the hero's record, since this test sets none.
  ASSERT_EQ(u->m_ActiveSkillList.size(), 2u);
  const ActiveSkillData& skill = u->m_ActiveSkillList[0];
  EXPECT_EQ(skill.ID, 3);
  EXPECT_EQ(skill.SkillConfig.Name, "藤蔓缠绕");
  EXPECT_EQ(u->m_ActiveSkillList[1].ID, 4);
  EXPECT_EQ(skill.Power, 1.f);
  EXPECT_EQ(skill.CoolingTime, 20.f);
  // Starts at zero, so the full cooling time does not have to pass before the first cast.
  EXPECT_EQ(skill.Timer, 0.f);

  // The unit was not put on a map, so its four tile slots exist but are empty.
  EXPECT_EQ(u->OccupiedTiles(), std::vector<tilemap::TileEntity*>(4, nullptr));
  EXPECT_EQ(u->StateMachine.CurrentFigureState, u->IdleState.get());
  ASSERT_NE(BarOf(*u), nullptr);
  EXPECT_EQ(BarOf(*u)->figure, u);
  ASSERT_TRUE(u->skeletonAnimation);
  // The template's mover carries the skeleton on its rotation node.
  ASSERT_TRUE(u->m_MoveContrl);
  ASSERT_NE(u->m_MoveContrl->RotationNode(), nullptr);
  EXPECT_EQ(u->skeletonAnimation->transform()->parent(), u->m_MoveContrl->RotationNode());
  // Heroes get a plane; the plain unit in the next test gets none.
  EXPECT_EQ(battle.heroPlanes, std::vector<Figure*>{u});
}

// The counterpart of the hero test: with no passives the table stays zero and nothing is
// subscribed to the battle's events.
TEST_F(FigureTest, AUnitWithoutSkillsHasAnEmptyListAndTable) {
  Figure* u = MakeUnit(PlainConfig(), TEAM::ENEMY);
  EXPECT_TRUE(u->m_ActiveSkillList.empty());
  EXPECT_TRUE(u->m_BuffManager->buffList.empty());
  EXPECT_EQ(ActiveSlots(*u), 0);
  EXPECT_FALSE(u->addOtherFigureReleaseSpellAction);
  EXPECT_TRUE(battle.heroPlanes.empty());
}

TEST_F(FigureTest, TheMoverIsTakenBeforeTheFirstAttributeUpdate) {
  // The false holds back Init, so the fake mover is already attached when Init looks for one.
  Figure* u = MakeUnit(PlainConfig(), TEAM::FRIEND, false);
  TestMover* mover = UseTestMover(*u);
  u->Init(nullptr);
  ASSERT_FALSE(mover->calls.empty());
  // The first attribute update passes the speed on to the mover. If Init took the mover only
  // later, that call would be lost, so it has to be the first in the log.
  EXPECT_EQ(mover->calls.front(), "speed");
  EXPECT_EQ(mover->speed, 5.f);
  EXPECT_NE(std::find(mover->calls.begin(), mover->calls.end(), "init"), mover->calls.end());
  EXPECT_EQ(u->skeletonAnimation->transform()->parent(), mover->RotationNode());
  // Init also claims the mover's tile for the unit, which the death and removal tests later expect
  // to be freed.
  EXPECT_EQ(mover->tile.CurrentFigure(), u);
}

// One row of the table below: a side and an ID go in, the name of the expected bar comes out.
struct BarCase {
  const char* name;
  TEAM team;
  int id;
  const char* bar;
  // Makes the test framework print the case name instead of the raw bytes of the struct.
  friend void PrintTo(const BarCase& c, std::ostream* os) { *os << c.name; }
};

class HpBarChoiceTest : public UnitFixture, public ::testing::WithParamInterface<BarCase> {};

TEST_P(HpBarChoiceTest, EnemyBossesTakeTheBossBar) {
  engine::GameObject* bossRoot = engine::NewObject("BossHpBarRoot");
  // Has to exist before the unit is made, because the bar is created and attached during Init.
  battle.bossRoot = bossRoot->transform();
  Figure* u = MakeUnit(PlainConfig(GetParam().id), GetParam().team);
  TestHpbar* bar = BarOf(*u);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->gameObject()->name(), GetParam().bar);
  // The boss bar hangs under the shared root of the battle, other bars under the unit's own
  // canvas.
  engine::Transform* parent = std::string(GetParam().bar) == "HpbarBoss" ? battle.bossRoot : u->CavasObj.get();
  EXPECT_EQ(bar->transform()->parent(), parent);
}

// The same ID gives different bars on the two sides, and an enemy with a lower ID keeps the normal
// one, so both side and ID matter.
INSTANTIATE_TEST_SUITE_P(Bars, HpBarChoiceTest,
                         ::testing::Values(BarCase{"FriendBoss", TEAM::FRIEND, 2500, "HpbarNormal"},
                                           BarCase{"EnemyBoss", TEAM::ENEMY, 2500, "HpbarBoss"},
                                           BarCase{"EnemyHero", TEAM::ENEMY, 1999, "HpbarNormal"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FigureTest, AUnitCreatedMidFightHasNoDodgeUntilABonusPass) {
  // The phase must be set before MakeUnit, as it affects the attributes computed during Init.
  battle.type = GAME_TYPE::BATTLE;
  FigureConfig c = PlainConfig();
  c.attributeBase.DODGE = 20.f;
  c.attributeBase.P_REDUCE_INJURY = 10.f;
  Figure* u = MakeUnit(c);
  EXPECT_EQ(u->PlayerAttribute.attributeCurrent.DODGE, 0.f);
  EXPECT_EQ(u->PlayerAttribute.attributeCurrent.P_REDUCE_INJURY, 0.f);
  // The two halves of a bonus pass: clear what was added, then recompute everything. Only now does
  // the configured dodge of 20 arrive.
  u->Attributes().ResetAttributeData();
  u->AttributeUpdate(ATTRIBUTE::ALL);
  EXPECT_EQ(u->PlayerAttribute.attributeCurrent.DODGE, 20.f);
}

// Resistance 50 halves the control's duration from 4 to 2. The config must keep its 4: if the
// value were rescaled in place, the second round would halve it again and give 1.
TEST_F(FigureTest, APassiveIsCopiedBeforeResistanceRescalesIt) {
  FigureConfig c = PlainConfig();
  c.PassiveSkill = {{kResistance, 50, 0, 0, 0, 0}, {kBind, 1, 4, 0, 0, 0}};
  Figure* u = MakeUnit(c);
  for (int pass = 0; pass < 2; ++pass) {
    BuffBase* bind = u->m_BuffManager->GetOldBuff(kBind);
    ASSERT_NE(bind, nullptr) << pass;
    EXPECT_EQ(bind->SkillData.arg2, 2.f) << pass;
    EXPECT_EQ(u->FigureConfig.PassiveSkill[1].arg2, 4.f) << pass;
    // A bonus pass: everything cleared, then the passives again.
    u->Attributes().ResetAttributeData();
    u->ResetPassive();
  }
}

TEST_F(FigureTest, HealthIsCappedAtMaximumButFallsFreely) {
  Figure* u = MakeUnit(PlainConfig());
  std::vector<float> raised;
  // Subscribers receive the value after capping: 200 for the attempt to set 500, but the plain -30
  // for the second.
  u->onChangeHP.Subscribe([&](float v) { raised.push_back(v); });
  u->CurrentHealth(500.f);
  EXPECT_EQ(u->CurrentHealth(), 200.f);
  // There is no floor at zero, so code that reads health has to allow for negative values.
  u->CurrentHealth(-30.f);
  EXPECT_EQ(u->CurrentHealth(), -30.f);
  EXPECT_EQ(raised, (std::vector<float>{200.f, -30.f}));

  u->PlayerAttribute.attributeAddValue.MSHIELD = 40.f;
  u->AttributeUpdate(ATTRIBUTE::MSHIELD);  // in WAIT_START this fills the shield
  std::vector<float> shields;
  // Subscribed after the shield was filled, so the list holds just the capped result of the
  // setter.
  u->onChangeShield.Subscribe([&](float v) { shields.push_back(v); });
  u->CurrentShield(70.f);
  EXPECT_EQ(u->CurrentShield(), 40.f);
  EXPECT_EQ(shields, std::vector<float>{40.f});
}

// The rise is judged on the requested value before capping, so even a full unit gains 2 attack:
// 20, 22 after the set, 24 after the healing, 26 after the higher maximum.
TEST_F(FigureTest, EveryRiseOfHealthGrowsAttackWithSlot96) {
  Figure* u = MakeUnit(PlainConfig());
  u->m_BuffList[96].arg1 = 2.f;
  u->CurrentHealth(250.f);  // already full: capped, yet it is a rise
  EXPECT_EQ(u->CurrentHealth(), 200.f);
  EXPECT_EQ(u->PlayerAttribute.attributeCurrent.ATK, 22.f);
  u->Healing(10.f);
  EXPECT_EQ(u->PlayerAttribute.attributeCurrent.ATK, 24.f);
  ASSERT_FALSE(battle.flyStrings.texts.empty());
  // The text shows the requested amount, although the unit was full and gained no health.
  EXPECT_EQ(battle.flyStrings.texts.back().text, "+10");
  EXPECT_EQ(battle.flyStrings.texts.back().type, DAMAGE_TYPE::HEALING);
  u->CurrentHealth(200.f);  // equal: no rise
  EXPECT_EQ(u->PlayerAttribute.attributeCurrent.ATK, 24.f);
  // Raising the maximum during preparation sets HP to it, which is a rise too.
  u->PlayerAttribute.attributeAddValue.MHP = 50.f;
  u->AttributeUpdate(ATTRIBUTE::MHP);
  EXPECT_EQ(u->CurrentHealth(), 250.f);
  EXPECT_EQ(u->PlayerAttribute.attributeCurrent.ATK, 26.f);
}

TEST_F(FigureTest, Slot107TogglesAroundItsThreshold) {
  Figure* u = MakeUnit(PlainConfig());
  // Argument 1 is a threshold in percent, 2 the attack and 3 the attack speed bonus. With 200
  // maximum health, 50 percent is 100, and reaching it exactly is enough.
  u->m_BuffList[107] = BuffData{50.f, 5.f, 10.f, 0.f, 0.f};
  const AttributeAddValue& add = u->PlayerAttribute.attributeAddValue;
  u->CurrentHealth(100.f);
  EXPECT_EQ(add.ATK, 5.f);
  EXPECT_EQ(add.ASPEED_P, 10.f);
  EXPECT_EQ(u->PlayerAttribute.attributeCurrent.ATK, 25.f);
  u->CurrentHealth(90.f);
  EXPECT_EQ(add.ATK, 5.f);  // once
  // From 90 to 150, or 75 percent: the bonus is taken back in full and argument 4, the mark that
  // it is active, returns to zero. Without that mark every further hit would add another 5.
  u->Healing(60.f);
  EXPECT_EQ(add.ATK, 0.f);
  EXPECT_EQ(add.ASPEED_P, 0.f);
  EXPECT_EQ(u->m_BuffList[107].arg4, 0.f);
  // Falling below again gives the bonus anew, so the slot is a switch and not a one-time trigger.
  u->CurrentHealth(80.f);
  EXPECT_EQ(add.ATK, 5.f);
}

TEST_F(FigureTest, LowHealthGivesEffect50OncePerPass) {
  // The effect has to be in the library before the slot can hand it out as a buff.
  AddPassive(50, SKILL_TYPE::TIME, 1);
  Figure* u = MakeUnit(PlainConfig());
  // Below or at 50 percent of health, effect 50 is given with arguments 3 and 4. At 120 of 200
  // nothing happens yet; 100 is the first value that counts.
  u->m_BuffList[48] = BuffData{50.f, 3.f, 4.f, 0.f, 0.f};
  u->CurrentHealth(120.f);
  EXPECT_TRUE(u->m_BuffManager->buffList.empty());
  u->CurrentHealth(100.f);
  ASSERT_EQ(u->m_BuffManager->buffList.size(), 1u);
  EXPECT_EQ(u->m_BuffManager->buffList[0]->SkillData.ID, 50);
  EXPECT_EQ(u->m_BuffManager->buffList[0]->SkillData.arg1, 3.f);
  EXPECT_EQ(u->m_BuffManager->buffList[0]->SkillData.arg2, 4.f);
  // The slot is used up by zeroing its threshold, which is why the fall to 50 adds nothing. It
  // needs a new bonus pass to be filled again.
  EXPECT_EQ(u->m_BuffList[48].arg1, 0.f);
  u->CurrentHealth(50.f);
  EXPECT_EQ(u->m_BuffManager->buffList.size(), 1u);
}

TEST_F(FigureTest, Slot117GivesItsEffectsOnceAndArmsTheRecharge) {
  AddPassive(102, SKILL_TYPE::TIME, 1);
  AddPassive(174, SKILL_TYPE::TIME, 1);
  Figure* u = MakeUnit(PlainConfig());
  // Threshold 30 percent, two arguments for effect 102, a delay of 8, and an armed flag in
  // argument 5. The threshold is 60 of 200, so 61 does nothing and 60 triggers.
  u->m_BuffList[117] = BuffData{30.f, 2.f, 3.f, 8.f, 1.f};
  u->CurrentHealth(61.f);
  EXPECT_TRUE(u->m_BuffManager->buffList.empty());
  u->CurrentHealth(60.f);
  ASSERT_EQ(u->m_BuffManager->buffList.size(), 2u);
  const SkillData& first = u->m_BuffManager->buffList[0]->SkillData;
  const SkillData& rearm = u->m_BuffManager->buffList[1]->SkillData;
  EXPECT_EQ(first.ID, 102);
  EXPECT_EQ(first.arg1, 2.f);
  EXPECT_EQ(first.arg2, 3.f);
  EXPECT_EQ(rearm.ID, 174);
  EXPECT_EQ(rearm.arg1, 8.f);
  // The recharge buff carries its own target: the delay, the number of the slot and the value for
  // its flag. The same effect can therefore serve other slots, as it does for 122.
  EXPECT_EQ(rearm.arg2, 117.f);
  EXPECT_EQ(rearm.arg3, 1.f);
  // Cleared at once, so that further hits during the delay do not trigger again, as the drop to 10
  // shows.
  EXPECT_EQ(u->m_BuffList[117].arg5, 0.f);
  u->CurrentHealth(10.f);
  EXPECT_EQ(u->m_BuffManager->buffList.size(), 2u);
}

TEST_F(FigureTest, Slot122SummonsOnAnEnemysDeath) {
  AddPassive(174, SKILL_TYPE::TIME, 1);
  FigureConfig summoned = PlainConfig(55);
  summoned.attributeBase.ARANGE = 1;
  // The config that the summon is expected to use; the fake create below turns it into a real
  // unit.
  root->FigureLibConfig.dic.insert_or_assign(55, summoned);
  battle.type = GAME_TYPE::BATTLE;
  std::vector<TEAM> created;
  // Sets the position before Init, so that the unit is initialised where it is to stand. The side
  // is recorded first to count the summons.
  battle.create = [&](const FigureConfig& c, TEAM t, engine::Vector3 p) {
    created.push_back(t);
    Figure* f = MakeUnit(c, t, false);
    f->transform()->SetPosition(p);
    f->Init(nullptr);
    return f;
  };
  Figure* u = MakeUnit(PlainConfig(3));
  // Armed by argument 5, with a recharge of 6 in argument 4.
  u->m_BuffList[122] = BuffData{0.f, 0.f, 0.f, 6.f, 1.f};
  FigureConfig golem = PlainConfig(4);
  // The name matters: the death of a unit called this summons nothing and leaves the slot armed
  // for the next one.
  golem.Name = "巨型傀儡";
  Figure* giant = MakeUnit(golem, TEAM::ENEMY);
  Figure* enemy = MakeUnit(PlainConfig(5), TEAM::ENEMY);
  enemy->transform()->SetPosition({2.f, 0.f, 1.f});

  // Called directly instead of through the battle's event, so the reaction runs without a real
  // death and both enemies stay on the field.
  u->FigureDieAction(giant);
  EXPECT_TRUE(created.empty());
  u->FigureDieAction(enemy);
  ASSERT_EQ(created, std::vector<TEAM>{TEAM::FRIEND});
  Figure* summon = battle.friends.back();
  EXPECT_EQ(summon->FigureConfig.ID, 55);
  // The summon appears on the spot of the dead enemy, on the side of the unit that owns the slot,
  // and goes straight into the chase.
  EXPECT_EQ(summon->Position(), (engine::Vector3{2.f, 0.f, 1.f}));
  EXPECT_EQ(summon->StateMachine.CurrentFigureState, summon->ChaseState.get());
  EXPECT_EQ(battle.effects, std::vector<std::string>{"effects/WarcryEffect_Normal"});
  EXPECT_EQ(u->m_BuffList[122].arg5, 0.f);
  ASSERT_EQ(u->m_BuffManager->buffList.size(), 1u);
  EXPECT_EQ(u->m_BuffManager->buffList[0]->SkillData.arg1, 6.f);
  EXPECT_EQ(u->m_BuffManager->buffList[0]->SkillData.arg2, 122.f);
  u->FigureDieAction(enemy);
  EXPECT_EQ(created.size(), 1u);  // until the recharge arms it again
}

TEST_F(FigureTest, AlliesGrowWhenAFriendCasts) {
  battle.type = GAME_TYPE::BATTLE;
  FigureConfig listener = PlainConfig(3);
  listener.PassiveSkill = {{kOnAllySpell, 3, 10, 0, 0, 0}};
  Figure* ally = MakeUnit(listener);
  Figure* caster = MakeUnit(PlainConfig(4));
  Figure* enemy = MakeUnit(PlainConfig(5), TEAM::ENEMY);
  // Below the maximum, so that a gain in health can be told apart from a gain in the maximum.
  ally->CurrentHealth(150.f);

  // Neither an enemy's cast nor the unit's own counts: attack stays at 20.
  battle.friendlyReleaseSpell(*enemy);
  battle.friendlyReleaseSpell(*ally);
  EXPECT_EQ(ally->PlayerAttribute.attributeCurrent.ATK, 20.f);

  // A MAGIC buff's firing is what raises the event.
  ASSERT_NE(caster->m_BuffManager->AddBuff(2, 0.5f, 0.f, 0.f), nullptr);
  // Slightly more than the half second between firings, so the buff fires exactly once.
  Frames(35);
  // The two casts raised by hand plus the one from the buff.
  ASSERT_EQ(battle.casters.size(), 3u);
  EXPECT_EQ(ally->PlayerAttribute.attributeCurrent.ATK, 23.f);
  // One friendly cast gives 3 attack and 10 maximum health, and current health rises by the same
  // 10, from 150 to 160.
  EXPECT_EQ(ally->PlayerAttribute.attributeCurrent.MHP, 210.f);
  EXPECT_EQ(ally->CurrentHealth(), 160.f);

  // A bonus pass drops the subscription with the table.
  ally->ClearSkill();
  EXPECT_FALSE(ally->addOtherFigureReleaseSpellAction);
  battle.friendlyReleaseSpell(*caster);
  EXPECT_EQ(ally->PlayerAttribute.attributeCurrent.ATK, 23.f);
}

TEST_F(FigureTest, DeathsOfOthersFeedTheTable) {
  battle.type = GAME_TYPE::BATTLE;
  FigureConfig c = PlainConfig(3);
  c.PassiveSkill = {{kOnAllyDeath, 7, 0, 0, 0, 0}};
  Figure* u = MakeUnit(c);
  // The two overloads are used side by side; the one taking a whole record is needed here for the
  // fractional argument.
  u->AddBuffSustain(92, 4, 0, 0);
  u->AddBuffSustain(SkillData{182, 5.7f, 0.f, 0.f, 0.f, 0.f});
  Figure* friendUnit = MakeUnit(PlainConfig(4));
  Figure* enemyUnit = MakeUnit(PlainConfig(5), TEAM::ENEMY);
  u->CurrentHealth(100.f);

  battle.figureDie(*friendUnit);
  // A friend's death gives 7 maximum and 7 current health from slot 73, and 4 attack from slot 92.
  // Gold is tied to enemies only.
  EXPECT_EQ(u->PlayerAttribute.attributeCurrent.MHP, 207.f);
  EXPECT_EQ(u->CurrentHealth(), 107.f);
  EXPECT_EQ(u->PlayerAttribute.attributeCurrent.ATK, 24.f);
  EXPECT_EQ(battle.gold, 0);

  battle.figureDie(*enemyUnit);
  // The 5.7 of slot 182 pays 5: the fraction is dropped, not rounded.
  EXPECT_EQ(battle.gold, 5);
  EXPECT_EQ(battle.sounds, std::vector<std::string>{"ShopBuy"});
  EXPECT_EQ(u->PlayerAttribute.attributeCurrent.MHP, 207.f);

  // A dead unit no longer reacts; a cleared one is no longer subscribed.
  u->Dead = true;
  battle.figureDie(*enemyUnit);
  EXPECT_EQ(battle.gold, 5);
  u->Dead = false;
  u->ClearSelf();
  // The other two units have no such passive and were not subscribed, so the event must be empty
  // now.
  EXPECT_TRUE(battle.die.empty());
}

// Each heir is taken off the team before its death is reported, because the check looks at who is
// left. After the first, one heir remains and nothing happens; after the second, slot 119 gives 6
// attack, 30 health and 20 percent attack speed.
TEST_F(FigureTest, TheLastHeirOfBardEmpowersItsKin) {
  FigureConfig heir = PlainConfig(6);
  heir.Name = "巴德的子嗣";
  Figure* watcher = MakeUnit(PlainConfig(3));
  watcher->AddBuffSustain(SkillData{119, 6.f, 30.f, 20.f, 0.f, 0.f});
  Figure* a = MakeUnit(heir);
  Figure* b = MakeUnit(heir);
  battle.RemoveFromTeam(*a);
  watcher->FigureDieAction(a);
  EXPECT_EQ(watcher->PlayerAttribute.attributeCurrent.ATK, 20.f);  // one is left
  battle.RemoveFromTeam(*b);
  watcher->FigureDieAction(b);
  EXPECT_EQ(watcher->PlayerAttribute.attributeCurrent.ATK, 26.f);
  EXPECT_EQ(watcher->PlayerAttribute.attributeCurrent.MHP, 230.f);
  EXPECT_EQ(watcher->PlayerAttribute.attributeAddValue.ASPEED_P, 20.f);
  ASSERT_FALSE(battle.flyStrings.texts.empty());
  EXPECT_EQ(battle.flyStrings.texts.back().text, "超级强化");
}

TEST_F(FigureTest, DeathRunsTheBookkeepingInOrder) {
  // Registers a test buff under this ID that counts its firings through a pointer to a local of
  // the test.
  AddBuff(150, BUFF_EXECUTE_TYPE::DIE);
  FigureConfig c = PlainConfig();
  c.PassiveSkill = {{150, 0, 0, 0, 0, 0}};
  battle.type = GAME_TYPE::BATTLE;
  Figure* u = MakeUnit(c, TEAM::ENEMY, false);
  TestMover* mover = UseTestMover(*u);
  u->Init(nullptr);
  int firings = 0;
  auto* dieBuff = dynamic_cast<TestBuff*>(u->m_BuffManager->GetOldBuff(150));
  ASSERT_NE(dieBuff, nullptr);
  dieBuff->firings = &firings;
  std::vector<std::string> order;
  // All three subscribers write to one list, so it captures their relative order, which separate
  // counters could not.
  u->OnDieAciton.Subscribe([&] { order.push_back("die action"); });
  battle.die.Subscribe([&](IFigure*) { order.push_back("figureDie"); });
  u->OnDelect.Subscribe([&] { order.push_back("delect"); });
  engine::Ref<Figure> ref(u);

  // The flag is set by the caller before OnDie.
  u->Dead = true;
  u->OnDie();
  EXPECT_EQ(firings, 1);
  // The unit's own death effects run first, while it is intact, then the others are told, and the
  // removal notice comes last.
  EXPECT_EQ(order, (std::vector<std::string>{"die action", "figureDie", "delect"}));
  EXPECT_TRUE(battle.enemies.empty());
  EXPECT_EQ(battle.judgments, 1);
  EXPECT_EQ(battle.friendAdditions, 0);
  // The tile must be free right after death, not a frame later, so that others can step onto it.
  EXPECT_EQ(mover->tile.CurrentFigure(), nullptr);
  EXPECT_EQ(battle.effects, std::vector<std::string>{"effects/DieEffect_Enemy"});
  // The object itself goes at the end of the frame. Until then the unit can still be read, as the
  // checks above do.
  Frames(1);
  EXPECT_FALSE(ref);
}

TEST_F(FigureTest, RemovalRunsNoDeathCallbacks) {
  AddBuff(150, BUFF_EXECUTE_TYPE::DIE);
  FigureConfig c = PlainConfig();
  // One passive reacts to its own death and one to others', to show that the first stays silent
  // and the second is unsubscribed.
  c.PassiveSkill = {{150, 0, 0, 0, 0, 0}, {kOnAllyDeath, 7, 0, 0, 0, 0}};
  Figure* u = MakeUnit(c, TEAM::FRIEND, false);
  TestMover* mover = UseTestMover(*u);
  u->Init(nullptr);
  int firings = 0, delected = 0;
  dynamic_cast<TestBuff*>(u->m_BuffManager->GetOldBuff(150))->firings = &firings;
  u->OnDelect.Subscribe([&] { ++delected; });
  engine::Ref<Figure> ref(u);

  // Takes the unit off the field without a death: the removal notice fires and a bonus pass runs,
  // but neither the death buff nor the battle's death event does.
  u->Delect();
  EXPECT_EQ(delected, 1);
  EXPECT_EQ(firings, 0);
  EXPECT_TRUE(battle.deaths.empty());
  EXPECT_TRUE(battle.friends.empty());
  EXPECT_TRUE(battle.die.empty());
  EXPECT_EQ(battle.friendAdditions, 1);
  EXPECT_EQ(mover->tile.CurrentFigure(), nullptr);
  Frames(1);
  EXPECT_FALSE(ref);

  // Clearing the field leaves the list and the bonuses to the manager.
  Figure* v = MakeUnit(PlainConfig(2));
  v->ClearSelf();
  // Unlike Delect, ClearSelf keeps the unit in the list and starts no pass, so the count stays at
  // 1. Whoever clears the field has to empty the list.
  EXPECT_EQ(battle.friends, std::vector<Figure*>{v});
  EXPECT_EQ(battle.friendAdditions, 1);
}

TEST_F(FigureTest, ActiveSkillTimersRunOnlyInABattle) {
  FigureConfig c = *root->GetFigureConfig(1001);
  Figure* u = MakeUnit(c);
  ASSERT_EQ(u->m_ActiveSkillList.size(), 2u);
  // A reference into the skill list, valid as long as the list is not rebuilt; nothing below does
  // so.
  float& timer = u->m_ActiveSkillList[0].Timer;
  timer = 1.f;
  Frames(30);
  EXPECT_EQ(timer, 1.f);
  battle.type = GAME_TYPE::BATTLE;
  // A static shared by all units, so it has to be set back or it would also stop the tests that
  // follow.
  GameModel::isPause = true;
  Frames(30);
  EXPECT_EQ(timer, 1.f);
  GameModel::isPause = false;
  Frames(30);
  // Thirty frames make half a second. The tolerance absorbs the error of adding up thirty small
  // steps.
  EXPECT_NEAR(timer, 0.5f, 1e-4f);
  Frames(40);
  // Forty more frames would take it to about -0.17; the timer stops at exactly zero instead.
  EXPECT_EQ(timer, 0.f);
}

TEST_F(FigureTest, ABonusPassEndsBuffsBeforeZeroingTheTable) {
  AddBuff(150, BUFF_EXECUTE_TYPE::BUFF_TIME, BUFF_COMPOSITION_TYPE::NONE, "test/TestBuff", false, true);
  Figure* u = MakeUnit(PlainConfig());
  auto* b = dynamic_cast<TestBuff*>(u->m_BuffManager->AddBuff(150, 0.f, 0.f, 0.f));
  ASSERT_NE(b, nullptr);
  // Like a delayed entry change, its end writes into the table.
  b->onEnd = [u](TestBuff&) { u->m_BuffList[151].arg5 += 3.f; };
  ASSERT_EQ(BarOf(*u)->CurrentShowSkill(), b);
  u->Attributes().ResetAttributeData();
  EXPECT_TRUE(u->m_BuffManager->buffList.empty());
  EXPECT_EQ(u->m_BuffList[151].arg5, 0.f);
  EXPECT_FALSE(BarOf(*u)->skillBarShown);
  // The bar must let go of the buff too, since it would otherwise point to one that has ended.
  EXPECT_EQ(BarOf(*u)->CurrentShowSkill(), nullptr);
}

TEST_F(FigureTest, BonusPassDisplaysShowTheGrownAttributes) {
  Figure* u = MakeUnit(PlainConfig());
  // Without this flag CreateGainEf shows nothing.
  u->ShowGainEffect = true;
  u->Attributes().ResetAttributeData();
  u->PlayerAttribute.attributeAddValue.ATK = 5.f;
  u->AttributeUpdate(ATTRIBUTE::ALL);

  u->UpdataBuffIcon();
  std::vector<std::string> sprites;
  // Children without the icon component are skipped, so only real icons are compared.
  for (engine::Transform* child : u->m_buffIconRoot->children())
    if (auto* icon = child->gameObject()->GetComponent<TestBuffIcon>()) sprites.push_back(icon->sprite);
  ASSERT_NE(root->FigureBuffIcon.Get(ATTRIBUTE::ATK), nullptr);
  EXPECT_EQ(sprites, std::vector<std::string>{*root->FigureBuffIcon.Get(ATTRIBUTE::ATK)});
  u->UpdataBuffIcon();  // the earlier icons go
  // The old icons are destroyed with a delay, so one frame has to pass before the children can be
  // counted.
  Frames(1);
  EXPECT_EQ(u->m_buffIconRoot->children().size(), 1u);

  u->CreateGainEf();
  ASSERT_EQ(battle.flyStrings.texts.size(), 1u);
  EXPECT_EQ(battle.flyStrings.texts[0].text, "<color=#00FF03>+5</color>");
  EXPECT_EQ(battle.flyStrings.texts[0].attribute, ATTRIBUTE::ATK);
  EXPECT_EQ(battle.effects, std::vector<std::string>{"effects/WarcryEffect_Normal"});
  // Showing the gain uses up the flag, so the second call adds no text until another pass sets it.
  EXPECT_FALSE(u->ShowGainEffect);
  u->CreateGainEf();
  EXPECT_EQ(battle.flyStrings.texts.size(), 1u);
}

// The effect ID is used directly as an index, so an ID past the end or below zero must be dropped
// before it reaches the table.
TEST_F(FigureTest, OutOfRangeSlotsAreSkipped) {
  Figure* u = MakeUnit(PlainConfig());
  u->AddBuffSustain(SkillData{200, 1.f, 0.f, 0.f, 0.f, 0.f});
  u->AddBuffSustain(-1, 1, 0, 0);
  EXPECT_EQ(ActiveSlots(*u), 0);
}

TEST_F(FigureTest, SidesAndSelection) {
  Figure* f = MakeUnit(PlainConfig(1));
  Figure* e = MakeUnit(PlainConfig(2), TEAM::ENEMY);
  EXPECT_EQ(f->GetEnemyTeam(), TEAM::ENEMY);
  EXPECT_EQ(e->GetEnemyTeam(), TEAM::FRIEND);
  // A unit is part of its own friend list, so code that means only the others has to exclude it.
  EXPECT_EQ(f->GetFriendList(), std::vector<Figure*>{f});
  EXPECT_EQ(f->GetEnemyList(), std::vector<Figure*>{e});
  EXPECT_EQ(e->GetFriendList(), std::vector<Figure*>{e});
  std::vector<bool> selected;
  // Both changes are reported, off as well as on, with the new state as the argument.
  f->OnSelect.Subscribe([&](bool on) { selected.push_back(on); });
  f->IsSelect(true);
  f->IsSelect(false);
  EXPECT_EQ(selected, (std::vector<bool>{true, false}));
  // Separate from IsSelect: this one only switches the icon and takes the desired visibility.
  f->UnSelect(true);
  EXPECT_TRUE(f->UnSelectIcon->activeSelf());
  f->UnSelect(false);
  EXPECT_FALSE(f->UnSelectIcon->activeSelf());
}

}  // namespace
