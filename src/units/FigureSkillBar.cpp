/*
 * Mirrors one buff's charge into an image's fill amount through the buff's change event.
 */
#include "units/FigureSkillBar.h"

#include "units/BuffBase.h"

void FigureSkillBar::Init(BuffBase& buff) {
  Clear();
  Buff = &buff;
  buff.onChangeTime.Subscribe(this, [this](float v) { SetVal(v); });
  SetVal(buff.ChargeFraction());
}

void FigureSkillBar::SetVal(float v) {
  if (BarFront) BarFront->fillAmount = v;
}

void FigureSkillBar::Clear() {
  // Unsubscribes first, while Buff still leads to the old buff.
  if (BuffBase* buff = Buff.get()) buff->onChangeTime.UnsubscribeOwner(this);
  Buff = nullptr;
}
