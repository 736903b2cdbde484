/*
 * Ties a unit to the tiles it stands on and answers questions about the tiles and units around it.
 * Init picks the map and puts the unit on the map plane before it takes its first tiles. From then
 * on setOccupation writes both sides of the bond, the tile's occupant and the figure's
 * CurrentTiles, and the walkability, distance and empty-tile queries read them back. The bond
 * queries are filters and searches built on GetNearFigure.
 */
#include "units/UnitMoveContrl.h"

#include <algorithm>
#include <limits>

#include "core/GameLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/Template.h"
#include "engine/math/Quaternion.h"
#include "tilemap/MapEntity.h"
#include "units/Figure.h"

using engine::Vector3;
using tilemap::TileEntity;

void UnitMoveContrl::Init(Figure& figure, tilemap::MapEntity* map) {
  m_figure = &figure;
  Map = map;
  // A drawer that is already set is kept, so a repeated Init does not build a second one.
  if (!Path && !PathPrefab.empty()) {
    if (engine::GameObject* go = engine::Instantiate(PathPrefab, nullptr, Vector3::zero, engine::Quaternion::identity)) {
      Path = go->GetComponent<tilemap::PathDrawer>();
      if (Path) {
        if (Map) Path->Show({}, *Map);
        // The object is hidden while the component stays enabled, so BeginWalk only has to
        // activate the object to show the path.
        go->SetActive(false);
        Path->SetEnabled(true);
      } else {
        GameLog(PathPrefab + " 没有路径绘制组件");
        // Path stays null here, and its later users check for that: the unit walks without a drawn
        // path.
        engine::Destroy(go);
      }
    }
  }
  if (!Map) {
    GameLog(name() + "：没有地图，单位不占地块");
    return;
  }
  // Projected before occupying, so the tile lookup starts from the same point the unit stands on.
  const Vector3 position = Projected(transform()->position());
  transform()->SetPosition(position);
  setOccupation(position);
}

void UnitMoveContrl::OnDestroy() {
  // The drawer lives at the scene root; it goes with its unit.
  if (Path) engine::Destroy(Path->gameObject());
}

Vector3 UnitMoveContrl::Projected(Vector3 position) const {
  return Map && Map->Settings ? Map->Settings->Projection(position) : position;
}

SHAPE UnitMoveContrl::ShapeOf() const { return m_figure ? m_figure->FigureConfig.Shape : SHAPE::NORMAL; }

void UnitMoveContrl::setOccupation(Vector3 position) {
  Figure* figure = m_figure.get();
  // A unit on its way out never takes a tile again: the tile would outlive it.
  if (!Map || !figure || destroyRequested()) return;
  const std::vector<TileEntity*> tiles = Map->FigureTiles(position, ShapeOf());
  std::vector<TileEntity*>& current = figure->CurrentTiles;
  // The list only grows here, which keeps index i valid in the loop below. New slots start as null
  // and stay so when their tile is missing, so readers of CurrentTiles have to skip nulls.
  if (current.size() < tiles.size()) current.resize(tiles.size(), nullptr);
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    if (!tiles[i]) {
      GameLog(name() + "：占位地块" + std::to_string(i) + "不存在");
      continue;
    }
    current[i] = tiles[i];
    tiles[i]->CurrentFigure(figure);
  }
  figure->BeforTile = tiles.empty() ? nullptr : tiles.front();
}

void UnitMoveContrl::freeOccupation() {
  if (Figure* figure = m_figure.get()) figure->freeOccupation();
}

bool UnitMoveContrl::CheckTileWalkable(Vector3 position) {
  Figure* figure = m_figure.get();
  if (!Map || !figure) return false;
  const std::vector<TileEntity*>& own = figure->CurrentTiles;
  // The unit's own tiles count as free: a big unit's next footprint may overlap the one it still
  // holds, and it must not block itself.
  const auto walkable = [&own](const TileEntity* tile) {
    return tile && (!tile->occupied || std::find(own.begin(), own.end(), tile) != own.end());
  };
  // An ordinary footprint is the one tile: no list for it.
  if (ShapeOf() != SHAPE::BIG) return walkable(Map->Tile(position));
  const std::vector<TileEntity*> tiles = Map->FigureTiles(position, SHAPE::BIG);
  // all_of is true for an empty list, so the emptiness check is what refuses a position without
  // tiles.
  return !tiles.empty() && std::all_of(tiles.begin(), tiles.end(), walkable);
}

void UnitMoveContrl::setFace(float face) {
  if (!rotationNode_) return;
  // Only x is replaced, with the face value itself: 1 or -1 mirrors the node, and any other width
  // it had is lost. Height and depth stay.
  Vector3 scale = rotationNode_->localScale();
  scale.x = face;
  rotationNode_->SetLocalScale(scale);
}

void UnitMoveContrl::setFaceOrientation(Vector3 point) {
  const Vector3 position = transform()->position();
  // Closer than about 0.00001 units (the square root of 1e-10) there is no direction to speak of,
  // so the current facing stays.
  if ((point - position).sqrMagnitude() < 1e-10f) return;
  // A point straight above or below in x counts as the positive side.
  setFace(point.x >= position.x ? 1.f : -1.f);
}

void UnitMoveContrl::RestartChase(float seconds) {
  if (m_figure) m_figure->EnterChase(seconds);
}

void UnitMoveContrl::restart() {
  isMoving_ = false;
  // Units whose configured ARANGE is 0 or less do not go back to chasing; for them only the moving
  // flag is cleared.
  if (m_figure && m_figure->FigureConfig.attributeBase.ARANGE > 0) m_figure->EnterChase(0.f);
}

float UnitMoveContrl::GetTargetPosDis(Vector3 position) const {
  return Map ? Map->Distance(transform()->position(), position) : 0.f;
}

// The distance is the smallest over all pairs of points. A big unit holding 3 tiles against an
// ordinary one gives 3 x 1 = 3 distances, and the shortest wins. Without a map or figure the
// result is 0, which reads the same as touching.
float UnitMoveContrl::GetTargetDis(const Figure& other) const {
  const Figure* self = m_figure.get();
  if (!Map || !self) return 0.f;
  const bool selfBig = self->FigureConfig.Shape == SHAPE::BIG;
  const bool otherBig = other.FigureConfig.Shape == SHAPE::BIG;
  if (!selfBig && !otherBig) return Map->Distance(self->Position(), other.Position());
  // A big unit is measured from each of its tiles; one without tiles from its position.
  auto points = [](const Figure& f) {
    std::vector<Vector3> out;
    if (f.FigureConfig.Shape == SHAPE::BIG)
      for (const TileEntity* t : f.CurrentTiles)
        if (t) out.push_back(t->WorldPos);
    // Guarantees at least one point for each unit, so the starting maximum below is always
    // compared with a real distance.
    if (out.empty()) out.push_back(f.Position());
    return out;
  };
  float best = std::numeric_limits<float>::max();
  for (Vector3 a : points(*self))
    for (Vector3 b : points(other)) best = std::min(best, Map->Distance(a, b));
  return best;
}

std::vector<TileEntity*> UnitMoveContrl::GetNearEmptyTiles(int range) const {
  std::vector<TileEntity*> result;
  if (!Map || !m_figure) return result;
  for (const TileEntity* own : m_figure->CurrentTiles) {
    if (!own) continue;
    // The areas around neighbouring tiles of one footprint overlap, so a tile is added only the
    // first time it turns up.
    for (TileEntity* t : Map->AreaTilesEmpty(own->Position(), static_cast<float>(range)))
      if (std::find(result.begin(), result.end(), t) == result.end()) result.push_back(t);
  }
  return result;
}

// No value means the search could not be made: no map, no figure, or no tile under an ordinary
// unit. An empty list means it was made and found nobody. A big unit skips its missing tiles
// instead of failing.
std::optional<std::vector<Figure*>> UnitMoveContrl::GetNearFigure(int range, TEAM team, bool containMe) {
  Figure* self = m_figure.get();
  if (!Map || !self) return std::nullopt;
  // Taken from where the unit is now, not from CurrentTiles, which during a hop already name the
  // waypoint's tiles.
  const std::vector<TileEntity*> footprint = Map->FigureTiles(transform()->position(), ShapeOf());
  std::vector<Figure*> result;
  auto gather = [&](const TileEntity* tile) {
    // Occupants that are not a Figure are dropped by the cast, and a unit reached from several
    // tiles is listed once.
    for (tilemap::ITileOccupant* o : Map->GetTilesFigures(tile->Position(), static_cast<float>(range), team))
      if (auto* f = dynamic_cast<Figure*>(o); f && std::find(result.begin(), result.end(), f) == result.end())
        result.push_back(f);
  };
  if (ShapeOf() == SHAPE::BIG) {
    for (const TileEntity* tile : footprint)
      if (tile) gather(tile);
  } else {
    if (footprint.empty() || !footprint.front()) {
      GameLog(gameObject()->name() + "：单位地块丢失");
      return std::nullopt;
    }
    gather(footprint.front());
  }
  if (!containMe) std::erase(result, self);
  return result;
}

std::optional<std::vector<Figure*>> UnitMoveContrl::GetNearSameTrammelFigure(int range, TEAM team, TRAMMELS bond,
                                                                             bool containMe) {
  std::optional<std::vector<Figure*>> near = GetNearFigure(range, team, containMe);
  if (!near) return near;
  std::erase_if(*near, [bond](const Figure* f) {
    return std::find(f->Trammels.begin(), f->Trammels.end(), bond) == f->Trammels.end();
  });
  return near;
}

// Searches outwards in rounds, one tile at a time. With A next to B and B next to C, all sharing
// the bond, the first round finds B, the second C, and the third finds nobody new and ends the
// loop. The starting unit is in the result without a check that it has the bond.
std::vector<Figure*> UnitMoveContrl::getConnectedSameTrammelFigures(TRAMMELS bond) {
  std::vector<Figure*> result;
  Figure* self = m_figure.get();
  if (!self) return result;
  result.push_back(self);
  std::vector<Figure*> frontier{self};
  while (!frontier.empty()) {
    std::vector<Figure*> next;
    for (Figure* f : frontier) {
      // Each unit searches through its own mover, so its own footprint is what counts. A unit
      // without a mover stays in the result but leads no further.
      IUnitMover* mover = f->m_MoveContrl.get();
      if (!mover) continue;
      const auto near = mover->GetNearSameTrammelFigure(1, f->m_Team, bond, false);
      if (!near) continue;
      // The result doubles as the visited list: a unit enters the frontier once at most, so rings
      // of neighbours cannot keep the loop going.
      for (Figure* n : *near)
        if (std::find(result.begin(), result.end(), n) == result.end()) {
          result.push_back(n);
          next.push_back(n);
        }
    }
    frontier = std::move(next);
  }
  return result;
}
