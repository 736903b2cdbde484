#include "units/HpbarSideMark.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "units/Figure.h"
#include "units/Hpbar.h"

void HpbarSideMark::Start() {
  const Figure* unit = GetComponentInParent<Figure>(true);
  if (auto* bar = unit ? dynamic_cast<Hpbar*>(unit->Hpbar.component()) : nullptr) bar->AddSideMark(*this);
}

void HpbarSideMark::OnEnable() {
  if (Hpbar* bar = bar_.get()) bar->markWaits_ = true;
}

void HpbarSideMark::Follow(const Hpbar& bar) {
  const engine::Transform* at = bar.transform();
  const std::uint64_t stamp = at->changeStamp();
  if (stamp == placedAt_) return;
  placedAt_ = stamp;
  if (!barRect_) barRect_ = bar.GetComponent<engine::RectTransform>();
  const engine::RectTransform* rect = barRect_.get();
  const float half = rect ? rect->sizeDelta().x * 0.5f : 0.f;
  // Content gives a side and a gap; a side is only its sign, a gap that is no number none.
  const float side = Side < 0.f ? -1.f : 1.f;
  const float gap = std::isfinite(Gap) ? Gap : 0.f;
  transform()->SetPosition(at->TransformPoint({side * (half + gap), 0.f, 0.f}));
}
