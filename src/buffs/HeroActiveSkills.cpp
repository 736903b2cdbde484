#include "buffs/HeroActiveSkills.h"

#include "buffs/StrikeSupport.h"
#include "core/GameLog.h"
#include "core/GameModel.h"
#include "engine/math/Mathf.h"
#include "tilemap/TileEntity.h"
#include "units/Figure.h"

using engine::Mathf;
using engine::Ref;

namespace {

// The on-hit entry the damage pipeline turns into a stun of arg1 seconds, and its seconds.
constexpr int kStunOnHit = 57;
constexpr float kStunSeconds = 2.f;

float Atk(const Figure& owner) { return owner.PlayerAttribute.attributeCurrent.ATK; }

// Every foe of the side within 1 of the tile, struck once each.
void StrikeAround(const BattleContext* battle, Figure* owner, const tilemap::TileEntity& tile, TEAM foes,
                  combat::HitFamily family, float power) {
  const Ref<Figure> keep(owner);  // a reaction to a hit may end the owner
  for (const Ref<Figure>& unit : strike::UnitsAround(strike::MapOf(battle, owner), tile.Position(), 1, foes))
    if (combat::Alive(unit)) strike::Hit(family, power, DAMAGE_TYPE::NORMAL, keep.get(), *unit);
}

}  // namespace

float ActiveSkill_1::PowerFor(const Figure& owner) {
  // The factor comes after the rounding, so the power may keep a fraction.
  return Mathf::Max(Mathf::Round(Atk(owner) * 1.2f) * combat::DamageFactor(owner), 1.f);
}

void ActiveSkill_1::Init(Figure& owner) {
  SkillLaunchBase::Init(owner);
  transform()->SetPosition(owner.Position() + combat::BulletOffset(owner));
  SkillPower = PowerFor(owner);
  foes_ = owner.GetEnemyTeam();
  inited_ = true;
}

void ActiveSkill_1::Update() {
  if (GameModel::isPause || !inited_) return;
  inited_ = false;
  combat::EffectAt(Battle(), LaunchEffect, transform()->position());
  if (TargetTile) {
    combat::EffectAt(Battle(), AttackEffect, TargetTile->WorldPos);
    StrikeAround(Battle(), m_Belonger.get(), *TargetTile, foes_, combat::HitFamily::Strike, SkillPower);
  } else {
    GameLog("技能没有目标地块");
  }
  DestroySelf();
}

float ActiveSkillBullet_2::PowerFor(const Figure& owner) { return Mathf::Max(Mathf::Round(Atk(owner) * 1.5f), 1.f); }

void ActiveSkillBullet_2::Init(Figure& owner) {
  SkillLaunchBase::Init(owner);
  Arm(owner);
  SkillPower = PowerFor(owner);
}

void ActiveSkillBullet_2::Arrive() {
  if (Figure* target = TargetFigure.get(); target && !target->Dead) {
    HurtData hurt = combat::MakeHit(combat::HitFamily::Strike, SkillPower, DAMAGE_TYPE::NORMAL, m_Belonger.get(), *target);
    hurt.AttackBuff->push_back(::SkillData{kStunOnHit, kStunSeconds, 0.f, 0.f, 0.f, 0.f});
    target->Damage(std::move(hurt));
    combat::EffectAt(Battle(), AttackEffect, transform()->position());
  }
  DestroySelf();
}

float ActiveSkillBullet_1_old::PowerFor(const Figure& owner) {
  return Mathf::Max(Mathf::Round(Atk(owner) * 1.2f), 1.f);
}

void ActiveSkillBullet_1_old::Init(Figure& owner) {
  SkillLaunchBase::Init(owner);
  Arm(owner);
  SkillPower = PowerFor(owner);
  foes_ = owner.GetEnemyTeam();
}

void ActiveSkillBullet_1_old::Arrive() {
  // A target off the grid has no area: the shot vanishes with the line.
  if (TargetStillThere()) {
    StrikeAround(Battle(), m_Belonger.get(), *TargetTile, foes_, combat::HitFamily::Spell, SkillPower);
    combat::EffectAt(Battle(), AttackEffect, transform()->position());
  }
  DestroySelf();
}
