/*
 * Turns a list of card entries, from the scene or from the save of a continued run, into child
 * objects that each carry a GlobalCard. The children are the lineup itself: Cards reads them
 * afresh on each call and Clear destroys them.
 */
#include "battle/StandInLineup.h"

#include <string>

#include "core/GameLog.h"
#include "core/GameRoot.h"
#include "core/SystemSL.h"
#include "engine/core/World.h"
#include "core/GlobalCard.h"

void StandInLineup::Build() {
  if (built_) return;
  built_ = true;
  GameRoot* root = GameRoot::Instance.get();
  // A run that goes on has its cards in the save, not the scene's starting ones.
  std::vector<StandInCardEntry> cards = StartCards;
  if (ContinuesRun()) {
    cards.clear();
    // Saved cards carry only an id, so they come back as CARD with a zero position.
    for (int id : CurrentSave()->playerLevelData.PlayerCardList) cards.push_back({id, UNIT_TYPE::CARD, {}});
  }
  for (const StandInCardEntry& entry : cards) {
    const FigureConfig* config = root ? root->GetFigureConfig(entry.ID) : nullptr;
    if (!config) {
      GameLog("阵容: 未知单位 " + std::to_string(entry.ID) + "，已忽略");
      continue;
    }
    if (GlobalCard* card = AddItem(*config)) {
      card->UnitType = entry.UnitType;
      card->FigurePos = entry.FigurePos;
    }
  }
}

std::vector<GlobalCard*> StandInLineup::Cards() {
  Build();
  std::vector<GlobalCard*> out;
  // A card already marked for destruction can still be a child, so it is skipped here.
  for (engine::Transform* child : transform()->children())
    if (GlobalCard* card = child->gameObject()->GetComponent<GlobalCard>(); card && !child->gameObject()->destroyRequested())
      out.push_back(card);
  return out;
}

GlobalCard* StandInLineup::AddItem(const FigureConfig& config) {
  engine::GameObject* go = engine::NewObject("Card", transform());
  return go->AddComponent<GlobalCard>([&](GlobalCard& c) { c.FigureConfig = config; });
}

void StandInLineup::Clear() {
  // Building first uses up the one-time build; otherwise a later Cards call would bring the
  // starting cards back after the clear.
  Build();
  for (engine::Transform* child : transform()->children()) engine::Destroy(child->gameObject());
}
