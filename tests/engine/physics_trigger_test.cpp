/*
 * Checks which trigger callbacks a step delivers, to whom and in what order. Objects carry a
 * component that appends each callback to a log shared by the fixture; StepLog empties that log,
 * runs one world step and returns what was heard. Disabling, deactivating and reparenting deliver
 * callbacks outside a step, so tests of those clear the log by hand and read it directly. In the
 * expected logs new pairs follow the left edges of their shapes, and within a pair the side made
 * first is told first. The last test instead reads colliders from a JSON template.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/app/EngineWorld.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/core/Core.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics.h"
#include "engine/data/Template.h"

using namespace engine;

namespace {

// Records every trigger callback of its object as "<object>:<kind>:<other object>".
struct Recorder : Component {
  std::vector<std::string>* log = nullptr;
  std::function<void(Collider*)> onEnter;
  void Note(const char* kind, Component* other) {
    log->push_back(gameObject()->name() + ":" + kind + ":" + (other ? other->gameObject()->name() : "null"));
  }
  void OnTriggerEnter(Collider* c) override {
    Note("Enter", c);
    if (onEnter) onEnter(c);
  }
  void OnTriggerStay(Collider* c) override { Note("Stay", c); }
  void OnTriggerExit(Collider* c) override { Note("Exit", c); }
  void OnTriggerEnter2D(Collider2D* c) override { Note("Enter2D", c); }
  void OnTriggerStay2D(Collider2D* c) override { Note("Stay2D", c); }
  void OnTriggerExit2D(Collider2D* c) override { Note("Exit2D", c); }
};

class TriggerTest : public ::testing::Test {
 protected:
  EngineWorld engine{{.physics = true}};
  World& world = engine.world();
  std::vector<std::string> log;

  // pos is a world position even when a parent is given, since it is set after parenting. The box
  // keeps its default size, which the tests take as 1 on each side.
  GameObject* Box(const std::string& name, Vector3 pos, bool trigger, Transform* parent = nullptr) {
    GameObject* go = NewObject(name, parent);
    go->transform()->SetPosition(pos);
    go->AddComponent<BoxCollider>([&](BoxCollider& b) { b.isTrigger = trigger; });
    go->AddComponent<Recorder>([&](Recorder& r) { r.log = &log; });
    return go;
  }
  std::vector<std::string> StepLog() {
    log.clear();
    world.Step();
    return log;
  }
};

using Log = std::vector<std::string>;

// The boxes span -0.5 to 0.5 and 0 to 1 in x, so they overlap until bullet moves to 3. A contact
// gives Enter on its first step, Stay while it lasts and a single Exit.
TEST_F(TriggerTest, EnterStayExitOverFixedSteps) {
  GameObject* bullet = Box("bullet", {0, 0, 0}, true);
  Box("unit", {0.5f, 0, 0}, false);
  EXPECT_EQ(StepLog(), (Log{"bullet:Enter:unit", "unit:Enter:bullet"}));
  EXPECT_EQ(StepLog(), (Log{"bullet:Stay:unit", "unit:Stay:bullet"}));
  bullet->transform()->SetPosition({3, 0, 0});
  EXPECT_EQ(StepLog(), (Log{"bullet:Exit:unit", "unit:Exit:bullet"}));
  EXPECT_EQ(StepLog(), Log{});
}

// A pair needs at least one trigger, which a and b lack though they overlap by half. The other two
// have one, but sharing a face is not overlapping.
TEST_F(TriggerTest, TwoSolidCollidersOrTouchingFacesMakeNoContact) {
  Box("a", {0, 0, 0}, false);
  Box("b", {0.5f, 0, 0}, false);
  Box("c", {5, 0, 0}, true);
  Box("d", {6, 0, 0}, false);  // faces touch at x = 5.5
  EXPECT_EQ(StepLog(), Log{});
}

TEST_F(TriggerTest, SphereAgainstBoxUsesTheRoundShape) {
  GameObject* s = NewObject("ball");
  s->transform()->SetPosition({0, 0, 0});
  s->AddComponent<SphereCollider>([](SphereCollider& c) {
    c.isTrigger = true;
    c.radius = 1.f;
  });
  s->AddComponent<Recorder>([&](Recorder& r) { r.log = &log; });
  // Corner of the box at (0.8, 0.8, 0.8) is outside the sphere though the bounds overlap.
  Box("corner", {1.3f, 1.3f, 1.3f}, false);
  EXPECT_EQ(StepLog(), Log{});
  // Its lower face at y = 0.9 is inside the ball's radius of 1, while the corner box is about 1.39
  // away from the ball's centre.
  Box("near", {0, 1.4f, 0}, false);
  EXPECT_EQ(StepLog(), (Log{"ball:Enter:near", "near:Enter:ball"}));
}

TEST_F(TriggerTest, OverlapPresentWhenEnabledEntersOnTheNextStep) {
  GameObject* shovel = Box("shovel", {0, 0, 0}, true);
  auto* box = shovel->GetComponent<BoxCollider>();
  box->SetEnabled(false);
  Box("zone", {0, 0, 0}, false);
  EXPECT_EQ(StepLog(), Log{});
  box->SetEnabled(true);
  EXPECT_EQ(StepLog(), (Log{"shovel:Enter:zone", "zone:Enter:shovel"}));
}

TEST_F(TriggerTest, DisablingTheColliderEndsTheContactForBothLiveSides) {
  GameObject* shovel = Box("shovel", {0, 0, 0}, true);
  Box("zone", {0, 0, 0}, false);
  world.Step();
  // Drops the Enter lines so that what follows is only what SetEnabled delivers. The Exit comes
  // from within that call, not from the next step, and both objects are still active to hear it.
  log.clear();
  shovel->GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_EQ(log, (Log{"shovel:Exit:zone", "zone:Exit:shovel"}));
  EXPECT_EQ(StepLog(), Log{});
  EXPECT_EQ(engine.physics()->contactCount(), 0u);
}

TEST_F(TriggerTest, InactiveMidContactGetsNothingAndTheOtherSideGetsExit) {
  GameObject* bullet = Box("bullet", {0, 0, 0}, true);
  Box("unit", {0, 0, 0}, false);
  world.Step();
  log.clear();
  bullet->SetActive(false);
  EXPECT_EQ(log, Log{"unit:Exit:bullet"});
  EXPECT_EQ(StepLog(), Log{});
  bullet->SetActive(true);
  EXPECT_EQ(StepLog(), (Log{"bullet:Enter:unit", "unit:Enter:bullet"}));
}

TEST_F(TriggerTest, ParentDeactivationReachesChildrenBeforeTheyAreTold) {
  // Both sides under one parent: neither may hear anything once the parent goes inactive.
  GameObject* root = NewObject("root");
  Box("a", {0, 0, 0}, true, root->transform());
  Box("b", {0, 0, 0}, false, root->transform());
  GameObject* outside = Box("c", {0, 0, 0}, false);
  world.Step();
  log.clear();
  root->SetActive(false);
  // The trigger a met both b and c, while b and c are both solid and make no pair. Only c lies
  // outside root, so one Exit is left.
  EXPECT_EQ(log, Log{"c:Exit:a"});
  (void)outside;
}

TEST_F(TriggerTest, MovingUnderAnInactiveParentEndsTheContactAndBackStartsIt) {
  GameObject* off = NewObject("off");
  off->SetActive(false);
  GameObject* on = NewObject("on");
  GameObject* bullet = Box("bullet", {0, 0, 0}, true, on->transform());
  Box("unit", {0, 0, 0}, false);
  EXPECT_EQ(StepLog(), (Log{"bullet:Enter:unit", "unit:Enter:bullet"}));
  log.clear();
  // Reparenting under an inactive object acts as a deactivation: the Exit is sent inside the call
  // and only to unit, which is still active.
  bullet->transform()->SetParent(off->transform());
  EXPECT_EQ(log, Log{"unit:Exit:bullet"});
  EXPECT_EQ(StepLog(), Log{});
  bullet->transform()->SetParent(on->transform());
  EXPECT_EQ(StepLog(), (Log{"bullet:Enter:unit", "unit:Enter:bullet"}));
  on->SetActive(false);
  EXPECT_EQ(StepLog(), Log{});
}

TEST_F(TriggerTest, PairsOfEqualLeftEdgesComeInTheOrderTheyWereMade) {
  // Made right to left, then three on one edge: the sweep's order is by left edge, ties by making.
  Box("r", {0.4f, 0, 0}, true);
  Box("a", {0, 0, 0}, true);
  Box("b", {0, 0, 0}, true);
  Box("c", {0, 0, 0}, true);
  // The sweep order is a, b, c, r, yet r is told first in its pairs: the left edges (-0.5 for a, b
  // and c, -0.1 for r) order the pairs, while the order of making decides who comes first within
  // one.
  EXPECT_EQ(StepLog(), (Log{"a:Enter:b", "b:Enter:a", "a:Enter:c", "c:Enter:a", "r:Enter:a", "a:Enter:r",
                            "b:Enter:c", "c:Enter:b", "r:Enter:b", "b:Enter:r", "r:Enter:c", "c:Enter:r"}));
}

// Boxes that overtake and line up with each other from step to step: every step reports its pairs
// in the order of the left edges at that step, ties by making, new pairs before lasting ones.
TEST_F(TriggerTest, MovingBoxesKeepTheOrderOfTheirLeftEdgesEveryStep) {
  constexpr int kBoxes = 7;
  std::vector<GameObject*> boxes;
  for (int i = 0; i < kBoxes; ++i) boxes.push_back(Box("b" + std::to_string(i), {0, 0, 0}, true));
  // A fixed seed makes the run repeatable. The helper drops the low eight bits, as the low bits of
  // such a generator repeat in short cycles, and returns a value from 0 to n - 1.
  std::uint32_t rng = 11;
  auto next = [&](std::uint32_t n) {
    rng = rng * 1664525u + 1013904223u;
    return (rng >> 8) % n;
  };
  std::vector<Vector3> at(kBoxes);
  std::vector<std::pair<int, int>> before;  // the pairs of the previous step
  for (int step = 0; step < 80; ++step) {
    SCOPED_TRACE(step);
    // Quarter steps, so left edges often tie; some boxes keep still.
    for (int i = 0; i < kBoxes; ++i)
      if (step == 0 || next(3) != 0) {
        // x runs from 0 to 3 in quarters, which floats hold exactly, so ties and touching faces
        // are exact too. y is 0 or 0.5, so it never separates two boxes of height 1.
        at[i] = {0.25f * static_cast<float>(next(13)), 0.5f * static_cast<float>(next(2)), 0};
        boxes[i]->transform()->SetPosition(at[i]);
      }
    std::vector<int> order(kBoxes);
    for (int i = 0; i < kBoxes; ++i) order[i] = i;
    // The boxes are equally wide, so sorting by centre is sorting by left edge. Stability keeps
    // equal ones in index order, which is the order of making.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return at[a].x < at[b].x; });
    std::vector<std::pair<int, int>> now;
    for (int u = 0; u < kBoxes; ++u)
      for (int v = u + 1; v < kBoxes; ++v) {
        // Unit boxes overlap when their centres are less than 1 apart on each axis; exactly 1 is a
        // shared face and does not count. The pair is stored smaller index first, so it can be
        // found again in before whatever the sweep order was.
        const Vector3 d = at[order[u]] - at[order[v]];
        if (std::fabs(d.x) < 1.f && std::fabs(d.y) < 1.f && std::fabs(d.z) < 1.f)
          now.push_back({std::min(order[u], order[v]), std::max(order[u], order[v])});
      }
    Log want, lasting;
    for (const auto& [a, b] : now) {
      const std::string na = "b" + std::to_string(a), nb = "b" + std::to_string(b);
      const bool old = std::find(before.begin(), before.end(), std::pair{a, b}) != before.end();
      Log& to = old ? lasting : want;
      to.push_back(na + (old ? ":Stay:" : ":Enter:") + nb);
      to.push_back(nb + (old ? ":Stay:" : ":Enter:") + na);
    }
    want.insert(want.end(), lasting.begin(), lasting.end());
    Log got = StepLog();
    std::erase_if(got, [](const std::string& e) { return e.find(":Exit:") != std::string::npos; });
    EXPECT_EQ(got, want);
    before = now;
  }
}

TEST_F(TriggerTest, AWideSolidBoxMeetsTriggersPastTheSolidOnesBetween) {
  GameObject* wall = Box("wall", {0, 0, 0}, false);
  wall->transform()->SetLocalScale({10, 1, 1});  // x from -5 to 5
  Box("s1", {-2, 0, 0}, false);
  Box("s2", {1.3f, 0, 0}, false);
  Box("t1", {2, 0, 0}, true);   // meets the wall and s2
  Box("s3", {2.7f, 0, 0}, false);  // meets t1
  Box("t2", {6, 0, 0}, true);   // past the wall's right edge
  // By left edge: wall -5 to 5, s1 from -2.5, s2 0.8 to 1.8, t1 1.5 to 2.5, s3 2.2 to 3.2, t2 from
  // 5.5. The solid boxes s1 and s2 give no pair with the wall, but must not end the search for its
  // partners before t1.
  EXPECT_EQ(StepLog(), (Log{"wall:Enter:t1", "t1:Enter:wall", "s2:Enter:t1", "t1:Enter:s2", "t1:Enter:s3",
                            "s3:Enter:t1"}));
}

TEST_F(TriggerTest, SpheresMeetBoxesAndSpheresWhicheverWasMadeFirst) {
  auto ball = [&](const std::string& name, Vector3 pos) {
    GameObject* s = NewObject(name);
    s->transform()->SetPosition(pos);
    s->AddComponent<SphereCollider>([](SphereCollider& c) {
      c.isTrigger = true;
      c.radius = 1.f;
    });
    s->AddComponent<Recorder>([&](Recorder& r) { r.log = &log; });
  };
  // The box's corner at (0.8, 0.8, 0.8) lies outside the ball at the origin, though the bounds overlap.
  Box("corner", {1.3f, 1.3f, 1.3f}, false);
  ball("ball", {0, 0, 0});
  ball("far", {1.5f, 1.5f, 0});  // 2.12 from the ball: radii sum 2
  // The ball named far is 0.8 from the box's face at z = 0.8, within its radius of 1, so it meets
  // the box that the first ball misses.
  EXPECT_EQ(StepLog(), (Log{"corner:Enter:far", "far:Enter:corner"}));
  ball("near", {1.4f, 1.4f, 0});  // 1.98 from the ball
  EXPECT_EQ(StepLog(), (Log{"ball:Enter:near", "near:Enter:ball", "far:Enter:near", "near:Enter:far",
                            "corner:Enter:near", "near:Enter:corner", "corner:Stay:far", "far:Stay:corner"}));
}

TEST_F(TriggerTest, DestroyedMidContactTellsOnlyTheSurvivor) {
  GameObject* bullet = Box("bullet", {0, 0, 0}, true);
  Box("unit", {0, 0, 0}, false);
  world.Step();
  // The Exit is expected from the step after Destroy, not from the call itself, so clearing the
  // log in between loses nothing.
  Destroy(bullet);
  log.clear();
  world.Step();  // the object is still readable here, and already out of the contact
  EXPECT_EQ(log, Log{"unit:Exit:bullet"});
  EXPECT_EQ(StepLog(), Log{});
}

TEST_F(TriggerTest, DestroyFromEnterStopsFurtherCallsToThatObject) {
  GameObject* bullet = Box("bullet", {0, 0, 0}, true);
  Box("unit", {0, 0, 0}, false);
  // Destroying bullet from its own Enter does not cancel unit's Enter for the same pair; unit then
  // gets its Exit within the same step, and bullet hears no more.
  bullet->GetComponent<Recorder>()->onEnter = [bullet](Collider*) { Destroy(bullet); };
  EXPECT_EQ(StepLog(), (Log{"bullet:Enter:unit", "unit:Enter:bullet", "unit:Exit:bullet"}));
  EXPECT_EQ(StepLog(), Log{});
}

TEST_F(TriggerTest, CollidersOfOneObjectNeverMeet) {
  GameObject* go = Box("self", {0, 0, 0}, true);
  go->AddComponent<SphereCollider>([](SphereCollider& s) { s.isTrigger = true; });
  EXPECT_EQ(StepLog(), Log{});
}

TEST_F(TriggerTest, DisabledComponentsHearNothing) {
  GameObject* a = Box("a", {0, 0, 0}, true);
  Box("b", {0, 0, 0}, false);
  // Only the listener is switched off; the collider still takes part, so b gets its Enter.
  a->GetComponent<Recorder>()->SetEnabled(false);
  EXPECT_EQ(StepLog(), Log{"b:Enter:a"});
}

TEST_F(TriggerTest, ScaleAndCentreShapeTheBox) {
  GameObject* a = Box("a", {0, 0, 0}, true);
  Box("b", {2.2f, 0, 0}, false);
  EXPECT_EQ(StepLog(), Log{});
  a->transform()->SetLocalScale({3, 1, 1});  // reaches x = 1.5; b starts at 1.7
  EXPECT_EQ(StepLog(), Log{});
  // The centre is in local units, so the scale of 3 applies to it. Writing the field directly is
  // enough for the next step to use it.
  a->GetComponent<BoxCollider>()->center = {0.1f, 0, 0};  // scaled to 0.3: reaches 1.8
  EXPECT_EQ(StepLog(), (Log{"a:Enter:b", "b:Enter:a"}));
}

// Hears Stay alone; the class below adds Enter. Deliveries pass over a callback a class leaves to
// the base, and only that one.
struct StayOnly : Component {
  std::vector<std::string>* log = nullptr;
  void OnTriggerStay(Collider*) override { log->push_back(gameObject()->name() + ":Stay"); }
};
struct StayAndEnter : StayOnly {
  void OnTriggerEnter(Collider*) override { log->push_back(gameObject()->name() + ":Enter"); }
};

TEST_F(TriggerTest, EachComponentHearsTheCallbacksItsClassHas) {
  GameObject* a = NewObject("a");
  a->AddComponent<BoxCollider>([](BoxCollider& b) { b.isTrigger = true; });
  a->AddComponent<Component>();
  a->AddComponent<StayOnly>([&](StayOnly& s) { s.log = &log; });
  GameObject* b = NewObject("b");
  b->AddComponent<BoxCollider>();
  b->AddComponent<StayAndEnter>([&](StayAndEnter& s) { s.log = &log; });
  // One made after its object's first contacts still hears them.
  auto late = [&](GameObject* go) { go->AddComponent<StayAndEnter>([&](StayAndEnter& s) { s.log = &log; }); };
  EXPECT_EQ(StepLog(), Log{"b:Enter"});
  EXPECT_EQ(StepLog(), (Log{"a:Stay", "b:Stay"}));
  late(a);
  // The late component joins a contact already running: it hears Stay along with the older one,
  // and no Enter is made up for it.
  EXPECT_EQ(StepLog(), (Log{"a:Stay", "a:Stay", "b:Stay"}));
  b->transform()->SetPosition({3, 0, 0});
  EXPECT_EQ(StepLog(), Log{});
  b->transform()->SetPosition({0, 0, 0});
  EXPECT_EQ(StepLog(), (Log{"a:Enter", "b:Enter"}));
}

// 2D boxes on canvas items, placed through their Transform position.
class Trigger2DTest : public TriggerTest {
 protected:
  GameObject* Box2D(const std::string& name, Vector2 pos, Vector2 size, bool trigger) {
    GameObject* go = NewObject(name);
    go->transform()->SetPosition(Vector3(pos));
    go->AddComponent<BoxCollider2D>([&](BoxCollider2D& b) {
      b.isTrigger = trigger;
      b.size = size;
    });
    go->AddComponent<Recorder>([&](Recorder& r) { r.log = &log; });
    return go;
  }
};

TEST_F(Trigger2DTest, BoxesOnTheCanvasPlane) {
  GameObject* shovel = Box2D("shovel", {0, 0}, {10, 40}, true);
  Box2D("zone", {100, 0}, {60, 20}, false);
  Box("cube", {0, 0, 0}, false);  // 3D never meets 2D
  EXPECT_EQ(StepLog(), Log{});
  shovel->transform()->SetPosition({75, 5, 0});
  EXPECT_EQ(StepLog(), (Log{"shovel:Enter2D:zone", "zone:Enter2D:shovel"}));
  EXPECT_EQ(StepLog(), (Log{"shovel:Stay2D:zone", "zone:Stay2D:shovel"}));
  // Shifts the shovel from 70..80 to 60..70 in x, which only touches the zone's edge at 70, so the
  // contact ends.
  shovel->GetComponent<BoxCollider2D>()->offset = {-10, 0};
  EXPECT_EQ(StepLog(), (Log{"shovel:Exit2D:zone", "zone:Exit2D:shovel"}));
}

TEST_F(Trigger2DTest, OverlapPointFindsTheLatestItemOnTheMask) {
  GameObject* back = Box2D("back", {0, 0}, {100, 100}, false);
  GameObject* front = Box2D("front", {0, 0}, {20, 20}, false);
  front->SetLayer(5);
  // Both boxes hold (5, 5), and front, made later, wins. The point (40, 40) is past front's edge
  // at 10, and mask 1 is the bit of layer 0, which leaves out front on layer 5.
  EXPECT_EQ(Physics2D::OverlapPoint({5, 5})->gameObject(), front);
  EXPECT_EQ(Physics2D::OverlapPoint({40, 40})->gameObject(), back);
  EXPECT_EQ(Physics2D::OverlapPoint({5, 5}, 1)->gameObject(), back);
  EXPECT_EQ(Physics2D::OverlapPoint({500, 5}), nullptr);
  EXPECT_EQ(Physics2D::OverlapPointAll({5, 5}).size(), 2u);
  front->SetActive(false);
  EXPECT_EQ(Physics2D::OverlapPoint({5, 5})->gameObject(), back);
}

}  // namespace

TEST(PhysicsTemplates, CollidersReadTheirFieldsFromATemplate) {
  EngineWorld engine;
  const ordered_json tree = ordered_json::parse(R"({
    "name": "Unit",
    "components": [
      {"type": "BoxCollider", "fields": {"isTrigger": true, "center": {"x": 0, "y": 0.6, "z": 0},
                                         "size": {"x": 1, "y": 1.2, "z": 1}}},
      {"type": "SphereCollider", "fields": {"radius": 0.25}}
    ]
  })");
  GameObject* go = InstantiateJson(tree);
  ASSERT_NE(go, nullptr);
  auto* box = go->GetComponent<BoxCollider>();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isTrigger);
  EXPECT_EQ(box->center, Vector3(0.f, 0.6f, 0.f));
  EXPECT_EQ(box->size, Vector3(1.f, 1.2f, 1.f));
  auto* sphere = go->GetComponent<SphereCollider>();
  ASSERT_NE(sphere, nullptr);
  // The template gives no isTrigger for the sphere, so its default of false stays.
  EXPECT_FALSE(sphere->isTrigger);
  EXPECT_EQ(sphere->radius, 0.25f);
}
