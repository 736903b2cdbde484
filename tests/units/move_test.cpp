/*
 * Checks how the mover takes units across the hex map and which tiles they hold on the way.
 * Occupation is kept on two sides, the unit's OccupiedTiles and the tile's CurrentFigure, and both
 * have to change together. A walk reserves the next waypoint before stepping to it; a blocked
 * waypoint or a target that moved ends the walk and hands the unit back to its chase state.
 * Further tests cover big footprints, destroyed units, facing, nearby queries, pausing and bullet
 * hits. Positions are world coordinates, with kRow as the distance between neighbouring tiles in a
 * column.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "core/GameModel.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "support/MapUnitFixture.h"
#include "units/BulletBase.h"
#include "units/BulletTargets.h"
#include "units/PooledRegistration.h"

using engine::Vector3;
using tilemap::TileEntity;

namespace {

// The mover alone: the states do not run outside a battle.
class MoveTest : public MapUnitFixture {
 protected:
  // With the states idle, ChaseTimer keeps the value the mover gave it, so the tests can compare
  // it exactly with 0 or 0.5.
  void SetUp() override {
    MapUnitFixture::SetUp();
    battle.type = GAME_TYPE::WAIT_START;
  }
};

float Dist(Vector3 a, Vector3 b) { return Vector3::Distance(a, b); }

}  // namespace

TEST_F(MoveTest, InitSnapsOntoTheMapAndOccupiesTheTile) {
  // Placed slightly off the tile's centre and above the ground, to show that Init corrects the
  // position.
  Figure* u = Place({0.1f, 0.4f, 0.2f});
  UnitMoveContrl* m = Mover(u);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(u->m_MoveContrl.get(), m);
  EXPECT_EQ(u->Position().y, 0.f);
  TileEntity* t = TileAt({0.f, 0.f, 0.f});
  EXPECT_EQ(u->OccupiedTiles()[0], t);
  EXPECT_EQ(t->CurrentFigure(), u);
  EXPECT_EQ(u->BeforTile, t);
  // The path drawer is made once, hidden.
  ASSERT_TRUE(m->Path);
  EXPECT_FALSE(m->Path->gameObject()->activeSelf());
  EXPECT_TRUE(m->CheckTileWalkable(u->Position())) << "its own tile";
  Figure* other = Place({0.f, 0.f, kRow});
  EXPECT_FALSE(m->CheckTileWalkable(other->Position()));
  EXPECT_FALSE(m->CheckTileWalkable({40.f, 0.f, 0.f})) << "off the map";
  // Freeing clears both sides: the tile forgets the unit and the unit's slot becomes null.
  m->freeOccupation();
  EXPECT_EQ(t->CurrentFigure(), nullptr);
  EXPECT_EQ(u->OccupiedTiles()[0], nullptr);
}

// Tiles are reserved one waypoint ahead and freed behind; every hop takes about 1/Speed seconds.
TEST_F(MoveTest, AWalkReservesEachWaypointAheadAndFreesTheTilesBehind) {
  // At 60 frames a second, speed 5 means 0.2 s or 12 frames per hop, and speed 10 means 6.
  struct Case {
    float speed;
    int frames;  // per hop: the frames needed to pass the waypoint, give or take one of rounding
  };
  // Both cases walk the same tiles. That works because the first unit frees its start by walking
  // away and its goal through the freeOccupation at the end.
  for (Case c : {Case{5.f, 12}, Case{10.f, 6}}) {
    SCOPED_TRACE(c.speed);
    Figure* u = Place({0.f, 0.f, -2 * kRow});
    UnitMoveContrl* m = Mover(u);
    m->SetSpeed(c.speed);
    TileEntity* goal = TileAt({0.f, 0.f, kRow});
    m->MoveToTile(goal);
    // From row -2 to row 1 there are four points, the start included, and so three hops.
    ASSERT_EQ(m->path.size(), 4u);
    EXPECT_TRUE(m->IsMoving());
    EXPECT_EQ(u->AnimationState->CurrentAnimation(0), "run");
    // The own tile counts as reached at once: the next one is already taken.
    TileEntity* start = TileAt(m->path[0]);
    TileEntity* next = TileAt(m->path[1]);
    EXPECT_EQ(u->OccupiedTiles()[0], next);
    EXPECT_EQ(next->CurrentFigure(), u);
    EXPECT_EQ(start->CurrentFigure(), nullptr);

    std::vector<int> arrivals;
    int frame = 0;
    TileEntity* held = next;
    // The frame limit turns a walk that never ends into a failed check instead of a hang.
    while (m->IsMoving() && frame < 200) {
      world.Step();
      ++frame;
      // The reserved tile changes at the moment a waypoint is reached, so a change marks an
      // arrival.
      if (u->OccupiedTiles()[0] != held) {
        EXPECT_EQ(held->CurrentFigure(), nullptr) << "freed behind";
        held = u->OccupiedTiles()[0];
        arrivals.push_back(frame);
      }
      // Counted over the whole map, so a tile left behind anywhere would show up as a second one.
      int taken = 0;
      for (const auto& [pos, tile] : map->Tiles)
        if (tile->CurrentFigure() == u) ++taken;
      EXPECT_EQ(taken, 1);
    }
    // Reaching the goal reserves nothing further, so the last arrival is recorded when the walk
    // ends.
    arrivals.push_back(frame);
    ASSERT_EQ(arrivals.size(), 3u);
    for (std::size_t i = 0; i < arrivals.size(); ++i) {
      // Arrivals are counted from the start of the walk, so a hop is the difference to the one
      // before: 12, 24, 36 gives three hops of 12.
      const int hop = arrivals[i] - (i == 0 ? 0 : arrivals[i - 1]);
      EXPECT_GE(hop, c.frames) << i;
      EXPECT_LE(hop, c.frames + 1) << i;
    }
    EXPECT_FALSE(m->IsMoving());
    EXPECT_EQ(u->Position(), goal->WorldPos);
    EXPECT_EQ(goal->CurrentFigure(), u);
    EXPECT_EQ(u->AnimationState->CurrentAnimation(0), "idle");
    EXPECT_EQ(u->AnimationState->TimeScale(), 1.f);
    m->freeOccupation();
  }
}

// Both units stand next to the goal, so the first reserves it within its MoveToTile call. The
// second is refused at once, before a frame has run, and keeps its own tile.
TEST_F(MoveTest, TwoUnitsForOneTileTheSecondFindsItTaken) {
  Figure* a = Place({-1.5f, 0.f, 0.5f * kRow});
  Figure* b = Place({1.5f, 0.f, 0.5f * kRow});
  TileEntity* goal = TileAt({0.f, 0.f, kRow});
  Mover(a)->MoveToTile(goal);
  Mover(b)->MoveToTile(goal);
  EXPECT_EQ(goal->CurrentFigure(), a);
  EXPECT_TRUE(Mover(a)->IsMoving());
  EXPECT_FALSE(Mover(b)->IsMoving());
  EXPECT_TRUE(Logged("目标位置被占用，无法到达，重新寻路"));
  Frames(30);
  EXPECT_EQ(a->Position(), goal->WorldPos);
  EXPECT_EQ(b->OccupiedTiles()[0], TileAt({1.5f, 0.f, 0.5f * kRow}));
}

TEST_F(MoveTest, AWaypointTakenMeanwhileEndsTheWalkAndRestartsTheChase) {
  Figure* u = Place({0.f, 0.f, -2 * kRow});
  UnitMoveContrl* m = Mover(u);
  m->MoveToTile(TileAt({0.f, 0.f, kRow}));
  ASSERT_EQ(m->path.size(), 4u);
  // Another unit steps onto the third point while the first hop runs.
  Figure* blocker = Place(m->path[2], TEAM::ENEMY);
  // Long enough for the first hop. The blocked point is noticed on reaching path[1], and the unit
  // stays there with that tile still reserved.
  Frames(14);
  EXPECT_FALSE(m->IsMoving());
  EXPECT_TRUE(Logged("移动路径被阻挡，重新规划路线"));
  EXPECT_EQ(u->Position(), m->path[1]);
  EXPECT_EQ(u->OccupiedTiles()[0], TileAt(m->path[1]));
  EXPECT_EQ(TileAt(m->path[2])->CurrentFigure(), blocker);
  EXPECT_EQ(u->StateMachine.CurrentFigureState, u->ChaseState.get());
  // A timer of 0 lets the chase look for a new route without waiting, unlike the 0.5 s set when no
  // way is found.
  EXPECT_EQ(Chase(u)->ChaseTimer, 0.f);
}

TEST_F(MoveTest, AnApproachStopsWhenTheTargetMovesAway) {
  Figure* u = Place({0.f, 0.f, -2 * kRow});
  Figure* target = Place({0.f, 0.f, 2 * kRow}, TEAM::ENEMY);
  UnitMoveContrl* m = Mover(u);
  // ApproachingTarget walks to the tile chosen here and remembers the target's own tile in
  // targetTilePre, to notice later that the target has left it.
  m->TargetMoveTile = TileAt({0.f, 0.f, kRow});
  m->ApproachingTarget(*target);
  EXPECT_EQ(m->targetTilePre, target->OccupiedTiles()[0]);
  ASSERT_TRUE(m->IsMoving());
  // The target steps aside.
  Mover(target)->freeOccupation();
  target->transform()->SetPosition({1.5f, 0.f, 2.5f * kRow});
  Mover(target)->setOccupation(target->Position());
  // The walk is not cut off in mid-hop: these frames carry the unit to its next waypoint, where
  // the changed target tile ends it.
  Frames(14);
  EXPECT_FALSE(m->IsMoving());
  EXPECT_EQ(u->StateMachine.CurrentFigureState, u->ChaseState.get());
  EXPECT_EQ(Chase(u)->ChaseTimer, 0.f);

  // With no tile chosen it is as good as no path: the chase starts over in 0.5 s.
  m->TargetMoveTile = nullptr;
  m->ApproachingTarget(*target);
  EXPECT_FALSE(m->IsMoving());
  EXPECT_EQ(Chase(u)->ChaseTimer, 0.5f);
}

// A big unit takes one step picked from the target's direction instead of following a path. For a
// target at (-4.5, -3) in x and z the step is (-1.5, -1); for one straight to the right at the
// same z, the step still goes up, to (1.5, 1).
TEST_F(MoveTest, ABigUnitApproachesInFixedSteps) {
  struct Case {
    const char* name;
    Vector3 target;
    Vector3 step;  // from the origin; none when the chase restarts
    bool walks;
  };
  const Case cases[] = {
      {"near in x: two rows toward it", {1.5f, 0.f, 3.f}, {0.f, 0.f, 2.f}, true},
      {"far in x: a column and a row", {-4.5f, 0.f, -3.f}, {-1.5f, 0.f, -1.f}, true},
      {"level counts as up", {3.f, 0.f, 0.f}, {1.5f, 0.f, 1.f}, true},
      {"off the field", {0.f, 0.f, 40.f}, {0.f, 0.f, 0.f}, false},
  };
  FigureConfig big = PlainConfig(2);
  big.Shape = SHAPE::BIG;
  map = pathmaps::HexField(7);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The failing case starts near the upper edge, so that a step up would leave the field.
    Vector3 origin = c.walks ? Vector3{} : Vector3{0.f, 0.f, 6 * kRow};
    Figure* u = Place(origin, TEAM::FRIEND, big);
    Figure* target = MakeUnit(PlainConfig(3), TEAM::ENEMY);
    // The target gets a position but no tile, which also allows a point far off the field.
    target->transform()->SetPosition(origin + c.target);
    Mover(u)->ApproachingTarget(*target);
    if (c.walks) {
      ASSERT_TRUE(Mover(u)->IsMoving());
      Frames(20);
      EXPECT_FALSE(Mover(u)->IsMoving());
      EXPECT_LT(Dist(u->Position(), c.step), 1e-5f);
      EXPECT_EQ(u->OccupiedTiles(), map->FigureTiles(c.step, SHAPE::BIG));
    } else {
      EXPECT_FALSE(Mover(u)->IsMoving());
      EXPECT_EQ(u->StateMachine.CurrentFigureState, u->ChaseState.get());
      EXPECT_EQ(Chase(u)->ChaseTimer, 0.5f);
    }
    // The units of a case are not destroyed, so their tiles and list entries are cleared to keep
    // them out of the next one.
    Mover(u)->freeOccupation();
    battle.friends.clear();
    battle.enemies.clear();
  }
}

TEST_F(MoveTest, AFootprintOffTheFieldSkipsTheMissingTiles) {
  FigureConfig big = PlainConfig(2);
  big.Shape = SHAPE::BIG;
  // At the field's right edge: the probe 1.5 further right finds no tile.
  Figure* u = Place({7.5f, 0.f, -0.5f * kRow}, TEAM::FRIEND, big);
  const auto footprint = map->FigureTiles(u->Position(), SHAPE::BIG);
  ASSERT_EQ(footprint.size(), 4u);
  ASSERT_EQ(footprint[1], nullptr);
  EXPECT_EQ(u->OccupiedTiles()[1], nullptr);
  EXPECT_EQ(u->OccupiedTiles()[0], footprint[0]);
  EXPECT_TRUE(gameLog->Contains("占位地块1"));
  // Not walkable even for the unit standing there: one missing tile is enough to refuse the whole
  // footprint.
  EXPECT_FALSE(Mover(u)->CheckTileWalkable(u->Position()));
}

// However a unit goes, no tile keeps it: its tiles are freed and the map's unit queries skip it.
TEST_F(MoveTest, AUnitDestroyedDirectlyLeavesNoTileHoldingIt) {
  FigureConfig big = PlainConfig(2);
  big.Shape = SHAPE::BIG;
  Figure* small = Place({0.f, 0.f, 0.f});
  Figure* large = Place({-4.5f, 0.f, -0.5f * kRow}, TEAM::ENEMY, big);
  Figure* watcher = Place({0.f, 0.f, kRow});
  // The tiles are collected first, because the units' own lists are gone once they are destroyed.
  std::vector<TileEntity*> held;
  for (Figure* u : {small, large})
    for (TileEntity* t : u->OccupiedTiles())
      if (t) held.push_back(t);
  // One tile for the small unit and four for the big one.
  ASSERT_EQ(held.size(), 5u);

  engine::Destroy(small->gameObject());
  engine::Destroy(large->gameObject());
  world.Step();
  for (TileEntity* t : held) {
    EXPECT_EQ(t->CurrentFigure(), nullptr) << t->ToString();
    EXPECT_FALSE(t->occupied) << t->ToString();
  }
  EXPECT_EQ(map->GetTilesFigures({0, 0, 0}, 10.f, TEAM::ALL), std::vector<tilemap::ITileOccupant*>{watcher});
  // The result has a value but is empty: the watcher has a tile to look from and finds nobody
  // else.
  const auto near = Mover(watcher)->GetNearFigure(10, TEAM::ALL, false);
  ASSERT_TRUE(near);
  EXPECT_TRUE(near->empty());
  // The small unit stood next to the watcher, so six free neighbours include the tile it held.
  EXPECT_EQ(Mover(watcher)->GetNearEmptyTiles(1).size(), 6u);
}

// A scene unload may take the battlefield before its units: they then free nothing.
TEST_F(MoveTest, AUnitOutlivingItsMapFreesNothingOnDestroy) {
  engine::Ref<Figure> u = Place({0.f, 0.f, 0.f});
  // The map goes first, so the unit's cleanup has to notice that there are no tiles left to free.
  map.reset();
  engine::Destroy(u->gameObject());
  world.Step();
  EXPECT_FALSE(u);
}

TEST_F(MoveTest, FacingFollowsThePointAndKeepsTheOtherScales) {
  Figure* u = Place({});
  UnitMoveContrl* m = Mover(u);
  // Three different scales, so that a turn overwriting y or z would be noticed.
  m->RotationNode()->SetLocalScale({1.f, 2.f, 3.f});
  // A point to the left makes the x scale negative; only the x coordinates of unit and point are
  // compared.
  m->setFaceOrientation({-1.f, 0.f, 0.f});
  EXPECT_EQ(m->RotationNode()->localScale(), Vector3(-1.f, 2.f, 3.f));
  m->setFaceOrientation(u->Position());  // the same point: unchanged
  EXPECT_EQ(m->RotationNode()->localScale().x, -1.f);
  m->setFaceOrientation({0.f, 0.f, 5.f});  // same x counts as right
  EXPECT_EQ(m->RotationNode()->localScale().x, 1.f);
}

// a, b and c stand in a row and share a bond, so c is found through b although it is two tiles
// from a. d touches a without the bond, and e has the bond but is an enemy; both stay out of the
// group.
TEST_F(MoveTest, NearbyQueriesAndBondGroups) {
  FigureConfig bonded = PlainConfig();
  bonded.Trammels = {TRAMMELS::士兵};
  FigureConfig plain = PlainConfig();
  plain.Trammels = {};
  Figure* a = Place({0.f, 0.f, 0.f}, TEAM::FRIEND, bonded);
  EXPECT_EQ(Mover(a)->getConnectedSameTrammelFigures(TRAMMELS::士兵), std::vector<Figure*>{a}) << "alone";
  Figure* b = Place({0.f, 0.f, kRow}, TEAM::FRIEND, bonded);
  Figure* c = Place({0.f, 0.f, 2 * kRow}, TEAM::FRIEND, bonded);
  Figure* d = Place({0.f, 0.f, -kRow}, TEAM::FRIEND, plain);
  Figure* e = Place({1.5f, 0.f, -0.5f * kRow}, TEAM::ENEMY, bonded);
  EXPECT_EQ(Mover(a)->getConnectedSameTrammelFigures(TRAMMELS::士兵), (std::vector<Figure*>{a, b, c}));

  auto near = Mover(a)->GetNearFigure(1, TEAM::FRIEND, false);
  ASSERT_TRUE(near);
  // Compared as sets, since the order of the neighbours does not matter here.
  EXPECT_EQ(std::set<Figure*>(near->begin(), near->end()), (std::set<Figure*>{b, d}));
  near = Mover(a)->GetNearFigure(1, TEAM::FRIEND, true);
  EXPECT_EQ(near->size(), 3u);
  EXPECT_EQ(Mover(a)->GetNearFigure(1, TEAM::ENEMY, false), std::vector<Figure*>{e});
  EXPECT_EQ(Mover(a)->GetTargetDis(*c), 2.f);
  EXPECT_EQ(Mover(a)->GetTargetPosDis(c->Position()), 2.f);
  // Six neighbours less b, d and e leave three.
  EXPECT_EQ(Mover(a)->GetNearEmptyTiles(1).size(), 3u);

  // A unit off the field has no tile to look from.
  a->transform()->SetPosition({40.f, 0.f, 0.f});
  // No value at all, as opposed to the empty list of a unit that merely has no neighbours.
  EXPECT_FALSE(Mover(a)->GetNearFigure(1, TEAM::FRIEND, false));
  EXPECT_TRUE(Logged("BattleFigure：单位地块丢失"));
}

TEST_F(MoveTest, AWalkHoldsWhilePausedAndTheRunFollowsTheAttackSpeed) {
  Figure* u = Place({0.f, 0.f, -kRow});
  u->PlayerAttribute.attributeCurrent.ASPEED = 2.7f;  // base 1.8
  UnitMoveContrl* m = Mover(u);
  m->MoveToTile(TileAt({0.f, 0.f, 0.f}));
  // The run animation is scaled by current over base attack speed: 2.7 / 1.8 = 1.5.
  EXPECT_FLOAT_EQ(u->AnimationState->TimeScale(), 1.5f);
  Frames(3);
  const Vector3 held = u->Position();
  GameModel::isPause = true;
  // More frames than the one-tile hop needs, so a walk that ignored the pause would have finished.
  Frames(30);
  EXPECT_EQ(u->Position(), held);
  EXPECT_TRUE(m->IsMoving());
  // The flag is static and would otherwise stay set for later tests.
  GameModel::isPause = false;
  Frames(12);
  EXPECT_FALSE(m->IsMoving());
  EXPECT_EQ(u->Position(), Vector3(0.f, 0.f, 0.f));
}

TEST_F(MoveTest, ABulletMeetsAUnitMadeFromTheTemplate) {
  RegisterBulletsAndEffects();
  engine::PhysicsSystem physics;
  world.AddSystem(&physics);
  std::vector<Figure*> hit;
  // Records the victim in place of applying damage. The comparison with a one-element list below
  // then proves a single hit, on the target and not on the archer.
  battle.hit = [&](Figure& victim, HurtData) { hit.push_back(&victim); };
  Figure* archer = Place({0.f, 0.f, -2 * kRow}, TEAM::ENEMY);
  Figure* target = Place({0.f, 0.f, kRow});
  auto* collider = target->GetComponent<engine::BoxCollider>();
  ASSERT_NE(collider, nullptr);
  EXPECT_TRUE(collider->isTrigger);
  BulletBase* arrow = engine::InstantiateAs<BulletBase>("bullets/Bullet_Arrow", nullptr,
                                                        archer->Position() + BulletBase::TargetOffset);
  ASSERT_NE(arrow, nullptr);
  // The arrow gets its battle context before Init sends it off with the attacker and victim.
  arrow->Battle(context);
  HurtData hurt;
  hurt.m_Murderer = archer;
  hurt.m_Victim = target;
  arrow->Init(hurt);
  Frames(120);
  EXPECT_EQ(hit, std::vector<Figure*>{target});
  // The physics system is a local object, so the world has to let go of it before the test
  // returns.
  world.RemoveSystem(&physics);
}
