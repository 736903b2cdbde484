#pragma once
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"
#include "tilemap/Hex.h"
#include "tilemap/MapSettings.h"
#include "tilemap/SearchGraph.h"
#include "tilemap/SerializableDictionary.h"
#include "tilemap/TileEntity.h"
#include "tilemap/TileTypes.h"

namespace engine {
class Transform;
}

namespace tilemap {

using TileDictionary = SerializableDictionary<engine::Vector3Int, TileEntity*>;
struct MapSearchLinks;

// The scene's visible grid, as far as the map needs it.
class IMapGridView {
 public:
  virtual ~IMapGridView() = default;
  virtual void GridEnable(bool enable) = 0;
  virtual void GridToggle() = 0;
};

// Where the grid's copy of the tile mesh goes for one tile.
struct GridPlacement {
  std::string Name;
  engine::Vector3 Position;
};

// The battlefield at run time: one tile per tile record of the settings, by coordinate.
class MapEntity : public IMapNode, public IMapDirectional {
 public:
  using DistanceFn = float (*)(engine::Vector3Int, engine::Vector3Int);
  using AreaFn = void (*)(engine::Vector3Int, float, std::vector<engine::Vector3Int>&);

  float TileSize = 1.f;
  // Fixed once built: the dense lookup index is made from it at construction.
  TileDictionary Tiles;
  engine::Vector3 Eps;
  std::vector<engine::Vector3> Vertices;
  std::vector<engine::Vector3> VerticesInner;  // nothing reads it
  IMapGridView* View = nullptr;
  DistanceFn DistanceFunc = nullptr;
  AreaFn AreaFunc = nullptr;
  tilemap::RotationType RotationType = tilemap::RotationType::LookAt;
  float TileDistance = 0.f;
  std::shared_ptr<MapSettings> Settings;
  std::span<const engine::Vector3Int> NeighboursDirection;

  MapEntity() = default;
  MapEntity(std::shared_ptr<MapSettings> settings, IMapGridView* view);
  MapEntity(const MapEntity&) = delete;
  MapEntity& operator=(const MapEntity&) = delete;

  std::shared_ptr<const MapRules> Rules() const { return Settings ? Settings->Rules : nullptr; }

  // Conversions; the settings' single conversion is the source of every tile world position.
  engine::Vector3Int WorldPosToTile(engine::Vector3 worldPos, float size) const;
  engine::Vector3 TilePosToWorld(engine::Vector3Int tilePos, float size) const;
  int VerticeLeftFunc(engine::Vector3Int direction) const { return Settings ? Settings->VerticeLeft(direction) : 0; }
  int VerticeRightFunc(engine::Vector3Int direction) const {
    return Settings ? Settings->VerticeRight(direction) : 0;
  }

  // Lookups; none off the grid.
  TileEntity* Tile(engine::Vector3 worldPos) const { return Tile(WorldPosToTile(worldPos, TileSize)); }
  TileEntity* Tile(engine::Vector3Int tilePos) const;
  engine::Vector3 WorldPosition(const TileEntity* tile) const;
  engine::Vector3 WorldPosition(engine::Vector3Int tilePos) const { return TilePosToWorld(tilePos, TileSize); }
  engine::Vector3 TileCenter(engine::Vector3 worldPos) const;
  float Distance(engine::Vector3 worldPosA, engine::Vector3 worldPosB) const;
  // Inline, with the hexagon distance bound directly: range checks ask it for every unit, every frame.
  float Distance(const TileEntity* tileA, const TileEntity* tileB) const {
    if (!tileA || !tileB || !DistanceFunc) return std::numeric_limits<float>::max();
    if (DistanceFunc == &Hex::Distance) return Hex::Distance(tileA->Position(), tileB->Position());
    return DistanceFunc(tileA->Position(), tileB->Position());
  }
  engine::Vector3 Normalize(engine::Vector3 direction) const;
  bool IsSameTile(engine::Vector3 position1, engine::Vector3 position2) const;
  bool IsSameTile(const TileEntity* tile, engine::Vector3 point) const;

  // Footprints and placement.
  std::vector<TileEntity*> FigureTiles(engine::Vector3 worldPos, SHAPE shape) const;
  // Whether a unit of the shape can stand at the point for the team: every footprint tile exists,
  // is the team's and is free. Else what fails on the first tile that fails, all of it, so that
  // each caller words it in its own order.
  struct PutCheck {
    bool missing = false;
    bool otherSide = false;
    bool occupied = false;
    bool ok() const { return !missing && !otherSide && !occupied; }
  };
  PutCheck CheckPut(engine::Vector3 worldPos, SHAPE shape, TEAM team) const;
  bool canPutBigFigure(engine::Vector3 worldPos, TEAM team) const;

  // Areas and units, in the area's order.
  std::vector<engine::Vector3Int> Area(engine::Vector3Int origin, float range) const;
  std::vector<TileEntity*> AreaTiles(engine::Vector3Int origin, float range) const;
  std::vector<TileEntity*> AreaTilesEmpty(engine::Vector3Int origin, float range) const;
  // The same tiles appended to `out`, for callers that ask often and keep their list.
  void AreaTilesEmpty(engine::Vector3Int origin, float range, std::vector<TileEntity*>& out) const;
  // Whether AreaTilesEmpty would give any tile.
  bool AnyAreaTileEmpty(engine::Vector3Int origin, float range) const;
  std::vector<ITileOccupant*> GetTilesFigures(engine::Vector3Int origin, float range, TEAM team) const;
  std::vector<engine::Vector3Int> AreaExisted(engine::Vector3Int origin, float range) const;
  std::vector<engine::Vector3> AreaPositions(engine::Vector3Int origin, float range) const;
  std::vector<engine::Vector3> AreaExistedPositions(engine::Vector3Int origin, float range) const;
  // None (empty) for no tile.
  std::vector<engine::Vector3> AreaExistedPositions(const TileEntity* tile, float range) const;
  std::vector<engine::Vector3> AreaExistedPositions(engine::Vector3 worldPos, float range) const;
  bool NearestPosition(engine::Vector3Int position, engine::Vector3Int& nearest,
                       const std::function<bool(const TileEntity*)>& condition,
                       const std::function<float(engine::Vector3Int)>& orderBy) const;

  // Lines.
  std::vector<TileEntity*> LineCast(engine::Vector3 worldPosStart, engine::Vector3 worldPosFinish, float maxDistance,
                                    const std::function<bool(const TileEntity*)>& valid) const;
  void LineCastNonAlloc(engine::Vector3 worldPosStart, engine::Vector3 worldPosFinish, float maxDistance,
                        const std::function<bool(const TileEntity*)>& valid,
                        std::vector<TileEntity*>* result) const;
  std::vector<engine::Vector3Int> LineTilePositions(engine::Vector3 worldPosA, engine::Vector3 worldPosB) const;

  // Visible grid.
  void GridEnable(bool enable) const;
  void GridToggle() const;
  std::optional<TileMesh> TileCreate(bool showInner, bool showBorder, const MaterialRef& inner,
                                     const MaterialRef& border) const;
  std::optional<TileMesh> TileCreate(bool showInner, bool showBorder, float borderSize, const MaterialRef& inner,
                                     const MaterialRef& border) const;
  std::optional<TileMesh> TileCreate(const MapSettings::TileVisual& visual) const;
  // The grid's tile copies, in the dictionary's order: "Tile (x, y, z)" at the tile's position
  // lifted by its kind's GridOffset. Tiles without a kind are skipped with a log line.
  std::vector<GridPlacement> GridPlacements() const;
  // One border-only tile mesh as a template under parent, a copy of it for every placement,
  // then the template deactivated.
  void CreateGrid(engine::Transform* parent) const;

  // The search graph (MapEntitySearch.cpp). Neighbours through open sides only: a side whose
  // height is above 0 closes the way out of this tile, not the way back.
  float Distance(const INode* x, const INode* y) const override;
  void Neighbours(const INode* node, std::vector<INode*>& result) const override;
  void NeighborsMovable(const INode* node, std::vector<INode*>& result) const override;
  void Reset() const override;
  void Reset(float range, const INode* startNode) const override;
  static void ResetSquare(engine::Vector3Int startPos, const TileDictionary& tiles, float range);
  static void ResetHex(engine::Vector3Int startPos, const TileDictionary& tiles, float range);
  std::span<const engine::Vector3Int> GetNeighboursDirection() const override { return NeighboursDirection; }
  engine::Vector3Int TurnLeft(engine::Vector3Int fromDirection) const override;
  engine::Vector3Int TurnRight(engine::Vector3Int fromDirection) const override;
  int VerticeLeft(engine::Vector3Int direction) const override { return VerticeLeftFunc(direction); }
  int VerticeRight(engine::Vector3Int direction) const override { return VerticeRightFunc(direction); }

  // Paths and floods over the graph. Empty when there is no path (no tile, another region, a
  // finish that cannot be walked).
  std::vector<engine::Vector3> PathTileToTilePoints(TileEntity* from, TileEntity* to) const;
  std::vector<TileEntity*> PathTiles(engine::Vector3 from, engine::Vector3 to, float range) const;
  std::vector<engine::Vector3> PathPoints(engine::Vector3 from, engine::Vector3 to, float range) const;
  std::vector<TileEntity*> WalkableTiles(engine::Vector3 origin, float range) const;
  std::vector<TileEntity*> WalkableAndEmptyTiles(engine::Vector3 origin, float range) const;
  // The outline of the walkable area as world points: tile corners, in walking order.
  std::vector<engine::Vector3> WalkableBorder(TileEntity* origin, float range) const;
  std::vector<engine::Vector3> WalkableBorder(engine::Vector3Int origin, float range) const {
    return WalkableBorder(Tile(origin), range);
  }
  std::vector<engine::Vector3> WalkableBorder(engine::Vector3 origin, float range) const {
    return WalkableBorder(Tile(origin), range);
  }
  // The tiles and their neighbours by index, for repeated searches; built on first use.
  const std::shared_ptr<const MapSearchLinks>& SearchLinks() const override;

  // Expires with the map: a unit whose destruction may come after its map's (one scene unload)
  // frees its tiles only while they exist.
  std::weak_ptr<const void> Lifetime() const { return m_Lifetime; }

 private:
  void BuildDenseIndex();

  std::vector<std::unique_ptr<TileEntity>> m_Owned;
  // Constant-time lookup over the coordinate box of the tiles; empty when the box is too sparse.
  std::vector<TileEntity*> m_Dense;
  int m_MinA = 0, m_MinB = 0, m_SpanA = 0, m_SpanB = 0;
  bool m_Hex = false;
  mutable std::shared_ptr<const MapSearchLinks> m_SearchLinks;
  // The coordinates of the area being read; kept to spare a list for every area query.
  mutable std::vector<engine::Vector3Int> m_AreaScratch;
  // The map's tiles in an area, in the area's order. Every chase decision reads the areas around
  // its candidates, so the areas of tiles are kept by tile and range (the tiles are fixed once the
  // lookup box is built); any other area is found again each time.
  // Read at once: a later call may move what it points at.
  std::span<TileEntity* const> AreaTileList(engine::Vector3Int origin, float range) const;
  // Appends the tiles of Hex::Area(origin, radius) that exist, in its order; on a lookup box
  // holding origin.
  void AppendHexArea(engine::Vector3Int origin, int radius, std::vector<TileEntity*>& out) const;
  struct AreaKey {
    engine::Vector3Int origin;
    std::uint32_t rangeBits = 0;
    bool operator==(const AreaKey&) const = default;
  };
  struct AreaKeyHash {
    std::size_t operator()(const AreaKey& k) const noexcept;
  };
  static constexpr std::size_t kKeptAreas = 2048;
  mutable std::unordered_map<AreaKey, std::vector<TileEntity*>, AreaKeyHash> m_Areas;
  // Hexagon areas, whose tiles depend on the whole part of the range alone, found by the origin's
  // place in the lookup box and that radius without hashing: the chase reads them thousands of
  // times a frame. Only radii below kHexRadii, on boxes of at most kHexAreaPlaces places.
  static constexpr int kHexRadii = 8;
  static constexpr std::size_t kHexAreaPlaces = 8192;
  struct HexArea {
    std::uint32_t first = 0, count = 0;  // in m_HexAreaTiles
    bool kept = false;
  };
  mutable std::vector<HexArea> m_HexAreaAt;  // by place * kHexRadii + radius
  mutable std::vector<TileEntity*> m_HexAreaTiles;
  mutable std::size_t m_HexAreaCount = 0;
  mutable std::vector<TileEntity*> m_AreaTilesScratch;
  std::shared_ptr<const char> m_Lifetime = std::make_shared<const char>('\0');
};

}  // namespace tilemap
