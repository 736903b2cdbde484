#pragma once
#include <memory>
#include <vector>

#include "core/Enums.h"
#include "core/ValueRecords.h"
#include "engine/core/Ref.h"

class Figure;

// One hit, passed by value: each receiver works on its own copy; the on-hit entries are shared.
struct HurtData {
  float m_AttackPower = 0.f;
  DAMAGE_TYPE m_DamageType = DAMAGE_TYPE::NORMAL;
  engine::Ref<Figure> m_Murderer;  // may be null for sourceless damage
  engine::Ref<Figure> m_Victim;
  bool CanNotDodge = false;
  DAMAGE_KIND DamageKind = DAMAGE_KIND::NORMAL;
  std::shared_ptr<std::vector<SkillData>> AttackBuff = std::make_shared<std::vector<SkillData>>();
};
