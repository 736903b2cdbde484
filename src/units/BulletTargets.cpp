#include "units/BulletTargets.h"

#include "units/Figure.h"
#include "units/FigureBattle.h"

namespace bullet_targets {

Figure* UnitOn(engine::GameObject& go) { return go.GetComponent<Figure>(); }

TEAM TeamOf(const Figure& unit) { return unit.m_Team; }

engine::Vector3 PositionOf(const Figure& unit) { return unit.Position(); }

bool IsGone(const Figure& unit) {
  return unit.Dead || unit.destroyRequested() || !unit.gameObject()->activeInHierarchy();
}

void Damage(Figure& unit, HurtData hurt) {
  if (BulletHits::Damage) BulletHits::Damage(unit, std::move(hurt));
}

void CreateEffect(const std::string& templ, engine::Vector3 position) {
  if (FigureBattle::Instance) FigureBattle::Instance->CreateEffect(templ, position);
}

}  // namespace bullet_targets
