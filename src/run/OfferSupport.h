#pragma once
#include <vector>

#include "battle/RunScreens.h"
#include "core/OfferRecords.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Component;
}

// What the pick-one offers (cards, consumables, relics, engravings) share.
namespace offer_support {

// The tutorial's step counter in tutorial mode; none otherwise.
ITutorialContrl* Tutorial();
// The tutorial's step, -1 outside tutorial mode.
int TutorialStep();

// The offer's screen phase: SELECT, with the run's hearts row hidden.
void EnterSelectPhase();

// Slot i's weights: the boss table after a boss battle, else the visit table of `enterTime`;
// none when the content has no such table or slot.
const optionProbabilityData* SlotWeights(const std::vector<EnterTimeProbabilityData>& visits,
                                         const EnterTimeProbabilityData& boss, int enterTime, int slot);

// Every child of the row destroyed (hidden first, so it is out of this frame's drawing and taps).
void ClearRow(engine::RectTransform* row);
// The items side by side, centred in the row: the row's width shared by `slots`, or `defaultStep`
// apart when the row has no width of its own.
void ArrangeRow(const std::vector<engine::Ref<engine::Transform>>& items, const engine::RectTransform* row,
                int slots, float defaultStep);
// The selection frame on the item (its parent lies over the row, so the item's place is the
// frame's place); hidden for none.
void ShowFrame(engine::RectTransform* frame, const engine::Component* item);

}  // namespace offer_support
