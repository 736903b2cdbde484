/*
 * Drives a unit's BuffManager inside a simulated battle and checks how buffs are made, stacked,
 * charged, ticked, ended and cleared. A test gives a buff by effect id, changes the returned
 * object or its owner's state, steps the world frame by frame, then reads timers, counters and the
 * manager's buffList. Time passes only through those steps, so expected moments are frame counts
 * at 60 a second. Destroyed objects stay until the end of a frame: raw pointers are read before
 * the next step, and engine::Ref handles are used where a buff may be gone. The closing test walks
 * the content tables instead of a live unit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "core/GameLog.h"
#include "core/GameModel.h"
#include "engine/data/Log.h"
#include "engine/data/Template.h"
#include "support/UnitFixture.h"
#include "units/BuffBase.h"
#include "units/BuffManager.h"

namespace {

// Assertions on firing times allow one and a half or two of these, since a firing can only land on
// a frame.
constexpr float kFrame = 1.f / 60.f;

// Content ids of the framework's own buffs (effect id = buff id).
enum ContentBuff {
  // These ids must match the content tables the fixture loads. kNone and kDie name execute types
  // that are not ticked; the "None" stacking rule is exercised by kTimed instead.
  kTimed = 1,
  kMagic = 2,
  kSkill = 3,
  kTrigger = 4,
  kDie = 6,
  kNone = 7,
  kCover = 8,
  kAll = 9,
  kPower = 10,
  kTime = 11,
  kCoverTime = 192,
  kBind = 193,
  kVolley = 195,
};

// Gives each test a unit made while the battle is running. Both pointers are borrowed: the unit
// holds the manager, and neither may be used once the unit's object is gone.
class BuffTest : public UnitFixture {
 protected:
  void SetUp() override {
    UnitFixture::SetUp();
    battle.type = GAME_TYPE::BATTLE;
    unit = MakeUnit(PlainConfig());
    ASSERT_NE(unit, nullptr);
    buffs = unit->m_BuffManager.get();
    ASSERT_NE(buffs, nullptr);
  }

  // Null comes back both when no buff was made and when the buff made is not a TestBuff, so
  // callers check the result before attaching counters or callbacks.
  TestBuff* GiveTest(int id, float a1 = 0.f, float a2 = 0.f, float a3 = 0.f) {
    return dynamic_cast<TestBuff*>(buffs->AddBuff(id, a1, a2, a3));
  }

  Figure* unit = nullptr;
  BuffManager* buffs = nullptr;
};

// Effect 160 is deliberately different from buff id 2, so a mix-up of the two shows: SkillData
// keeps 160 with the given arguments, while m_BuffID and GetOldBuff work with 2.
TEST_F(BuffTest, EffectIdLeadsThroughTheBuffIdToTheTemplate) {
  AddPassive(160, SKILL_TYPE::TIME, kMagic);  // another effect carried by the same buff
  BuffBase* b = buffs->AddBuff(160, 3.f, 4.f, 5.f);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->m_BuffID, kMagic);
  EXPECT_EQ(b->ExecuteType, BUFF_EXECUTE_TYPE::MAGIC);
  EXPECT_EQ(b->SkillData.ID, 160);
  EXPECT_EQ(b->SkillData.arg3, 5.f);
  EXPECT_EQ(b->master.get(), unit);
  EXPECT_EQ(b->m_belonger.get(), buffs);
  EXPECT_EQ(b->transform()->parent(), buffs->m_buffEffectRoot.get());
  EXPECT_NEAR(b->transform()->position().y, buffs->m_buffEffectRoot->position().y + 0.05f, 1e-5f);
  ASSERT_EQ(buffs->buffList.size(), 1u);
  EXPECT_EQ(buffs->GetOldBuff(kMagic), b);
  EXPECT_EQ(buffs->GetOldBuff(kSkill), nullptr);
}

TEST_F(BuffTest, UnknownEffectsAndTemplatesWithoutABuffGiveNothing) {
  EXPECT_EQ(buffs->AddBuff(199, 1.f, 1.f, 1.f), nullptr);  // no such effect
  AddPassive(161, SKILL_TYPE::TIME, 198);                   // effect whose buff is missing
  EXPECT_EQ(buffs->AddBuff(161, 1.f, 1.f, 1.f), nullptr);
  // The third way to get nothing: effect and buff both exist, but the template yields no buff
  // component. An object has been made by then, hence the frame below before looking for it by
  // name.
  AddBuff(162, BUFF_EXECUTE_TYPE::BUFF_TIME, BUFF_COMPOSITION_TYPE::NONE, "test/NoBuff");
  EXPECT_EQ(buffs->AddBuff(162, 1.f, 1.f, 1.f), nullptr);
  EXPECT_TRUE(buffs->buffList.empty());
  Frames(1);
  EXPECT_EQ(world.Find("NoBuff"), nullptr);  // the stray object went
}

TEST_F(BuffTest, AUnitAlreadyGoingGetsNoBuffAndTheLogSaysWhy) {
  std::vector<std::string> lines;
  {
    // The capture lasts for this block only, so its texts are copied into lines before it closes.
    engine::Log::Capture game{kGameLogSource};
    // Destroy takes effect at the end of a frame, so unit and buffs can still be used here, and it
    // is the pending destruction that refuses the gift.
    engine::Destroy(unit->gameObject());
    EXPECT_EQ(GiveTest(kTimed, 1.f, 5.f), nullptr);
    lines = game.Texts();
  }
  EXPECT_TRUE(buffs->buffList.empty());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("单位已在销毁中"), std::string::npos) << lines[0];
}

// One stacking rule with the state expected after a second gift of the same id. Power and duration
// are those of the buff GetOldBuff finds, which may be the replacement.
struct StackCase {
  const char* name;
  int id;
  std::size_t count;  // buffs of the id after the second gift
  bool sameObject;    // the first buff is still the one found
  float power, duration;
  friend void PrintTo(const StackCase& c, std::ostream* os) { *os << c.name; }
};

class StackingTest : public BuffTest, public ::testing::WithParamInterface<StackCase> {};

TEST_P(StackingTest, SecondGiftFollowsTheCompositionRule) {
  const StackCase& c = GetParam();
  BuffBase* first = buffs->AddBuff(c.id, 0.f, 0.f, 0.f);
  ASSERT_NE(first, nullptr);
  // Starting at 2 and 3 and then giving 1 and 2 makes each outcome distinct: adding yields power 3
  // and duration 5, overwriting the duration yields 2, and leaving both alone yields 2 and 3.
  first->power = 2.f;
  first->Duration = 3.f;
  buffs->AddBuff(c.id, 1.f, 2.f, 0.f);
  EXPECT_EQ(buffs->buffList.size(), c.count);
  BuffBase* found = buffs->GetOldBuff(c.id);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found == first, c.sameObject);
  EXPECT_EQ(found->power, c.power);
  EXPECT_EQ(found->Duration, c.duration);
  // A replaced first buff has ended but can still be read, because no frame has run since the
  // second gift.
  EXPECT_EQ(first->Ended(), !c.sameObject);
}

INSTANTIATE_TEST_SUITE_P(Rules, StackingTest,
                         ::testing::Values(StackCase{"None", kTimed, 2, true, 2.f, 3.f},
                                           // The replacement starts from its template.
                                           StackCase{"Cover", kCover, 1, false, 0.f, -1.f},
                                           StackCase{"All", kAll, 1, true, 3.f, 5.f},
                                           StackCase{"Power", kPower, 1, true, 3.f, 3.f},
                                           StackCase{"Time", kTime, 1, true, 2.f, 5.f},
                                           StackCase{"CoverTime", kCoverTime, 1, true, 2.f, 2.f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The permanent marker -1 takes part in the sum: -1 + 2 leaves 1 second. That is 60 frames, and
// the run of 62 leaves two to spare for rounding.
TEST_F(BuffTest, StackingOntoAPermanentBuffMakesItFinite) {
  BuffBase* b = buffs->AddBuff(kTime, 0.f, 0.f, 0.f);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->Duration, -1.f);
  buffs->AddBuff(kTime, 0.f, 2.f, 0.f);
  EXPECT_EQ(b->Duration, 1.f);
  engine::Ref<BuffBase> ref(b);
  Frames(62);
  EXPECT_FALSE(ref);  // ended and gone
  EXPECT_TRUE(buffs->buffList.empty());
}

// Thirty frames are half a second, five times the 0.1 set here, so any ticking would have ended
// both buffs.
TEST_F(BuffTest, NoneAndDieBuffsAreNeverTicked) {
  BuffBase* none = buffs->AddBuff(kNone, 0.f, 0.f, 0.f);
  BuffBase* die = buffs->AddBuff(kDie, 0.f, 0.f, 0.f);
  ASSERT_TRUE(none && die);
  none->Duration = 0.1f;
  die->Duration = 0.1f;
  Frames(30);
  EXPECT_FALSE(none->Ended());
  EXPECT_FALSE(die->Ended());
  EXPECT_EQ(none->Duration, 0.1f);
  EXPECT_EQ(buffs->buffList.size(), 2u);
}

TEST_F(BuffTest, ControlResistanceRefusesOrShortens) {
  // Entry 81 works as a percentage against controls: 100 refuses the buff outright, while 50 below
  // cuts arg2 from 4 to 2 and still gives it.
  unit->m_BuffList[81].arg1 = 100.f;
  SkillData refused{kBind, 1.f, 4.f, 0.f, 0.f, 0.f};
  EXPECT_EQ(buffs->AddBuffExecute(refused), nullptr);
  EXPECT_TRUE(buffs->buffList.empty());

  unit->m_BuffList[81].arg1 = 50.f;
  // Each call gets its own SkillData, since AddBuffExecute may write a new arg2 into the one it is
  // handed.
  SkillData halved{kBind, 1.f, 4.f, 0.f, 0.f, 0.f};
  BuffBase* b = buffs->AddBuffExecute(halved);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(halved.arg2, 2.f);  // rescaled in place
  EXPECT_EQ(b->SkillData.arg2, 2.f);

  // A buff that is not a control ignores the resistance.
  SkillData plain{kTimed, 1.f, 4.f, 0.f, 0.f, 0.f};
  ASSERT_NE(buffs->AddBuffExecute(plain), nullptr);
  EXPECT_EQ(plain.arg2, 4.f);
}

using BuffControlTest = UnitFixture;

// Uses the plain fixture because battle.states has to be in place before the unit is made, and
// BuffTest makes its unit in SetUp.
TEST_F(BuffControlTest, StunStopsTheStrikeBeforeTheStunExists) {
  battle.type = GAME_TYPE::BATTLE;
  AddBuff(80, BUFF_EXECUTE_TYPE::BUFF_TIME, BUFF_COMPOSITION_TYPE::COVER_TIME, "test/TestBuff", true);
  AddBuff(170, BUFF_EXECUTE_TYPE::BUFF_TIME, BUFF_COMPOSITION_TYPE::NONE, "test/TestBuff", true);
  TestAttackState* attack = nullptr;
  battle.states = [&](Figure& fig, FigureStateMachine& m) {
    FigureStates s;
    auto a = std::make_unique<TestAttackState>(fig, m);
    // The raw pointer is taken before ownership moves into the returned states, so the test can
    // watch an attack state it no longer owns.
    attack = a.get();
    s.Attack = std::move(a);
    return s;
  };
  Figure* u = MakeUnit(PlainConfig());
  ASSERT_NE(attack, nullptr);
  // Starts as true, so the final false can only come from the callback having run and found no
  // stun.
  bool stunPresentAtStop = true;
  // Looks the stun up at the moment of the stop, which is what proves the order: the attack stops
  // first and the buff is listed afterwards.
  attack->onStop = [&] { stunPresentAtStop = u->m_BuffManager->GetOldBuff(80) != nullptr; };
  u->m_BuffManager->AddBuff(170, 1.f, 1.f, 0.f);  // a control of another id
  EXPECT_EQ(attack->stops, 0);
  ASSERT_NE(u->m_BuffManager->AddBuff(80, 1.f, 1.f, 0.f), nullptr);
  EXPECT_EQ(attack->stops, 1);
  EXPECT_FALSE(stunPresentAtStop);
}

// Arguments and owner cooldown attributes on one side, the resulting charge interval on the other.
struct IntervalCase {
  float arg1, mcoolP, mcool, interval;
  friend void PrintTo(const IntervalCase& c, std::ostream* os) {
    *os << c.arg1 << " s, MCOOL_P " << c.mcoolP << ", MCOOL " << c.mcool;
  }
};

class MagicIntervalTest : public BuffTest, public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(MagicIntervalTest, FromTheOwnersSpellCooldowns) {
  const IntervalCase& c = GetParam();
  // Written straight into the current attributes before the gift, so the new buff reads them when
  // it is made and no attribute update is needed.
  unit->PlayerAttribute.attributeCurrent.MCOOL_P = c.mcoolP;
  unit->PlayerAttribute.attributeCurrent.MCOOL = c.mcool;
  BuffBase* b = buffs->AddBuff(kMagic, c.arg1, 0.f, 0.f);
  ASSERT_NE(b, nullptr);
  EXPECT_FLOAT_EQ(b->IntervalTime(), c.interval);
  EXPECT_FLOAT_EQ(b->Time, c.interval);  // starts fully charging
}

// The rows fit arg1 / (1 + MCOOL_P / 100) - MCOOL. The first is 10 / 2 - 2 = 3; the second would
// be 5 - 20 = -15 and is held at 0.1. With -100 or -250 the divisor is held at 0.01, giving 1 /
// 0.01 = 100.
INSTANTIATE_TEST_SUITE_P(Cooldowns, MagicIntervalTest,
                         ::testing::Values(IntervalCase{10.f, 100.f, 2.f, 3.f}, IntervalCase{10.f, 100.f, 20.f, 0.1f},
                                           IntervalCase{10.f, 0.f, 0.f, 10.f},
                                           // A percentage of -100 or below is much slower, never a
                                           // division by zero or the fastest rate.
                                           IntervalCase{1.f, -100.f, 0.f, 100.f},
                                           IntervalCase{1.f, -250.f, 0.f, 100.f}));

TEST_F(BuffTest, MagicIntervalFollowsARecomputedCooldownDuringABattle) {
  BuffBase* b = buffs->AddBuff(kMagic, 10.f, 0.f, 0.f);
  ASSERT_NE(b, nullptr);
  unit->PlayerAttribute.attributeAddValue.MCOOL_P = 100.f;
  // The recomputation has to reach a buff that already exists. 10 / (1 + 1) gives 5, and the full
  // charge stays full, so Time drops from 10 to 5 as well.
  unit->AttributeUpdate(ATTRIBUTE::MCOOL_P);
  EXPECT_FLOAT_EQ(b->IntervalTime(), 5.f);
  EXPECT_FLOAT_EQ(b->Time, 5.f);
}

TEST_F(BuffTest, IntervalPropertyKeepsTheChargeFractionOnlyInBattle) {
  BuffBase* b = buffs->AddBuff(kSkill, 4.f, 0.f, 0.f);
  ASSERT_NE(b, nullptr);
  // One second left of four is a quarter, so an interval of 8 leaves 2. Outside battle the
  // fraction is dropped: the change to 6 gives a full 6, not the 1.5 that a quarter would be.
  b->Time = 1.f;
  b->IntervalTime(8.f);
  EXPECT_FLOAT_EQ(b->Time, 2.f);
  battle.type = GAME_TYPE::WAIT_START;
  b->IntervalTime(6.f);
  EXPECT_FLOAT_EQ(b->Time, 6.f);
}

TEST_F(BuffTest, SkillFiresAfterAFullChargeAndTriggerOnItsFirstTick) {
  int skillFirings = 0, triggerFirings = 0;
  AddBuff(163, BUFF_EXECUTE_TYPE::SKILL);
  AddBuff(164, BUFF_EXECUTE_TYPE::BUFF_TRIGGER);
  TestBuff* skill = GiveTest(163, 4.f);
  TestBuff* trigger = GiveTest(164);
  ASSERT_TRUE(skill && trigger);
  skill->firings = &skillFirings;
  trigger->firings = &triggerFirings;
  // The trigger needs no charge and fires on this frame. The skill needs 240 frames: after 1 + 237
  // it is still two short, and the last four carry it past the mark.
  Frames(1);
  EXPECT_EQ(triggerFirings, 1);
  EXPECT_EQ(skillFirings, 0);
  Frames(237);  // 3.97 s
  EXPECT_EQ(skillFirings, 0);
  Frames(4);  // 4.03 s
  EXPECT_EQ(skillFirings, 1);
}

TEST_F(BuffTest, VolleyWithExtraWavesFiresThreeTimesThenRecharges) {
  // With entry 127 set like this, one charge yields three firings. They fall near 1.0, 1.3 and 1.6
  // seconds, and the next volley opens near 2.6.
  unit->m_BuffList[127] = BuffData{100.f, 2.f, 0.f, 0.f, 0.f};
  BuffBase* b = buffs->AddBuff(kMagic, 1.f, 0.f, 0.f);
  ASSERT_NE(b, nullptr);
  Frames(200);
  // At least four rather than exactly four, because 200 frames are 3.3 seconds and the second
  // volley is well under way by then.
  ASSERT_GE(battle.spellTimes.size(), 4u);
  const std::vector<float>& t = battle.spellTimes;
  EXPECT_NEAR(t[0], 1.f, 2 * kFrame);
  EXPECT_NEAR(t[1] - t[0], 0.3f, 1.5f * kFrame);
  EXPECT_NEAR(t[2] - t[1], 0.3f, 1.5f * kFrame);
  EXPECT_NEAR(t[3] - t[2], 1.f, 1.5f * kFrame);  // the new charge starts with the last firing
  for (Figure* caster : battle.casters) EXPECT_EQ(caster, unit);
}

TEST_F(BuffTest, TemplateVolleyFiresWaveDelayApart) {
  BuffBase* b = buffs->AddBuff(kVolley, 1.f, 0.f, 0.f);
  ASSERT_NE(b, nullptr);
  // Two firings per volley come near 1.0, 1.3, 2.3 and 2.6 seconds. 170 frames end at 2.8, before
  // a fifth is due, so the count can be exact.
  Frames(170);
  ASSERT_EQ(battle.spellTimes.size(), 4u);
  EXPECT_NEAR(battle.spellTimes[1] - battle.spellTimes[0], 0.3f, 1.5f * kFrame);
  EXPECT_NEAR(battle.spellTimes[2] - battle.spellTimes[1], 1.f, 1.5f * kFrame);
}

TEST_F(BuffTest, StunHoldsChargingMagicAndSkillButNotTimedBuffs) {
  BuffBase* magic = buffs->AddBuff(kMagic, 1.f, 0.f, 0.f);
  BuffBase* skill = buffs->AddBuff(kSkill, 1.f, 0.f, 0.f);
  BuffBase* timed = buffs->AddBuff(kTimed, 0.f, 0.f, 0.f);
  ASSERT_TRUE(magic && skill && timed);
  // Equal durations of one second let the run of 6 + 90 frames outlast them all. Only the timed
  // buff ends, which shows that the stun holds the durations of the other two as well as their
  // charges.
  magic->Duration = skill->Duration = timed->Duration = 1.f;
  engine::Ref<BuffBase> timedRef(timed);
  Frames(6);
  const float magicTime = magic->Time, skillTime = skill->Time;
  // The stun is set directly in the unit's effect values, with no stun buff given, so only the
  // hold on charging is under test.
  unit->m_BuffList[80].arg1 = 1.f;
  Frames(90);
  EXPECT_EQ(magic->Time, magicTime);
  EXPECT_EQ(skill->Time, skillTime);
  EXPECT_FALSE(magic->Ended());
  EXPECT_FALSE(skill->Ended());
  EXPECT_FALSE(timedRef);
  EXPECT_TRUE(battle.spellTimes.empty());

  // The hit marker holds them the same way; clearing both lets them charge again.
  unit->m_BuffList[80].arg1 = 0.f;
  unit->m_BuffList[129].arg1 = 1.f;
  Frames(5);
  EXPECT_EQ(magic->Time, magicTime);
  unit->m_BuffList[129].arg1 = 0.f;
  Frames(5);
  EXPECT_LT(magic->Time, magicTime);
}

TEST_F(BuffTest, AVolleyAlreadyFiringCompletesUnderAStun) {
  unit->m_BuffList[127] = BuffData{100.f, 2.f, 0.f, 0.f, 0.f};
  BuffBase* b = buffs->AddBuff(kMagic, 1.f, 0.f, 0.f);
  ASSERT_NE(b, nullptr);
  while (battle.spellTimes.empty()) world.Step();
  ASSERT_TRUE(b->IsFiring);
  // Set after the first of three firings. The other two need about 0.6 seconds and still come
  // within the 60 frames; then Time sits at the full 1 because the new charge is held.
  unit->m_BuffList[80].arg1 = 1.f;
  Frames(60);
  EXPECT_EQ(battle.spellTimes.size(), 3u);
  EXPECT_FALSE(b->IsFiring);
  EXPECT_FLOAT_EQ(b->Time, 1.f);  // recharging waits for the stun to end
}

TEST_F(BuffTest, NothingTicksWhilePausedOrOutsideABattle) {
  BuffBase* b = buffs->AddBuff(kTimed, 0.f, 0.f, 0.f);
  ASSERT_NE(b, nullptr);
  b->Duration = 1.f;
  // This flag is static and shared by everything that runs. The check after it is an EXPECT, which
  // does not leave the test, so the line that clears the flag is still reached.
  GameModel::isPause = true;
  Frames(10);
  EXPECT_EQ(b->Duration, 1.f);
  GameModel::isPause = false;
  battle.type = GAME_TYPE::BATTLE_READY;
  Frames(10);
  EXPECT_EQ(b->Duration, 1.f);
  battle.type = GAME_TYPE::BATTLE;
  Frames(1);
  EXPECT_LT(b->Duration, 1.f);
}

// A buff whose object goes without its end (its unit's scene object destroyed under it) leaves the
// list at the next pass; the buffs before and after it keep their order and their ticks, and a
// never-ticked one between them stays listed.
TEST_F(BuffTest, AGoneBuffLeavesTheListAndTheOthersKeepTicking) {
  AddBuff(165, BUFF_EXECUTE_TYPE::BUFF_TRIGGER);
  AddBuff(166, BUFF_EXECUTE_TYPE::BUFF_TRIGGER);
  int ticks[3] = {};
  TestBuff* made[3] = {};
  for (int i = 0; i < 3; ++i) {
    made[i] = GiveTest(165);
    ASSERT_NE(made[i], nullptr);
    made[i]->CountTicks(&ticks[i]);
  }
  BuffBase* die = buffs->AddBuff(kDie, 0.f, 0.f, 0.f);
  ASSERT_NE(die, nullptr);
  TestBuff* last = GiveTest(166);
  ASSERT_NE(last, nullptr);
  int lastTicks = 0;
  last->CountTicks(&lastTicks);
  Frames(1);
  // The middle buff ticked in the first frame and ticks again in the second, at whose end its
  // object goes. The third frame ticks only the others, giving 3, 2, 3.
  engine::Destroy(made[1]->gameObject());
  Frames(2);
  EXPECT_EQ(ticks[0], 3);
  EXPECT_EQ(ticks[1], 2);  // its object goes at the end of the frame after Destroy
  EXPECT_EQ(ticks[2], 3);
  EXPECT_EQ(lastTicks, 3);
  ASSERT_EQ(buffs->buffList.size(), 4u);
  EXPECT_EQ(buffs->buffList[0].get(), made[0]);
  EXPECT_EQ(buffs->buffList[1].get(), made[2]);
  EXPECT_EQ(buffs->buffList[2].get(), die);
  EXPECT_EQ(buffs->buffList[3].get(), last);
}

// The ticking buffs are kept apart from the list as buffs come and go: every way a buff goes
// (its end, its object destroyed, the clear) takes it out of the ticks, and the list itself drops a
// gone object only at a running pass, as it always did.
TEST_F(BuffTest, EveryWayABuffGoesTakesItOutOfTheTicks) {
  AddBuff(165, BUFF_EXECUTE_TYPE::BUFF_TRIGGER);
  int ticks[4] = {};
  // ASSERT cannot be used in a lambda that returns a value, so a failed gift is passed on as null
  // and caught by the check below.
  auto give = [&](int slot) {
    TestBuff* b = GiveTest(165);
    if (b) b->CountTicks(&ticks[slot]);
    return b;
  };
  TestBuff* ended = give(0);
  TestBuff* destroyed = give(1);
  BuffBase* die = buffs->AddBuff(kDie, 0.f, 0.f, 0.f);
  TestBuff* kept = give(2);
  ASSERT_TRUE(ended && destroyed && die && kept);
  Frames(1);
  // BuffEnd takes its buff off the list at once, while the two destroyed objects leave null
  // entries. No pass runs during the pause, so three entries remain: two null and the kept one.
  // The next running pass drops the nulls.
  ended->BuffEnd();
  engine::Destroy(destroyed->gameObject());
  engine::Destroy(die->gameObject());
  GameModel::isPause = true;
  Frames(2);
  EXPECT_EQ(buffs->buffList.size(), 3u);  // the gone objects are still listed, as null
  GameModel::isPause = false;
  Frames(1);
  EXPECT_EQ(ticks[0], 1);
  EXPECT_EQ(ticks[1], 1);
  EXPECT_EQ(ticks[2], 2);
  ASSERT_EQ(buffs->buffList.size(), 1u);
  EXPECT_EQ(buffs->buffList[0].get(), kept);
  // The clear must also empty the set of ticking buffs: the kept counter stays at 2 while the buff
  // given afterwards gets both of its ticks.
  buffs->ClearBuffList();
  TestBuff* after = give(3);
  ASSERT_NE(after, nullptr);
  Frames(2);
  EXPECT_EQ(ticks[2], 2);
  EXPECT_EQ(ticks[3], 2);
}

TEST_F(BuffTest, ABuffEndedDuringThePassIsNotTicked) {
  AddBuff(165, BUFF_EXECUTE_TYPE::BUFF_TRIGGER);
  int victimTicks = 0, laterTicks = 0;
  TestBuff* ender = GiveTest(165);
  TestBuff* victim = GiveTest(165);
  ASSERT_TRUE(ender && victim);
  victim->CountTicks(&victimTicks);
  engine::Ref<BuffBase> victimRef(victim);
  TestBuff* later = nullptr;
  // The ender was given first, so its effect runs before the victim's turn in the same pass. The
  // effect fires again in the second frame; the two conditions keep it from touching the gone
  // victim or giving another buff.
  ender->onEffect = [&](TestBuff&) {
    if (victimRef) victimRef->BuffEnd();
    if (!later) {
      later = GiveTest(165);  // given during the pass: ticked from the next frame
      later->CountTicks(&laterTicks);
    }
  };
  Frames(1);
  EXPECT_EQ(victimTicks, 0);
  EXPECT_FALSE(victimRef);
  ASSERT_NE(later, nullptr);
  EXPECT_EQ(laterTicks, 0);
  EXPECT_EQ(buffs->buffList.size(), 2u);
  Frames(1);
  EXPECT_EQ(laterTicks, 1);
}

TEST_F(BuffTest, ABuffThatExpiresDoesNotDelayTheNextOne) {
  AddBuff(166, BUFF_EXECUTE_TYPE::BUFF_TIME);
  AddBuff(167, BUFF_EXECUTE_TYPE::BUFF_TRIGGER);
  int firings = 0;
  TestBuff* brief = GiveTest(166);
  TestBuff* next = GiveTest(167);
  ASSERT_TRUE(brief && next);
  // Shorter than one frame, so the buff expires in the first pass. Removing it must not shift the
  // following buff out of that pass, which is why one firing is expected after a single frame.
  brief->Duration = 0.001f;
  next->firings = &firings;
  engine::Ref<BuffBase> briefRef(brief);
  Frames(1);
  EXPECT_FALSE(briefRef);
  EXPECT_EQ(firings, 1);
}

TEST_F(BuffTest, BuffEndRunsOnce) {
  AddBuff(168, BUFF_EXECUTE_TYPE::DIE);
  int ends = 0;
  TestBuff* b = GiveTest(168);
  ASSERT_NE(b, nullptr);
  b->ends = &ends;
  // A DIE buff registers one handler on its unit when given, and its end has to take that handler
  // off again.
  EXPECT_EQ(unit->OnDieAciton.size(), 1u);
  b->BuffEnd();
  // The second call goes through the same pointer, still valid because no frame has run. It must
  // change nothing, so ends stays at 1.
  b->BuffEnd();
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(unit->OnDieAciton.size(), 0u);
  EXPECT_EQ(buffs->GetOldBuff(168), nullptr);
}

TEST_F(BuffTest, ClearEndsEveryBuffAndWhatTheirEndsGive) {
  AddBuff(169, BUFF_EXECUTE_TYPE::BUFF_TIME);
  int ends = 0;
  TestBuff* a = GiveTest(169);
  TestBuff* b = GiveTest(169);
  ASSERT_TRUE(a && b);
  a->ends = b->ends = &ends;
  TestBuff* given = nullptr;
  // The end of a gives a third buff while the clear is running. The clear has to pick it up too,
  // making 2 + 1 = 3 ends. Its counter is attached inside the callback, before the clear gets to
  // it.
  a->onEnd = [&](TestBuff&) {
    given = GiveTest(169);
    given->ends = &ends;
  };
  buffs->ClearBuffList();
  EXPECT_EQ(ends, 3);
  EXPECT_TRUE(buffs->buffList.empty());
  ASSERT_NE(given, nullptr);
  EXPECT_TRUE(given->Ended());
}

TEST_F(BuffTest, ClearStopsABuffThatGivesItselfForever) {
  AddBuff(171, BUFF_EXECUTE_TYPE::BUFF_TIME);
  int ends = 0;
  // A hook shared by all TestBuffs is needed, because each end makes a new object on which no
  // callback has been set.
  TestBuff::onEveryEnd = [&](TestBuff&) {
    ++ends;
    buffs->AddBuff(171, 0.f, 0.f, 0.f);
  };
  ASSERT_NE(GiveTest(171), nullptr);
  buffs->ClearBuffList();
  // The clear stops following new gifts after kClearGuard ends. The last end has given one more
  // buff, which must leave the list without another counted end.
  EXPECT_EQ(ends, BuffManager::kClearGuard);
  EXPECT_TRUE(buffs->buffList.empty());
  // The hook is static and refers to locals of this test, so it is reset before anything else can
  // end a TestBuff.
  TestBuff::onEveryEnd = nullptr;
  Frames(1);
  EXPECT_TRUE(world.FindObjectsOfType<TestBuff>(true).empty());
}

TEST_F(BuffTest, TheFirstSkillBarBuffTakesTheBar) {
  auto* bar = dynamic_cast<TestHpbar*>(unit->Hpbar.get());
  ASSERT_NE(bar, nullptr);
  // Given first on purpose: the bar goes to the first buff that has a skill bar, not simply to the
  // first in the list.
  buffs->AddBuff(kTimed, 0.f, 0.f, 0.f);  // no skill bar
  EXPECT_EQ(bar->CurrentShowSkill(), nullptr);
  BuffBase* magic = buffs->AddBuff(kMagic, 2.f, 0.f, 0.f);
  buffs->AddBuff(kSkill, 2.f, 0.f, 0.f);
  EXPECT_EQ(bar->CurrentShowSkill(), magic);
  // Sixty frames use up one of the two seconds, so the latest fill is about a half.
  Frames(60);
  ASSERT_FALSE(bar->fills.empty());
  EXPECT_NEAR(bar->fills.back(), 0.5f, 0.02f);
}

TEST_F(BuffTest, AZeroIntervalShowsAFullBarInsteadOfDividing) {
  AddBuff(172, BUFF_EXECUTE_TYPE::SKILL, BUFF_COMPOSITION_TYPE::NONE, "test/TestBuff", false, true);
  int firings = 0;
  TestBuff* b = GiveTest(172, 0.f);
  ASSERT_NE(b, nullptr);
  b->firings = &firings;
  EXPECT_EQ(b->ChargeFraction(), 1.f);
  b->IntervalTime(2.f);  // from no interval: the charge starts full
  EXPECT_EQ(b->Time, 2.f);
  // Back to no interval and no remaining time, so the skill fires on each of the three frames, and
  // the bar is filled each time without a division by the interval.
  b->IntervalTime(0.f);
  b->Time = 0.f;
  Frames(3);
  auto* bar = dynamic_cast<TestHpbar*>(unit->Hpbar.get());
  ASSERT_NE(bar, nullptr);
  ASSERT_FALSE(bar->fills.empty());
  for (float v : bar->fills) EXPECT_EQ(v, 1.f);
  EXPECT_EQ(firings, 3);
}

TEST_F(BuffTest, TheNamedSourceGoesToTheNextBuffOnly) {
  Figure* other = MakeUnit(PlainConfig(2), TEAM::ENEMY);
  // Has to be set before the gift: AddBuff hands the source to the buff it makes and clears it on
  // the manager, so the second buff gets none.
  buffs->BuffSource = other;
  BuffBase* first = buffs->AddBuff(kTimed, 0.f, 0.f, 0.f);
  BuffBase* second = buffs->AddBuff(kTimed, 0.f, 0.f, 0.f);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->BuffSource.get(), other);
  EXPECT_EQ(second->BuffSource.get(), nullptr);
  EXPECT_EQ(buffs->BuffSource.get(), nullptr);
}

}  // namespace

namespace {

using BuffContentTest = UnitFixture;

// Every buff of the content makes a buff object from its template, and every effect names a buff
// that exists.
TEST_F(BuffContentTest, EveryContentBuffTemplateMakesABuff) {
  // With an empty table the loop below would pass without checking anything.
  ASSERT_FALSE(root->BuffLibConfig.Dic.empty());
  for (const auto& [id, config] : root->BuffLibConfig.Dic) {
    // Made straight from the template with no manager or unit, so a failure points at the content
    // entry, whose id is printed.
    engine::GameObject* go = engine::Instantiate(config.m_Buffprefab);
    ASSERT_NE(go, nullptr) << id;
    EXPECT_NE(go->GetComponent<BuffBase>(), nullptr) << id;
  }
  // An effect with BuffID 0 carries no buff and is skipped; any other id must be a key of the buff
  // table.
  for (const auto& [id, passive] : root->PassiveSkillLibConfig.Dic)
    if (passive.BuffID != 0) {
      EXPECT_TRUE(root->BuffLibConfig.Dic.contains(passive.BuffID)) << id;
    }
}

}  // namespace
