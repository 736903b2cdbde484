/*
 * Offers a random handful of room kinds and carries out the one the player enters. Open resets the
 * screen and RandomRooms builds the entries; a tap goes through the entry's OnSelect to
 * SetCurrentItem, and the enter button runs EnterSelect. That either hands a battle to the manager
 * or swaps the chooser for an event panel. An event's end comes back through EndEvent, which
 * waits, queues the follow-up events and closes.
 */
#include "run/SelectUnknownRoomContrl.h"

#include "battle/BattleManager.h"
#include "core/GameLog.h"
#include "engine/data/Template.h"
#include "engine/math/Random.h"
#include "run/ChooserSupport.h"
#include "run/OfferSupport.h"
#include "run/UIMap.h"

namespace {
// Entries sit this far apart when their row has no width of its own.
constexpr float kEntryStep = 300.f;

std::string KindText(UNKNOWN_ROOM_TYPE kind) { return std::to_string(static_cast<int>(kind)); }
}  // namespace

void SelectUnknownRoomBase::init(SelectUnknownRoomContrl* belonger) {
  m_Belonger = belonger;
  chooser_support::BindTap(*this, [this] { OnSelect(); });
}

void SelectUnknownRoomBase::OnSelect() {
  // Without a chooser to refer to, the tap does nothing.
  if (SelectUnknownRoomContrl* contrl = m_Belonger.get()) contrl->SetCurrentItem(this);
}

void SelectUnknownRoomContrl::Awake() {
  if (engine::Button* b = EnterBtn.get()) b->onClick.Subscribe(this, [this] { EnterSelect(); });
}

void SelectUnknownRoomContrl::Open(UI_CLOSE_EVENT closeEvent) {
  gameObject()->SetActive(true);
  SetCloseData(closeEvent);
  // A wait cut short by an earlier hide never resumes, so it no longer holds the next end.
  endPending_ = false;
  // Hides the panel an earlier event may have left showing, so that it does not stand beside the
  // new offer.
  for (const EventRoomEntry& e : EventDic)
    if (engine::GameObject* go = e.value.get()) go->SetActive(false);
  RandomRooms();
}

// Draws without replacement: with 5 templates and roomNumber 3, the picks are made from 5, then 4,
// then 3 names. A name listed twice in RoomPrefabList can still be offered twice.
void SelectUnknownRoomContrl::RandomRooms() {
  offer_support::ClearRow(ListRoot.get());
  ItemList.clear();
  if (engine::GameObject* ui = SelectUI.get()) ui->SetActive(true);
  SetCurrentItem(nullptr);
  // A copy, because the loop erases from it and RoomPrefabList must stay whole for the next visit.
  std::vector<std::string> left = RoomPrefabList;
  if (static_cast<int>(left.size()) < roomNumber)
    GameLog("未知房间: 只有 " + std::to_string(left.size()) + " 种房间可选，少于 " + std::to_string(roomNumber));
  engine::Transform* parent = ListRoot ? ListRoot->transform() : transform();
  // Every turn uses up one name, even when its template fails, so the loop ends; a failed name is
  // replaced by another draw while names remain.
  while (static_cast<int>(ItemList.size()) < roomNumber && !left.empty()) {
    const int count = static_cast<int>(left.size());
    int at = Draw ? Draw(count) : engine::Random::Range(0, count);
    // An index outside the list, which a custom Draw could return, becomes the first entry instead
    // of reaching the erase below.
    if (at < 0 || at >= count) at = 0;
    const std::string name = left[static_cast<std::size_t>(at)];
    left.erase(left.begin() + at);
    engine::GameObject* go = name.empty() ? nullptr : engine::Instantiate(name, parent);
    auto* entry = go ? go->GetComponent<SelectUnknownRoomBase>() : nullptr;
    if (!entry) {
      GameLog("未知房间: 房间模板 " + name + " 缺失");
      if (go) engine::Destroy(go);
      continue;
    }
    go->SetName("UnknownRoom" + KindText(entry->UnknownRoomType));
    entry->init(this);
    ItemList.emplace_back(go->transform());
  }
  // Laid out by the number really built, which can be lower than roomNumber.
  offer_support::ArrangeRow(ItemList, ListRoot.get(), static_cast<int>(ItemList.size()), kEntryStep);
}

// Null clears the selection; the button and the frame are updated by the same call, so they cannot
// drift from currentItem.
void SelectUnknownRoomContrl::SetCurrentItem(SelectUnknownRoomBase* item) {
  currentItem = item;
  chooser_support::ShowSelection(EnterBtn.get(), SelectBack.get(), item);
}

std::vector<SelectUnknownRoomBase*> SelectUnknownRoomContrl::Entries() const {
  return chooser_support::EntriesOf<SelectUnknownRoomBase>(ItemList);
}

void SelectUnknownRoomContrl::EnterSelect() {
  SelectUnknownRoomBase* item = currentItem.get();
  if (!item) return;
  BattleManager* manager = BattleManager::Instance.get();
  if (!manager) {
    GameLog("未知房间: 没有战斗管理器");
    return;
  }
  const UNKNOWN_ROOM_TYPE kind = item->UnknownRoomType;
  if (IsBattleKind(kind)) {
    GameLog("未知房间: 战斗 " + KindText(kind));
    // Written before the event is added, so that whatever handles TO_BATTLE finds the kind already
    // set.
    manager->UnknownRoomType = kind;
    manager->addEvent(SYS_EVENT_TYPE::TO_BATTLE);
    SetCurrentItem(nullptr);
    // The battle's reward end stamps the room.
    UIMap::CloseTakingStep("未知房间");
    gameObject()->SetActive(false);
    return;
  }
  // Looked up before anything is stamped or hidden, so a kind without a panel leaves the chooser
  // usable.
  engine::GameObject* panel = EventPanel(kind);
  SetCurrentItem(nullptr);
  if (!panel) {
    // Nothing would end the room: the room is left as it is and another kind can be chosen.
    GameLog("未知房间: 类型 " + KindText(kind) + " 没有事件面板");
    return;
  }
  GameLog("未知房间: 事件 " + KindText(kind));
  if (IRunMap* map = manager->MapUI.get()) map->StampCurrentRoom(0);
  HideSelectUI();
  panel->SetActive(true);
}

// The first matching entry wins; a matching entry with an empty reference also gives null.
engine::GameObject* SelectUnknownRoomContrl::EventPanel(UNKNOWN_ROOM_TYPE kind) const {
  for (const EventRoomEntry& e : EventDic)
    if (e.key == kind) return e.value.get();
  return nullptr;
}

// Hides only the selection part. The chooser's own object stays active, because hiding it would
// cut short the wait in EndEvent.
void SelectUnknownRoomContrl::HideSelectUI() {
  if (engine::GameObject* ui = SelectUI.get()) ui->SetActive(false);
}

void SelectUnknownRoomContrl::EndEvent(float seconds) {
  if (endPending_) {
    GameLog("未知房间: 事件已在结束，忽略");
    return;
  }
  // Set until the wait is over, so a second call in the meantime cannot queue the card offer and
  // the room change twice.
  endPending_ = true;
  Invoke(seconds, [this] {
    endPending_ = false;
    if (BattleManager* manager = BattleManager::Instance.get()) {
      // The order matters: the card offer has to be queued ahead of the move to the next room.
      manager->addEvent(SYS_EVENT_TYPE::GET_RANDOM_CARD);
      manager->addEvent(SYS_EVENT_TYPE::ENTER_NEXT_ROOM);
    }
    GameLog("关闭事件");
    UICloseEvent();
  });
}
