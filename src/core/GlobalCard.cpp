/*
 * Turns a tap on the card's button into a SelectCard call on its holder; without a button, or with
 * a belonger that is no holder, nothing happens.
 */
#include "core/GlobalCard.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

void GlobalCard::init() {
  if (auto* button = gameObject()->GetComponent<engine::Button>()) button->onClick.Subscribe([this] { Select(); }, this);
}

void GlobalCard::Select() {
  if (auto* holder = dynamic_cast<IGlobalCardHolder*>(m_Belonger.get())) holder->SelectCard(*this);
}
