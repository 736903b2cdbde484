/*
 * Holds the authored data of a battlefield grid and answers geometry questions from it. Type picks
 * the tile shape and Axis the world plane, and together they steer nearly every query, while Edge
 * sets the scale of tile centres and meshes. A stored record is filled first, then checked by
 * Validate, and the loader hands it on only when no problem was found. The queries are const and
 * leave the record alone; Init and PresetRemove are the calls that rewrite it.
 */
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"
#include "tilemap/GridTypes.h"
#include "tilemap/TileConditions.h"
#include "tilemap/TileMesh.h"
#include "tilemap/TileRecords.h"

namespace tilemap {

// A plane through a point at distance from the origin along its normal.
struct GridPlane {
  engine::Vector3 normal;
  float distance = 0.f;
  bool operator==(const GridPlane&) const = default;
};

// The authored description of a battlefield grid. Read-only at run time.
class MapSettings : public EditorAsset {
 public:
  // One set of arguments of TileCreate.
  struct TileVisual {
    // A share of the tile, not a world length; TileCreate treats values below 0 as 0 and above 1
    // as 1.
    float BorderSize = 0.f;
    bool ShowInner = false;
    MaterialRef Inner;
    bool ShowBorder = false;
    // Left empty, the border takes the map's CellMaterial.
    MaterialRef Border;

    template <class V>
    void Visit(V& v) {
      v("BorderSize", BorderSize);
      v("ShowInner", ShowInner);
      v("Inner", Inner);
      v("ShowBorder", ShowBorder);
      v("Border", Border);
    }
  };

  GridType Type = GridType::Square;
  GridAxis Axis = GridAxis::XZ;
  // Init derives this from the plane, but it is stored on its own, so changing Axis directly does
  // not update it.
  tilemap::RotationType RotationType = tilemap::RotationType::LookAt;
  // Must be above 0: Validate rejects other values and the position conversions return zero for
  // them.
  float Edge = 1.f;
  int MapMask = 0;  // ground layers; nothing reads it
  // Used by the TileCreate overload that takes no border size; as there, a share of the tile.
  float BorderSize = 0.025f;
  MaterialRef CellMaterial;
  // Validate demands these along with both the friend and the enemy condition.
  std::shared_ptr<MapRules> Rules;
  // Tiles refer to presets by Id, not by index, so reordering is harmless. Ids should be unique:
  // Validate takes the first match, and PresetRemove drops all tiles with the removed Id.
  std::vector<TilePreset> Presets;
  // Each tile needs a preset with its Id and at least one SideHeight entry per side, 4 on a square
  // grid and 6 on a hexagon one.
  std::vector<TileData> Tiles;
  std::string DefaultTileTypeName = "Ground";  // nothing reads it

  template <class V>
  void Visit(V& v) {
    // The strings name the fields in stored settings: renaming one cuts existing assets off from
    // that value, and a new field is not stored until it has a line here.
    v("Type", Type);
    v("Axis", Axis);
    v("RotationType", RotationType);
    v("Edge", Edge);
    v("MapMask", MapMask);
    v("BorderSize", BorderSize);
    v("CellMaterial", CellMaterial);
    v("Rules", Rules);
    v("Presets", Presets);
    v("Tiles", Tiles);
    v("DefaultTileTypeName", DefaultTileTypeName);
  }

  // Grid kind dispatch. These are the single source of tile world positions.
  engine::Vector3Int ToTile(engine::Vector3 point, float size) const;
  engine::Vector3 ToWorld(engine::Vector3Int tile, float size) const;
  engine::Vector3 TileCenterWorld(engine::Vector3 position) const;
  std::function<float(engine::Vector3Int, engine::Vector3Int)> DistanceFunc() const;
  std::span<const engine::Vector3Int> NeighbourDirections() const;  // empty for none
  // An index outside the grid's sides is logged and gives 0.
  float TileSideRotation(int index) const;
  int TileNeighbourIndexAtDirection(engine::Vector3 direction) const;
  int TileNeighbourIndexOpposite(int index) const;
  engine::Vector3Int TileNeighbourAtIndex(int index) const;
  int VerticeLeft(engine::Vector3Int direction) const;
  int VerticeRight(engine::Vector3Int direction) const;
  std::span<const engine::Vector3> Vertices() const;  // corners of an edge-1 tile in the plane

  // Plane operations.
  float AxisMainGet(engine::Vector3 v) const;
  float AxisSecondaryGet(engine::Vector3 v) const;
  float AxisOrthogonalGet(engine::Vector3 v) const;
  engine::Vector3 VectorCreate(float main, float secondary, float orthogonal) const;
  engine::Vector3 VectorCreate(float main, float secondary) const { return VectorCreate(main, secondary, 0.f); }
  engine::Vector3 VectorCreateOrthogonal(float value) const { return {0.f, 0.f, value}; }
  engine::Vector3 Projection(engine::Vector3 target, float offset) const;
  engine::Vector3 Projection(engine::Vector3 target) const { return Projection(target, 0.f); }
  engine::Vector3 Projection(engine::Vector3 target, engine::Vector3 offset) const;
  engine::Vector3 ProjectionOrthogonal(engine::Vector3 target) const { return Projection(engine::Vector3{}, target); }
  engine::Vector3 ProjectionXY(engine::Vector3 target) const;
  GridPlane Plane() const;
  engine::Quaternion RotationPlane() const;
  engine::Quaternion LookAt(engine::Vector3 direction) const;
  engine::Quaternion Flip(engine::Vector3 direction) const;
  engine::Vector3 Flip_2(engine::Vector3 direction) const;
  // From the transform's forward (x-z) or up (other planes) to target, signed about the plane's axis.
  float SignedAngle(engine::Vector3 transformForward, engine::Vector3 transformUp, engine::Vector3 target) const;

  // Editing.
  void Init(GridType grid, GridAxis axis, std::shared_ptr<MapRules> rules, MaterialRef material);
  TilePreset* PresetAddDefault() { return nullptr; }
  void PresetRemove(int index);
  // Null when no tile has that position.
  const TileData* GetTile(engine::Vector3Int position) const;

  // Tile meshes; none for an unknown grid kind or plane.
  std::optional<TileMesh> TileCreate(bool showInner, const MaterialRef& inner, bool showBorder, float borderSize,
                                     const MaterialRef& border) const;
  std::optional<TileMesh> TileCreate(bool showInner, const MaterialRef& inner, bool showBorder,
                                     const MaterialRef& border) const {
    return TileCreate(showInner, inner, showBorder, BorderSize, border);
  }
  std::optional<TileMesh> TileCreate(const TileVisual& visual) const {
    return TileCreate(visual.ShowInner, visual.Inner, visual.ShowBorder, visual.BorderSize, visual.Border);
  }
  // Type and Edge are not consulted here: corners and size come from the caller, and anything but
  // six corners gives no mesh.
  std::optional<TileMesh> TileCreateHex(std::span<const engine::Vector3> vertices, float size, bool showInner,
                                        const MaterialRef& innerMaterial, bool showBorder, float border,
                                        const MaterialRef& borderMaterial) const;
  std::optional<TileMesh> TileCreateSquare(float size, bool showInner, const MaterialRef& innerMaterial,
                                           bool showBorder, float border, const MaterialRef& borderMaterial) const;
};

}  // namespace tilemap
