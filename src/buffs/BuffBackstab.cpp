/*
 * Stabs a target already beside the owner, or else moves the owner next to a distant foe and stabs
 * that one. BuffEffect ranks the foes, asks LandingTile for a place by each in turn and jumps to
 * the first that has one. Both routes end in Stab, which adds the entries a subclass supplies
 * through OnHitEntries. If no foe offers a tile, the volley does nothing.
 */
#include "buffs/BuffBackstab.h"

#include <algorithm>

#include "buffs/StrikeSupport.h"
#include "core/PriorityQueue.h"
#include "tilemap/MapEntity.h"
#include "units/Figure.h"

using engine::Ref;
using engine::Vector3;
using tilemap::TileEntity;

namespace {

constexpr int kBossIds = 2000;
constexpr int kPoisonEntry = 108;

}  // namespace

void BuffBackstab1::BuffStart(BuffManager& manager, const ::SkillData& data) {
  BuffBase::BuffStart(manager, data);
  Time = 1.f;
}

void BuffBackstab1::Stab(Figure& owner, Figure& victim, float power) {
  HurtData hit = combat::MakeHit(combat::HitFamily::Strike, power, DAMAGE_TYPE::NORMAL, &owner, victim);
  // The entries must be in the hit before Damage receives it. They come from the virtual method,
  // so a subclass changes both kinds of stab at once.
  for (const ::SkillData& entry : OnHitEntries()) hit.AttackBuff->push_back(entry);
  victim.Damage(hit);
}

TileEntity* BuffBackstab1::LandingTile(Figure& owner, Figure& victim) const {
  if (!victim.m_MoveContrl || !owner.m_MoveContrl) return nullptr;
  const tilemap::MapEntity* map = owner.m_MoveContrl->GetMap();
  const bool big = owner.FigureConfig.Shape == SHAPE::BIG;
  PriorityQueue<TileEntity*> queue(PriorityQueueMode::greater);
  for (TileEntity* tile : victim.m_MoveContrl->GetNearEmptyTiles(1)) {
    if (!tile) continue;
    if (big) {
      // A big owner lands only where its whole footprint is free (or already its own).
      if (!map) continue;
      const std::vector<TileEntity*> footprint = map->FigureTiles(tile->WorldPos, SHAPE::BIG);
      const auto& own = owner.OccupiedTiles();
      const bool fits = !footprint.empty() && std::all_of(footprint.begin(), footprint.end(), [&](const TileEntity* t) {
        // The owner's present tiles count as free because the jump gives them up before it takes
        // the new ones.
        return t && (!t->occupied || std::find(own.begin(), own.end(), t) != own.end());
      });
      if (!fits) continue;
    }
    // Keyed by distance from the owner, greatest first, so the tile on the victim's far side wins.
    queue.Push(tile, owner.m_MoveContrl->GetTargetPosDis(tile->WorldPos));
  }
  return queue.Count() > 0 ? queue.Out() : nullptr;
}

void BuffBackstab1::BuffEffect() {
  const Ref<Figure> owner = master;
  if (!owner || !owner->m_MoveContrl) return;
  IUnitMover& mover = *owner->m_MoveContrl.get();
  BattleContext* battle = owner->Battle();
  const float power = owner->PlayerAttribute.attributeCurrent.ATK * SkillData.arg2 / 100.f;

  const Ref<Figure> target = owner->m_Target;
  if (combat::Alive(target) && mover.GetTargetDis(*target) == 1.f) {
    Stab(*owner, *target, power * combat::DamageFactor(*owner));
    combat::EffectAt(battle, buffEffect, transform()->position());
    return;
  }

  // The farthest ordinary foe first; bosses share the key 0, so among them list order decides.
  PriorityQueue<Ref<Figure>> queue(PriorityQueueMode::greater);
  for (const Ref<Figure>& unit : strike::Opponents(*owner))
    if (combat::Alive(unit))
      queue.Push(unit, unit->FigureConfig.ID >= kBossIds ? 0.f : Vector3::Distance(unit->Position(), owner->Position()));
  Ref<Figure> victim;
  TileEntity* landing = nullptr;
  while (queue.Count() > 0 && !landing) {
    victim = queue.Out();
    // Foes at distance 1 or less are passed over, since a jump to them would gain nothing. With
    // ordinary foes at 3 and 6 and a boss at 9, the order tried is 6, 3, boss.
    if (!victim || mover.GetTargetDis(*victim) <= 1.f) continue;
    landing = LandingTile(*owner, *victim);
  }
  if (!landing) return;

  const Vector3 to = landing->WorldPos;
  mover.StopMove();
  // The old tiles are freed before the move and the new ones taken after it, so the map's
  // occupation follows the owner.
  mover.freeOccupation();
  owner->transform()->SetPosition(to);
  mover.setOccupation(to);
  // The target is set before the change of state, so the attack state starts with the new victim.
  owner->m_Target = victim;
  owner->StateMachine.ChangeState(owner->AttackState.get());
  strike::Log("backstab jump to " + strike::TileText(landing->Position()) + " target=" + victim->FigureConfig.Name,
              owner.get());
  Stab(*owner, *victim, power);
  combat::EffectAt(battle, buffEffect, transform()->position());
  combat::EffectAt(battle, buffEffect, to);
}

std::vector<::SkillData> BuffPoisonBackstab::OnHitEntries() const {
  return {::SkillData{kPoisonEntry, 1.f, 0.f, 5.f, 0.f, 0.f}};
}
