/*
 * Checks what rays hit among box and sphere colliders, and that a collider's world shape stays
 * right after its transform or fields change. The ray tests place objects through one fixture,
 * which resets the shared table of layer names around each test, and compare the hits with
 * positions worked out by hand. The two collider tests run tables of cases: each builds a small
 * hierarchy in a new world, reads the shape, applies the row's function and reads again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "engine/core/Core.h"
#include "engine/physics/Physics.h"

using namespace engine;

namespace {

class RaycastTest : public ::testing::Test {
 protected:
  World world;
  void SetUp() override {
    // Layer names are static and outlive a test, so they are cleared here as well as in TearDown.
    // Starting from an empty user range is what makes Figure land on 8 and Ground on 9.
    Layers::ResetUserLayers();
    figure = Layers::Register("Figure");
    ground = Layers::Register("Ground");
  }
  void TearDown() override { Layers::ResetUserLayers(); }
  GameObject* Box(const char* name, Vector3 pos, int layer, Vector3 size = {1, 1, 1}) {
    GameObject* go = NewObject(name);
    go->SetLayer(layer);
    go->transform()->SetPosition(pos);
    go->AddComponent<BoxCollider>([&](BoxCollider& b) { b.size = size; });
    return go;
  }
  int figure = -1, ground = -1;
};

TEST_F(RaycastTest, LayersByName) {
  EXPECT_EQ(Layers::NameToLayer("Default"), 0);
  EXPECT_EQ(Layers::NameToLayer("UI"), 5);
  EXPECT_EQ(figure, 8);
  EXPECT_EQ(ground, 9);
  EXPECT_EQ(Layers::Register("Figure"), 8);      // known name keeps its layer
  EXPECT_EQ(Layers::Register("Other", 8), -1);   // taken
  EXPECT_EQ(Layers::Register("Other", 32), -1);  // out of range
  EXPECT_EQ(Layers::NameToLayer("Nope"), -1);
  // Each known name adds the bit of its layer; an unknown one adds nothing and does not spoil the
  // mask, so Figure with Nope is still 1 << 8.
  EXPECT_EQ(LayerMask::GetMask("Figure", "Ground"), (1 << 8) | (1 << 9));
  EXPECT_EQ(LayerMask::GetMask("Figure", "Nope"), 1 << 8);
  EXPECT_EQ(Layers::LayerToName(9), "Ground");
  EXPECT_EQ(Layers::LayerToName(40), "");
}

TEST_F(RaycastTest, NearestHitOnTheMaskWithinTheDistance) {
  GameObject* unit = Box("unit", {0, 0, 5}, figure);
  GameObject* tile = Box("tile", {0, 0, 8}, ground, {4, 4, 1});
  Box("near", {0, 0, 2}, 0);
  // Looking along +z from -10, the ray meets faces at 1.5, 4.5 and 7.5, so the distances are 11.5
  // for near, 14.5 for unit and 17.5 for tile.
  Ray ray({0, 0, -10}, {0, 0, 1});
  RaycastHit hit;

  ASSERT_TRUE(Physics::Raycast(ray, 100.f, LayerMask::Everything, &hit));
  EXPECT_EQ(hit.collider->gameObject()->name(), "near");
  EXPECT_FLOAT_EQ(hit.distance, 11.5f);
  EXPECT_FLOAT_EQ(hit.point.z, 1.5f);
  EXPECT_FLOAT_EQ(hit.normal.z, -1.f);

  ASSERT_TRUE(Physics::Raycast(ray, 100.f, LayerMask::GetMask("Figure", "Ground"), &hit));
  EXPECT_EQ(hit.transform(), unit->transform());
  ASSERT_TRUE(Physics::Raycast(ray, 100.f, LayerMask::GetMask("Ground"), &hit));
  EXPECT_EQ(hit.collider->gameObject(), tile);

  // The tile's face is exactly 17.5 away: a limit of 17.4 falls short, while one equal to the
  // distance still counts. The hit pointer may be null when only the yes or no matters, and an
  // empty mask matches nothing.
  EXPECT_FALSE(Physics::Raycast(ray, 17.4f, LayerMask::GetMask("Ground"), &hit));
  EXPECT_TRUE(Physics::Raycast(ray, 17.5f, LayerMask::GetMask("Ground"), nullptr));
  EXPECT_FALSE(Physics::Raycast(ray, 100.f, 0, &hit));

  auto all = Physics::RaycastAll(ray, 100.f);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_LT(all[0].distance, all[1].distance);
  EXPECT_LT(all[1].distance, all[2].distance);
}

// Each of the four boxes is passed over for its own reason, which leaves the sphere behind them as
// the hit. A box that holds the origin is not reported, not even at distance zero.
TEST_F(RaycastTest, SkipsBehindInsideInactiveAndDisabled) {
  GameObject* behind = Box("behind", {0, 0, -20}, 0);
  GameObject* around = Box("around", {0, 0, -10}, 0);  // contains the origin
  GameObject* off = Box("off", {0, 0, 0}, 0);
  GameObject* hidden = Box("hidden", {0, 0, 3}, 0);
  GameObject* sphere = NewObject("sphere");
  sphere->transform()->SetPosition({0, 0, 10});
  sphere->transform()->SetLocalScale({2, 2, 2});
  sphere->AddComponent<SphereCollider>();
  off->GetComponent<BoxCollider>()->SetEnabled(false);
  hidden->SetActive(false);
  Ray ray({0, 0, -10}, {0, 0, 1});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(ray, &hit));
  EXPECT_EQ(hit.collider->gameObject(), sphere);
  EXPECT_FLOAT_EQ(hit.distance, 19.f);  // radius 0.5 scaled by 2
  (void)behind;
  (void)around;
}

TEST_F(RaycastTest, TriggersCanBeLeftOutOfQueries) {
  GameObject* trig = Box("trigger", {0, 0, 0}, 0);
  trig->GetComponent<BoxCollider>()->isTrigger = true;
  Box("solid", {0, 0, 4}, 0);
  Ray ray({0, 5, 0}, {0, -1, 0});
  Ray along({0, 0, -5}, {0, 0, 1});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(along, &hit));
  EXPECT_EQ(hit.collider->gameObject(), trig);
  // The switch is static and would carry over into later tests, hence the return to true at the
  // end.
  Physics::queriesHitTriggers = false;
  ASSERT_TRUE(Physics::Raycast(along, &hit));
  EXPECT_EQ(hit.collider->gameObject()->name(), "solid");
  EXPECT_FALSE(Physics::Raycast(ray, &hit));
  Physics::queriesHitTriggers = true;
}

}  // namespace

// A box read once keeps following its object: every change up the chain, a new parent, a new size or a new
// centre reaches the child's box, its world position and its facing; a sibling's move leaves the
// child's stamp alone.
TEST(ColliderBox, FollowsEveryChangeUpTheChain) {
  struct Case {
    const char* name;
    std::function<void(Transform& grand, Transform& parent, Transform& child, Transform& other, BoxCollider& box)>
        change;
    Vector3 center, size, forward;
    // Whether the change should alter the child's changeStamp. It is false for the collider's own
    // fields and for a sibling's move, as neither touches the child's transform or its ancestors.
    bool stampMoves = true;
  };
  using T = Transform;
  using B = BoxCollider;
  const Vector3 one{1, 1, 1}, ahead{0, 0, 1};
  // Before a change the child stands at (1, 0, 0) + (0, 0, 1) = (1, 0, 1). Turning the parent 90
  // degrees about y swings the offset to (1, 0, 0), giving (2, 0, 0). The new parent at (5, 0, 0)
  // is turned 180, so the kept local offset becomes (0, 0, -1), giving (5, 0, -1).
  const Case cases[] = {
      {"parent moved", [](T&, T& p, T&, T&, B&) { p.SetLocalPosition({2, 0, 0}); }, {2, 0, 1}, one, ahead},
      {"parent turned", [](T&, T& p, T&, T&, B&) { p.SetLocalEulerAngles({0, 90, 0}); }, {2, 0, 0}, one, {1, 0, 0}},
      {"parent scaled", [](T&, T& p, T&, T&, B&) { p.SetLocalScale({2, 2, 2}); }, {1, 0, 2}, {2, 2, 2}, ahead},
      {"grandparent moved", [](T& g, T&, T&, T&, B&) { g.Translate({0, 3, 0}); }, {1, 3, 1}, one, ahead},
      {"grandparent turned", [](T& g, T&, T&, T&, B&) { g.Rotate({0, 180, 0}); }, {-1, 0, -1}, one, {0, 0, -1}},
      {"new parent", [](T&, T&, T& c, T& o, B&) { c.SetParent(&o, false); }, {5, 0, -1}, one, {0, 0, -1}},
      {"world position set", [](T&, T&, T& c, T&, B&) { c.SetPosition({0, 0, 4}); }, {0, 0, 4}, one, ahead},
      {"centre moved", [](T&, T&, T&, T&, B& b) { b.center = {0, 1, 0}; }, {1, 1, 1}, one, ahead, false},
      {"grown", [](T&, T&, T&, T&, B& b) { b.size = {2, 1, 3}; }, {1, 0, 1}, {2, 1, 3}, ahead, false},
      {"sibling moved", [](T&, T& p, T&, T&, B&) { p.GetChild(1)->SetLocalPosition({9, 9, 9}); }, {1, 0, 1}, one,
       ahead, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    Transform& grand = *NewObject("grand")->transform();
    Transform& parent = *NewObject("parent", &grand)->transform();
    parent.SetLocalPosition({1, 0, 0});
    Transform& child = *NewObject("child", &parent)->transform();
    child.SetLocalPosition({0, 0, 1});
    // Made after child, so it is the parent's GetChild(1), which the sibling row moves.
    NewObject("sibling", &parent);
    Transform& other = *NewObject("other")->transform();
    other.SetPosition({5, 0, 0});
    other.SetEulerAngles({0, 180, 0});
    BoxCollider* box = child.gameObject()->AddComponent<BoxCollider>();
    // Everything read before the change, so a stale answer would show.
    ASSERT_NEAR(box->bounds().center().z, 1.f, 1e-5f);
    ASSERT_NEAR(child.forward().z, 1.f, 1e-5f);
    const std::uint64_t stamp = child.changeStamp();

    c.change(grand, parent, child, other, *box);
    // The stamp has to be right straight after the change, without a world value being read first.
    // The same check after the reads below shows that reading does not alter the answer.
    EXPECT_EQ(child.changeStamp() != stamp, c.stampMoves) << "before any world value is read";

    const Bounds b = box->bounds();
    // Adding the centre without turning or scaling it works only because the one row with a
    // nonzero centre leaves the transform alone.
    const Vector3 near[][2] = {{b.center(), c.center}, {b.size(), c.size}, {child.forward(), c.forward},
                               {child.position() + box->center, c.center}};
    for (const auto& [got, want] : near) EXPECT_LT((got - want).magnitude(), 1e-5f) << got.x << " " << got.y << " " << got.z;
    EXPECT_EQ(child.changeStamp() != stamp, c.stampMoves);
  }
}

// A sphere read once keeps following its object and its own fields: each row changes one thing
// after the sphere was read, and the answer must be what a fresh reading of the chain gives.
TEST(ColliderSphere, FollowsEveryChangeUpTheChainAndItsFields) {
  struct Case {
    const char* name;
    std::function<void(Transform& parent, Transform& child, Transform& other, SphereCollider& s)> change;
  };
  using T = Transform;
  using S = SphereCollider;
  // These rows carry no expected values; the loop works them out from the current transform. The
  // largest axis sets the radius, so scale (1, 3, 2) stretches it by 3, and a radius of -2 counts
  // as 2.
  const Case cases[] = {
      {"nothing", [](T&, T&, T&, S&) {}},
      {"parent moved", [](T& p, T&, T&, S&) { p.SetLocalPosition({2, 0, 0}); }},
      {"parent turned", [](T& p, T&, T&, S&) { p.SetLocalEulerAngles({0, 90, 0}); }},
      {"parent scaled unevenly", [](T& p, T&, T&, S&) { p.SetLocalScale({1, 3, 2}); }},
      {"child scaled", [](T&, T& c, T&, S&) { c.SetLocalScale({0.5f, 0.5f, 4}); }},
      {"new parent", [](T&, T& c, T& o, S&) { c.SetParent(&o, false); }},
      {"world position set", [](T&, T& c, T&, S&) { c.SetPosition({0, 0, 4}); }},
      {"centre moved", [](T&, T&, T&, S& s) { s.center = {0, 1, 0}; }},
      {"radius changed", [](T&, T&, T&, S& s) { s.radius = -2.f; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    Transform& parent = *NewObject("parent")->transform();
    parent.SetLocalPosition({1, 0, 0});
    Transform& child = *NewObject("child", &parent)->transform();
    child.SetLocalPosition({0, 0, 1});
    Transform& other = *NewObject("other")->transform();
    other.SetPosition({5, 0, 0});
    other.SetLocalScale({2, 2, 2});
    SphereCollider* s = child.gameObject()->AddComponent<SphereCollider>([](SphereCollider& x) { x.center = {0.5f, 0, 0}; });
    ASSERT_GT(s->bounds().size().x, 0.f);  // read before the change, so a stale answer would show

    c.change(parent, child, other, *s);

    const Vector3 center = child.TransformPoint(s->center);
    const Vector3 scale = child.lossyScale();
    const float radius = std::fabs(s->radius) * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    // Compared with no tolerance, so the collider has to arrive at the very same floats as the
    // calculation above.
    EXPECT_EQ(s->worldCenter(), center);
    EXPECT_EQ(s->worldRadius(), radius);
    const Bounds b = s->bounds();
    const Vector3 half{radius, radius, radius};
    EXPECT_EQ(b.min, center - half);
    EXPECT_EQ(b.max, center + half);
  }
}
