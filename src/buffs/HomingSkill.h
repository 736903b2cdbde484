#pragma once
#include <string>

#include "buffs/SkillLaunchBase.h"
#include "engine/math/Vector3.h"

// A skill object that flies to what it aims at and acts on arrival: each unpaused frame after its
// Init it moves toward the aim point at m_MoveSpeed, landing on it rather than passing it, and
// arrives once within 0.1. It ends at once, without acting, when what it aims at is gone. Every
// flying carrier shares this flight.
class HomingSkill : public SkillLaunchBase {
 public:
  float m_MoveSpeed = 15.f;
  std::string AttackEffect;  // effect template
  bool Inited = false;

  template <class V>
  void Visit(V& v) {
    v("m_MoveSpeed", m_MoveSpeed);
    v("AttackEffect", AttackEffect);
  }

  void Update() override;

  // The arrival distance.
  static constexpr float kArrival = 0.1f;

 protected:
  // Inited, and placed at the owner plus the battle's bullet offset.
  void Arm(Figure& owner);
  // True while the object waits in place (a totem's End).
  virtual bool Held() const { return false; }
  // The point flown to; false when what it aims at is gone. By default the target's body.
  virtual bool AimPoint(engine::Vector3& point) const;
  virtual void Arrive() = 0;
  // The arrival's checks on the aimed unit: gone ("目标消失") or off the grid ("单位的当前地块为空")
  // logs the line and is false. Otherwise TargetTile becomes the unit's first tile.
  bool TargetStillThere();
  engine::Vector3 Offset() const;
};
