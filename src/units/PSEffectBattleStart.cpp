/*
 * Activates the object first, then schedules its hiding through a captured object pointer.
 */
#include "units/PSEffectBattleStart.h"

#include "engine/core/GameObject.h"

void PSEffectBattleStart::play() {
  gameObject()->SetActive(true);
  engine::GameObject* go = gameObject();
  Invoke(kShowSeconds, [go] { go->SetActive(false); });
}
