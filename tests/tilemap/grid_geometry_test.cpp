/*
 * Tests the conversion between world points and tiles for square, flat and pointed hexagon grids
 * on three planes, along with rounding, areas, distances and corner tables. Small helpers switch
 * on the grid kind, so nested loops can run one check over the kinds, planes and sizes.
 * Conversions are compared with a double-precision reference and then run back from world to tile.
 * Later tests pin literal results for ties, bad planes and odd radii, and check the side and
 * corner tables against the neighbour tables.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "tilemap/Hex.h"
#include "tilemap/HexFlat.h"
#include "tilemap/HexPointy.h"
#include "tilemap/Square.h"

using engine::Vector3;
using engine::Vector3Int;
using namespace tilemap;

namespace {

constexpr double kSqrt3 = 1.7320508075688772;
const GridAxis kAxes[] = {GridAxis::XZ, GridAxis::XY, GridAxis::ZY};
const GridType kKinds[] = {GridType::Square, GridType::HexFlat, GridType::HexPointy};

// Reference: plane coordinates in double from the textbook axial formulas.
void ReferencePlane(GridType kind, Vector3Int t, double size, double& m, double& s) {
  // The results m and s are the two coordinates within the plane; Place decides which world axes
  // they go on. Hexagons need only t.x and t.y, since the three parts sum to zero, while squares
  // use t.x and t.z. Flat tile {1, 0, -1} at size 1 gives m = 1.5 and s = 0.866.
  switch (kind) {
    case GridType::HexFlat: m = size * 1.5 * t.x; s = size * (kSqrt3 / 2 * t.x + kSqrt3 * t.y); break;
    case GridType::HexPointy: m = size * (kSqrt3 * t.x + kSqrt3 / 2 * t.y); s = size * 1.5 * t.y; break;
    case GridType::Square: m = size * t.x; s = size * t.z; break;
  }
}

// The off-plane component stays zero. Note the ZY plane: m goes to z and s to y, so m = 1, s = 2
// becomes {0, 2, 1}.
Vector3 Place(double m, double s, GridAxis axis) {
  const float fm = static_cast<float>(m), fs = static_cast<float>(s);
  switch (axis) {
    case GridAxis::XZ: return {fm, 0.f, fs};
    case GridAxis::XY: return {fm, fs, 0.f};
    case GridAxis::ZY: return {0.f, fs, fm};
  }
  return {};
}

Vector3 ToWorld(GridType kind, Vector3Int t, GridAxis axis, float size) {
  switch (kind) {
    case GridType::HexFlat: return HexFlat::ToWorld(t, axis, size);
    case GridType::HexPointy: return HexPointy::ToWorld(t, axis, size);
    case GridType::Square: return Square::ToWorld(t, axis, size);
  }
  return {};
}

// Inverse of ToWorld above. Both must pick the same grid class for a kind, or the round trip tests
// compare different grids.
Vector3Int ToTile(GridType kind, Vector3 p, GridAxis axis, float size) {
  switch (kind) {
    case GridType::HexFlat: return HexFlat::ToHexagonal(p, axis, size);
    case GridType::HexPointy: return HexPointy::ToHexagonal(p, axis, size);
    case GridType::Square: return Square::ToSquare(p, axis, size);
  }
  return {};
}

// The areas are centred away from the origin so that an error in sign or offset does not cancel
// out. Radius 4 gives 61 hexagons.
std::vector<Vector3Int> SampleTiles(GridType kind) {
  if (kind == GridType::Square) return Square::Area({3, 0, -2}, 4.f);
  return Hex::Area({2, -5, 3}, 4.f);
}

void ExpectNear(Vector3 a, Vector3 b, float tol) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

}  // namespace

TEST(GridConversion, ToWorldMatchesReferenceOnEveryKindAndPlane) {
  for (GridType kind : kKinds)
    for (GridAxis axis : kAxes)
      for (float size : {1.f, 0.5f, 2.5f})
        for (Vector3Int t : SampleTiles(kind)) {
          double m = 0, s = 0;
          ReferencePlane(kind, t, size, m, s);
          SCOPED_TRACE(testing::Message() << int(kind) << "/" << int(axis) << " size " << size << " tile " << t.x
                                          << "," << t.y << "," << t.z);
          // The tolerance grows with size because float rounding error grows with the coordinates;
          // at size 1 it is 1.6e-4.
          ExpectNear(ToWorld(kind, t, axis, size), Place(m, s, axis), 2e-5f * size * 8);
        }
}

TEST(GridConversion, KnownPointsAreExact) {
  EXPECT_EQ(HexFlat::ToWorld({1, 0, -1}, GridAxis::XZ, 1.f), Vector3(1.5f, 0.f, 0.8660254f));
  EXPECT_EQ(HexFlat::ToWorld({0, 1, -1}, GridAxis::XZ, 1.f), Vector3(0.f, 0.f, 1.7320508f));
  EXPECT_EQ(HexFlat::ToHexagonal({1.5f, 0.f, 0.8660254f}, GridAxis::XZ, 1.f), Vector3Int(1, 0, -1));
  EXPECT_EQ(HexPointy::ToWorld({1, 0, -1}, GridAxis::XY, 1.f), Vector3(1.7320508f, 0.f, 0.f));
  // Shows the ZY order with numbers: m = 2 * 0.866 = 1.732 lands on z, and s = 2 * 1.5 = 3 lands
  // on y.
  EXPECT_EQ(HexPointy::ToWorld({0, 1, -1}, GridAxis::ZY, 2.f), Vector3(0.f, 3.f, 1.7320508f));
  EXPECT_EQ(Square::ToWorld({2, 0, -3}, GridAxis::ZY, 0.5f), Vector3(0.f, -1.5f, 1.f));
  // Unknown plane: zero both ways.
  const auto bad = static_cast<GridAxis>(5);
  EXPECT_EQ(HexFlat::ToWorld({1, 0, -1}, bad, 1.f), Vector3());
  EXPECT_EQ(HexPointy::ToHexagonal({3.f, 2.f, 1.f}, bad, 1.f), Vector3Int());
  EXPECT_EQ(Square::ToSquare({3.f, 2.f, 1.f}, bad, 1.f), Vector3Int());
  EXPECT_EQ(HexFlat::ToHexagonalFractional({3.f, 2.f, 1.f}, bad, 1.f), Vector3());
}

TEST(GridConversion, RoundTripsTileWorldTile) {
  for (GridType kind : kKinds)
    for (GridAxis axis : kAxes)
      for (float size : {1.f, 0.5f, 2.5f})
        for (Vector3Int t : SampleTiles(kind)) {
          const Vector3 w = ToWorld(kind, t, axis, size);
          EXPECT_EQ(ToTile(kind, w, axis, size), t) << int(kind) << "/" << int(axis) << " size " << size;
        }
}

TEST(GridConversion, PointsInsideATileFindItAndCentreIsStable) {
  // The fixed seed repeats the same points on every run, so a failure can be reproduced.
  std::mt19937 rng(7);
  // In units of size, an offset of 0.4 stays inside the square's half side of 0.5. Its worst
  // diagonal, about 0.566, stays inside the hexagon's inner radius of 0.866, so the point cannot
  // belong to another tile.
  std::uniform_real_distribution<float> jitter(-0.4f, 0.4f);
  for (GridType kind : kKinds)
    for (GridAxis axis : kAxes)
      for (float size : {1.f, 2.5f})
        for (Vector3Int t : SampleTiles(kind)) {
          const Vector3 c = ToWorld(kind, t, axis, size);
          Vector3 p = c;
          const float dm = jitter(rng) * size, ds = jitter(rng) * size;
          switch (axis) {
            case GridAxis::XZ: p.x += dm; p.z += ds; p.y = 3.f; break;  // off-plane part is ignored
            case GridAxis::XY: p.x += dm; p.y += ds; p.z = 3.f; break;
            case GridAxis::ZY: p.z += dm; p.y += ds; p.x = 3.f; break;
          }
          ASSERT_EQ(ToTile(kind, p, axis, size), t);
          Vector3 centre = kind == GridType::Square      ? Square::Center(p, axis, size)
                           : kind == GridType::HexFlat ? HexFlat::Center(p, axis, size)
                                                       : HexPointy::Center(p, axis, size);
          // The centre found from a shifted point must equal the one computed from the tile, so
          // snapping a point does not depend on where in the tile it was.
          EXPECT_EQ(centre, c);
        }
}

TEST(GridConversion, FractionalCubeSumsToZero) {
  const Vector3 f = HexFlat::ToHexagonalFractional({2.3f, 9.f, -1.7f}, GridAxis::XZ, 1.f);
  EXPECT_FLOAT_EQ(f.x, 0.6666667f * 2.3f);
  // The third part is derived from the other two, which keeps the sum at zero before rounding.
  EXPECT_EQ(f.z, -f.x - f.y);
}

TEST(HexNearest, MatchesReferenceAwayFromTies) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> u(-20.0, 20.0);
  for (int i = 0; i < 2000; ++i) {
    const double x = u(rng), y = u(rng), z = -x - y;
    double rx = std::round(x), ry = std::round(y), rz = std::round(z);
    const double ex = std::fabs(rx - x), ey = std::fabs(ry - y), ez = std::fabs(rz - z);
    // Rounding each part alone can break the zero sum, so the part with the largest error is
    // rebuilt from the other two. For {0.4, 0.35, -0.75} the rounded parts are {0, 0, -1}; x is
    // furthest off and becomes 1, giving {1, 0, -1}. std::round takes halves away from zero,
    // unlike the tested code, which is why ties are left to the next test.
    if (ex > ey && ex > ez) rx = -ry - rz;
    else if (ey > ez) ry = -rx - rz;
    else rz = -rx - ry;
    const Vector3Int got = Hex::HexNearest({static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)});
    EXPECT_EQ(got, Vector3Int(int(rx), int(ry), int(rz))) << x << "," << y;
    EXPECT_EQ(got.x + got.y + got.z, 0);
  }
}

TEST(HexNearest, TiesRoundHalfToEvenAndRebuildInFixedOrder) {
  struct Case { Vector3 in; Vector3Int out; };
  // Halves go to the even number: 0.5 becomes 0 and 1.5 becomes 2. Rounding away from zero would
  // turn the first case into {1, -1, 0}.
  const Case cases[] = {
      {{0.5f, -0.5f, 0.f}, {0, 0, 0}},
      {{1.5f, -1.5f, 0.f}, {2, -2, 0}},
      {{-2.5f, 2.5f, 0.f}, {-2, 2, 0}},
      // x and y equally off: y is rebuilt, not x.
      {{0.4f, 0.4f, -0.8f}, {0, 1, -1}},
      // y and z equally off: z is rebuilt.
      {{-0.8f, 0.4f, 0.4f}, {-1, 0, 1}},
  };
  for (const Case& c : cases) EXPECT_EQ(Hex::HexNearest(c.in), c.out) << c.in.x << "," << c.in.y << "," << c.in.z;
}

TEST(SquareRounding, TiesRoundHalfToEven) {
  struct Case { float m; int out; };
  for (Case c : {Case{0.5f, 0}, Case{1.5f, 2}, Case{-0.5f, 0}, Case{2.5f, 2}, Case{-1.5f, -2}, Case{0.51f, 1}}) {
    EXPECT_EQ(Square::ToSquare({c.m, 0.f, 0.f}, GridAxis::XZ, 1.f).x, c.out) << c.m;
    // On the ZY plane the tile's x is read from world z and its z from world y, so one call checks
    // the rounding of both.
    EXPECT_EQ(Square::ToSquare({0.f, c.m, c.m}, GridAxis::ZY, 1.f), Vector3Int(c.out, 0, c.out)) << c.m;
  }
  // Far or non-finite points saturate instead of overflowing.
  EXPECT_EQ(Square::ToSquare({NAN, 0.f, 0.f}, GridAxis::XZ, 1.f), Vector3Int());
  // Only the sign is pinned, not the exact limit: a conversion that overflowed could come out
  // negative.
  EXPECT_GT(Square::ToSquare({1e30f, 0.f, 0.f}, GridAxis::XZ, 1.f).x, 0);
}

TEST(GridArea, HexAreaCountsAndOrder) {
  const Vector3Int o{1, -2, 1};
  // A radius below one, negative or NaN still yields the origin itself, so callers get at least
  // one tile.
  for (float r : {0.f, -1.f, 0.99f, NAN}) EXPECT_EQ(Hex::Area(o, r), std::vector<Vector3Int>{o}) << r;
  // The order is part of the contract: x ascending, then y ascending, with the origin in the
  // middle.
  const std::vector<Vector3Int> ring1 = {o + Vector3Int{-1, 0, 1}, o + Vector3Int{-1, 1, 0}, o + Vector3Int{0, -1, 1},
                                         o,                        o + Vector3Int{0, 1, -1}, o + Vector3Int{1, -1, 0},
                                         o + Vector3Int{1, 0, -1}};
  EXPECT_EQ(Hex::Area(o, 1.f), ring1);
  // The fraction of a hexagon radius is dropped, so 1.9 acts as 1. Whole radii hold 1 + 3r(r + 1)
  // tiles: 19 for 2 and 37 for 3.
  EXPECT_EQ(Hex::Area(o, 1.9f), ring1);
  EXPECT_EQ(Hex::Area(o, 2.f).size(), 19u);
  EXPECT_EQ(Hex::Area(o, 3.f).size(), 37u);
  for (Vector3Int t : Hex::Area(o, 3.f)) EXPECT_LE(Hex::Distance(o, t), 3.f);
}

TEST(GridArea, SquareAreaIsCircularInOrder) {
  const Vector3Int o{2, 0, 5};
  EXPECT_EQ(Square::Area(o, -1.f), std::vector<Vector3Int>{o});
  const std::vector<Vector3Int> r1 = {{1, 0, 5}, {2, 0, 4}, {2, 0, 5}, {2, 0, 6}, {3, 0, 5}};
  EXPECT_EQ(Square::Area(o, 1.f), r1);
  // Here the fraction matters, because distance is measured straight. Radius 1.5 takes in the
  // diagonals at 1.414, radius 2 adds four tiles at exactly 2, and 2.5 adds the eight at 2.236.
  EXPECT_EQ(Square::Area(o, 1.5f).size(), 9u);
  EXPECT_EQ(Square::Area(o, 2.f).size(), 13u);
  EXPECT_EQ(Square::Area(o, 2.5f).size(), 21u);
}

TEST(GridDistance, SquareIsEuclideanHexIsSteps) {
  EXPECT_EQ(Square::Distance({0, 0, 0}, {1, 0, 1}), 1.4142135f);
  EXPECT_EQ(Square::Distance({0, 0, 0}, {3, 0, -4}), 5.f);
  EXPECT_EQ(Hex::Distance({0, 0, 0}, {2, -1, -1}), 2.f);
  // The differences are 4, -1 and -3; the step count is the largest of them in absolute value, 4.
  EXPECT_EQ(Hex::Distance({-3, 1, 2}, {1, 0, -1}), 4.f);
}

TEST(GridCorners, TablesPlacedInEachPlane) {
  EXPECT_EQ(HexFlat::VerticesXZ[1], Vector3(1.f, 0.f, 0.f));
  EXPECT_EQ(HexFlat::VerticesXY[0], Vector3(0.5f, 0.8660254f, 0.f));
  EXPECT_EQ(HexFlat::VerticesZY[0], Vector3(0.f, 0.8660254f, 0.5f));
  EXPECT_EQ(HexPointy::VerticesXZ[0], Vector3(0.f, 0.f, 1.f));
  EXPECT_EQ(HexPointy::VerticesXZ[4], Vector3(-0.8660254f, 0.f, -0.5f));
  EXPECT_EQ(Square::VerticesXY[3], Vector3(-0.5f, 0.5f, 0.f));
  // Side i lies between corner i - 1 and corner i, so side 0 wraps round to the last corner.
  EXPECT_EQ(HexFlat::SideCenterXZ[0], (HexFlat::VerticesXZ[5] + HexFlat::VerticesXZ[0]) / 2.f);
  EXPECT_EQ(Square::SideCenterXZ[1], Vector3(0.5f, 0.f, 0.f));
  const auto bad = static_cast<GridAxis>(-1);
  // A bad plane gives an empty table, so code that may receive one has to check before indexing.
  EXPECT_TRUE(HexFlat::Vertices(bad).empty());
  EXPECT_TRUE(HexPointy::SideCenter(bad).empty());
  EXPECT_TRUE(Square::Vertices(bad).empty());
}

// Side centres and corner indices must agree with the neighbour tables: flat hexagons and squares
// face neighbour i through side i, pointed hexagons through side i + 1.
template <class Kind, std::size_t N>
void CheckSidesFaceNeighbours(const std::array<Vector3Int, N>& neighbours, int shift, GridAxis axis) {
  const auto sides = Kind::SideCenter(axis);
  const auto corners = Kind::Vertices(axis);
  for (std::size_t i = 0; i < N; ++i) {
    SCOPED_TRACE(testing::Message() << "neighbour " << i << " axis " << int(axis));
    // Converting a neighbour offset as if it were a tile gives the vector from the origin tile's
    // centre to that neighbour.
    const Vector3 toNeighbour = Kind::ToWorld(neighbours[i], axis, 1.f);
    // The modulo wraps the shift: with six neighbours and shift 1, neighbour 5 is faced through
    // side 0.
    const Vector3 side = sides[(i + shift) % N];
    // Parallel and same direction.
    const Vector3 cross = Vector3::Cross(side, toNeighbour);
    EXPECT_NEAR(cross.magnitude(), 0.f, 1e-5f);
    // A zero cross product would also accept the opposite side; the positive dot product rules
    // that out.
    EXPECT_GT(Vector3::Dot(side, toNeighbour), 0.f);
    EXPECT_EQ(Kind::NeighbourTileIndexAtDirection(toNeighbour, axis), int((i + shift) % N));
    // The left and right corners bound that side.
    const int l = Kind::VerticeIndexLeft(neighbours[i]), r = Kind::VerticeIndexRight(neighbours[i]);
    ExpectNear((corners[std::size_t(l)] + corners[std::size_t(r)]) / 2.f, side, 1e-6f);
  }
}

TEST(GridCorners, SidesCornersAndDirectionIndexAgreeWithNeighbours) {
  for (GridAxis axis : kAxes) {
    CheckSidesFaceNeighbours<HexFlat>(Hex::Neighbour, 0, axis);
    CheckSidesFaceNeighbours<HexPointy>(Hex::Neighbour, 1, axis);
    CheckSidesFaceNeighbours<Square>(Square::Neighbour, 0, axis);
  }
}

TEST(GridCorners, CornerIndexOfANonNeighbour) {
  // This tile is two steps from the origin. One lookup of each pair still returns a real corner
  // index, so an answer other than -1 does not prove that the argument is a neighbour.
  const Vector3Int far{2, -1, -1};
  EXPECT_EQ(HexFlat::VerticeIndexLeft(far), 4);
  EXPECT_EQ(HexFlat::VerticeIndexRight(far), -1);
  EXPECT_EQ(HexPointy::VerticeIndexLeft(far), -1);
  EXPECT_EQ(HexPointy::VerticeIndexRight(far), 0);
  EXPECT_EQ(Square::VerticeIndexLeft(far), 2);
  EXPECT_EQ(Square::VerticeIndexRight(far), -1);
}

TEST(GridDirection, ZeroAndNearFullTurnStayInRange) {
  // A zero vector has no direction, yet the result must still be a valid index into the tables.
  EXPECT_EQ(HexFlat::NeighbourTileIndexAtDirection({}, GridAxis::XZ), 0);
  EXPECT_EQ(Square::NeighbourTileIndexAtDirection({}, GridAxis::XY), 0);
  // The off-plane component is dropped.
  EXPECT_EQ(Square::NeighbourTileIndexAtDirection({1.f, 9.f, 0.f}, GridAxis::XZ), 1);
  // A hair clockwise of the last corner measures a full turn; that is side 0, not 6.
  const Vector3 c = HexFlat::VerticesXZ[5];
  EXPECT_EQ(HexFlat::NeighbourTileIndexAtDirection({c.x, 0.f, c.z - 1e-6f}, GridAxis::XZ), 0);
  const Vector3 q = Square::VerticesXZ[3];
  // The step is smaller than for the hexagon but still survives: floats just below 0.5 are about
  // 3e-8 apart, so subtracting 1e-7 does move the point past the corner.
  EXPECT_EQ(Square::NeighbourTileIndexAtDirection({q.x, 0.f, q.z - 1e-7f}, GridAxis::XZ), 0);
}
