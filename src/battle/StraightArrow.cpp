#include "battle/StraightArrow.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"

namespace {

constexpr float kDegrees = 57.2957795f;
constexpr float kHeadAngle = 150.f;  // each stroke's turn back from the shaft

// A bar of the given length centred on `centre`, turned by `degrees`.
void Lay(engine::RectTransform* bar, engine::Vector2 centre, float length, float degrees) {
  if (!bar) return;
  bar->SetAnchoredPosition(centre);
  bar->SetSizeDelta({length, bar->sizeDelta().y});
  bar->transform()->SetLocalEulerAngles({0.f, 0.f, degrees});
}

}  // namespace

void StraightArrow::LateUpdate() {
  auto* rect = GetComponent<engine::RectTransform>();
  if (!rect) return;
  // In the arrow's own units, so the pieces need no other frame than their parent's.
  const engine::Vector2 tip = rect->ScreenToLocal(engine::Canvas::ReferenceToScreen(engine::Input::mousePosition()));
  const float length = tip.magnitude();
  const float angle = length > 0.f ? std::atan2(tip.y, tip.x) * kDegrees : 0.f;
  Lay(Shaft.get(), tip * 0.5f, length, angle);
  for (auto [stroke, turn] : {std::pair{HeadLeft.get(), kHeadAngle}, std::pair{HeadRight.get(), -kHeadAngle}}) {
    const float a = (angle + turn) / kDegrees;
    const engine::Vector2 back{std::cos(a) * headLength * 0.5f, std::sin(a) * headLength * 0.5f};
    Lay(stroke, tip + back, headLength, angle + turn);
  }
}
