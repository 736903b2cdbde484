/*
 * Launches spells at the holder's foes and resolves their landings. A buff picks a target, creates
 * the object, runs Init and hands over the aim. Tile shots then strike the units around their tile
 * and end themselves, while the ray strikes on contact until its timer runs out. For both, the
 * base power is taken from the owner at launch, so later attribute changes don't alter it; the
 * outer ring, however, still reads the owner's slot at landing.
 */
#include "buffs/SpellShots.h"

#include <algorithm>

#include "buffs/StrikeSupport.h"
#include "core/GameLog.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "tilemap/MapEntity.h"
#include "units/Figure.h"
#include "units/SustainSlots.h"

using engine::Ref;
using engine::Vector3;

namespace {

constexpr int kFreezeEffect = 138, kAttributePercentEffect = 10;
constexpr float kAspeedCode = 4.f;

}  // namespace

void BuffHomingSpell::BuffEffect() {
  BuffBase::BuffEffect();
  const Ref<Figure> owner = master;
  if (!owner || !owner->m_Target) return;
  const Ref<Figure> target = owner->m_Target;
  combat::Sound(owner->Battle(), AttackSE);
  LaunchAt(*owner, *target, false);
}

void BuffTileSpell::BuffEffect() {
  BuffBase::BuffEffect();
  const Ref<Figure> owner = master;
  if (!owner || !owner->m_Target) return;
  const Ref<Figure> target = owner->m_Target;
  tilemap::TileEntity* tile = strike::FirstTile(*target);
  if (!tile) {
    GameLog("单位的当前地块为空");
    return;
  }
  // Played before Create, so it is heard even when no object is made; the ray plays its sound last
  // and stays silent in that case.
  combat::Sound(owner->Battle(), AttackSE);
  SkillLaunchBase* shot = Create(owner->Position());
  if (!shot) return;
  shot->Init(*owner);
  shot->TargetTile = tile;
  // The side is copied now because the shot gets no TargetFigure here, and the target may be gone
  // by the landing.
  shot->TargetTeam = target->m_Team;
  if (ShootRoot) shot->transform()->SetPosition(ShootRoot->position());
  if (dynamic_cast<Meteorite*>(shot)) GameLog("发射火焰");
}

void BuffDeathRay::BuffEffect() {
  BuffBase::BuffEffect();
  const Ref<Figure> owner = master;
  if (!owner) return;
  std::vector<Ref<Figure>> copy = strike::Opponents(*owner);
  const std::vector<Ref<Figure>> pick = combat::RandomPicks(copy, 1);
  if (pick.empty() || !pick.front()) return;
  const Ref<Figure> target = pick.front();
  SkillLaunchBase* ray = Create(owner->Position());
  if (!ray) return;
  ray->Init(*owner);
  ray->SetTarget(target.get());  // takes the target's side, so a ray that kills it still has one
  const Vector3 offset = combat::BulletOffset(*owner);
  // The target gives x and the bullet offset gives the height; z is fixed, so the target's own z
  // has no say in where the ray stands.
  ray->transform()->SetPosition({target->Position().x, offset.y, -2.5f});
  const AttributeCurrent& a = owner->PlayerAttribute.attributeCurrent;
  // With MATK 20, ATK 50, arg2 120 and a factor of 1.5 this is (20 + 60) x 1.5 = 120.
  const float power = (a.MATK + a.ATK * SkillData.arg2 / 100.f) * combat::DamageFactor(*owner);
  ray->SkillPower = engine::Mathf::Max(engine::Mathf::Round(power), 1.f);
  combat::Sound(owner->Battle(), AttackSE);
}

void IceGun::Arrive() { Strike(DAMAGE_TYPE::ICE, kFreezeEffect, 1.f, 5.f, 0.f); }

void TileSpell::Init(Figure& owner) {
  SkillLaunchBase::Init(owner);
  Arm(owner);
  // A base of 50 with MATK 30 and a factor of 1.5 gives 120. Numbers runs afterwards so that a
  // subclass can work out further powers from the same owner.
  MainDamage = (MainDamageBase + owner.PlayerAttribute.attributeCurrent.MATK) * combat::DamageFactor(owner);
  Numbers(owner);
}

bool TileSpell::AimPoint(Vector3& point) const {
  if (!TargetTile) return false;
  point = TargetTile->WorldPos + Offset();
  return true;
}

void TileSpell::Arrive() {
  combat::EffectAt(Battle(), AttackEffect, transform()->position());
  const Ref<Figure> owner = m_Belonger;
  const tilemap::MapEntity* map = strike::MapOf(Battle(), owner.get());
  const Shape area = Area();
  // Looked up before the hits, which could change who stands on the tile. Meteorite compares
  // addresses with it: with its default bases, MATK 30 and a factor of 1, the occupant takes 80
  // and its neighbours 55.
  const Figure* occupant = TargetTile ? dynamic_cast<const Figure*>(TargetTile->CurrentFigure()) : nullptr;
  const std::vector<Ref<Figure>> inner =
      TargetTile ? strike::UnitsAround(map, TargetTile->Position(), area.inner, TargetTeam) : std::vector<Ref<Figure>>{};
  if (!inner.empty()) {
    for (const Ref<Figure>& unit : inner) {
      if (!combat::Alive(unit)) continue;
      strike::Hit(combat::HitFamily::Spell, PowerFor(*unit, occupant), area.type, owner.get(), *unit);
      // The hit may have killed the unit, so it is tested again before the effect is given.
      if (combat::Alive(unit)) strike::Give(*unit, area.effect, 1.f, 5.f, 0.f);
    }
    // A filled inner list means TargetTile is set, so the ring can use it without another test. An
    // empty inner area gets no ring either.
    if (owner && owner->m_BuffList[Slot::Spread].arg1 > 0.f)
      for (const Ref<Figure>& unit : strike::UnitsAround(map, TargetTile->Position(), area.outer, TargetTeam)) {
        // The outer query covers the inner tiles again, so units from the list taken before the
        // hits are left out and don't get the ring effect on top.
        const bool wasInner = std::any_of(inner.begin(), inner.end(), [&](const Ref<Figure>& r) { return r.get() == unit.get(); });
        if (!wasInner && combat::Alive(unit)) combat::GiveEffect(*unit, area.ring);
      }
  }
  DestroySelf();
}

void Meteorite::Numbers(Figure& owner) {
  OtherDamage = (OtherDamageBase + owner.PlayerAttribute.attributeCurrent.MATK) * combat::DamageFactor(owner);
}

TileSpell::Shape Meteorite::Area() const {
  return {1, 2, DAMAGE_TYPE::FIRE, strike::kBurnEffect, ::SkillData{strike::kBurnEffect, 1.f, 5.f, 0.f, 0.f, 0.f}};
}

TileSpell::Shape SnowStorm::Area() const {
  return {2, 3, DAMAGE_TYPE::ICE, kFreezeEffect, ::SkillData{kAttributePercentEffect, kAspeedCode, -50.f, 5.f, 0.f, 0.f}};
}

void BulletDeathRay::Init(Figure& owner) {
  SkillLaunchBase::Init(owner);
  Invoke(lifeTime, [this] { DestroySelf(); });
}

void BulletDeathRay::AttackArea(Figure& unit) {
  // Listed before the hit, so the relay drops later reports of this unit and the ray strikes it
  // once.
  AttackObjList.emplace_back(&unit);
  const Ref<Figure> keep(&unit);
  HurtData hurt = combat::MakeHit(combat::HitFamily::Strike, SkillPower, DAMAGE_TYPE::NORMAL, m_Belonger.get(), unit);
  hurt.DamageKind = DAMAGE_KIND::NORMAL;
  // Read before the damage, since the hit may end the unit and the effect still needs its place.
  const Vector3 at = unit.Position();
  unit.Damage(hurt);
  combat::EffectAt(Battle(), AttackEffect, at);
}
