/*
 * Fires the volleys of shooters that carry a ready-made hit instead of a carrier object. Each runs
 * the base effect, holds its owner by reference, chooses its targets, then builds the hit with its
 * own damage family and formula. Those that pick several foes do this in a callback given to
 * ShootPicks; the other two build one hit and send it themselves.
 */
#include "buffs/PooledShots.h"

#include <algorithm>
#include <limits>

#include "buffs/StrikeSupport.h"
#include "units/Figure.h"

using engine::Ref;

namespace {

// The on-hit entry the damage pipeline turns into a stun of arg1 seconds.
constexpr int kStunOnHit = 57;

// The far column of the opposing side: a friend's foes at the largest x, an enemy's at the smallest.
std::vector<Ref<Figure>> FarColumn(const Figure& owner) {
  std::vector<Ref<Figure>> foes = strike::Opponents(owner);
  // Null entries must go first, as the steps below read each position.
  std::erase_if(foes, [](const Ref<Figure>& f) { return !f; });
  if (foes.empty()) return foes;
  const bool friendOwner = owner.m_Team == TEAM::FRIEND;
  float edge = friendOwner ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
  for (const Ref<Figure>& f : foes) edge = friendOwner ? std::max(edge, f->Position().x) : std::min(edge, f->Position().x);
  // Exact comparison works because edge was copied from one of these positions. For a friend with
  // foes at x 7, 7 and 6.5, the two at 7 remain.
  std::erase_if(foes, [edge](const Ref<Figure>& f) { return f->Position().x != edge; });
  return foes;
}

}  // namespace

void BuffSmallMissile::BuffEffect() {
  BuffBase::BuffEffect();
  const Ref<Figure> owner = master;
  if (!owner) return;
  std::vector<Ref<Figure>> copy = strike::Opponents(*owner);
  ShootPicks(*owner, copy, combat::IntPicks(SkillData.arg2, static_cast<int>(copy.size())), false, [&](Figure& pick) {
    // Worked out inside the callback, from the owner's ATK at that moment: arg3 150, ATK 40 and
    // factor 1 give 60.
    const float power = SkillData.arg3 / 100.f * owner->PlayerAttribute.attributeCurrent.ATK * combat::DamageFactor(*owner);
    return combat::MakeHit(combat::HitFamily::Strike, power, DAMAGE_TYPE::NORMAL, owner.get(), pick);
  });
  // One sound for the whole volley, and only if the owner outlived it.
  if (owner) combat::Sound(owner->Battle(), AttackSE);
}

void BuffPoisonousSting::BuffEffect() {
  BuffBase::BuffEffect();
  const Ref<Figure> owner = master;
  if (!owner) return;
  std::vector<Ref<Figure>> copy = strike::Opponents(*owner);
  ShootPicks(*owner, copy, combat::UpToPicks(SkillData.arg2, static_cast<int>(copy.size())), true, [&](Figure& pick) {
    // The factor covers the whole sum: arg3 20, MATK 30 and factor 1.5 give 75.
    const float power = (SkillData.arg3 + owner->PlayerAttribute.attributeCurrent.MATK) * combat::DamageFactor(*owner);
    return combat::MakeHit(combat::HitFamily::Spell, power, DAMAGE_TYPE::POISONING, owner.get(), pick);
  });
}

void BuffFacePuppet::BuffEffect() {
  BuffBase::BuffEffect();
  const Ref<Figure> owner = master;
  if (!owner) return;
  std::vector<Ref<Figure>> column = FarColumn(*owner);
  // Picks come from the far column alone, even when it holds fewer foes than arg2 while others
  // stand nearer. The power is arg3 as it is, with neither ATK nor the damage factor.
  ShootPicks(*owner, column, combat::UpToPicks(SkillData.arg2, static_cast<int>(column.size())), true, [&](Figure& pick) {
    return combat::MakeHit(combat::HitFamily::Strike, SkillData.arg3, DAMAGE_TYPE::NORMAL, owner.get(), pick);
  });
}

void BuffPowerStatue::BuffEffect() {
  BuffBase::BuffEffect();
  const Ref<Figure> owner = master;
  if (!owner) return;
  // Distance is measured from this object's own transform, and the nearest foe comes first.
  const std::vector<Ref<Figure>> nearest =
      combat::ByDistance(strike::Opponents(*owner), transform()->position(), PriorityQueueMode::less);
  // Leaving here keeps the sound from playing without a target and front() from being called on an
  // empty list.
  if (nearest.empty()) return;
  combat::Sound(owner->Battle(), AttackSE);
  HurtData hurt = combat::MakeHit(combat::HitFamily::Strike, SkillData.arg2, DAMAGE_TYPE::NORMAL, owner.get(), *nearest.front());
  // Here arg2 is the damage and arg3 the stun's seconds.
  hurt.AttackBuff->push_back(::SkillData{kStunOnHit, SkillData.arg3, 0.f, 0.f, 0.f, 0.f});
  Shoot(*owner, hurt);
}

void BuffMagicBullet::BuffEffect() {
  BuffBase::BuffEffect();
  const Ref<Figure> owner = master;
  // This one makes no choice of its own: it shoots at the owner's current target, and without one
  // only the base effect has run.
  if (!owner || !owner->m_Target) return;
  const Ref<Figure> target = owner->m_Target;
  // The local variable hides the member of the same name even in its own initialiser, so this-> is
  // required.
  const float power = (this->power + owner->PlayerAttribute.attributeCurrent.MATK) * combat::DamageFactor(*owner);
  const HurtData hurt = combat::MakeHit(combat::HitFamily::Spell, power, DAMAGE_TYPE::NORMAL, owner.get(), *target);
  BulletBase* bullet = TakeBullet(*owner);
  // Checked before the sound, so a shot that gets no bullet stays silent.
  if (!bullet) return;
  combat::Sound(owner->Battle(), AttackSE);
  Fire(*owner, *bullet, hurt);
}
