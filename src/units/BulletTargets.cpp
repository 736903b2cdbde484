/*
 * Answers a bullet's questions by reading the unit, never changing it.
 */
#include "units/BulletTargets.h"

#include "units/Figure.h"

namespace bullet_targets {

Figure* UnitOn(engine::GameObject& go) { return go.GetComponent<Figure>(); }

TEAM TeamOf(const Figure& unit) { return unit.m_Team; }

engine::Vector3 PositionOf(const Figure& unit) { return unit.Position(); }

bool IsGone(const Figure& unit) {
  // Destruction takes effect later than its request, so a unit already going is tested for here.
  return unit.Dead || unit.destroyRequested() || !unit.gameObject()->activeInHierarchy();
}

}  // namespace bullet_targets
