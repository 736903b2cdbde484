#pragma once
#include <string>
#include <vector>

#include "core/Enums.h"
#include "core/ValueRecords.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"
#include "units/CombatSupport.h"

class BattleContext;
class BuffBase;
struct FigureConfig;
class Figure;
namespace tilemap {
class MapEntity;
class TileEntity;
}  // namespace tilemap

// What the strikes, spells and launchers share beyond the common buff helpers.
namespace strike {

// Effect ids the strikes and spells give, and the attribute codes of effect 11.
constexpr int kAttributeValueEffect = 11;
constexpr int kBurnEffect = 19;
constexpr int kIceEffect = 137;
constexpr float kAttackType = 1.f;
constexpr float kMoveSpeedType = 16.f;

// Entry 0 of the unit's occupied tiles; none when it has none.
tilemap::TileEntity* FirstTile(const Figure& unit);

// The living units of the team within range tiles of the tile, each once (a big unit stands on
// several of them), in the area's order.
std::vector<engine::Ref<Figure>> UnitsAround(const tilemap::MapEntity* map, engine::Vector3Int at, int range, TEAM team);

// The battlefield: the battle's, else the one the unit was placed on; none without either.
const tilemap::MapEntity* MapOf(const BattleContext* battle, const Figure* unit);

// Effect id (a1, a2, a3) on the unit.
void Give(Figure& unit, int id, float a1, float a2 = 0.f, float a3 = 0.f);

// One hit of the family on the victim; the owner may be gone.
void Hit(combat::HitFamily family, float power, DAMAGE_TYPE type, Figure* owner, Figure& victim);

// The boulder's landing on a tile: every unit of the team within 1 is stunned for stun seconds and
// then struck for damage; when any was and the owner's slot 99 is set, the ring two tiles out is
// stunned too. Nothing for no tile or an empty inner area.
void BoulderLanding(Figure* owner, const tilemap::MapEntity* map, const tilemap::TileEntity* tile, TEAM team,
                    float stun, float damage);

// A line of the buff log (--log-buffs) about what a behaviour did.
void Log(const std::string& what, const Figure* unit);
// A tile's grid position as the log writes it: "(x,y,z)".
std::string TileText(engine::Vector3Int p);

// After the base start: the interval is a1 (through the property) and the first volley waits one
// full interval.
void OwnInterval(BuffBase& buff);

// The free tile for a unit made mid-fight at the point: the tile under it when free, else the
// nearest free tile (ties in the map's order); none when every tile is taken.
tilemap::TileEntity* FreeTileFor(const tilemap::MapEntity* map, engine::Vector3 at);
// A unit of the configuration made during the fight for the team at the point: skill bar shown,
// the warcry effect at it, and straight into the chase when it can reach anything. Null when the
// battle makes none.
Figure* RaiseUnit(BattleContext* battle, const FigureConfig& config, TEAM team, engine::Vector3 at);

// The opposing side's live list, copied.
std::vector<engine::Ref<Figure>> Opponents(const Figure& owner);

}  // namespace strike
