/*
 * Fills a relic bar of the battle screen and answers taps on it. UpdateItem empties the bar and
 * makes one item for each entry of the chosen side whose id the relic library knows. Each item
 * links to its bar and the bar to its screen, and a tap follows that chain to show the relic's
 * text, so the owner must be set for a tap to show anything.
 */
#include "battle/BattleTacticsList.h"

#include "battle/BattleManager.h"
#include "battle/CatalogueSupport.h"
#include "battle/UIBattle.h"
#include "core/GameLog.h"
#include "core/GameRoot.h"
#include "engine/core/World.h"
#include "engine/data/Template.h"
#include "engine/ui/Button.h"
#include "widgets/EmptyChildren.h"
#include "widgets/UiPop.h"
#include "widgets/WidgetParts.h"

namespace {

constexpr int kTutorialRelicStep = 8;

// Null, with a line in the log, when the id is unknown or there is no GameRoot.
const SacredConfig* Relic(int id) {
  const GameRoot* root = GameRoot::Instance.get();
  const SacredConfig* config = root ? root->SacredLibConfig.Get(id) : nullptr;
  if (!config) GameLog("圣物栏: 圣物 " + std::to_string(id) + " 不在库中，跳过");
  return config;
}

}  // namespace

void BattleTacticListItem::ItemNum(int count) {
  WriteCount(count);
  ShowBadge(count > 1);
}

// Config must already be filled in, since the icon is read from it here. A template without a
// button gives an item that shows but cannot be tapped.
void BattleTacticListItem::init(BattleTacticsList& bar) {
  m_Belonger = &bar;
  if (auto* button = gameObject()->GetComponent<engine::Button>()) button->onClick.Subscribe(this, [this] { Select(); });
  widget_parts::SetSprite(Image, Config.Icon, *this, "Image");
}

void BattleTacticListItem::Select() {
  const GameRoot* root = GameRoot::Instance.get();
  if (root && root->GameMode == GAME_MODE::TUTORIAL)
    if (ITutorialContrl* tutorial = ITutorialContrl::Instance.get(); tutorial && tutorial->GetStep() == kTutorialRelicStep)
      tutorial->StepAction();
  BattleTacticsList* bar = m_Belonger.get();
  // Either link may be gone by the time of the tap; then nothing is shown.
  if (UIBattle* screen = bar ? bar->belonger.get() : nullptr) screen->ShowIteminfo(Config);
}

void BattleTacticsList::SetOwner(UIBattle& owner) { belonger = &owner; }

void BattleTacticsList::Init(UIBattle& owner, TEAM team) {
  SetOwner(owner);
  UpdateItem(team);
}

// Counts the references that still resolve, so destroyed items left in the list do not add to the
// number.
int BattleTacticsList::ItemCount() const {
  int n = 0;
  for (const auto& item : ItemList) n += item.get() != nullptr;
  return n;
}

void BattleTacticsList::UpdateItem(TEAM team) {
  EmptyList(ItemList);
  const UIBattle* screen = belonger.get();
  // The global manager stands in only when the bar has no owner. With an owner its manager
  // decides, and if that is null the bar stays empty.
  const BattleManager* manager = screen ? screen->belonger.get() : BattleManager::Instance.get();
  if (!manager) return;
  // Both sides' lists hold (id, count) pairs read the same way.
  for (const engine::Vector2& entry : team == TEAM::FRIEND ? manager->PlayerSacredList : manager->EnemySacredList)
    CreateEnemyItem(entry.x, entry.y);
}

bool BattleTacticsList::PopItem(int id) {
  for (const auto& item : ItemList) {
    engine::GameObject* go = item.get();
    // An item already marked for destruction is passed over, so the punch plays on one that stays.
    // The first match ends the search, and false means the bar has none.
    const auto* relic = go && !go->destroyRequested() ? go->GetComponent<BattleTacticListItem>() : nullptr;
    if (!relic || relic->Config.SacredData.ID != id) continue;
    PopPunch(*go->transform());
    return true;
  }
  return false;
}

BattleTacticListItem* BattleTacticsList::CreateEnemyItem(float id, float count) {
  const SacredConfig* config = Relic(catalogue::W(id));
  return config ? CreateItem(*config, catalogue::W(count)) : nullptr;
}

BattleTacticListItem* BattleTacticsList::CreateItem(const SacredConfig& config, int count) {
  // Without a ListRoot the items go directly under the bar.
  engine::GameObject* go = engine::Instantiate(ItemPrefab, ListRoot ? ListRoot.get() : transform());
  auto* item = go ? go->GetComponent<BattleTacticListItem>() : nullptr;
  if (!item) {
    GameLog("圣物栏: 模板 " + ItemPrefab + " 没有圣物项");
    if (go) engine::Destroy(go);
    return nullptr;
  }
  // Set before init, which takes the icon from it.
  item->Config = config;
  item->ItemNum(count);
  item->init(*this);
  // Listed only after the template check, so the list holds nothing without a relic item.
  ItemList.emplace_back(go);
  return item;
}
