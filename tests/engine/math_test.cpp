/*
 * Pins down the conventions of the math types: left-handed rotations in degrees, half-to-even
 * rounding, matrix products that apply the rightmost factor first, and a random sequence that must
 * not change for a given seed. Expected values are mostly exact axis cases or identities, such as
 * an inverse times its matrix. The helpers compare by component within a tolerance, while whole
 * results, clamped values and random draws are compared exactly. Degenerate input, such as a zero
 * axis, a singular matrix or an inverted range, has a fixed result that the tests check.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Plane.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/math/Ray.h"

using namespace engine;

namespace {

constexpr float kTol = 1e-5f;

void ExpectNear(Vector3 a, Vector3 b, float tol = kTol) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

void ExpectNearIdentity(const Matrix4x4& m, float tol = 1e-5f) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(m.m[i][j], i == j ? 1.f : 0.f, tol) << i << "," << j;
}

// Same rotation if they turn every axis the same way (q and -q are equal rotations).
void ExpectSameRotation(Quaternion a, Quaternion b, float tol = 1e-4f) {
  // Turning the three axes settles the whole rotation, so the signs of the four components need
  // not match.
  for (Vector3 v : {Vector3::right, Vector3::up, Vector3::forward}) ExpectNear(a * v, b * v, tol);
}

}  // namespace

// --- Quaternion -----------------------------------------------------------------

TEST(QuaternionTest, EulerTurnsKnownVectorsLeftHanded) {
  struct Case {
    Vector3 euler, in, out;
  } cases[] = {
      {{0, 90, 0}, Vector3::forward, Vector3::right},
      {{0, 90, 0}, Vector3::right, Vector3::back},
      {{90, 0, 0}, Vector3::forward, Vector3::down},
      {{90, 0, 0}, Vector3::up, Vector3::forward},
      {{0, 0, 90}, Vector3::right, Vector3::up},
      {{0, 0, 90}, Vector3::up, Vector3::left},
      {{0, -90, 0}, Vector3::forward, Vector3::left},
      // z first, then x, then y: right -> up (z) -> forward (x) -> right (y).
      {{90, 90, 90}, Vector3::right, Vector3::right},
      {{90, 90, 90}, Vector3::forward, Vector3::down},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
    ExpectNear(Quaternion::Euler(c.euler) * c.in, c.out);
  }
}

TEST(QuaternionTest, EulerComposesYThenXThenZ) {
  Quaternion ry = Quaternion::AngleAxis(45.f, Vector3::up);
  Quaternion rx = Quaternion::AngleAxis(30.f, Vector3::right);
  Quaternion rz = Quaternion::AngleAxis(60.f, Vector3::forward);
  Quaternion e = Quaternion::Euler(30.f, 45.f, 60.f);
  ExpectSameRotation(e, ry * rx * rz);
  Vector3 v{0.3f, -1.2f, 2.f};
  // The rightmost factor acts first, so v is turned about z, then x, then y, as in the nested
  // form.
  ExpectNear(e * v, ry * (rx * (rz * v)));
  // The other order really differs, so the check above means something.
  EXPECT_GT(((rz * rx * ry) * v - e * v).magnitude(), 0.1f);
}

TEST(QuaternionTest, EulerAnglesRoundTrip) {
  // 89.9 and 270.2 lie close to the gimbal-lock angles of x, where extracting angles is most
  // sensitive.
  const Vector3 angles[] = {{0, 0, 0},    {30, 45, 60},  {10, 200, 300}, {300, 20, 170},
                            {89.9f, 10, 20}, {270.2f, 100, 50}, {0, 359, 1}, {45, 0, 0}};
  for (Vector3 a : angles) {
    SCOPED_TRACE(testing::Message() << a.x << "," << a.y << "," << a.z);
    Quaternion q = Quaternion::Euler(a);
    Vector3 e = q.eulerAngles();
    for (float c : {e.x, e.y, e.z}) {
      EXPECT_GE(c, 0.f);
      EXPECT_LT(c, 360.f);
    }
    // Compares rotations and not angles, because different triples can describe the same turn.
    ExpectSameRotation(Quaternion::Euler(e), q);
  }
  ExpectNear(Quaternion::Euler(30, 45, 60).eulerAngles(), {30, 45, 60}, 1e-3f);
  // Results lie in [0, 360), so -30 comes back as 330, -45 as 315 and -60 as 300.
  ExpectNear(Quaternion::Euler(-30, -45, -60).eulerAngles(), {330, 315, 300}, 1e-3f);
}

TEST(QuaternionTest, EulerAnglesAtGimbalLockPutTurnIntoY) {
  // At x = +-90 the y and z turns share an axis; the result carries it all in y.
  struct Case {
    Vector3 in, out;
  } cases[] = {
      {{90, 30, 20}, {90, 10, 0}},   // x = +90: y - z
      {{-90, 30, 20}, {270, 50, 0}},  // x = -90: y + z
      {{90, 0, 0}, {90, 0, 0}},
  };
  for (const Case& c : cases) {
    Quaternion q = Quaternion::Euler(c.in);
    Vector3 e = q.eulerAngles();
    // The sine is flat near 90 degrees, so a float error of about 6e-8 in it shifts the recovered
    // angle by about 0.02 degrees; hence the loose bound.
    ExpectNear(e, c.out, 2e-2f);
    ExpectSameRotation(Quaternion::Euler(e), q, 1e-3f);
  }
}

TEST(QuaternionTest, LookRotationFacesForwardWithUpright) {
  Vector3 dirs[] = {{1, 0, 0}, {0, 0, -1}, {1, 1, 1}, {-2, 0.5f, 3}};
  for (Vector3 d : dirs) {
    Quaternion q = Quaternion::LookRotation(d);
    ExpectNear(q * Vector3::forward, d.normalized());
    // A right axis with no height is horizontal, which is what no roll means here.
    EXPECT_NEAR((q * Vector3::right).y, 0.f, kTol);  // no roll
    EXPECT_GT((q * Vector3::up).y, 0.f);
  }
  ExpectSameRotation(Quaternion::LookRotation(Vector3::right), Quaternion::Euler(0, 90, 0));
}

TEST(QuaternionTest, LookRotationWithParallelUpStaysARotation) {
  // Forward along up leaves no sideways axis; the basis must still be orthonormal.
  struct Case {
    Vector3 forward, up;
  } cases[] = {{Vector3::up, Vector3::up}, {{1, 1, 0}, {1, 1, 0}}, {Vector3::right, Vector3::right}};
  for (const Case& c : cases) {
    Quaternion q = Quaternion::LookRotation(c.forward, c.up);
    ExpectNear(q * Vector3::forward, c.forward.normalized());
    // Unit length and a right angle to forward show that a usable sideways axis was chosen even
    // though up gave none.
    EXPECT_NEAR((q * Vector3::right).magnitude(), 1.f, kTol);
    EXPECT_NEAR(Vector3::Dot(q * Vector3::right, q * Vector3::forward), 0.f, kTol);
  }
  ExpectSameRotation(Quaternion::LookRotation(Vector3::up), Quaternion::Euler(-90, 0, 0));
}

TEST(QuaternionTest, AngleAxisWithZeroAxisIsIdentity) {
  // A zero axis cannot be normalised, so the result must be the identity and not NaN components.
  EXPECT_EQ(Quaternion::AngleAxis(90.f, Vector3::zero), Quaternion::identity);
}

// --- Mathf ----------------------------------------------------------------------

TEST(MathfTest, RoundsHalfToEven) {
  // Ties go to the even neighbour: 0.5 gives 0 while 1.5 and 2.5 both give 2. std::round would
  // give 1, 2 and 3, so it cannot stand in here.
  struct Case {
    float in;
    int out;
  } cases[] = {{0.5f, 0},  {1.5f, 2},   {2.5f, 2},   {-0.5f, 0}, {-1.5f, -2},
               {-2.5f, -2}, {0.49f, 0}, {2.51f, 3}, {-2.51f, -3}};
  for (const Case& c : cases) {
    EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
    EXPECT_EQ(Mathf::Round(c.in), static_cast<float>(c.out)) << c.in;
  }
}

// Negative fractions separate floor from truncation: -1.5 floors to -2 but truncates to -1.
TEST(MathfTest, FloorCeilTruncOnNegatives) {
  struct Case {
    float in;
    int floor, ceil, trunc;
  } cases[] = {{-1.5f, -2, -1, -1}, {-0.2f, -1, 0, 0}, {-2.f, -2, -2, -2}, {1.7f, 1, 2, 1}, {0.f, 0, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(Mathf::FloorToInt(c.in), c.floor) << c.in;
    EXPECT_EQ(Mathf::CeilToInt(c.in), c.ceil) << c.in;
    EXPECT_EQ(Mathf::TruncToInt(c.in), c.trunc) << c.in;
  }
}

TEST(MathfTest, IntConversionsSaturateInsteadOfOverflowing) {
  // Casting a float outside the int range is undefined in C++, so the conversion has to limit the
  // value first; NaN gives 0.
  EXPECT_EQ(Mathf::TruncToInt(1e20f), INT_MAX);
  EXPECT_EQ(Mathf::FloorToInt(-1e20f), INT_MIN);
  EXPECT_EQ(Mathf::RoundToInt(NAN), 0);
}

TEST(MathfTest, ClampWithMinAboveMaxReturnsMin) {
  // 10 lies above both bounds and still gives 5, so the lower bound wins when the two are swapped.
  // std::clamp does not allow such bounds.
  for (float v : {-10.f, 3.f, 5.f, 10.f}) EXPECT_EQ(Mathf::Clamp(v, 5.f, 1.f), 5.f) << v;
  for (int v : {-10, 3, 5, 10}) EXPECT_EQ(Mathf::Clamp(v, 5, 1), 5) << v;
  EXPECT_EQ(Mathf::Clamp(7, 1, 5), 5);
  EXPECT_EQ(Mathf::Clamp(-1.f, 1.f, 5.f), 1.f);
  EXPECT_EQ(Mathf::Clamp(3.f, 1.f, 5.f), 3.f);
}

TEST(MathfTest, SignOfZeroIsOne) {
  EXPECT_EQ(Mathf::Sign(0.f), 1.f);
  // -0.f compares equal to 0.f, so a test of the sign bit would give the wrong answer.
  EXPECT_EQ(Mathf::Sign(-0.f), 1.f);
  EXPECT_EQ(Mathf::Sign(-3.f), -1.f);
}

TEST(MathfTest, InterpolationHelpers) {
  // Lerp limits t to 1 and stops at 4, while the unclamped form goes on to 2 + 2 * 2 = 6.
  EXPECT_EQ(Mathf::Lerp(2.f, 4.f, 2.f), 4.f);
  EXPECT_EQ(Mathf::LerpUnclamped(2.f, 4.f, 2.f), 6.f);
  EXPECT_EQ(Mathf::InverseLerp(2.f, 4.f, 3.f), 0.5f);
  // Equal ends would divide by zero, so the result is fixed at 0.
  EXPECT_EQ(Mathf::InverseLerp(2.f, 2.f, 3.f), 0.f);
  EXPECT_EQ(Mathf::MoveTowards(0.f, 1.f, 0.25f), 0.25f);
  EXPECT_EQ(Mathf::MoveTowards(0.f, -1.f, 0.25f), -0.25f);
  // The remaining 0.1 is less than the step of 0.25, so the value lands on the target without
  // overshooting.
  EXPECT_EQ(Mathf::MoveTowards(0.9f, 1.f, 0.25f), 1.f);
  // The result stays in the positive range: -0.5 wraps to 1.5, where fmod would return -0.5.
  EXPECT_NEAR(Mathf::Repeat(-0.5f, 2.f), 1.5f, kTol);
  EXPECT_NEAR(Mathf::Repeat(5.f, 2.f), 1.f, kTol);
  // On the way back from 2, an input of 3 gives 2 - (3 - 2) = 1.
  EXPECT_NEAR(Mathf::PingPong(3.f, 2.f), 1.f, kTol);
  EXPECT_NEAR(Mathf::PingPong(1.5f, 2.f), 1.5f, kTol);
  // With t = 0.5 the weight is 3 * 0.25 - 2 * 0.125 = 0.5, so the result is 5.
  EXPECT_EQ(Mathf::SmoothStep(0.f, 10.f, 0.5f), 5.f);
  EXPECT_EQ(Mathf::SmoothStep(0.f, 10.f, 2.f), 10.f);
  EXPECT_TRUE(Mathf::Approximately(1.f, 1.f + 1e-7f));
  EXPECT_FALSE(Mathf::Approximately(1.f, 1.001f));
}

TEST(MathfTest, CubicBezierHitsEndsAndMidpoint) {
  Vector3 p0{0, 0, 0}, p1{0, 1, 0}, p2{1, 1, 0}, p3{1, 0, 0};
  ExpectNear(Mathf::Bezier(p0, p1, p2, p3, 0.f), p0);
  ExpectNear(Mathf::Bezier(p0, p1, p2, p3, 1.f), p3);
  // At t = 0.5 the weights are 1/8, 3/8, 3/8 and 1/8, so x = 3/8 + 1/8 = 0.5 and y = 3/8 + 3/8 =
  // 0.75.
  ExpectNear(Mathf::Bezier(p0, p1, p2, p3, 0.5f), {0.5f, 0.75f, 0});
  Vector2 m = Mathf::Bezier(Vector2{0, 0}, Vector2{0, 1}, Vector2{1, 1}, Vector2{1, 0}, 0.5f);
  EXPECT_NEAR(m.x, 0.5f, kTol);
  EXPECT_NEAR(m.y, 0.75f, kTol);
}

// --- Random ---------------------------------------------------------------------

TEST(RandomTest, GoldenSequenceForSeed12345) {
  // Pinned: a change here changes every seeded run and replay.
  const int ints[8] = {32, 73, 78, 56, 14, 87, 56, 58};
  const float floats[8] = {0.328636438f, 0.736953855f, 0.782495439f, 0.566485941f,
                             0.146424726f, 0.879781246f, 0.565902174f, 0.5831846f};
  Rng a(12345);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(a.Range(0, 100), ints[i]) << i;
  // A second generator restarts the same seed. The tables line up, 0.3286 with 32 and 0.7369 with
  // 73, so changing how either range draws its number breaks one of them.
  Rng b(12345);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(b.Range(0.f, 1.f), floats[i]) << i;
}

TEST(RandomTest, EmptyOrInvertedIntRangeReturnsMin) {
  Rng r(1);
  uint64_t before = r.State();
  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_EQ(r.Range(5, 2), 5);
  EXPECT_EQ(r.State(), before);  // no number consumed
}

TEST(RandomTest, RangesStayInBoundsAndCoverThem) {
  Rng r(7);
  bool seen[6] = {};
  for (int i = 0; i < 2000; ++i) {
    int v = r.Range(-3, 3);
    ASSERT_GE(v, -3);
    ASSERT_LT(v, 3);
    // The int maximum is exclusive, so v runs from -3 to 2 and the index from 0 to 5; the float
    // range may include its upper end.
    seen[v + 3] = true;
    float f = r.Range(2.f, 4.f);
    ASSERT_GE(f, 2.f);
    ASSERT_LE(f, 4.f);
  }
  for (bool s : seen) EXPECT_TRUE(s);
  // The full int span must not overflow.
  int wide = r.Range(INT_MIN, INT_MAX);
  // INT_MAX - INT_MIN is 4294967295, which an int cannot hold, so the width needs a wider or
  // unsigned type.
  EXPECT_LT(wide, INT_MAX);
}

TEST(RandomTest, StateRestoresTheSequence) {
  Rng r(99);
  r.Range(0, 10);
  // Taken after one draw, so restoring it must resume in mid-sequence and not restart from the
  // seed.
  uint64_t s = r.State();
  int first[4];
  for (int& v : first) v = r.Range(0, 1000);
  r.SetState(s);
  for (int v : first) EXPECT_EQ(r.Range(0, 1000), v);
}

TEST(RandomTest, PickIsUniformElementAndSafeOnEmpty) {
  Rng r(3);
  std::vector<int> items{10, 20, 30};
  int counts[3] = {};
  // Maps 10, 20 and 30 to the slots 0, 1 and 2. About 1000 hits are expected in each, and the
  // fixed seed makes the counts repeatable.
  for (int i = 0; i < 3000; ++i) counts[r.Pick(items) / 10 - 1]++;
  for (int c : counts) EXPECT_GT(c, 800);
  EXPECT_EQ(r.Pick(std::vector<int>{}), 0);
}

TEST(RandomTest, FacadeFollowsInitState) {
  // The facade and ref must make the same calls in the same order, since each draw advances the
  // sequence.
  Random::InitState(12345);
  Rng ref(12345);
  EXPECT_EQ(Random::Range(0, 100), ref.Range(0, 100));
  EXPECT_EQ(Random::value(), ref.value());
  EXPECT_EQ(Random::Range(1.f, 2.f), ref.Range(1.f, 2.f));
}

// --- Matrix4x4 ------------------------------------------------------------------

TEST(MatrixTest, InverseTimesMatrixIsIdentity) {
  Matrix4x4 trs = Matrix4x4::TRS({1, -2, 3}, Quaternion::Euler(30, 45, 60), {2, 0.5f, 3});
  ExpectNearIdentity(Matrix4x4::Inverse(trs) * trs);
  ExpectNearIdentity(trs * trs.inverse());
  Matrix4x4 proj = Matrix4x4::Perspective(60.f, 16.f / 9.f, 0.3f, 100.f);
  ExpectNearIdentity(proj.inverse() * proj, 1e-4f);
  // Neither its last row nor its last column is 0, 0, 0, 1, so an inverse that assumes a plain
  // transform would fail.
  Matrix4x4 general{{{2, 1, 0, 3}, {0, 1, 4, 1}, {1, 0, 1, 0}, {0, 2, 0, 1}}};
  ExpectNearIdentity(general.inverse() * general);
  // Flattening y makes the matrix singular; the result is the zero matrix, not infinities.
  EXPECT_EQ(Matrix4x4::Inverse(Matrix4x4::Scale({1, 0, 1})), Matrix4x4::zero);
}

TEST(MatrixTest, TrsAgreesWithRotationScaleAndPosition) {
  Vector3 pos{1, 2, 3}, scale{2, 3, 0.5f};
  Quaternion rot = Quaternion::Euler(10, 70, -20);
  Matrix4x4 m = Matrix4x4::TRS(pos, rot, scale);
  Matrix4x4 composed = Matrix4x4::Translate(pos) * Matrix4x4::Rotate(rot) * Matrix4x4::Scale(scale);
  for (Vector3 p : {Vector3{0, 0, 0}, Vector3{1, -1, 2}, Vector3{-3, 0.5f, 4}}) {
    Vector3 expected = rot * Vector3::Scale(p, scale) + pos;
    ExpectNear(m.MultiplyPoint(p), expected, 1e-4f);
    ExpectNear(m.MultiplyPoint3x4(p), expected, 1e-4f);
    ExpectNear(composed.MultiplyPoint3x4(p), expected, 1e-4f);
    // A vector is a direction, so the translation must not be added.
    ExpectNear(m.MultiplyVector(p), rot * Vector3::Scale(p, scale), 1e-4f);
  }
  ExpectNear(Matrix4x4::Transpose(m).transpose().MultiplyPoint(pos), m.MultiplyPoint(pos));
}

TEST(MatrixTest, PerspectiveMapsNearAndFarPlanes) {
  float n = 0.5f, f = 50.f;
  Matrix4x4 p = Matrix4x4::Perspective(90.f, 2.f, n, f);
  // MultiplyPoint divides by w, so the near plane lands at z = -1 and the far plane at z = 1, with
  // the view along +z.
  ExpectNear(p.MultiplyPoint({0, 0, n}), {0, 0, -1});
  ExpectNear(p.MultiplyPoint({0, 0, f}), {0, 0, 1}, 1e-4f);
  // 90 degrees: the top edge of the near plane is at y = n; the right edge at x = n * aspect.
  ExpectNear(p.MultiplyPoint({n * 2.f, n, n}), {1, 1, -1});
}

TEST(MatrixTest, OrthoMapsBoxToUnitCube) {
  Matrix4x4 o = Matrix4x4::Ortho(-4, 4, -2, 2, 1, 11);
  ExpectNear(o.MultiplyPoint({-4, -2, 1}), {-1, -1, -1});
  ExpectNear(o.MultiplyPoint({4, 2, 11}), {1, 1, 1});
}

TEST(MatrixTest, LookAtMovesTargetOntoViewAxis) {
  Vector3 eye{3, 5, -4}, target{0, 0, 2};
  Matrix4x4 view = Matrix4x4::LookAt(eye, target, Vector3::up);
  ExpectNear(view.MultiplyPoint(eye), Vector3::zero, 1e-4f);
  // The target ends up on +z at its distance from the eye, here the square root of 9 + 25 + 36,
  // about 8.37.
  ExpectNear(view.MultiplyPoint(target), {0, 0, Vector3::Distance(eye, target)}, 1e-4f);
  // World up stays up on screen, and the inverse places the camera.
  EXPECT_GT(view.MultiplyVector(Vector3::up).y, 0.f);
  ExpectNear(view.inverse().MultiplyPoint(Vector3::zero), eye, 1e-4f);
  // Screen centre to world and back, as a camera does it.
  Matrix4x4 vp = Matrix4x4::Perspective(60.f, 1.5f, 0.3f, 100.f) * view;
  // The centre of the near plane, taken back to the world, must lie 0.3 in front of the eye, the
  // near distance given above.
  Vector3 nearCentre = vp.inverse().MultiplyPoint({0, 0, -1});
  ExpectNear((nearCentre - eye).normalized(), (target - eye).normalized(), 1e-4f);
  EXPECT_NEAR(Vector3::Distance(nearCentre, eye), 0.3f, 1e-4f);
}

// --- Ray and Plane --------------------------------------------------------------

TEST(RayTest, DirectionIsNormalised) {
  Ray r({1, 0, 0}, {0, 0, 5});
  ExpectNear(r.direction, Vector3::forward);
  // With the direction scaled from length 5 to 1, the argument is a distance, so the point is at z
  // = 2 and not 10.
  ExpectNear(r.GetPoint(2.f), {1, 0, 2});
}

TEST(PlaneTest, RaycastFrontBehindParallel) {
  Plane ground(Vector3::up, Vector3{0, 1, 0});
  float enter = -1.f;
  EXPECT_TRUE(ground.Raycast(Ray({2, 5, 3}, {0, -2, 0}), enter));
  // The ray falls from y = 5 to the plane at y = 1. The result is the distance 4, although the
  // direction was given with length 2.
  EXPECT_FLOAT_EQ(enter, 4.f);
  EXPECT_TRUE(ground.Raycast(Ray({0, -3, 0}, {0, 1, 0}), enter));  // from below also hits
  EXPECT_FLOAT_EQ(enter, 4.f);
  EXPECT_FALSE(ground.Raycast(Ray({0, 5, 0}, {0, 1, 0}), enter));  // plane behind the origin
  EXPECT_LT(enter, 0.f);
  EXPECT_FALSE(ground.Raycast(Ray({0, 5, 0}, {1, 0, 1}), enter));  // parallel
  EXPECT_EQ(enter, 0.f);
  // A distance of zero counts as no hit.
  EXPECT_FALSE(ground.Raycast(Ray({0, 1, 0}, {0, -1, 0}), enter));  // starts on the plane
}

TEST(PlaneTest, ConstructionAndQueries) {
  Plane p({0, 2, 0}, Vector3{0, 3, 0});
  ExpectNear(p.normal, Vector3::up);
  // The normal is scaled to length 1 first, then distance is minus the dot product of normal and
  // point, -3. A point at height 1 is therefore at 1 - 3 = -2.
  EXPECT_FLOAT_EQ(p.distance, -3.f);
  EXPECT_FLOAT_EQ(p.GetDistanceToPoint({5, 1, 5}), -2.f);
  EXPECT_TRUE(p.GetSide({0, 4, 0}));
  // A point on the plane itself is not on the positive side.
  EXPECT_FALSE(p.GetSide({0, 2, 0}));
  ExpectNear(p.ClosestPointOnPlane({4, 7, -1}), {4, 3, -1});
  p.Flip();
  EXPECT_FLOAT_EQ(p.GetDistanceToPoint({5, 1, 5}), 2.f);
  // Three points: normal follows Cross(b - a, c - a).
  Plane t({0, 0, 0}, {0, 0, 1}, {1, 0, 0});
  // The cross product of (0, 0, 1) and (1, 0, 0) is (0, 1, 0); swapping the last two points would
  // turn the normal down.
  ExpectNear(t.normal, Vector3::up);
  EXPECT_FLOAT_EQ(t.GetDistanceToPoint({0, 2, 0}), 2.f);
}
