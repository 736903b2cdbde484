/*
 * Places and creates units during a fight. FreePlace finds a standing point, Make creates the unit
 * there, and JoinFight readies it; these are separate steps that do not call each other. FreePlace
 * may find no place and Make may return null, so a caller has to check both results before going
 * on.
 */
#include "buffs/NewUnits.h"

#include <algorithm>
#include <limits>

#include "core/FigureConfig.h"
#include "core/GameLog.h"
#include "tilemap/MapEntity.h"
#include "units/BattleContext.h"
#include "units/Figure.h"

using engine::Vector3;

namespace newunit {

namespace {

// An empty footprint or a null tile counts as not free, which keeps units from standing partly off
// the map. An occupied tile passes only if its holder is a Figure in the leaving list; any other
// holder blocks it.
bool Free(const std::vector<tilemap::TileEntity*>& footprint, const std::vector<const Figure*>& leaving) {
  return !footprint.empty() && std::all_of(footprint.begin(), footprint.end(), [&](const tilemap::TileEntity* t) {
    if (!t) return false;
    if (!t->occupied) return true;
    const auto* holder = dynamic_cast<const Figure*>(t->CurrentFigure());
    return holder && std::find(leaving.begin(), leaving.end(), holder) != leaving.end();
  });
}

// Height is ignored, so raised ground does not make a tile seem farther away.
float Across(Vector3 a, Vector3 b) {
  a.y = b.y = 0.f;
  return Vector3::Distance(a, b);
}

}  // namespace

std::optional<Vector3> FreePlace(const tilemap::MapEntity& map, Vector3 wanted, SHAPE shape,
                                 const std::vector<const Figure*>& leaving) {
  // A big unit stands between tiles: its candidates keep the wanted point's place against the
  // lattice, moved by whole tiles.
  const tilemap::TileEntity* base = map.Tile(wanted);
  if (!base) {
    // A wanted point off the map starts from the nearest tile instead; only a map without tiles
    // gives no base.
    float best = std::numeric_limits<float>::infinity();
    for (const auto& [pos, tile] : map.Tiles)
      if (tile && Across(tile->WorldPos, wanted) < best) best = Across(tile->WorldPos, wanted), base = tile;
    if (!base) return std::nullopt;
  }
  // With the base at x 2, z 3 and a big unit wanted at 2.5, 3.5, each candidate is a tile's
  // position plus 0.5 on both axes.
  const Vector3 within = shape == SHAPE::BIG ? Vector3{wanted.x - base->WorldPos.x, 0.f, wanted.z - base->WorldPos.z}
                                             : Vector3{};
  const Vector3 under = base->WorldPos + within;
  if (map.Tile(wanted) && Free(map.FigureTiles(under, shape), leaving)) return under;
  std::optional<Vector3> found;
  float best = std::numeric_limits<float>::infinity();
  for (const auto& [pos, tile] : map.Tiles) {
    if (!tile) continue;
    const Vector3 at = tile->WorldPos + within;
    const float d = Across(at, wanted);
    // The strict comparison keeps the first of equally near places, and testing distance first
    // skips the footprint check for places that cannot win.
    if (d < best && Free(map.FigureTiles(at, shape), leaving)) best = d, found = at;
  }
  return found;
}

Figure* Make(BattleContext* battle, const FigureConfig& config, TEAM team, Vector3 at, bool areaBuffs) {
  Figure* unit = battle ? battle->CreateFigure(config, team, at) : nullptr;
  if (!unit) {
    GameLog("无法在战斗中创建单位 " + std::to_string(config.ID));
    return nullptr;
  }
  // The battle needs no check here: a unit exists only if there was one.
  if (areaBuffs) battle->AreaAttributeBuffs(*unit);
  return unit;
}

void JoinFight(Figure& unit) {
  if (unit.Hpbar) unit.Hpbar->SkillBarShow(true);
  if (unit.FigureConfig.attributeBase.ARANGE > 0) unit.EnterChase(0.f);
}

}  // namespace newunit
