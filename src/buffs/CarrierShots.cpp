/*
 * Shots that carry an effect to a foe. A shooter picks foes in ShootCarriers and launches a
 * carrier at each with a set of numbers; on arrival the carrier's Land turns those numbers into
 * effects on the target. The argument positions are therefore a contract between each shooter and
 * its carrier: what the shooter puts in a3 and a4 is what Land reads there.
 */
#include "buffs/CarrierShots.h"

#include "buffs/StrikeSupport.h"
#include "units/BuffManager.h"
#include "units/CombatSupport.h"
#include "units/Figure.h"

using engine::Ref;

namespace {

constexpr int kDizzyLink = 178, kTwine = 121, kControl = 124, kDegenerate = 52, kLink = 54;

// The effect with the owner as the source the target's container hands to the buff it makes.
void GiveSourced(Figure& target, Figure& source, int id, float a1, float a2) {
  // Must be set before the effect is given, since the container passes it on while making the
  // buff.
  if (target.m_BuffManager) target.m_BuffManager->BuffSource = Ref<Figure>(&source);
  strike::Give(target, id, a1, a2);
}

}  // namespace

// ---- carriers ----

void CarrierBullet::Init(Figure& owner, const ::SkillData& data) {
  SkillLaunchBase::Init(owner, data);
  Arm(owner);
}

void CarrierBullet::Arrive() {
  // If the target is gone or dead on arrival, nothing lands and no effect shows; the carrier still
  // destroys itself below.
  if (Figure* target = TargetFigure.get(); target && !target->Dead) {
    const Ref<Figure> keep(target);
    // Taken before Land, which may kill the target, for instance through the damage of a stun.
    const engine::Vector3 at = EffectPoint(*target);
    Land(*target);
    combat::EffectAt(Battle(), AttackEffect, at);
  }
  DestroySelf();
}

engine::Vector3 CarrierBullet::EffectPoint(const Figure& target) const { return target.Position(); }

// The owner may die while the carrier flies. The two links need a living source and land nothing
// without one; the other carriers do not ask.
Figure* CarrierBullet::LivingOwner() const { return combat::Alive(m_Belonger) ? m_Belonger.get() : nullptr; }

void BulletDizzinessLink::Land(Figure& target) {
  Figure* owner = LivingOwner();
  if (!owner) return;
  GiveSourced(target, *owner, kDizzyLink, SkillData.arg3, SkillData.arg4);
  // Given after the link because the stun may deal damage and kill the target.
  strike::Give(target, combat::kStunEffect, SkillData.arg3);
}

void BulletTwine::Land(Figure& target) { strike::Give(target, kTwine, SkillData.arg3, SkillData.arg4); }

void BulletPuppetControl::Land(Figure& target) {
  // Effect arguments are floats, so the team travels as its number. BuffPuppetControl writes
  // TargetTeam after the launch.
  strike::Give(target, kControl, SkillData.arg3, static_cast<float>(static_cast<int>(TargetTeam)));
}

void BulletDegenerate::Land(Figure& target) {
  strike::Give(target, kDegenerate, SkillData.arg3, SkillData.arg4, SkillData.arg5);
}

void BulletLink::Land(Figure& target) {
  if (Figure* owner = LivingOwner()) GiveSourced(target, *owner, kLink, SkillData.arg3, SkillData.arg4);
}

// ---- shooters ----

std::vector<SkillLaunchBase*> BuffShooter::ShootCarriers(float count, const ::SkillData& numbers, bool face, bool heroes) {
  std::vector<SkillLaunchBase*> launched;
  const Ref<Figure> owner = master;
  if (!owner) return launched;
  std::vector<Ref<Figure>> copy = strike::Opponents(*owner);
  // Without heroes, the list is thinned before the draw, so no pick is wasted on one.
  if (!heroes) std::erase_if(copy, [](const Ref<Figure>& unit) { return !unit || unit->FigureConfig.IsHero; });
  for (const Ref<Figure>& pick : combat::RandomPicks(copy, combat::IntPicks(count, static_cast<int>(copy.size())))) {
    if (!pick || !owner) continue;
    // A launch that yields no carrier is left out, so callers can use the returned pointers
    // unchecked.
    if (SkillLaunchBase* carrier = LaunchAt(*owner, *pick, &numbers, face)) launched.push_back(carrier);
    combat::Sound(owner->Battle(), AttackSE);
  }
  return launched;
}

void BuffShooter::StartCounting(BuffManager& manager, const ::SkillData& data) {
  BuffBase::BuffStart(manager, data);
  // The fraction is dropped, 3.7 giving 3, and the count is fixed at start. BuffTwineShoot and
  // BuffPuppetControl read a2 at each volley instead.
  MissileNum = static_cast<int>(SkillData.arg2);
}

void BuffDizzinessLinkShoot::BuffStart(BuffManager& manager, const ::SkillData& data) { StartCounting(manager, data); }

void BuffDizzinessLinkShoot::BuffEffect() {
  const Figure* owner = master.get();
  if (!owner) return;
  // Fixed at launch, so changes to the owner during the flight do not alter it: a4 of 20 and MATK
  // 30 at a factor of 1.5 make 75.
  const float drain = (SkillData.arg4 + owner->PlayerAttribute.attributeCurrent.MATK) * combat::DamageFactor(*owner);
  // Only a3 and a4 are filled, the two numbers BulletDizzinessLink::Land reads, with the finished
  // drain in place of the raw a4.
  ShootCarriers(static_cast<float>(MissileNum), ::SkillData{0, 0.f, 0.f, SkillData.arg3, drain, 0.f}, false);
}

void BuffTwineShoot::BuffEffect() { ShootCarriers(SkillData.arg2, SkillData, true); }

void BuffPuppetControl::BuffEffect() {
  // The last argument keeps heroes out of the draw. Each carrier needs the owner's team before it
  // lands, since Land sends it on with the control effect.
  for (SkillLaunchBase* carrier : ShootCarriers(SkillData.arg2, SkillData, true, false))
    if (master) carrier->TargetTeam = master->m_Team;
}

void BuffDegenerateShoot::BuffStart(BuffManager& manager, const ::SkillData& data) { StartCounting(manager, data); }

void BuffDegenerateShoot::BuffEffect() { ShootCarriers(static_cast<float>(MissileNum), SkillData, true); }
