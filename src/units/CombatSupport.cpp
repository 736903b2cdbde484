#include "units/CombatSupport.h"

#include "engine/math/Random.h"
#include "units/BuffManager.h"
#include "units/Figure.h"
#include "units/FigureBattle.h"
#include "units/FigureParts.h"

namespace combat {

IFlyStrings* FlyStrings() { return FigureBattle::Instance ? FigureBattle::Instance->FlyStringPool() : nullptr; }

void FloatText(const Figure& unit, const std::string& text, float height, float size, GameColor color) {
  if (IFlyStrings* texts = FlyStrings()) texts->CreateItem(text, size, color, unit.Position() + engine::Vector3{0.f, height, 0.f});
}

void FloatDamage(const Figure& unit, const std::string& text, DAMAGE_TYPE type) {
  if (IFlyStrings* texts = FlyStrings()) texts->DamageString(text, 1.f, type, unit.Position());
}

bool StrictChance(const Figure& unit, float chance) {
  return chance + static_cast<float>(unit.Luck()) > static_cast<float>(engine::Random::Range(0, 100));
}

std::vector<engine::Ref<Figure>> NearUnits(Figure& unit, int range, TEAM team) {
  std::vector<engine::Ref<Figure>> out;
  if (!unit.m_MoveContrl) return out;
  const auto near = unit.m_MoveContrl->GetNearFigure(range, team, false);
  if (!near) return out;
  for (Figure* f : *near)
    if (f && f != &unit && !f->Dead) out.emplace_back(f);
  return out;
}

bool Alive(const engine::Ref<Figure>& unit) { return unit && !unit->Dead; }

void GiveEffect(Figure& unit, const SkillData& effect) {
  if (unit.m_BuffManager) unit.m_BuffManager->AddBuff(effect);
}

void AddAtk(Figure& unit, float amount) {
  unit.PlayerAttribute.attributeAddValue.ATK += amount;
  unit.AttributeUpdate(ATTRIBUTE::ATK);
}

void AddAspeedP(Figure& unit, float amount) {
  unit.PlayerAttribute.attributeAddValue.ASPEED_P += amount;
  unit.AttributeUpdate(ATTRIBUTE::ASPEED);
}

void AddMhp(Figure& unit, float amount) {
  unit.PlayerAttribute.attributeAddValue.MHP += amount;
  unit.AttributeUpdate(ATTRIBUTE::MHP);
}

}  // namespace combat
