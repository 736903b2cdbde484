/*
 * Compares a transform's point conversions, bit for bit, with plain reference walks that apply
 * each link's full rotation and scale. WalkUp goes from a link to the root and WalkDown from the
 * root to the link; the tests run both beside TransformPoint, InverseTransformPoint and
 * SetPosition on the same chain. The order of arithmetic in the walks is part of the expectation,
 * since regrouping it could change the last bits of a result.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Core.h"

using namespace engine;

namespace {

// The walk every link once took: the full products, whatever the link holds.
Vector3 WalkUp(const Transform* t, Vector3 p) {
  // Each link scales first, then turns, then moves, and the result is a point in its parent's
  // space.
  for (; t; t = t->parent())
    p = t->localRotation() * Vector3::Scale(t->localScale(), p) + t->localPosition();
  return p;
}

Vector3 WalkDown(const Transform* t, Vector3 p) {
  std::vector<const Transform*> chain;
  // Parents can only be followed upwards, so the links are collected first and then undone from
  // the root down.
  for (; t; t = t->parent()) chain.push_back(t);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const Transform* l = *it;
    p = Quaternion::Inverse(l->localRotation()) * (p - l->localPosition());
    Vector3 s = l->localScale();
    // An axis scaled to zero cannot be undone. It gives 0 here instead of the infinity or NaN of a
    // division by zero.
    p = {s.x != 0.f ? p.x / s.x : 0.f, s.y != 0.f ? p.y / s.y : 0.f, s.z != 0.f ? p.z / s.z : 0.f};
  }
  return p;
}

// Comparing with == would not do: it takes -0 and 0 as equal and a NaN as different from itself.
bool SameBits(Vector3 a, Vector3 b) {
  return std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x) &&
         std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y) &&
         std::bit_cast<std::uint32_t>(a.z) == std::bit_cast<std::uint32_t>(b.z);
}

// The sign bit follows each number, so that of a NaN shows as well; -0.f prints as "-0.000000-".
// Six decimals can make two different values look alike.
std::string Show(Vector3 v) {
  return "(" + std::to_string(v.x) + (std::signbit(v.x) ? "-" : "+") + ", " + std::to_string(v.y) +
         (std::signbit(v.y) ? "-" : "+") + ", " + std::to_string(v.z) + (std::signbit(v.z) ? "-" : "+") + ")";
}

struct Link {
  // Left-out arguments make a link that does not move, turn or scale. A {} written for the
  // rotation gives Quaternion's own default value instead of the one named here.
  Link(Vector3 p = {}, Quaternion r = Quaternion::identity, Vector3 s = Vector3::one)
      : position(p), rotation(r), scale(s) {}
  Vector3 position;
  Quaternion rotation;
  Vector3 scale;
};

}  // namespace

// Links that neither turn nor scale skip the products; every point, signed zeros and numbers that
// are not finite included, still comes out bit for bit as the full products give it, through
// changes of a link's rotation and scale.
TEST(TransformLinks, PointsComeOutAsTheFullProductsGiveThem) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Quaternion turned = Quaternion::Euler(10.f, 35.f, -20.f);
  // Equal to the identity by value but not by bits, so a shortcut that recognises either form must
  // still match the full products.
  const Quaternion signedIdentity{-0.f, 0.f, -0.f, 1.f};
  struct Case {
    const char* name;
    std::vector<Link> chain;  // root first
  };
  const Case cases[] = {
      {"plain links", {{{1.f, 0.f, -2.f}}, {{0.f, 0.5f, 0.f}}, {{-0.f, 0.f, 3.f}}}},
      {"plain links at the origin", {{}, {}, {}}},
      {"an identity with signed zeros", {{{1.f, 2.f, 3.f}, signedIdentity}, {{-0.f, -0.f, -0.f}}}},
      {"a turned link between plain ones", {{{1.f, 0.f, 0.f}}, {{0.f, 2.f, 0.f}, turned}, {{0.f, 0.f, -0.f}}}},
      {"a scaled link", {{{1.f, 0.f, 0.f}}, {{0.f, 0.f, 0.f}, {}, {2.f, 0.5f, 3.f}}, {{0.25f, 0.f, 1.f}}}},
      {"a flipped link", {{{3.f, 0.f, 1.f}, {}, {-1.f, 1.f, 1.f}}, {{0.5f, 0.f, 0.f}}}},
      {"a link scaled to nothing", {{{1.f, 0.f, 0.f}, {}, {0.f, 1.f, 1.f}}, {{0.f, 1.f, 0.f}}}},
      {"everything at once",
       {{{0.f, 0.f, 0.f}, signedIdentity, {-1.f, 1.f, 1.f}}, {{1.f, 0.f, 0.f}, turned, {2.f, 2.f, 2.f}}, {{}}}},
  };
  const Vector3 points[] = {
      {0.f, 0.f, 0.f},   {-0.f, -0.f, -0.f}, {-0.f, 0.f, -0.f}, {1.f, -0.f, 2.f},  {-1.f, 0.f, -0.f},
      {1e30f, 1e-30f, 3.f}, {inf, 0.f, 1.f},  {-inf, -0.f, 0.f}, {nan, 1.f, -0.f}, {0.1f, 0.2f, 0.3f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    std::vector<Transform*> t;
    for (const Link& l : c.chain) {
      Transform* tr = NewObject("link", t.empty() ? nullptr : t.back())->transform();
      tr->SetLocalPosition(l.position);
      tr->SetLocalRotation(l.rotation);
      tr->SetLocalScale(l.scale);
      t.push_back(tr);
    }
    Transform* leaf = t.back();
    // A child of the leaf, so that setting its world position goes through the inverse of the
    // whole chain.
    Transform* mark = NewObject("mark", leaf)->transform();
    auto check = [&](const char* when) {
      SCOPED_TRACE(when);
      for (Vector3 p : points) {
        SCOPED_TRACE(Show(p));
        EXPECT_TRUE(SameBits(leaf->TransformPoint(p), WalkUp(leaf, p))) << Show(leaf->TransformPoint(p));
        EXPECT_TRUE(SameBits(leaf->InverseTransformPoint(p), WalkDown(leaf, p))) << Show(leaf->InverseTransformPoint(p));
        mark->SetPosition(p);
        EXPECT_TRUE(SameBits(mark->localPosition(), WalkDown(leaf, p)));
        // The way back starts from the stored local position and not from p: rounding, or an axis
        // scaled to zero, can keep the round trip from returning p.
        EXPECT_TRUE(SameBits(mark->position(), WalkUp(leaf, mark->localPosition())));
      }
    };
    check("as made");
    // The middle link turns and scales, then goes back to plain: what it kept of its old rotation
    // must not survive.
    Transform* middle = t[t.size() / 2];
    // In a chain of two links this is the leaf itself, in one of three the link between.
    const Quaternion rotationWas = middle->localRotation();
    const Vector3 scaleWas = middle->localScale();
    middle->SetLocalRotation(Quaternion::Euler(0.f, 90.f, 45.f));
    middle->SetLocalScale({1.5f, -2.f, 1.f});
    check("turned and scaled");
    middle->SetLocalRotation(Quaternion::identity);
    middle->SetLocalScale(Vector3::one);
    check("plain again");
    middle->SetLocalRotation(rotationWas);
    middle->SetLocalScale(scaleWas);
    check("back as made");
  }
}

// A chain longer than the walk keeps at hand still takes every link, the far ones first.
TEST(TransformLinks, DeepChainsTakeEveryLink) {
  World world;
  Transform* t = nullptr;
  for (int i = 0; i < 70; ++i) {
    t = NewObject("link", t)->transform();
    // The moves and scales are interleaved, so the order of the links matters for y. For x, 24
    // moves of 0.5 take 100 down to 88; ten links double y.
    if (i % 3 == 0) t->SetLocalPosition({0.5f, -0.25f, 0.f});
    if (i % 7 == 0) t->SetLocalScale({1.f, 2.f, 1.f});
  }
  const Vector3 p{100.f, 1.f, 2.f};
  EXPECT_TRUE(SameBits(t->InverseTransformPoint(p), WalkDown(t, p))) << Show(t->InverseTransformPoint(p));
  Transform* mark = NewObject("mark", t)->transform();
  mark->SetPosition(p);
  EXPECT_TRUE(SameBits(mark->localPosition(), WalkDown(t, p)));
}
