/*
 * Holds the tiles of one grid map and answers position, distance, area and line queries about
 * them. The constructor picks the functions that fit the grid type, makes a TileEntity for each
 * settings record and then builds a dense index that speeds up Tile. World-space queries turn
 * points into cells through WorldPosToTile, and tile-based area queries share AreaTileList, which
 * keeps its results between calls. Those kept results depend on the dense index, so
 * BuildDenseIndex drops them whenever it runs.
 */
#include "tilemap/MapEntity.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <numeric>

#include "tilemap/ActionExtensions.h"
#include "tilemap/Hex.h"
#include "tilemap/HexFlat.h"
#include "tilemap/HexPointy.h"
#include "tilemap/Log.h"
#include "tilemap/Square.h"
#include "tilemap/TileText.h"

namespace tilemap {

using engine::Vector3;
using engine::Vector3Int;

namespace {
constexpr float kFarAway = std::numeric_limits<float>::max();

// The first preset with the Id wins. The result points into settings.Presets, so that list must
// not be resized while the pointer is in use.
const TilePreset* FindPreset(const MapSettings& settings, const std::string& id) {
  for (const TilePreset& p : settings.Presets)
    if (p.Id == id) return &p;
  return nullptr;
}

// Keeps first-seen order at the price of a linear search, which suits short lists.
template <class T>
void AddOnce(std::vector<T>& list, const T& value) {
  if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}
}  // namespace

MapEntity::MapEntity(std::shared_ptr<MapSettings> settings, IMapGridView* view)
    : View(view), Settings(std::move(settings)) {
  // The map is left without tiles; later methods test Settings, DistanceFunc and AreaFunc before
  // using them.
  if (!Settings) {
    Log::E("MapEntity: no settings");
    return;
  }
  const MapSettings& s = *Settings;
  RotationType = s.RotationType;
  switch (s.Type) {
    case GridType::HexFlat:
    case GridType::HexPointy: {
      TileSize = s.Edge;
      // Edge is also the centre-to-corner radius, so hexagons of edge 2 have centres about 3.46
      // apart.
      TileDistance = s.Edge * Hex::DistanceBetweenCenters;
      DistanceFunc = &Hex::Distance;
      NeighboursDirection = Hex::Neighbour;
      AreaFunc = &Hex::Area;
      const auto v = s.Type == GridType::HexFlat ? HexFlat::Vertices(s.Axis) : HexPointy::Vertices(s.Axis);
      Vertices.assign(v.begin(), v.end());
      Eps = Hex::Eps;
      // Tells the dense index to use x and y as its two axes; square grids use x and z.
      m_Hex = true;
      break;
    }
    case GridType::Square: {
      TileSize = s.Edge;
      TileDistance = s.Edge * Square::DistanceBetweenCenters;
      DistanceFunc = &Square::Distance;
      NeighboursDirection = Square::Neighbour;
      AreaFunc = &Square::Area;
      const auto v = Square::Vertices(s.Axis);
      Vertices.assign(v.begin(), v.end());
      Eps = Square::Eps;
      break;
    }
    // The tiles are still built for an unknown type, but no distance or area function is chosen
    // for them.
    default:
      Log::E("MapEntity: grid type " + std::to_string(static_cast<int>(s.Type)) + " is not supported");
      break;
  }
  VerticesInner = Vertices;

  // Broken settings are reported once here; the tiles then take the neutral answers.
  if (!(s.Edge > 0.f)) Log::E("MapEntity: tile edge must be above 0, got " + FormatFloat(s.Edge));
  if (!s.Rules) {
    Log::E("MapEntity: the settings have no rules");
  } else {
    if (!s.Rules->IsFriendTile) Log::E("MapEntity: the rules have no IsFriendTile condition");
    if (!s.Rules->IsEnemyTile) Log::E("MapEntity: the rules have no IsEnemyTile condition");
  }

  std::shared_ptr<const MapRules> rules = s.Rules;
  int withoutPreset = 0;
  for (TileData& data : Settings->Tiles) {
    const TilePreset* preset = FindPreset(s, data.Id);
    // The count rises just for tiles without a preset. With five of them, the log names the first
    // here and gives the total of 5 after the loop.
    if (!preset && withoutPreset++ == 0)
      Log::E("MapEntity: " + TileName(data.TilePos) + " has no preset with Id \"" + data.Id + "\"");
    // The tile is given pointers into Settings->Tiles and Settings->Presets, so neither list may
    // be resized while the map lives. A tile replaced at its position stays alive in m_Owned.
    m_Owned.push_back(std::make_unique<TileEntity>(&data, preset, rules));
    TileEntity* tile = m_Owned.back().get();
    Tiles.Set(data.TilePos, tile);  // a later record at the same position replaces the earlier
    tile->TileInfoInit(*this);
  }
  if (withoutPreset > 1) Log::E("MapEntity: " + std::to_string(withoutPreset) + " tiles have no preset");
  // Runs last: until then m_Dense is empty, and any lookup made during TileInfoInit goes to the
  // dictionary.
  BuildDenseIndex();
}

// Lays the tiles out in an array over their bounding box, with a as the column and b as the row.
// It must run again after Tiles changes, or Tile would keep answering from the old box. The kept
// areas are cleared first because they hold tile pointers and places that belong to the previous
// box.
void MapEntity::BuildDenseIndex() {
  m_Dense.clear();
  m_Areas.clear();
  m_HexAreaAt.clear();
  m_HexAreaTiles.clear();
  m_HexAreaCount = 0;
  if (Tiles.Count() == 0) return;
  int minA = std::numeric_limits<int>::max(), minB = minA;
  int maxA = std::numeric_limits<int>::min(), maxB = maxA;
  for (const auto& [pos, tile] : Tiles) {
    const int a = pos.x, b = m_Hex ? pos.y : pos.z;
    minA = std::min(minA, a);
    maxA = std::max(maxA, a);
    minB = std::min(minB, b);
    maxB = std::max(maxB, b);
  }
  // Computed in 64 bits, since the gap between two int coordinates can exceed an int.
  const long long spanA = static_cast<long long>(maxA) - minA + 1;
  const long long spanB = static_cast<long long>(maxB) - minB + 1;
  // A sparse box would waste memory; the dictionary serves then.
  if (spanA * spanB > 4 * static_cast<long long>(Tiles.Count()) + 4096) return;
  m_MinA = minA;
  m_MinB = minB;
  m_SpanA = static_cast<int>(spanA);
  m_SpanB = static_cast<int>(spanB);
  m_Dense.assign(static_cast<std::size_t>(spanA * spanB), nullptr);
  for (const auto& [pos, tile] : Tiles) {
    const int a = pos.x - m_MinA, b = (m_Hex ? pos.y : pos.z) - m_MinB;
    m_Dense[static_cast<std::size_t>(b) * static_cast<std::size_t>(m_SpanA) + static_cast<std::size_t>(a)] = tile;
  }
}

// Gives null where the map has no tile. An empty m_Dense means the box was too sparse or there are
// no tiles, and the dictionary answers instead.
TileEntity* MapEntity::Tile(Vector3Int tilePos) const {
  if (m_Dense.empty()) return Tiles.Get(tilePos);
  const long long a = static_cast<long long>(tilePos.x) - m_MinA;
  const long long b = static_cast<long long>(m_Hex ? tilePos.y : tilePos.z) - m_MinB;
  // Both axes are checked before indexing, because a column past the end would otherwise land in
  // the next row.
  if (a < 0 || b < 0 || a >= m_SpanA || b >= m_SpanB) return nullptr;
  TileEntity* tile = m_Dense[static_cast<std::size_t>(b * m_SpanA + a)];
  // The third component is not part of the box; the key must match whole.
  return tile && tile->Position() == tilePos ? tile : nullptr;
}

Vector3Int MapEntity::WorldPosToTile(Vector3 worldPos, float size) const {
  // The answer without settings or a positive size is the zero cell, which can also be a real
  // tile.
  if (!Settings || !(size > 0.f)) return {};
  return Settings->ToTile(worldPos, size);
}

Vector3 MapEntity::TilePosToWorld(Vector3Int tilePos, float size) const {
  if (!Settings || !(size > 0.f)) return {};
  return Settings->ToWorld(tilePos, size);
}

Vector3 MapEntity::WorldPosition(const TileEntity* tile) const {
  return tile ? TilePosToWorld(tile->Position(), TileSize) : Vector3{};
}

Vector3 MapEntity::TileCenter(Vector3 worldPos) const { return WorldPosition(WorldPosToTile(worldPos, TileSize)); }

// Measures between the cells that hold the points, not the points themselves, so two points in one
// hexagon are 0 apart. Without a distance function the largest float comes back, which fails
// ordinary range checks.
float MapEntity::Distance(Vector3 a, Vector3 b) const {
  if (!DistanceFunc) return kFarAway;
  return DistanceFunc(WorldPosToTile(a, TileSize), WorldPosToTile(b, TileSize));
}

// Stretches or shrinks a direction to the distance between tile centres: with hexagons of edge 1,
// (3, 0, 4) becomes about (1.04, 0, 1.39). Vectors too short to divide by give zero.
Vector3 MapEntity::Normalize(Vector3 direction) const {
  const float length = direction.magnitude();
  if (!(length > 0.00001f)) return {};
  return direction / length * TileDistance;
}

bool MapEntity::IsSameTile(Vector3 p1, Vector3 p2) const {
  // The null test matters: two points off the map both give null and would otherwise count as the
  // same tile.
  const TileEntity* t = Tile(p1);
  return t && t == Tile(p2);
}

bool MapEntity::IsSameTile(const TileEntity* tile, Vector3 point) const { return tile && tile == Tile(point); }

// Entries are null where a probe finds no tile, and on large tiles several probes can return the
// same one, so callers have to allow for both.
std::vector<TileEntity*> MapEntity::FigureTiles(Vector3 worldPos, SHAPE shape) const {
  if (shape != SHAPE::BIG) return {Tile(worldPos)};
  // World-unit probes around the point; the tile under the point itself is not one of them.
  return {Tile(worldPos + Vector3{0.f, 0.f, 1.f}), Tile(worldPos + Vector3{1.5f, 0.f, 0.f}),
          Tile(worldPos + Vector3{0.f, 0.f, -1.f}), Tile(worldPos + Vector3{-1.5f, 0.f, 0.f})};
}

MapEntity::PutCheck MapEntity::CheckPut(Vector3 worldPos, SHAPE shape, TEAM team) const {
  PutCheck check;
  // check is overwritten on each turn and the loop stops at the first tile that fails, so the
  // result describes that tile alone.
  for (const TileEntity* tile : FigureTiles(worldPos, shape)) {
    // A tile's side comes from the rules when the map is built; a map that gives one tile both sides
    // does not load, so this is the rules' answer.
    check = tile ? PutCheck{false, tile->Team != team, tile->occupied} : PutCheck{true, false, false};
    if (!check.ok()) break;
  }
  return check;
}

bool MapEntity::canPutBigFigure(Vector3 worldPos, TEAM team) const {
  const PutCheck check = CheckPut(worldPos, SHAPE::BIG, team);
  if (check.ok()) return true;
  // One reason is logged, in the order missing, occupied, wrong team; an occupied tile of the
  // other team is reported as occupied.
  WriteLog(engine::LogLevel::Info, check.missing    ? "目标位置为空"
                                   : check.occupied ? "目标位置被占用"
                                                    : "目标不是设置队伍的地块");
  return false;
}

// Lists coordinates whether or not the map has tiles there; AreaExisted filters them.
std::vector<Vector3Int> MapEntity::Area(Vector3Int origin, float range) const {
  std::vector<Vector3Int> result;
  if (AreaFunc) AreaFunc(origin, range, result);
  return result;
}

// Multiplying between the parts makes their order count, so swapped coordinates hash apart. The
// last shift folds high bits into the low ones, which bucket selection may rely on.
std::size_t MapEntity::AreaKeyHash::operator()(const AreaKey& k) const noexcept {
  std::uint64_t h = static_cast<std::uint32_t>(k.origin.x);
  h = h * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint32_t>(k.origin.y);
  h = h * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint32_t>(k.origin.z);
  h = h * 0x9E3779B97F4A7C15ull ^ k.rangeBits;
  return static_cast<std::size_t>(h ^ (h >> 29));
}

// Small hexagon areas come from a slot table, other areas from m_Areas, and whatever may not be
// kept is built in a scratch list. The span is a view: the next call can overwrite the scratch
// list or move m_HexAreaTiles, so it must be used up or copied before then. Callers check AreaFunc
// first. Although const, this writes shared lists, so calls from several threads would race.
std::span<TileEntity* const> MapEntity::AreaTileList(Vector3Int origin, float range) const {
  // Areas around cells without a tile are not kept, so stray origins can't use up the quota.
  const bool keep = !m_Dense.empty() && Tile(origin);
  const auto build = [&]() -> std::vector<TileEntity*>& {
    m_AreaTilesScratch.clear();
    m_AreaScratch.clear();
    AreaFunc(origin, range, m_AreaScratch);
    for (Vector3Int p : m_AreaScratch)
      if (TileEntity* t = Tile(p)) m_AreaTilesScratch.push_back(t);
    return m_AreaTilesScratch;
  };
  // Both stores share one quota. Once it is reached, areas already kept are still served, but new
  // ones are built afresh on each call.
  const bool full = m_Areas.size() + m_HexAreaCount >= kKeptAreas;
  // The range limit keeps the radius below kHexRadii, so it fits the slots of its place, and the
  // size limit bounds the slot table.
  if (keep && m_Hex && AreaFunc == static_cast<AreaFn>(&Hex::Area) && range > 0.f &&
      range < static_cast<float>(kHexRadii) && m_Dense.size() <= kHexAreaPlaces) {
    // Inside the box: Tile(origin) found it there.
    const auto place = static_cast<std::size_t>(origin.y - m_MinB) * static_cast<std::size_t>(m_SpanA) +
                       static_cast<std::size_t>(origin.x - m_MinA);
    if (m_HexAreaAt.empty()) m_HexAreaAt.assign(m_Dense.size() * kHexRadii, HexArea{});
    // The whole part of a range in (0, kHexRadii): the radius the hexagon is drawn with.
    const int radius = static_cast<int>(range);
    // Every place owns kHexRadii slots in a row, one per radius. Ranges 2.2 and 2.9 share the slot
    // for radius 2, as Hex::Area rounds down as well.
    HexArea& at = m_HexAreaAt[place * kHexRadii + static_cast<std::size_t>(radius)];
    if (!at.kept) {
      if (full) {
        m_AreaTilesScratch.clear();
        AppendHexArea(origin, radius, m_AreaTilesScratch);
        return m_AreaTilesScratch;
      }
      const std::size_t first = m_HexAreaTiles.size();
      AppendHexArea(origin, radius, m_HexAreaTiles);
      // Stores an offset and a count instead of a pointer, because m_HexAreaTiles may move its
      // storage as later areas are appended.
      at = {static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(m_HexAreaTiles.size() - first), true};
      ++m_HexAreaCount;
    }
    return {m_HexAreaTiles.data() + at.first, at.count};
  }
  // The exact bits of the range form the key, so 2.2 and 2.9 are separate entries here.
  const AreaKey key{origin, std::bit_cast<std::uint32_t>(range)};
  if (keep)
    if (auto it = m_Areas.find(key); it != m_Areas.end()) return it->second;
  if (!keep || full) return build();
  // build returns the scratch list by reference, so emplace copies it and the span refers to the
  // stored copy.
  return m_Areas.emplace(key, build()).first->second;
}

// Reads m_Dense directly instead of generating cells and looking each up. The order has to stay
// that of Hex::Area, or the same query would list tiles differently depending on which path served
// it.
void MapEntity::AppendHexArea(Vector3Int origin, int radius, std::vector<TileEntity*>& out) const {
  // Hex::Area's order: dx, then dy, each rising; only the part inside the box is walked.
  const int n = radius;
  const long long firstB = static_cast<long long>(origin.y) - m_MinB;
  for (int dx = -n; dx <= n; ++dx) {
    const long long a = static_cast<long long>(origin.x) + dx - m_MinA;
    if (a < 0 || a >= m_SpanA) continue;
    // The third bound keeps rows inside the box: with firstB = 1, m_SpanB = 4, n = 3 and dx = 0,
    // dy runs from -1 to 2, which is rows 0 to 3. Where nothing is left, lo exceeds hi and the
    // loop is skipped.
    const int lo = std::max<long long>({-n, -dx - n, -firstB});
    const int hi = std::min<long long>({n, n - dx, m_SpanB - 1 - firstB});
    for (int dy = lo; dy <= hi; ++dy) {
      TileEntity* tile = m_Dense[static_cast<std::size_t>((firstB + dy) * m_SpanA + a)];
      // The third component is not part of the box; the key must match whole.
      if (tile && tile->Position() == origin + Vector3Int{dx, dy, -dx - dy}) out.push_back(tile);
    }
  }
}

std::vector<TileEntity*> MapEntity::AreaTiles(Vector3Int origin, float range) const {
  if (!AreaFunc) return {};
  // Copied so that the caller's list outlives the next area query.
  const std::span<TileEntity* const> tiles = AreaTileList(origin, range);
  return {tiles.begin(), tiles.end()};
}

std::vector<TileEntity*> MapEntity::AreaTilesEmpty(Vector3Int origin, float range) const {
  std::vector<TileEntity*> result;
  AreaTilesEmpty(origin, range, result);
  return result;
}

// Appends to out without clearing it. Occupancy is read now, not kept with the area, so the kept
// lists stay valid as units move.
void MapEntity::AreaTilesEmpty(Vector3Int origin, float range, std::vector<TileEntity*>& out) const {
  if (!AreaFunc) return;
  for (TileEntity* t : AreaTileList(origin, range))
    if (!t->occupied) out.push_back(t);
}

bool MapEntity::AnyAreaTileEmpty(Vector3Int origin, float range) const {
  if (!AreaFunc) return false;
  for (const TileEntity* t : AreaTileList(origin, range))
    if (!t->occupied) return true;
  return false;
}

std::vector<ITileOccupant*> MapEntity::GetTilesFigures(Vector3Int origin, float range, TEAM team) const {
  std::vector<ITileOccupant*> result;
  // Walks a copy, so an area query made from within IsDead or GetTeam could not change the list
  // during the loop.
  for (TileEntity* t : AreaTiles(origin, range)) {
    ITileOccupant* f = t->CurrentFigure();
    if (!f || f->IsDead()) continue;
    if (team == TEAM::ALL || f->GetTeam() == team) AddOnce(result, f);  // big units cover several tiles
  }
  return result;
}

std::vector<Vector3Int> MapEntity::AreaExisted(Vector3Int origin, float range) const {
  std::vector<Vector3Int> result;
  for (Vector3Int p : Area(origin, range))
    if (Tile(p)) result.push_back(p);
  return result;
}

std::vector<Vector3> MapEntity::AreaPositions(Vector3Int origin, float range) const {
  std::vector<Vector3> result;
  // Includes cells the map has no tile for; AreaExistedPositions leaves them out.
  for (Vector3Int p : Area(origin, range)) result.push_back(WorldPosition(p));
  return result;
}

std::vector<Vector3> MapEntity::AreaExistedPositions(Vector3Int origin, float range) const {
  std::vector<Vector3> result;
  for (Vector3Int p : AreaExisted(origin, range)) result.push_back(WorldPosition(p));
  return result;
}

std::vector<Vector3> MapEntity::AreaExistedPositions(const TileEntity* tile, float range) const {
  if (!tile) return {};
  return AreaExistedPositions(tile->Position(), range);
}

std::vector<Vector3> MapEntity::AreaExistedPositions(Vector3 worldPos, float range) const {
  return AreaExistedPositions(WorldPosToTile(worldPos, TileSize), range);
}

// Tries the direct neighbours and no cell further out, taking the first that has a tile and meets
// condition. nearest is zero on failure, so the returned bool has to be checked.
bool MapEntity::NearestPosition(Vector3Int position, Vector3Int& nearest,
                                const std::function<bool(const TileEntity*)>& condition,
                                const std::function<float(Vector3Int)>& orderBy) const {
  nearest = {};
  std::vector<Vector3Int> offsets(NeighboursDirection.begin(), NeighboursDirection.end());
  if (orderBy) {
    std::vector<float> keys;
    // orderBy receives the offset from position, not the neighbour's own coordinates.
    for (Vector3Int o : offsets) keys.push_back(orderBy(o));
    std::vector<std::size_t> order(offsets.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Sorts indices by keys computed once, smallest first. Being stable, it leaves ties in
    // neighbour order: keys 2, 1, 1 give the order 1, 2, 0.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    std::vector<Vector3Int> sorted;
    for (std::size_t i : order) sorted.push_back(offsets[i]);
    offsets = std::move(sorted);
  }
  for (Vector3Int o : offsets) {
    const TileEntity* t = Tile(position + o);
    if (t && ActionExtensions::SafeInvoke(condition, t)) {
      nearest = t->Position();
      return true;
    }
  }
  return false;
}

std::vector<TileEntity*> MapEntity::LineCast(Vector3 start, Vector3 finish, float maxDistance,
                                             const std::function<bool(const TileEntity*)>& valid) const {
  std::vector<TileEntity*> result;
  LineCastNonAlloc(start, finish, maxDistance, valid, &result);
  return result;
}

// Samples the line from start to finish and lists the tiles it meets. The walk ends at a gap in
// the map, at a tile beyond maxDistance, or after a tile that valid rejects, and that rejected
// tile is still in the result. The caller's list is emptied first but can reuse its storage.
void MapEntity::LineCastNonAlloc(Vector3 start, Vector3 finish, float maxDistance,
                                 const std::function<bool(const TileEntity*)>& valid,
                                 std::vector<TileEntity*>* result) const {
  if (!result) {
    Log::E("LineCastNonAlloc提前返回。方法无法在结果处使用null引用");
    return;
  }
  result->clear();
  // Without a positive step the walk would never end.
  if (!(TileSize > 0.f)) return;
  const float d = Distance(start, finish);
  const float limit = std::min(d, maxDistance);
  // Both ends lie in one cell, so there is no step to divide by; maxDistance and valid are not
  // consulted.
  if (d < 0.01f) {
    if (TileEntity* t = Tile(start)) result->push_back(t);
    return;
  }
  // d is the grid distance, so step is the world offset for one unit of it, and start + step * d
  // is finish.
  const Vector3 step = (finish - start) / d;
  const TileEntity* previous = nullptr;
  float a = 0.f;
  while (true) {
    // Clamping puts the final sample on the limit itself. With d = 3 and TileSize = 1, samples
    // fall at 0, 0.5 and so on to 3; then a becomes 3.5, 3 is sampled once more and the walk ends.
    const float along = std::min(a, limit);
    TileEntity* tile = Tile(start + step * along);
    if (!tile) return;
    if (Distance(start, WorldPosition(tile)) > maxDistance) return;
    // Half-size steps often land in the same tile twice running; it is listed and tested once.
    if (tile != previous) {
      result->push_back(tile);
      previous = tile;
      if (!ActionExtensions::SafeInvoke(valid, static_cast<const TileEntity*>(tile))) return;
    }
    if (a > limit) return;
    a = along + TileSize / 2.f;
  }
}

// Takes evenly spaced samples and skips gaps, where LineCast would stop. Adding Eps moves both
// ends slightly off tile edges, so a point on a shared edge doesn't depend on a rounding tie.
std::vector<Vector3Int> MapEntity::LineTilePositions(Vector3 worldPosA, Vector3 worldPosB) const {
  const Vector3 a = worldPosA + Eps;
  const Vector3 b = worldPosB + Eps;
  const float d = Distance(a, b);
  std::vector<Vector3Int> result;
  // Both points on one coordinate: the sample is the start itself (a division by 0 otherwise).
  if (d == 0.f) {
    if (const TileEntity* t = Tile(a)) result.push_back(t->Position());
    return result;
  }
  // For d = 3 the samples lie at 0, 1/3, 2/3 and the end of the line.
  for (int k = 0; static_cast<float>(k) <= d; ++k) {
    if (const TileEntity* t = Tile(a + (b - a) / d * static_cast<float>(k))) AddOnce(result, t->Position());
  }
  return result;
}

void MapEntity::GridEnable(bool enable) const {
  // View is a plain pointer, so it has to be reset once the view is gone, as ExampleStart::Update
  // does before toggling.
  if (!View) {
    Log::E(std::string("Can't enable Grid state: ") + (enable ? "True" : "False") +
           ". MapView was not set inside MapEntity");
    return;
  }
  View->GridEnable(enable);
}

void MapEntity::GridToggle() const {
  if (!View) {
    Log::E("Can't toggle Grid state. MapView was not set inside MapEntity");
    return;
  }
  View->GridToggle();
}

std::optional<TileMesh> MapEntity::TileCreate(bool showInner, bool showBorder, const MaterialRef& inner,
                                              const MaterialRef& border) const {
  if (!Settings) return std::nullopt;
  // This overload takes the border width from the settings; the next one lets the caller choose
  // it.
  return Settings->TileCreate(showInner, inner, showBorder, Settings->BorderSize, border);
}

std::optional<TileMesh> MapEntity::TileCreate(bool showInner, bool showBorder, float borderSize,
                                              const MaterialRef& inner, const MaterialRef& border) const {
  if (!Settings) return std::nullopt;
  return Settings->TileCreate(showInner, inner, showBorder, borderSize, border);
}

std::optional<TileMesh> MapEntity::TileCreate(const MapSettings::TileVisual& visual) const {
  if (!Settings) return std::nullopt;
  return Settings->TileCreate(visual);
}

// Goes through Tiles, not the settings records, so a replaced record yields no second cell at its
// position.
std::vector<GridPlacement> MapEntity::GridPlacements() const {
  std::vector<GridPlacement> result;
  if (!Settings) return result;
  for (const auto& [pos, tile] : Tiles) {
    // The offset comes from the preset, so a tile without one is reported and left out while the
    // rest are still placed.
    if (!tile->Preset) {
      Log::E("CreateGrid: " + TileName(pos) + " has no preset; no grid cell for it");
      continue;
    }
    result.push_back({TileName(pos), Settings->Projection(WorldPosition(pos), tile->Preset->GridOffset)});
  }
  return result;
}

}  // namespace tilemap
