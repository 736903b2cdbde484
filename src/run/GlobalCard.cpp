/*
 * Turns a click on a card into a request to show it: Select climbs from the card to its grid and
 * on to the lineup, and does nothing if either is missing.
 */
#include "run/GlobalCard.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "run/GlobalCardList.h"
#include "run/LineupContrl.h"

void GlobalCard::init() {
  if (auto* button = gameObject()->GetComponent<engine::Button>()) button->onClick.Subscribe([this] { Select(); }, this);
}

void GlobalCard::Select() {
  auto* grid = dynamic_cast<GlobalCardList*>(m_Belonger.get());
  auto* lineup = grid ? dynamic_cast<LineupContrl*>(grid->m_Belonger.get()) : nullptr;
  if (lineup) lineup->ShowCard(this);
}
