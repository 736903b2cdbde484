/*
 * Runs ground hazards against an enemy standing on their tile. Init comes first: it fixes the tile
 * and starts both timers, after which each tick must pass the checks in Execute before it reaches
 * the subclass's Act. The tile is looked up once, so a hazard moved afterwards keeps acting on its
 * first tile.
 */
#include "buffs/TileHazards.h"

#include "core/GameLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "tilemap/MapEntity.h"
#include "units/BuffBase.h"
#include "units/CombatSupport.h"
#include "units/Figure.h"

namespace {

constexpr int kSludgeSlow = 171;
constexpr int kPoison = 114;

}  // namespace

void TileHazard::Init(TEAM team, const ::SkillData& data, const tilemap::MapEntity* map) {
  Team = team;
  SkillData = data;
  if (map) {
    tile_ = map->Tile(transform()->position());
    mapLifetime_ = map->Lifetime();
  }
  InvokeRepeating(1.f, 1.f, [this] { Execute(); });
  Invoke(SkillData.arg4, [this] { engine::Destroy(gameObject()); });
}

// tile_ is a raw pointer into the map, so it is handed out only while the map's lifetime token
// lives. After Init with a null map the token is unset, which counts as expired.
tilemap::TileEntity* TileHazard::Tile() const { return mapLifetime_.expired() ? nullptr : tile_; }

void TileHazard::Execute() {
  const tilemap::TileEntity* tile = Tile();
  if (!tile) return;
  auto* unit = dynamic_cast<Figure*>(tile->CurrentFigure());
  if (!unit || unit->m_Team == Team) return;
  if (BuffBase::LogBuffs) GameLog("[buff] tick hazard=" + gameObject()->name() + " unit=" + unit->FigureConfig.Name);
  Act(*unit);
}

void Sludge::Act(Figure& unit) {
  const engine::Ref<Figure> ref(&unit);
  combat::GiveEffect(unit, ::SkillData{kSludgeSlow, 0.f, static_cast<float>(engine::Mathf::TruncToInt(SkillData.arg2)), 0.f, 0.f, 0.f});
  // The Ref is tested again because a unit that went while the effect was given must not be read
  // or hit.
  if (!ref) return;
  // An arg1 of 5 on 200 MHP gives a power of 10.
  const float power = ref->PlayerAttribute.attributeCurrent.MHP * SkillData.arg1 / 100.f;
  ref->Damage(combat::MakeHit(combat::HitFamily::Stun, power, DAMAGE_TYPE::NORMAL, nullptr, *ref));
}

void PoisonouMist::Act(Figure& unit) { combat::GiveEffect(unit, ::SkillData{kPoison, 0.f, 5.f, 0.f, 0.f, 0.f}); }
