/*
 * Checks the JSON fields of the two room chooser components against the room templates they list.
 * RoomChooserProblems picks the check by type; the check reads the chooser's own fields, then
 * opens each listed template through ReadEntry, which uses RootFields to find the entry component
 * and fill a small record. Problems are appended to one shared list and checking goes on, so a
 * single call reports several faults. The records hold plain values and need no scene.
 */
#include "run/RoomChooserChecks.h"

#include <algorithm>
#include <set>

#include "core/Enums.h"
#include "engine/data/Assets.h"
#include "engine/data/Json.h"
#include "run/SelectTransactionRoomContrl.h"
#include "run/SelectUnknownRoomContrl.h"

// The first component of the type decides, even when a later one of the same type holds fields.
// The result points into `tree` or at a shared empty object, so it must not be used after `tree`
// is gone.
const engine::ordered_json* RootFields(const engine::ordered_json& tree, const std::string& type) {
  if (!tree.is_object()) return nullptr;
  const auto comps = tree.find("components");
  if (comps == tree.end() || !comps->is_array()) return nullptr;
  // Static because its address is returned: a local object would be gone by the time the caller
  // reads it.
  static const engine::ordered_json kNone = engine::ordered_json::object();
  for (const engine::ordered_json& comp : *comps) {
    if (!comp.is_object()) continue;
    const auto named = comp.find("type");
    // The string test must stand before get, which throws on a value of another kind. Components
    // that are malformed or unnamed are passed over, not reported.
    if (named == comp.end() || !named->is_string() || named->get<std::string>() != type) continue;
    const auto fields = comp.find("fields");
    // Fields that are absent or not an object still mean that the component exists, so the caller
    // gets the empty object and not null.
    return fields != comp.end() && fields->is_object() ? &*fields : &kNone;
  }
  return nullptr;
}


namespace {

// The fields the checks read, apart from the components (whose references need a scene).
struct EventPanelName {
  UNKNOWN_ROOM_TYPE key = UNKNOWN_ROOM_TYPE::NULL_;
  std::string value;
  template <class V>
  void Visit(V& v) {
    v("key", key);
    v("value", value);
  }
};
struct UnknownChooserFields {
  int roomNumber = 3;
  std::vector<std::string> RoomPrefabList;
  std::vector<EventPanelName> EventDic;
  template <class V>
  void Visit(V& v) {
    v("roomNumber", roomNumber);
    v("RoomPrefabList", RoomPrefabList);
    v("EventDic", EventDic);
  }
};
struct UnknownEntryFields {
  UNKNOWN_ROOM_TYPE UnknownRoomType = UNKNOWN_ROOM_TYPE::NULL_;
  template <class V>
  void Visit(V& v) {
    v("UnknownRoomType", UnknownRoomType);
  }
};
struct TransactionChooserFields {
  std::vector<std::string> RoomPrefabList;
  template <class V>
  void Visit(V& v) {
    v("RoomPrefabList", RoomPrefabList);
  }
};
struct TransactionEntryFields {
  ROOM_TYPE RoomType = ROOM_TYPE::SHOP;
  template <class V>
  void Visit(V& v) {
    v("RoomType", RoomType);
  }
};

// The record type `Entry` as the root component `type` of the template holds it; false when the
// template is missing or has no such component.
template <class Entry>
bool ReadEntry(const std::string& name, const std::string& type, Entry& entry) {
  // An empty name counts as a missing template without a file being read. On false, `entry` is
  // left untouched.
  const engine::ordered_json* tree = name.empty() ? nullptr : engine::Assets::ReadJson("templates/" + name + ".json");
  const engine::ordered_json* fields = tree ? RootFields(*tree, type) : nullptr;
  if (!fields) return false;
  engine::FromJson(*fields, entry);
  return true;
}

void CheckUnknown(const engine::ordered_json& fields, std::vector<std::string>& out) {
  UnknownChooserFields chooser;
  engine::FromJson(fields, chooser);
  // The size is cast to int so that both sides are signed: a roomNumber of -1 would otherwise turn
  // into a huge number and fail. With roomNumber 3, two templates give a line; three or more give
  // none.
  if (static_cast<int>(chooser.RoomPrefabList.size()) < chooser.roomNumber)
    out.push_back("RoomPrefabList: " + std::to_string(chooser.RoomPrefabList.size()) +
                  " room templates, fewer than roomNumber " + std::to_string(chooser.roomNumber));
  // The game opens the first panel listed for a kind; a second one would never be reached.
  std::set<UNKNOWN_ROOM_TYPE> keys;
  // insert reports false for a key it already holds, so a kind listed three times gives two lines.
  for (const EventPanelName& e : chooser.EventDic)
    if (!keys.insert(e.key).second)
      out.push_back("EventDic: kind " + std::to_string(static_cast<int>(e.key)) + " is listed twice");
  std::set<UNKNOWN_ROOM_TYPE> kinds;
  for (const std::string& name : chooser.RoomPrefabList) {
    UnknownEntryFields entry;
    if (!ReadEntry(name, "SelectUnknownRoomBase", entry)) {
      out.push_back("RoomPrefabList: room template " + name + " is missing or holds no SelectUnknownRoomBase");
      // Without an entry there is no kind to compare, so the template stays out of `kinds` and the
      // panel check.
      continue;
    }
    const std::string kind = std::to_string(static_cast<int>(entry.UnknownRoomType));
    // An entry without a kind still goes through the checks below, so a second one is also
    // reported as a duplicate.
    if (entry.UnknownRoomType == UNKNOWN_ROOM_TYPE::NULL_) out.push_back("RoomPrefabList: room template " + name + " has no kind");
    // The same template listed twice is caught here too, since both readings give the same kind.
    if (!kinds.insert(entry.UnknownRoomType).second)
      out.push_back("RoomPrefabList: kind " + kind + " is offered by two templates (the offer must be distinct)");
    // Battle kinds need no event panel, so their check ends here.
    if (SelectUnknownRoomContrl::IsBattleKind(entry.UnknownRoomType)) continue;
    // The first entry for the kind is the one that counts: if its value is empty, a filled second
    // entry does not make up for it.
    const auto first = std::find_if(chooser.EventDic.begin(), chooser.EventDic.end(),
                                    [&](const EventPanelName& e) { return e.key == entry.UnknownRoomType; });
    if (first == chooser.EventDic.end() || first->value.empty())
      out.push_back("EventDic: kind " + kind + " has no event panel");
  }
}

// A template gives at most one line, as its type is tested just when its entry could be read.
// Unlike the unknown-room check, this one sets no least number and lets types repeat; an empty
// list gives no problem.
void CheckTransaction(const engine::ordered_json& fields, std::vector<std::string>& out) {
  TransactionChooserFields chooser;
  engine::FromJson(fields, chooser);
  for (const std::string& name : chooser.RoomPrefabList) {
    TransactionEntryFields entry;
    if (!ReadEntry(name, "SelectTransactionRoomBase", entry))
      out.push_back("RoomPrefabList: room template " + name + " is missing or holds no SelectTransactionRoomBase");
    else if (!SelectTransactionRoomContrl::IsTransaction(entry.RoomType))
      out.push_back("RoomPrefabList: room template " + name + " is of type " +
                    std::to_string(static_cast<int>(entry.RoomType)) + ", not a shop or an altar");
  }
}

}  // namespace

std::vector<std::string> RoomChooserProblems(const std::string& type, const engine::ordered_json& fields) {
  std::vector<std::string> out;
  if (type == "SelectUnknownRoomContrl") CheckUnknown(fields, out);
  else if (type == "SelectTransactionRoomContrl") CheckTransaction(fields, out);
  return out;
}
