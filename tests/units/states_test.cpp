/*
 * Steps single units through their idle, chase and attack states on a tile map and checks the
 * state, target, timers and movement after known numbers of frames. A typical test places units,
 * calls EnterChase with no delay, then advances the shared world with Frames, StepUntil or
 * RunStrikes. The tiles and the friend and enemy lists are shared by the units of a test, so loops
 * that reuse a tile free it and empty the lists after each round. Strike times are compared with a
 * margin of a few frames, because time advances in whole steps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "support/MapUnitFixture.h"
#include "units/SustainSlots.h"

using engine::Vector3;
using tilemap::TileEntity;

namespace {

class StatesTest : public MapUnitFixture {
 protected:
  // The start time and time scale of every strike the unit begins.
  struct Strike {
    float time;
    float scale;
  };
  // Counts a strike on the step where IsAttacking turns from false to true. The flag is read once
  // before the loop, so a strike already under way is not counted as a new one. If the limit runs
  // out (1200 frames, 20 s) the result holds fewer than count entries, so callers must assert its
  // size before indexing.
  std::vector<Strike> RunStrikes(Figure* u, std::size_t count, int limit = 1200) {
    std::vector<Strike> out;
    bool was = Attack(u)->IsAttacking;
    for (int i = 0; i < limit && out.size() < count; ++i) {
      world.Step();
      const bool now = Attack(u)->IsAttacking;
      if (now && !was) out.push_back({engine::Time::time(), u->AnimationState->TimeScale()});
      was = now;
    }
    return out;
  }
};

constexpr float kFrame = 1.f / 60.f;

}  // namespace

TEST_F(StatesTest, IdleChaseAttackAndBackToChaseWhenTheTargetDies) {
  Figure* u = Place({0.f, 0.f, -2 * kRow});
  Figure* e = Place({0.f, 0.f, 2 * kRow}, TEAM::ENEMY);
  EXPECT_EQ(u->StateMachine.CurrentFigureState, u->IdleState.get());
  EXPECT_EQ(u->eventData, "attack");
  int hits = 0;
  // The comparison adds 1 for the event named "attack" and 0 for other events.
  u->AnimationState->AnimationEvent().Subscribe([&](const std::string& name) { hits += name == "attack"; });
  Frames(5);
  EXPECT_EQ(u->StateMachine.CurrentFigureState, u->IdleState.get()) << "idle never leaves by itself";

  u->EnterChase(0.f);
  Frames(1);
  ASSERT_EQ(u->StateMachine.CurrentFigureState, u->AttackState.get());
  EXPECT_EQ(u->m_Target.get(), e);
  TileEntity* chosen = Mover(u)->TargetMoveTile;
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(map->Distance(chosen, e->OccupiedTiles()[0]), 1.f);
  // The two units stand four rows apart in one column, so the tile one row short of the enemy is
  // three steps away.
  EXPECT_EQ(chosen, TileAt({0.f, 0.f, kRow})) << "the nearest free tile by path length";

  // It walks up to the target and strikes once the animation's hit event comes.
  ASSERT_TRUE(StepUntil([&] { return hits == 1; }));
  EXPECT_EQ(u->OccupiedTiles()[0], chosen);
  EXPECT_FALSE(Attack(u)->IsAttacking);
  EXPECT_EQ(u->AnimationState->TimeScale(), 1.f);
  EXPECT_FALSE(Mover(u)->IsMoving());

  // Killed by someone else: back to the chase, which searches again 0.1 s later.
  e->Dead = true;
  // The list is emptied too, so that the next search finds nobody and the unit takes the step
  // forward checked at the end.
  battle.enemies.clear();
  Frames(1);
  ASSERT_EQ(u->StateMachine.CurrentFigureState, u->ChaseState.get());
  EXPECT_NEAR(Chase(u)->ChaseTimer, 0.1f, 1e-6f);
  const float entered = engine::Time::time();
  ASSERT_TRUE(StepUntil([&] { return Mover(u)->IsMoving(); }, 30));
  EXPECT_NEAR(engine::Time::time() - entered, 0.1f, 2.5f * kFrame);
  EXPECT_EQ(Chase(u)->ChaseTimer, 0.5f) << "nobody to target: a step forward";
}

TEST_F(StatesTest, VolleysFollowTheAttackSpeedAfterTheLastStrikeStarts) {
  Figure* u = Place({0.f, 0.f, 0.f});
  Place({0.f, 0.f, kRow}, TEAM::ENEMY);
  // The bounds below are written out for 1.8 s, so the test stops here if the plain unit's attack
  // speed changes.
  ASSERT_FLOAT_EQ(u->PlayerAttribute.attributeCurrent.ASPEED, 1.8f);
  u->EnterChase(0.f);
  const auto strikes = RunStrikes(u, 3);
  ASSERT_EQ(strikes.size(), 3u);
  for (const Strike& s : strikes) EXPECT_EQ(s.scale, 1.f) << "a lone strike is the last of its volley";
  for (int i = 1; i < 3; ++i) {
    const float gap = strikes[i].time - strikes[i - 1].time;
    // A strike starts on a frame, so it may come late but not early: the gap lies between 1.8 s
    // and about 1.842 s.
    EXPECT_GE(gap, 1.8f - 1e-4f);
    EXPECT_LE(gap, 1.8f + 2.5f * kFrame);
  }
}

TEST_F(StatesTest, AVolleyOfThreePlaysItsFirstStrikesAtDoubleSpeed) {
  Figure* u = Place({0.f, 0.f, 0.f});
  Place({0.f, 0.f, kRow}, TEAM::ENEMY);
  // The 2 is the number of extra strikes, which makes a volley of three.
  u->m_BuffList[Slot::ExtraStrikes] = BuffData{100.f, 2.f, 0.f, 0.f, 0.f};
  u->PlayerAttribute.attributeAddValue.ASPEED_P = 50.f;
  u->EnterChase(0.f);
  // Three strikes fill the volley; the start of the fourth shows that the wait runs from the third
  // strike, not from the first.
  const auto strikes = RunStrikes(u, 4);
  ASSERT_EQ(strikes.size(), 4u);
  // The added 50 percent is summed with the base speed, 2 + 0.5 = 2.5 for the extra strikes and 1
  // + 0.5 = 1.5 for the last. Multiplying would give 3 for the first two.
  EXPECT_EQ(strikes[0].scale, 2.5f);
  EXPECT_EQ(strikes[1].scale, 2.5f);
  EXPECT_EQ(strikes[2].scale, 1.5f);
  // The next strike follows the hit event (0.32 s of clip at 2.5 times) by a frame.
  EXPECT_NEAR(strikes[1].time - strikes[0].time, 0.32f / 2.5f, 2.5f * kFrame);
  const float gap = strikes[3].time - strikes[2].time;
  EXPECT_GE(gap, 1.8f - 1e-4f);
  EXPECT_LE(gap, 1.8f + 2.5f * kFrame);
}

// However slow the attack speed, a strike plays on (at 0.01 at least): its hit lands and ends it.
TEST_F(StatesTest, AStrikeAtTheSlowestAttackSpeedStillLands) {
  // Minus 100 percent brings the scale to 0 and minus 250 to -1.5; both must end at the floor of
  // 0.01.
  for (float slow : {-100.f, -250.f}) {
    SCOPED_TRACE(slow);
    Figure* u = Place({0.f, 0.f, 0.f});
    Figure* e = Place({0.f, 0.f, kRow}, TEAM::ENEMY);
    u->PlayerAttribute.attributeAddValue.ASPEED_P = slow;
    u->AttributeUpdate(ATTRIBUTE::ASPEED);
    int hits = 0;
    u->AnimationState->AnimationEvent().Subscribe([&](const std::string& name) { hits += name == "attack"; });
    u->EnterChase(0.f);
    const auto strikes = RunStrikes(u, 1);
    ASSERT_EQ(strikes.size(), 1u);
    EXPECT_FLOAT_EQ(strikes[0].scale, 0.01f);
    // The hit comes 0.32 s into the clip: 32 s at a hundredth of the speed.
    ASSERT_TRUE(StepUntil([&] { return hits == 1; }, 33 * 60));
    EXPECT_NEAR(engine::Time::time() - strikes[0].time, 32.f, 0.05f);
    EXPECT_FALSE(Attack(u)->IsAttacking);
    EXPECT_EQ(u->AnimationState->TimeScale(), 1.f);
    // The next round uses the same two tiles, and the subscription refers to this round's local
    // hits, so the old units must go before the round ends.
    for (Figure* f : {u, e}) f->ClearSelf();
    battle.friends.clear();
    battle.enemies.clear();
    world.Step();
  }
}

TEST_F(StatesTest, StunIceAndNoAttackFreezeTheAttackTimerButWalkingDoesNot) {
  for (int slot : {Slot::Stunned, Slot::Iced, Slot::CannotAttack}) {
    SCOPED_TRACE(slot);
    Figure* u = Place({0.f, 0.f, 0.f});
    Figure* e = Place({0.f, 0.f, kRow}, TEAM::ENEMY);
    // Setting the target and the state by hand skips the chase, so the timer starts from a known
    // value.
    u->m_Target = e;
    u->StateMachine.ChangeState(u->AttackState.get());
    Attack(u)->AttackTimer = 1.f;
    u->m_BuffList[static_cast<std::size_t>(slot)].arg1 = 1.f;
    // Half a second passes; a running timer would have dropped to 0.5.
    Frames(30);
    EXPECT_EQ(Attack(u)->AttackTimer, 1.f);
    EXPECT_FALSE(Attack(u)->IsAttacking);
    u->m_BuffList[static_cast<std::size_t>(slot)].arg1 = 0.f;
    // Six frames are 0.1 s, so the timer resumes from 1 and reaches 0.9, with nothing made up for
    // the frozen time.
    Frames(6);
    EXPECT_NEAR(Attack(u)->AttackTimer, 0.9f, 1e-4f);
    Mover(u)->freeOccupation();
    Mover(e)->freeOccupation();
    battle.friends.clear();
    battle.enemies.clear();
  }
  // This unit has no target and is still walking when checked, yet its timer loses the same 0.1 s.
  Figure* u = Place({0.f, 0.f, -2 * kRow});
  u->StateMachine.ChangeState(u->AttackState.get());
  Attack(u)->AttackTimer = 1.f;
  Mover(u)->MoveToTile(TileAt({0.f, 0.f, kRow}));
  Frames(6);
  EXPECT_TRUE(Mover(u)->IsMoving());
  EXPECT_NEAR(Attack(u)->AttackTimer, 0.9f, 1e-4f);
}

TEST_F(StatesTest, EnemiesAtTheSameDistanceAreTakenInListOrder) {
  Figure* u = Place({0.f, 0.f, 0.f});
  Figure* above = Place({0.f, 0.f, kRow}, TEAM::ENEMY);
  Figure* below = Place({0.f, 0.f, -kRow}, TEAM::ENEMY);
  // The same two enemies are listed both ways round, so neither their position nor the order of
  // placing can explain the choice.
  for (const auto& order : {std::vector<Figure*>{above, below}, std::vector<Figure*>{below, above}}) {
    battle.enemies = order;
    u->EnterChase(0.f);
    Frames(1);
    EXPECT_EQ(u->m_Target.get(), order.front());
  }
}

TEST_F(StatesTest, WithNothingToTargetAUnitStepsForwardAtRandom) {
  struct Case {
    const char* name;
    TEAM team;
    float dx;
  };
  for (Case c : {Case{"friend", TEAM::FRIEND, 1.5f}, Case{"enemy", TEAM::ENEMY, -1.5f}}) {
    SCOPED_TRACE(c.name);
    Figure* u = Place({0.f, 0.f, 0.f}, c.team);
    u->EnterChase(0.f);
    Frames(1);
    EXPECT_EQ(u->StateMachine.CurrentFigureState, u->ChaseState.get());
    EXPECT_EQ(Chase(u)->ChaseTimer, 0.5f);
    ASSERT_TRUE(Mover(u)->IsMoving());
    ASSERT_TRUE(StepUntil([&] { return !Mover(u)->IsMoving(); }, 60));
    EXPECT_NEAR(u->Position().x, c.dx, 1e-5f);
    // The step goes half a row up or down at random, so the sign of z is left out; x is fixed by
    // the team.
    EXPECT_NEAR(std::fabs(u->Position().z), 0.5f * kRow, 1e-5f);
    Mover(u)->freeOccupation();
    battle.friends.clear();
    battle.enemies.clear();
  }

  // Both steps taken: it stays and tries again in 0.5 s.
  Figure* u = Place({0.f, 0.f, 0.f});
  Place({1.5f, 0.f, 0.5f * kRow});
  Place({1.5f, 0.f, -0.5f * kRow});
  // The two blockers leave the list but keep their tiles, which are the two a friend could step
  // to.
  battle.friends = {u};
  u->EnterChase(0.f);
  Frames(1);
  EXPECT_FALSE(Mover(u)->IsMoving());
  EXPECT_EQ(Chase(u)->ChaseTimer, 0.5f);
  EXPECT_EQ(u->Position(), Vector3(0.f, 0.f, 0.f));
}

TEST_F(StatesTest, ARootedUnitKeepsToItsNearestEnemyAndSearchesEveryFrame) {
  FigureConfig rooted = PlainConfig();
  rooted.Immovable = true;
  Figure* u = Place({0.f, 0.f, 0.f}, TEAM::FRIEND, rooted);
  // Three rows away is out of reach for a unit that cannot walk up.
  Place({0.f, 0.f, 3 * kRow}, TEAM::ENEMY);
  u->EnterChase(0.f);
  Frames(10);
  EXPECT_EQ(u->StateMachine.CurrentFigureState, u->ChaseState.get());
  EXPECT_FALSE(u->m_Target);
  // A timer still at 0 after ten frames means that neither the 0.1 s nor the 0.5 s wait was
  // started.
  EXPECT_EQ(Chase(u)->ChaseTimer, 0.f);
  EXPECT_FALSE(Mover(u)->IsMoving());
}

TEST_F(StatesTest, StopAttackDropsTheTargetAndTheNextFrameChases) {
  Figure* u = Place({0.f, 0.f, 0.f});
  Place({0.f, 0.f, kRow}, TEAM::ENEMY);
  u->EnterChase(0.f);
  ASSERT_TRUE(StepUntil([&] { return Attack(u)->IsAttacking; }, 10));
  u->StopAttack();
  EXPECT_FALSE(u->m_Target);
  EXPECT_FALSE(Attack(u)->IsAttacking);
  EXPECT_EQ(u->AnimationState->CurrentAnimation(0), "idle");
  // StopAttack clears the target and the animation at once but leaves the state alone; the change
  // to the chase comes with the next frame.
  EXPECT_EQ(u->StateMachine.CurrentFigureState, u->AttackState.get());
  Frames(1);
  EXPECT_EQ(u->StateMachine.CurrentFigureState, u->ChaseState.get());
  EXPECT_NEAR(Chase(u)->ChaseTimer, 0.1f, 1e-6f);
}

TEST_F(StatesTest, TheEndOfAStunSendsOnlyAttackingUnitsBackToTheChase) {
  for (int range : {1, 0}) {
    SCOPED_TRACE(range);
    FigureConfig c = PlainConfig();
    // Range 0 stands for a unit that does not attack, which must stay idle.
    c.attributeBase.ARANGE = range;
    Figure* u = Place({0.f, 0.f, 0.f}, TEAM::FRIEND, c);
    // No frame is stepped afterwards, so restart itself has to make the change of state.
    Mover(u)->restart();
    EXPECT_FALSE(Mover(u)->IsMoving());
    EXPECT_EQ(u->StateMachine.CurrentFigureState, range > 0 ? u->ChaseState.get() : u->IdleState.get());
    if (range > 0) {
      EXPECT_EQ(Chase(u)->ChaseTimer, 0.f);
    }
    Mover(u)->freeOccupation();
    battle.friends.clear();
  }
}
