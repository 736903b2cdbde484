/*
 * Lets the player pick one transaction room and enter it. Init builds the entries from the
 * templates and gives each a link back to this chooser. A tap on an entry makes it the current
 * item, and the enter button acts on that item: it records the room type, queues the matching
 * event, closes the map and hides the chooser.
 */
#include "run/SelectTransactionRoomContrl.h"

#include "battle/BattleManager.h"
#include "core/GameLog.h"
#include "engine/data/Template.h"
#include "run/ChooserSupport.h"
#include "run/OfferSupport.h"
#include "run/UIMap.h"

namespace {
constexpr float kEntryStep = 300.f;
}  // namespace

// Must run before taps can work: it stores the chooser that OnSelect reports to and binds the tap.
void SelectTransactionRoomBase::init(SelectTransactionRoomContrl* belonger) {
  m_Belonger = belonger;
  chooser_support::BindTap(*this, [this] { OnSelect(); });
}

void SelectTransactionRoomBase::OnSelect() {
  if (SelectTransactionRoomContrl* contrl = m_Belonger.get()) contrl->SetCurrentItem(this);
}

void SelectTransactionRoomContrl::Awake() {
  if (engine::Button* b = EnterBtn.get()) b->onClick.Subscribe(this, [this] { EnterSelect(); });
}

void SelectTransactionRoomContrl::Init() {
  offer_support::ClearRow(ListRoot.get());
  ItemList.clear();
  // The old entries have just been removed, so the selection is dropped with them before new ones
  // are built.
  SetCurrentItem(nullptr);
  engine::Transform* parent = ListRoot ? ListRoot->transform() : transform();
  for (const std::string& name : RoomPrefabList) {
    engine::GameObject* go = name.empty() ? nullptr : engine::Instantiate(name, parent);
    auto* entry = go ? go->GetComponent<SelectTransactionRoomBase>() : nullptr;
    if (!entry || !IsTransaction(entry->RoomType)) {
      // Only a shop or an altar can stand in a room; anything else would lead nowhere.
      GameLog(entry ? "商店或祭坛: 房间模板 " + name + " 的类型 " + std::to_string(static_cast<int>(entry->RoomType)) +
                          " 不是商店或祭坛"
                    : "商店或祭坛: 房间模板 " + name + " 缺失");
      // The object may exist while its component is missing or its type is wrong, so it is removed
      // here rather than left in the row.
      if (go) engine::Destroy(go);
      continue;
    }
    go->SetName("TransactionRoom" + std::to_string(static_cast<int>(entry->RoomType)));
    entry->init(this);
    ItemList.emplace_back(go->transform());
  }
  offer_support::ArrangeRow(ItemList, ListRoot.get(), static_cast<int>(ItemList.size()), kEntryStep);
}

void SelectTransactionRoomContrl::Open(UI_CLOSE_EVENT closeEvent) {
  gameObject()->SetActive(true);
  SetCloseData(closeEvent);
}

// Null is allowed and means nothing is selected; the button and the selection mark are updated in
// the same call, so they follow currentItem.
void SelectTransactionRoomContrl::SetCurrentItem(SelectTransactionRoomBase* item) {
  currentItem = item;
  chooser_support::ShowSelection(EnterBtn.get(), SelectBack.get(), item);
}

std::vector<SelectTransactionRoomBase*> SelectTransactionRoomContrl::Entries() const {
  return chooser_support::EntriesOf<SelectTransactionRoomBase>(ItemList);
}

void SelectTransactionRoomContrl::EnterSelect() {
  SelectTransactionRoomBase* item = currentItem.get();
  if (!item) return;
  BattleManager* manager = BattleManager::Instance.get();
  if (!manager) {
    GameLog("商店或祭坛: 没有战斗管理器");
    return;
  }
  // The type is tested again at entry, because the choice below treats whatever is not an altar as
  // a shop.
  if (!IsTransaction(item->RoomType)) {
    GameLog("商店或祭坛: 类型 " + std::to_string(static_cast<int>(item->RoomType)) + " 不是商店或祭坛");
    return;
  }
  manager->currentRoomData.Type = item->RoomType;
  manager->addEvent(item->RoomType == ROOM_TYPE::ALTAR ? SYS_EVENT_TYPE::ENTER_ALTAR : SYS_EVENT_TYPE::ENTER_SHOP);
  // Cleared once the event is queued, so a further press stops at the null check above and cannot
  // queue a second one.
  SetCurrentItem(nullptr);
  // Closing the map takes the step; the chooser's own close action would take the next one too.
  UIMap::CloseTakingStep("商店或祭坛");
  gameObject()->SetActive(false);
}
