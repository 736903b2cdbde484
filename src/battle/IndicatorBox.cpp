/*
 * Moves the indicator to a point and shows one of its two boxes; shapes other than BIG get the
 * normal one.
 */
#include "battle/IndicatorBox.h"

#include "engine/core/Transform.h"

namespace {
// Skips an unset box and one already in the wanted state.
void SetShown(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go && go->activeSelf() != on) go->SetActive(on);
}
}  // namespace

void IndicatorBox::ShowBox(engine::Vector3 position, SHAPE shape) {
  transform()->SetPosition(position);
  const bool big = shape == SHAPE::BIG;
  SetShown(Big, big);
  SetShown(Normal, !big);
}

void IndicatorBox::Hide() {
  SetShown(Normal, false);
  SetShown(Big, false);
}
