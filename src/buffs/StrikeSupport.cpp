/*
 * Gives strikes, spells and launchers their common steps, from finding tiles and units to dealing
 * hits and raising new units. A landing passes its tile to UnitsAround, gets back a list of living
 * units, and calls Give and Hit on them. A hit can kill units that are already listed, so callers
 * test each entry again before touching it. The functions keep no state of their own between
 * calls.
 */
#include "buffs/StrikeSupport.h"

#include <algorithm>
#include <optional>

#include "buffs/NewUnits.h"

#include "core/GameLog.h"
#include "core/GameRoot.h"
#include "units/FigureParts.h"
#include "tilemap/MapEntity.h"
#include "units/BattleContext.h"
#include "units/BuffBase.h"
#include "units/Figure.h"
#include "units/SustainSlots.h"

namespace strike {

tilemap::TileEntity* FirstTile(const Figure& unit) {
  const std::vector<tilemap::TileEntity*>& tiles = unit.OccupiedTiles();
  return tiles.empty() ? nullptr : tiles.front();
}

std::vector<engine::Ref<Figure>> UnitsAround(const tilemap::MapEntity* map, engine::Vector3Int at, int range, TEAM team) {
  std::vector<engine::Ref<Figure>> out;
  if (!map) return out;
  for (tilemap::ITileOccupant* o : map->GetTilesFigures(at, static_cast<float>(range), team)) {
    auto* f = dynamic_cast<Figure*>(o);
    if (!f || f->Dead) continue;
    // A linear search over the result drops repeats while keeping the order in which the area
    // first named each unit.
    if (std::none_of(out.begin(), out.end(), [f](const engine::Ref<Figure>& r) { return r.get() == f; }))
      out.emplace_back(f);
  }
  return out;
}

const tilemap::MapEntity* MapOf(const BattleContext* battle, const Figure* unit) {
  if (battle && battle->Map()) return battle->Map();
  return unit ? unit->m_Map : nullptr;
}

void Give(Figure& unit, int id, float a1, float a2, float a3) { combat::GiveEffect(unit, SkillData{id, a1, a2, a3, 0.f, 0.f}); }

void Hit(combat::HitFamily family, float power, DAMAGE_TYPE type, Figure* owner, Figure& victim) {
  victim.Damage(combat::MakeHit(family, power, type, owner, victim));
}

void BoulderLanding(Figure* owner, const tilemap::MapEntity* map, const tilemap::TileEntity* tile, TEAM team,
                    float stun, float damage) {
  if (!map || !tile) return;
  const engine::Ref<Figure> keep(owner);  // a reaction to a hit may end the owner
  const std::vector<engine::Ref<Figure>> inner = UnitsAround(map, tile->Position(), 1, team);
  if (inner.empty()) return;
  for (const engine::Ref<Figure>& unit : inner) {
    if (!combat::Alive(unit)) continue;
    // The stun goes first, so it has been given by the time the damage is handled; the second test
    // covers a unit that didn't outlast the effect.
    Give(*unit, combat::kStunEffect, stun);
    if (combat::Alive(unit)) Hit(combat::HitFamily::Strike, damage, DAMAGE_TYPE::NORMAL, keep.get(), *unit);
  }
  // If the owner went during the hits, its slot can't be read and the ring is left out.
  if (!keep || keep->m_BuffList[Slot::Spread].arg1 <= 0.f) return;
  for (const engine::Ref<Figure>& unit : UnitsAround(map, tile->Position(), 2, team)) {
    // Range 2 returns the inner tiles as well. With A and B within 1 and C at 2, only C is stunned
    // here, and A and B don't get a second stun.
    const bool wasInner =
        std::any_of(inner.begin(), inner.end(), [&unit](const engine::Ref<Figure>& r) { return r.get() == unit.get(); });
    if (!wasInner && combat::Alive(unit)) Give(*unit, combat::kStunEffect, stun);
  }
}

void Log(const std::string& what, const Figure* unit) {
  // Tested first, so no text is built while the log is off.
  if (!BuffBase::LogBuffs) return;
  const std::string who =
      unit ? unit->FigureConfig.Name + (unit->m_Team == TEAM::FRIEND ? "(友)" : "(敌)") : std::string("-");
  GameLog("[buff] " + what + " unit=" + who);
}

std::string TileText(engine::Vector3Int p) {
  return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z) + ")";
}

void OwnInterval(BuffBase& buff) {
  buff.IntervalTime(buff.SkillData.arg1);
  // Read back through the property instead of copied from arg1, so the first wait matches whatever
  // interval the property yields.
  buff.Time = buff.IntervalTime();
}

tilemap::TileEntity* FreeTileFor(const tilemap::MapEntity* map, engine::Vector3 at) {
  if (!map) return nullptr;
  // The search is made for the NORMAL shape and answers with a world point, which the map turns
  // back into a tile.
  const std::optional<engine::Vector3> place = newunit::FreePlace(*map, at, SHAPE::NORMAL);
  return place ? map->Tile(*place) : nullptr;
}

Figure* RaiseUnit(BattleContext* battle, const FigureConfig& config, TEAM team, engine::Vector3 at) {
  Figure* unit = battle ? battle->CreateFigure(config, team, at) : nullptr;
  if (!unit) return nullptr;
  newunit::JoinFight(*unit);
  // The effect is optional: without a GameRoot or a NORMAL entry the unit is raised all the same.
  if (const GameRoot* root = GameRoot::Instance.get())
    if (const std::string* e = root->WarcryEffect.Get(WARCRY_EFFECT::NORMAL)) combat::EffectAt(battle, *e, unit->Position());
  return unit;
}

std::vector<engine::Ref<Figure>> Opponents(const Figure& owner) {
  // Callers loop over a copy, so deaths that change the live list can't upset the loop.
  return combat::TeamCopy(owner.Battle(), combat::OtherTeam(owner.m_Team));
}

}  // namespace strike
