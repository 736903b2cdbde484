#include "units/HpbarSideMark.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "units/Figure.h"
#include "units/Hpbar.h"

Hpbar* HpbarSideMark::Bar() {
  if (!looked_) {
    looked_ = true;
    unit_ = gameObject()->GetComponentInParent<Figure>(true);
  }
  // A unit gets its bar when it is set up, which may come after the mark, and may get another.
  const Figure* f = unit_.get();
  engine::Component* now = f ? f->Hpbar.component() : nullptr;
  if (now == seen_.get()) {
    if (!bar_) barRect_ = nullptr;  // a bar that went takes its rect along
    return bar_.get();
  }
  seen_ = now;
  bar_ = nullptr;
  barRect_ = nullptr;
  placedAt_ = 0;  // no stamp: the new bar places the mark at once
  if (auto* bar = dynamic_cast<Hpbar*>(now); bar && bar->HangsInWorld()) bar_ = bar;
  return bar_.get();
}

void HpbarSideMark::LateUpdate() {
  Hpbar* bar = Bar();
  if (!bar) return;
  const engine::Transform* at = bar->transform();
  const std::uint64_t stamp = at->changeStamp();
  if (stamp == placedAt_) return;
  placedAt_ = stamp;
  if (!barRect_) barRect_ = bar->GetComponent<engine::RectTransform>();
  const engine::RectTransform* rect = barRect_.get();
  const float half = rect ? rect->sizeDelta().x * 0.5f : 0.f;
  // Content gives a side and a gap; a side is only its sign, a gap that is no number none.
  const float side = Side < 0.f ? -1.f : 1.f;
  const float gap = std::isfinite(Gap) ? Gap : 0.f;
  transform()->SetPosition(at->TransformPoint({side * (half + gap), 0.f, 0.f}));
}
