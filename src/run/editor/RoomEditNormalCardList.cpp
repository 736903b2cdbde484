/*
 * Fills an editor palette with one clickable card per unit of the library named in
 * UseFigureConfigs. Init copies that library, makes sure there are enough slots, then rebuilds the
 * cards, each in the slot of its own index. A click travels from the card through its list to the
 * panel, which does the selecting.
 */
#include "run/editor/RoomEditNormalCardList.h"

#include <algorithm>
#include <cmath>

#include "core/GameLog.h"
#include "core/GameRoot.h"
#include "engine/core/World.h"
#include "engine/data/Template.h"
#include "engine/ui/Button.h"
#include "run/editor/RoomEditorContrl.h"
#include "widgets/CardBase.h"

namespace {
constexpr float kCardScale = 0.4f;

// The name must match exactly; null means either an unknown name or no game root yet.
const FigureLibConfig* Library(const std::string& name) {
  const GameRoot* root = GameRoot::Instance.get();
  if (!root) return nullptr;
  if (name == "FigureLibConfig") return &root->FigureLibConfig;
  if (name == "HeroLibConfig") return &root->HeroLibConfig;
  if (name == "BossLibConfig") return &root->BossLibConfig;
  if (name == "BoxLibConfig") return &root->BoxLibConfig;
  return nullptr;
}
}  // namespace

void RoomEditCard::Awake() {
  engine::Button* button = gameObject()->GetComponent<engine::Button>();
  // Card widgets may come without a button, so one is added for the click to land on.
  if (!button) button = gameObject()->AddComponent<engine::Button>();
  button->onClick.Subscribe(this, [this] { Select(); });
}

void RoomEditCard::Select() {
  RoomEditNormalCardList* list = m_Belonger.get();
  RoomEditorContrl* panel = list ? list->m_Belonger.get() : nullptr;
  if (panel) panel->SelectCard(this);
  else GameLog("编辑器卡牌没有面板");
}

void RoomEditNormalCardList::Init(RoomEditorContrl* panel) {
  m_Belonger = panel;
  const FigureLibConfig* library = Library(UseFigureConfigs);
  if (!library) GameLog("卡牌列表: 未知的单位库 " + UseFigureConfigs);
  FigureConfigsDic = library ? library->dic : engine::OrderedMap<int, ::FigureConfig>{};

  // At least 1, because the rounding below divides by it.
  const int perRow = std::max(1, static_cast<int>(cell.x));
  const int shown = perRow * std::max(0, static_cast<int>(cell.y));
  int slots = std::max(static_cast<int>(FigureConfigsDic.size()), shown);
  // Rounds up to whole rows. With cell (4, 3), 14 units give (14 + 3) / 4 * 4 = 16 slots, while 10
  // units are first raised to the 12 shown and stay there.
  slots = (slots + perRow - 1) / perRow * perRow;
  // Slots are kept between calls and only added, so a second Init with a smaller library leaves
  // the spare ones empty.
  while (static_cast<int>(BackList.size()) < slots) {
    engine::GameObject* back = engine::Instantiate(BackPrefab, ListRoot.get());
    if (!back) {
      GameLog("卡牌列表: 没有格子模板 " + BackPrefab);
      break;
    }
    BackList.push_back(back);
  }

  // Cards are rebuilt from nothing on each Init; without this the old ones would stay in the
  // reused slots.
  for (const auto& old : ItemList)
    if (old) engine::Destroy(old->gameObject());
  ItemList.clear();
  std::size_t k = 0;
  for (const auto& entry : FigureConfigsDic) {
    // A named reference, not a structured binding: clang 14 cannot capture one in the lambda below.
    const auto& config = entry.second;
    engine::Transform* slot = k < BackList.size() && BackList[k] ? BackList[k]->transform() : nullptr;
    // Advances before the skips below, so a unit that gets no card leaves its slot empty and the
    // next keeps its own.
    ++k;
    if (!slot) continue;
    CardBase* widget = CardBase::Create(config, slot, kCardScale);
    if (!widget) continue;
    auto* card = widget->gameObject()->AddComponent<RoomEditCard>([&](RoomEditCard& c) {
      c.m_Belonger = this;
      c.FigureConfig = config;
    });
    ItemList.push_back(card);
  }
}

// Matches cards to slots by their order in ItemList, so after that list is reordered this moves
// each card to its new place. Extra cards or slots are left as they are.
void RoomEditNormalCardList::UpdateItemPos() {
  for (std::size_t i = 0; i < ItemList.size() && i < BackList.size(); ++i) {
    RoomEditCard* card = ItemList[i].get();
    engine::GameObject* slot = BackList[i].get();
    if (!card || !slot) continue;
    card->transform()->SetParent(slot->transform(), false);
    card->transform()->SetLocalPosition({0.f, 0.f, 0.f});
  }
}
