/*
 * Turns a grid's kind, plane and edge length into tile positions, directions, rotations and
 * meshes. Queries switch on Type or Axis: shape math goes to the square and hexagon helpers, while
 * the swapping of vector components between planes is done here. An enum value outside the known
 * ones, which stored data can hold, matches no case and gets a neutral result such as zero, an
 * empty span or no mesh. Nothing is cached, so a changed Type, Axis or Edge counts from the next
 * call, but meshes already built keep their old shape.
 */
#include "tilemap/MapSettings.h"

#include <algorithm>
#include <cmath>

#include "tilemap/CornerTables.h"
#include "tilemap/Hex.h"
#include "tilemap/HexFlat.h"
#include "tilemap/HexPointy.h"
#include "tilemap/Log.h"
#include "tilemap/Square.h"
#include "tilemap/TileText.h"

namespace tilemap {

using engine::Quaternion;
using engine::Vector3;
using engine::Vector3Int;

namespace {
// Degrees per radian, 180 / pi: the math library works in radians, the Euler angles here in
// degrees.
constexpr float kRad2Deg = 57.29578f;

// Every conversion divides or scales by the edge; a non-positive one has no grid.
bool SizeUsable(float size) {
  // Asked as "above 0" so that NaN, which fails every ordered comparison, is refused as well.
  if (size > 0.f) return true;
  Log::E("MapSettings: tile edge must be above 0, got " + FormatFloat(size));
  return false;
}

bool IndexIn(int index, std::size_t count) { return index >= 0 && static_cast<std::size_t>(index) < count; }
}  // namespace

// The size is the caller's and need not equal Edge. A refused size or unknown kind gives (0, 0,
// 0), the same value as the origin tile.
Vector3Int MapSettings::ToTile(Vector3 point, float size) const {
  if (!SizeUsable(size)) return {};
  switch (Type) {
    case GridType::Square: return Square::ToSquare(point, Axis, size);
    case GridType::HexFlat: return HexFlat::ToHexagonal(point, Axis, size);
    case GridType::HexPointy: return HexPointy::ToHexagonal(point, Axis, size);
  }
  return {};
}

Vector3 MapSettings::ToWorld(Vector3Int tile, float size) const {
  if (!SizeUsable(size)) return {};
  switch (Type) {
    case GridType::Square: return Square::ToWorld(tile, Axis, size);
    case GridType::HexFlat: return HexFlat::ToWorld(tile, Axis, size);
    case GridType::HexPointy: return HexPointy::ToWorld(tile, Axis, size);
  }
  return {};
}

// Snaps a world position to the centre of the tile that holds it, with the map's own Edge as the
// size.
Vector3 MapSettings::TileCenterWorld(Vector3 position) const {
  if (!SizeUsable(Edge)) return {};
  switch (Type) {
    case GridType::Square: return Square::Center(position, Axis, Edge);
    case GridType::HexFlat: return HexFlat::Center(position, Axis, Edge);
    case GridType::HexPointy: return HexPointy::Center(position, Axis, Edge);
  }
  return {};
}

// Both hexagon layouts share one metric. An unknown kind gives an empty function, and calling that
// throws, so test the result before use.
std::function<float(Vector3Int, Vector3Int)> MapSettings::DistanceFunc() const {
  switch (Type) {
    case GridType::Square: return &Square::Distance;
    case GridType::HexFlat:
    case GridType::HexPointy: return &Hex::Distance;
  }
  return {};
}

std::span<const Vector3Int> MapSettings::NeighbourDirections() const {
  switch (Type) {
    case GridType::Square: return Square::Neighbour;
    case GridType::HexFlat:
    case GridType::HexPointy: return Hex::Neighbour;
  }
  return {};
}

std::span<const Vector3> MapSettings::Vertices() const {
  switch (Type) {
    case GridType::Square: return Square::Vertices(Axis);
    case GridType::HexFlat: return HexFlat::Vertices(Axis);
    case GridType::HexPointy: return HexPointy::Vertices(Axis);
  }
  return {};
}

float MapSettings::TileSideRotation(int index) const {
  std::span<const float> table;
  switch (Type) {
    case GridType::Square: table = Square::SideRotation; break;
    case GridType::HexFlat:
    case GridType::HexPointy: table = Hex::SideRotation; break;
    // Leaves before the range check, so an unknown kind gives 0 without an index error in the log.
    default: return 0.f;
  }
  if (!IndexIn(index, table.size())) {
    Log::E("Index = " + std::to_string(index));
    return 0.f;
  }
  return table[static_cast<std::size_t>(index)];
}

int MapSettings::TileNeighbourIndexAtDirection(Vector3 direction) const {
  switch (Type) {
    case GridType::Square: return Square::NeighbourTileIndexAtDirection(direction, Axis);
    case GridType::HexFlat: return HexFlat::NeighbourTileIndexAtDirection(direction, Axis);
    case GridType::HexPointy: return HexPointy::NeighbourTileIndexAtDirection(direction, Axis);
  }
  return 0;
}

// Adds half the number of sides and wraps, which relies on opposite directions standing half a
// table apart: square side 3 gives (3 + 2) % 4 = 1, hexagon side 4 gives (4 + 3) % 6 = 1. The
// index must already be a valid side.
int MapSettings::TileNeighbourIndexOpposite(int index) const {
  switch (Type) {
    case GridType::Square: return (index + 2) % 4;
    case GridType::HexFlat:
    case GridType::HexPointy: return (index + 3) % 6;
  }
  return 0;
}

Vector3Int MapSettings::TileNeighbourAtIndex(int index) const {
  const auto table = NeighbourDirections();
  // An empty table means an unknown grid kind, which returns zero quietly; only a bad index on a
  // known grid is logged.
  if (table.empty()) return {};
  if (!IndexIn(index, table.size())) {
    Log::E("Index = " + std::to_string(index));
    return {};
  }
  return table[static_cast<std::size_t>(index)];
}

int MapSettings::VerticeLeft(Vector3Int direction) const {
  switch (Type) {
    case GridType::Square: return Square::VerticeIndexLeft(direction);
    case GridType::HexFlat: return HexFlat::VerticeIndexLeft(direction);
    case GridType::HexPointy: return HexPointy::VerticeIndexLeft(direction);
  }
  return 0;
}

int MapSettings::VerticeRight(Vector3Int direction) const {
  switch (Type) {
    case GridType::Square: return Square::VerticeIndexRight(direction);
    case GridType::HexFlat: return HexFlat::VerticeIndexRight(direction);
    case GridType::HexPointy: return HexPointy::VerticeIndexRight(direction);
  }
  return 0;
}

// Main and secondary are the two directions inside the plane, orthogonal the one across it: x, z
// and y for x-z; x, y and z for x-y; z, y and x for z-y.
float MapSettings::AxisMainGet(Vector3 v) const {
  switch (Axis) {
    case GridAxis::XZ:
    case GridAxis::XY: return v.x;
    case GridAxis::ZY: return v.z;
  }
  return 0.f;
}

float MapSettings::AxisSecondaryGet(Vector3 v) const {
  switch (Axis) {
    case GridAxis::XZ: return v.z;
    case GridAxis::XY:
    case GridAxis::ZY: return v.y;
  }
  return 0.f;
}

float MapSettings::AxisOrthogonalGet(Vector3 v) const {
  switch (Axis) {
    case GridAxis::XZ: return v.y;
    case GridAxis::XY: return v.z;
    case GridAxis::ZY: return v.x;
  }
  return 0.f;
}

// Puts plane components back into world order. For (2, 3, 1) x-z gives (2, 1, 3), z-y gives (1, 3,
// 2) and x-y gives (2, 3, -1): there the orthogonal part is negated so that positive values run
// along Vector3::back, the normal Plane returns.
Vector3 MapSettings::VectorCreate(float main, float secondary, float orthogonal) const {
  switch (Axis) {
    case GridAxis::XZ: return {main, orthogonal, secondary};
    case GridAxis::XY: return {main, secondary, -orthogonal};
    case GridAxis::ZY: return {orthogonal, secondary, main};
  }
  return {};
}

// Keeps the two in-plane components and replaces the third. Target (4, 5, 6) with offset 1 becomes
// (4, 1, 6) in x-z, (4, 5, -1) in x-y and (1, 5, 6) in z-y.
Vector3 MapSettings::Projection(Vector3 target, float offset) const {
  switch (Axis) {
    case GridAxis::XZ: return {target.x, offset, target.z};
    case GridAxis::XY: return {target.x, target.y, -offset};
    case GridAxis::ZY: return {offset, target.y, target.z};
  }
  return {};
}

Vector3 MapSettings::Projection(Vector3 target, Vector3 offset) const {
  return Projection(target, AxisOrthogonalGet(offset));
}

// Flattens to main and secondary in x and y, whatever the plane: (4, 5, 6) becomes (4, 6, 0) from
// x-z and (6, 5, 0) from z-y.
Vector3 MapSettings::ProjectionXY(Vector3 target) const {
  switch (Axis) {
    case GridAxis::XZ: return {target.x, target.z, 0.f};
    case GridAxis::XY: return {target.x, target.y, 0.f};
    case GridAxis::ZY: return {target.z, target.y, 0.f};
  }
  return {};
}

// These normals are also the axes SignedAngle turns about; change both together or the signs stop
// matching the plane.
GridPlane MapSettings::Plane() const {
  switch (Axis) {
    case GridAxis::XZ: return {Vector3::up, 0.f};
    case GridAxis::XY: return {Vector3::back, 0.f};
    case GridAxis::ZY: return {Vector3::right, 0.f};
  }
  return {};
}

Quaternion MapSettings::RotationPlane() const {
  switch (Axis) {
    case GridAxis::XZ: return Quaternion::Euler(90.f, 0.f, 0.f);
    case GridAxis::ZY: return Quaternion::Euler(0.f, -90.f, 0.f);
    case GridAxis::XY: return Quaternion::identity;
  }
  return Quaternion::identity;
}

Quaternion MapSettings::LookAt(Vector3 d) const {
  switch (Axis) {
    case GridAxis::XZ: return Quaternion::Euler(0.f, std::atan2(d.x, d.z) * kRad2Deg, 0.f);
    case GridAxis::XY: return Quaternion::Euler(0.f, 0.f, std::atan2(d.y, d.x) * kRad2Deg);
    case GridAxis::ZY: return Quaternion::Euler(std::atan2(d.y, d.z) * kRad2Deg, 0.f, 0.f);
  }
  return Quaternion::identity;
}

// The result holds Euler angles in degrees, not a direction; VectorCreate is used only to put the
// angle on the plane's secondary axis. In x-y, direction (-1, 0, 0) gives (0, 180, 0). A main
// component of exactly 0 also gives 180.
Vector3 MapSettings::Flip_2(Vector3 direction) const {
  const float a = AxisMainGet(direction) > 0.f ? 0.f : 180.f;
  return VectorCreate(0.f, a, 0.f);
}

Quaternion MapSettings::Flip(Vector3 direction) const {
  if (!IsKnownAxis(Axis)) return Quaternion::identity;
  return Quaternion::Euler(Flip_2(direction));
}

float MapSettings::SignedAngle(Vector3 transformForward, Vector3 transformUp, Vector3 target) const {
  Vector3 from, axis;
  switch (Axis) {
    case GridAxis::XZ: from = transformForward; axis = Vector3::up; break;
    case GridAxis::XY: from = transformUp; axis = Vector3::back; break;
    case GridAxis::ZY: from = transformUp; axis = Vector3::right; break;
    default: return 0.f;
  }
  const float lengths = from.magnitude() * target.magnitude();
  float angle = 0.f;
  // A vector of almost no length has no direction, so the angle stays 0 instead of dividing by
  // zero.
  if (!(lengths < 1e-15f)) {
    // Rounding can push the cosine slightly past 1 or -1, where acos returns NaN.
    const float cosine = std::clamp(Vector3::Dot(from, target) / lengths, -1.f, 1.f);
    angle = static_cast<float>(std::acos(static_cast<double>(cosine))) * kRad2Deg;
  }
  // acos only yields 0 to 180, so the side comes from the cross product. In x-z, from (0, 0, 1) to
  // (1, 0, 0) the cross product is (0, 1, 0), along up, giving +90; to (-1, 0, 0) it gives -90.
  return Vector3::Dot(Vector3::Cross(from, target), axis) < 0.f ? -angle : angle;
}

// Starts the record over for a new grid: presets and tiles go, and Edge returns to 1. The ground
// plane gets LookAt rotation, the upright planes Flip. BorderSize is left as it was.
void MapSettings::Init(GridType grid, GridAxis axis, std::shared_ptr<MapRules> rules, MaterialRef material) {
  Type = grid;
  Axis = axis;
  Edge = 1.f;
  CellMaterial = std::move(material);
  Rules = std::move(rules);
  RotationType = axis == GridAxis::XZ ? tilemap::RotationType::LookAt : tilemap::RotationType::Flip;
  Presets.clear();
  Tiles.clear();
}

void MapSettings::PresetRemove(int index) {
  if (!IndexIn(index, Presets.size())) {
    Log::E("Can't remove tyle preset " + std::to_string(index) + ", count: " + std::to_string(Presets.size()));
    return;
  }
  // Copied, not referenced: the erase below destroys or overwrites this element, and the Id is
  // still needed to drop the tiles that use it. Such tiles would otherwise name a preset that is
  // gone.
  const std::string id = Presets[static_cast<std::size_t>(index)].Id;
  Presets.erase(Presets.begin() + index);
  std::erase_if(Tiles, [&](const TileData& t) { return t.Id == id; });
}

// Linear search; the first of several tiles at one position wins. The pointer goes into Tiles, so
// adding or removing tiles can invalidate it.
const TileData* MapSettings::GetTile(Vector3Int position) const {
  for (const TileData& t : Tiles)
    if (t.TilePos == position) return &t;
  return nullptr;
}

std::optional<TileMesh> MapSettings::TileCreate(bool showInner, const MaterialRef& inner, bool showBorder,
                                                float borderSize, const MaterialRef& border) const {
  // Only the border falls back to CellMaterial; an empty inner material is passed on as it is.
  const MaterialRef& borderMaterial = border.empty() ? CellMaterial : border;
  switch (Type) {
    case GridType::HexFlat:
      return TileCreateHex(HexFlat::Vertices(Axis), Edge, showInner, inner, showBorder, borderSize, borderMaterial);
    case GridType::HexPointy:
      return TileCreateHex(HexPointy::Vertices(Axis), Edge, showInner, inner, showBorder, borderSize,
                           borderMaterial);
    case GridType::Square:
      return TileCreateSquare(Edge, showInner, inner, showBorder, borderSize, borderMaterial);
  }
  return std::nullopt;
}

std::optional<TileMesh> MapSettings::TileCreateHex(std::span<const Vector3> vertices, float size, bool showInner,
                                                   const MaterialRef& innerMaterial, bool showBorder, float border,
                                                   const MaterialRef& borderMaterial) const {
  if (vertices.size() != 6) {
    Log::E("TileCreateHex: the grid has no hexagon corners in this plane");
    return std::nullopt;
  }
  // Scale of the inner ring: border 0.025 puts it at 0.975 of the outer one, 1 or more shrinks it
  // to the centre, and a negative border gives no band.
  const float f = border < 0.f ? 1.f : 1.f - std::min(border, 1.f);
  TileMesh mesh;
  // Corners 0 to 5 are the outer ring and 6 to 11 the inner, in the same order; the triangle lists
  // below depend on it.
  for (const Vector3& v : vertices) mesh.Vertices.push_back(v * size);
  for (const Vector3& v : vertices) mesh.Vertices.push_back(v * f * size);
  // Each side i is two triangles, (i, i+1, i+6) and (i+1, i+7, i+6), with the last side wrapping
  // round to corners 0 and 6.
  if (showBorder)
    mesh.SubMeshes.push_back({{0, 1, 6, 1, 7, 6, 1, 2, 7, 2, 8, 7, 2, 3, 8, 3, 9, 8,
                               3, 4, 9, 4, 10, 9, 4, 5, 10, 5, 11, 10, 5, 0, 11, 0, 6, 11},
                              borderMaterial});
  // A fan of four triangles around corner 11. It fills the inner ring only, so the border size
  // shrinks it even when no border is shown.
  if (showInner) mesh.SubMeshes.push_back({{6, 7, 11, 7, 8, 11, 8, 9, 11, 9, 10, 11}, innerMaterial});
  return mesh;
}

std::optional<TileMesh> MapSettings::TileCreateSquare(float size, bool showInner, const MaterialRef& innerMaterial,
                                                      bool showBorder, float border,
                                                      const MaterialRef& borderMaterial) const {
  const auto corners = Square::Vertices(Axis);
  if (corners.size() != 4) {
    Log::E("TileCreateSquare: the grid has no square corners in this plane");
    return std::nullopt;
  }
  // Halved because the border eats into an edge-1 square from both sides: at 1 the two halves meet
  // in the middle.
  const float b = border < 0.f ? 0.f : std::min(border, 1.f) / 2.f;
  // The signs must follow the corner order, main and secondary running (+, +), (+, -), (-, -), (-,
  // +); in another order, inner corners would move outward.
  const Vector3 inward[4] = {VectorCreate(-b, -b), VectorCreate(-b, b), VectorCreate(b, b), VectorCreate(b, -b)};
  TileMesh mesh;
  for (const Vector3& v : corners) mesh.Vertices.push_back(v * size);
  // Shifted before scaling, so the band grows with the edge: border 0.025 is 0.0125 per side at
  // edge 1 and 0.025 at edge 2.
  for (std::size_t i = 0; i < 4; ++i) mesh.Vertices.push_back((corners[i] + inward[i]) * size);
  if (showBorder)
    mesh.SubMeshes.push_back(
        {{1, 4, 0, 1, 5, 4, 1, 2, 5, 2, 6, 5, 2, 3, 6, 3, 7, 6, 0, 7, 3, 0, 4, 7}, borderMaterial});
  if (showInner) mesh.SubMeshes.push_back({{4, 5, 7, 5, 6, 7}, innerMaterial});
  return mesh;
}

}  // namespace tilemap
