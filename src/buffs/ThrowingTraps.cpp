/*
 * Throws shells at the tiles of random foes and leaves a stunning trap on each tile reached. The
 * buff sets a shell's facing and tile, then Init works out its speeds; Update flies the arc until
 * the shell drops below the ground, and Land makes the trap. The skill data travels from buff to
 * shell to trap, where arg3 is the stun time.
 */
#include "buffs/ThrowingTraps.h"

#include <cmath>

#include "buffs/StrikeSupport.h"
#include "core/GameModel.h"
#include "engine/core/World.h"
#include "engine/data/Template.h"
#include "engine/physics/Collider.h"
#include "engine/time/Time.h"
#include "tilemap/TileEntity.h"
#include "units/Figure.h"

using engine::Ref;
using engine::Vector3;

void BuffThrowingTraps::BuffEffect() {
  BuffBase::BuffEffect();
  const Ref<Figure> owner = master;
  if (!owner) return;
  BattleContext* battle = owner->Battle();
  const Vector3 offset = combat::BulletOffset(*owner);
  std::vector<Ref<Figure>> copy = strike::Opponents(*owner);
  for (const Ref<Figure>& pick : combat::RandomPicks(copy, combat::IntPicks(SkillData.arg2, static_cast<int>(copy.size())))) {
    if (!pick || !owner) continue;
    // A foe off the grid uses up its pick.
    tilemap::TileEntity* tile = strike::FirstTile(*pick);
    if (!tile) continue;
    SkillLaunchBase* shell = Create(transform()->position() + offset);
    if (!shell) continue;
    FaceAcrossGround(*shell->transform(), pick->Position());
    // Set before Init, which measures the distance to this tile; without it the ground speed would
    // be 0.
    shell->TargetTile = tile;
    shell->Init(*owner, SkillData);
  }
  if (owner) combat::Sound(battle, AttackSE);
}

void BulletThrowingTraps::Init(Figure& owner, const ::SkillData& data) {
  SkillLaunchBase::Init(owner, data);
  // Kept as a value, so the trap still gets a side when the owner is gone by the landing.
  ownerTeam_ = owner.m_Team;
  const Vector3 start = owner.Position() + combat::BulletOffset(owner);
  transform()->SetPosition(start);
  // The ground distance: x and z; y is the height.
  const Vector3 to = TargetTile ? TargetTile->WorldPos : start;
  const float dx = start.x - to.x, dz = start.z - to.z;
  // A tile 6 away in x and 8 in z is 10 away on the ground, so a flight of 2 seconds needs a speed
  // of 5. A time of zero gives no speed instead of a division by zero.
  XSpeed = timeToTarget > 0.f ? std::sqrt(dx * dx + dz * dz) / timeToTarget : 0.f;
  // Rising at half of gravity x time brings the shell back to its starting height when the time is
  // up: with gravity 10 and 2 seconds it starts at 10 and ends at -10.
  YSpeed = timeToTarget * gravity * 0.5f;
  thrown_ = true;
}

void BulletThrowingTraps::Update() {
  if (GameModel::isPause || !thrown_) return;
  const float dt = engine::Time::deltaTime();
  YSpeed -= gravity * dt;
  engine::Transform& t = *transform();
  const engine::Quaternion turn = t.rotation();  // forward and up of one reading
  t.SetPosition(t.position() + turn * engine::Vector3::forward * (XSpeed * dt) + turn * engine::Vector3::up * (YSpeed * dt));
  // The shell must also be falling, so one that starts below zero isn't landed while it still
  // rises.
  if (t.position().y < 0.f && YSpeed < 0.f) Land();
}

void BulletThrowingTraps::Land() {
  Vector3 at = transform()->position();
  at.y = 0.f;
  transform()->SetPosition(at);
  XSpeed = YSpeed = 0.f;
  // Keeps Update from moving or landing the shell again before the object is gone.
  thrown_ = false;
  if (!AttackObj.empty() && TargetTile) {
    engine::Transform* root = Battle() ? Battle()->AttackEffectRoot() : nullptr;
    // The trap goes to the aimed tile's own position, not to the point where the shell came down,
    // which may be slightly off.
    if (engine::GameObject* go = engine::Instantiate(AttackObj, root, TargetTile->WorldPos)) {
      if (Trap* trap = go->GetComponent<Trap>()) trap->Init(ownerTeam_, SkillData);
      else strike::Log("trap template has no trap", m_Belonger.get());
    }
  }
  DestroySelf();
}

void Trap::Init(TEAM team, const ::SkillData& data) {
  Team = team;
  SkillData = data;
}

void Trap::OnTriggerStay(engine::Collider* other) {
  if (spent_ || !other) return;
  Figure* unit = other->gameObject()->GetComponent<Figure>();
  if (!unit || unit->Dead || unit->m_Team == Team) return;
  // Set before the stun, so another contact that arrives before the object is gone can't spend the
  // trap twice.
  spent_ = true;
  strike::Give(*unit, combat::kStunEffect, SkillData.arg3);
  engine::Destroy(gameObject());
}
