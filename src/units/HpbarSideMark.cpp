/*
 * Hands each mark to the Hpbar of the Figure above it; showing a mark again only raises that bar's
 * markWaits_ flag.
 */
#include "units/HpbarSideMark.h"

#include "engine/core/GameObject.h"
#include "units/Figure.h"
#include "units/Hpbar.h"

void HpbarSideMark::Start() {
  const Figure* unit = GetComponentInParent<Figure>(true);
  if (auto* bar = unit ? dynamic_cast<Hpbar*>(unit->Hpbar.component()) : nullptr) bar->AddSideMark(*this);
}

void HpbarSideMark::OnEnable() {
  if (Hpbar* bar = bar_.get()) bar->markWaits_ = true;
}
