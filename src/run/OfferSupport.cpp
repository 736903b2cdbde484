/*
 * Holds the steps the pick-one offers have in common: tutorial lookup, entering the select phase,
 * finding a slot's weights and laying out the row with its frame. The functions keep no state of
 * their own and read the game root and battle manager afresh on each call.
 */
#include "run/OfferSupport.h"

#include "battle/BattleManager.h"
#include "core/GameRoot.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "widgets/EmptyChildren.h"

namespace offer_support {

ITutorialContrl* Tutorial() {
  const GameRoot* root = GameRoot::Instance.get();
  return root && root->GameMode == GAME_MODE::TUTORIAL ? ITutorialContrl::Instance.get() : nullptr;
}

int TutorialStep() {
  const ITutorialContrl* tutorial = Tutorial();
  return tutorial ? tutorial->GetStep() : -1;
}

void EnterSelectPhase() {
  // The phase is static and changes even without a manager; only hiding the hearts needs one.
  BattleManager::GameType = GAME_TYPE::SELECT;
  if (BattleManager* manager = BattleManager::Instance.get())
    if (engine::GameObject* bar = manager->GlobalDataUI.gameObject())
      if (engine::Transform* hearts = bar->transform()->Find("UiHpGrid")) hearts->gameObject()->SetActive(false);
}

// After a boss battle enterTime is ignored. Otherwise three visit tables accept 0 to 2, and 3
// gives null rather than the last table. The result points into the caller's tables and lives no
// longer than they do.
const optionProbabilityData* SlotWeights(const std::vector<EnterTimeProbabilityData>& visits,
                                         const EnterTimeProbabilityData& boss, int enterTime, int slot) {
  const BattleManager* manager = BattleManager::Instance.get();
  const EnterTimeProbabilityData* visit = nullptr;
  if (manager && manager->IsBossBattle) visit = &boss;
  else if (enterTime >= 0 && enterTime < static_cast<int>(visits.size()))
    visit = &visits[static_cast<std::size_t>(enterTime)];
  if (!visit || slot < 0 || slot >= static_cast<int>(visit->OptionProbabilityDatas.size())) return nullptr;
  return &visit->OptionProbabilityDatas[static_cast<std::size_t>(slot)];
}

void ClearRow(engine::RectTransform* row) {
  EmptyChildren(row ? row->transform() : nullptr);
}

// Positions are offsets from the middle: width 900 and 3 slots give a step of 300, so three items
// sit at -300, 0 and 300, and two at -150 and 150. A null item still counts and leaves a gap.
void ArrangeRow(const std::vector<engine::Ref<engine::Transform>>& items, const engine::RectTransform* row,
                int slots, float defaultStep) {
  const float width = row ? row->rect().width : 0.f;
  const float step = width > 0.f && slots > 0 ? width / static_cast<float>(slots) : defaultStep;
  const float n = static_cast<float>(items.size());
  for (std::size_t i = 0; i < items.size(); ++i)
    if (engine::Transform* t = items[i].get())
      if (auto* rect = t->gameObject()->GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition({(static_cast<float>(i) - (n - 1.f) / 2.f) * step, 0.f});
}

void ShowFrame(engine::RectTransform* frame, const engine::Component* item) {
  if (!frame) return;
  if (!item) {
    frame->gameObject()->SetActive(false);
    return;
  }
  // Placed before it is shown, so the frame does not appear at its previous item.
  if (auto* rect = item->gameObject()->GetComponent<engine::RectTransform>())
    frame->SetAnchoredPosition(rect->anchoredPosition());
  frame->gameObject()->SetActive(true);
}

}  // namespace offer_support
