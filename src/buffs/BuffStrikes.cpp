/*
 * Strikes that land within the volley itself. BuffThrowBoulder and BuffBeat strike random foes,
 * BuffTerrorStatues strikes all of them, and BuffThrowBoulder2 picks a tile and leaves the area to
 * strike::BoulderLanding. Hits and given effects can kill, so life is tested again between the
 * steps on one foe, and places for the effects are taken before the hit.
 */
#include "buffs/BuffStrikes.h"

#include "buffs/StrikeSupport.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "tilemap/MapEntity.h"
#include "units/Figure.h"

using engine::Ref;
using engine::Vector3;

namespace {

using strike::kAttackType;
using strike::kAttributeValueEffect;
using strike::kMoveSpeedType;

// Beats repeat on the same foes, so their count is not bounded by the foes; content asking for
// more than this gets this many.
constexpr int kMostBeats = 100;

}  // namespace

void BuffThrowBoulder::BuffEffect() {
  BuffBase::BuffEffect();
  const Ref<Figure> owner = master;
  if (!owner) return;
  BattleContext* battle = owner->Battle();
  std::vector<Ref<Figure>> copy = strike::Opponents(*owner);
  combat::Sound(battle, AttackSE);
  struct Pick {
    Ref<Figure> unit;
    tilemap::TileEntity* tile;
  };
  // The tiles of all picks are noted before the first strike, so the effect can still be shown
  // where a unit stood after it has died.
  std::vector<Pick> picks;
  for (const Ref<Figure>& unit : combat::RandomPicks(copy, combat::UpToPicks(SkillData.arg2, static_cast<int>(copy.size()))))
    if (unit) picks.push_back({unit, strike::FirstTile(*unit)});
  for (const Pick& p : picks) {
    if (!combat::Alive(p.unit)) continue;
    strike::Log("boulder on target=" + p.unit->FigureConfig.Name, owner.get());
    // The stun comes first and may itself deal damage, which is why life is tested again before
    // the hit.
    strike::Give(*p.unit, combat::kStunEffect, SkillData.arg4);
    if (combat::Alive(p.unit))
      strike::Hit(combat::HitFamily::Strike, SkillData.arg3 * combat::DamageFactor(*owner), DAMAGE_TYPE::NORMAL,
                  owner.get(), *p.unit);
    // A unit picked off the grid has no tile to show the effect on; its stun and hit still came.
    if (p.tile) combat::EffectAt(battle, AttackEffect, p.tile->WorldPos);
    // The next pick needs the owner for its damage factor and as the attacker.
    if (!owner) return;
  }
}

void BuffThrowBoulder2::BuffEffect() {
  BuffBase::BuffEffect();
  const Ref<Figure> owner = master;
  // The target is only a condition for throwing; the boulder is not aimed at it.
  if (!owner || !owner->m_Target) return;
  BattleContext* battle = owner->Battle();
  const tilemap::MapEntity* map = strike::MapOf(battle, owner.get());
  // A battlefield without tiles has nowhere to drop it.
  if (!map || map->Tiles.Count() == 0) return;
  // The upper bound is exclusive: 50 tiles give an index from 0 to 49. The check for an empty map
  // above keeps this range from being empty.
  const int index = engine::Random::Range(0, static_cast<int>(map->Tiles.Count()));
  const tilemap::TileEntity* tile = (map->Tiles.begin() + index)->second;
  if (!tile) return;
  strike::Log("falling boulder on " + strike::TileText(tile->Position()), owner.get());
  combat::EffectAt(battle, AttackEffect, tile->WorldPos);
  // Worked out once, so all foes caught in the landing face the same figure: a2 of 100 and MATK 50
  // at a factor of 1.2 make 180.
  const float damage = (SkillData.arg2 + owner->PlayerAttribute.attributeCurrent.MATK) * combat::DamageFactor(*owner);
  strike::BoulderLanding(owner.get(), map, tile, combat::OtherTeam(owner->m_Team), SkillData.arg3, damage);
}

void BuffBeat::BuffStart(BuffManager& manager, const ::SkillData& data) {
  BuffBase::BuffStart(manager, data);
  // Set after the base start, so the timer begins at a full interval whatever the base left in it.
  Time = intervalTime;
}

void BuffBeat::BuffEffect() {
  const Ref<Figure> owner = master;
  if (!owner) return;
  const std::vector<Ref<Figure>> copy = strike::Opponents(*owner);
  // With no foes there are no beats, which also keeps the random index below from being drawn out
  // of an empty list.
  const int picks = copy.empty() ? 0 : combat::UpToPicks(SkillData.arg2, kMostBeats);
  for (int i = 0; i < picks && owner; ++i) {
    // Picked units stay in the copy: one foe may take several beats.
    const Ref<Figure>& unit = copy[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(copy.size())))];
    // A beat that draws a foe already killed is lost, not drawn again: of 5 beats, 2 falling on
    // the dead leave 3 that strike.
    if (!combat::Alive(unit)) continue;
    const Vector3 at = unit->Position();
    const float power = (SkillData.arg3 + owner->PlayerAttribute.attributeCurrent.MATK) * combat::DamageFactor(*owner);
    strike::Hit(combat::HitFamily::Strike, power, DAMAGE_TYPE::NORMAL, owner.get(), *unit);
    if (combat::Alive(unit))
      strike::Give(*unit, kAttributeValueEffect, kMoveSpeedType, static_cast<float>(engine::Mathf::TruncToInt(SkillData.arg4)),
                   static_cast<float>(engine::Mathf::TruncToInt(SkillData.arg5)));
    // The hit may have removed the owner, so the battle is asked for only while it is there.
    combat::EffectAt(owner ? owner->Battle() : nullptr, AttackEffect, at);
  }
}

void BuffTerrorStatues::BuffEffect() {
  BuffBase::BuffEffect();
  const Ref<Figure> owner = master;
  if (!owner) return;
  BattleContext* battle = owner->Battle();
  const std::vector<Ref<Figure>> foes = strike::Opponents(*owner);
  strike::Log("terror statues on " + std::to_string(foes.size()) + " foes", owner.get());
  for (const Ref<Figure>& unit : foes) {
    if (!combat::Alive(unit)) continue;
    combat::EffectAt(battle, AttackEffect, unit->Position());
    // a2 is dealt as it stands, without MATK or the owner's damage factor.
    strike::Hit(combat::HitFamily::Strike, SkillData.arg2, DAMAGE_TYPE::NORMAL, owner.get(), *unit);
    // The sign is turned here, so content gives the loss as a positive number: a3 of 10 changes
    // attack by -10.
    if (combat::Alive(unit)) strike::Give(*unit, kAttributeValueEffect, kAttackType, -SkillData.arg3, SkillData.arg4);
    if (!owner) return;
  }
  combat::Sound(battle, AttackSE);
}
