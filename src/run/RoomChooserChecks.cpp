#include "run/RoomChooserChecks.h"

#include <set>

#include "core/Enums.h"
#include "engine/data/Assets.h"
#include "engine/data/Json.h"
#include "run/SelectTransactionRoomContrl.h"
#include "run/SelectUnknownRoomContrl.h"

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

std::string Text(const engine::ordered_json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The fields of the root component of the given type in a template, or none.
const engine::ordered_json* RootFields(const engine::ordered_json& tree, const std::string& type) {
  if (!tree.is_object()) return nullptr;
  const auto comps = tree.find("components");
  if (comps == tree.end() || !comps->is_array()) return nullptr;
  static const engine::ordered_json kNone = engine::ordered_json::object();
  for (const engine::ordered_json& comp : *comps) {
    if (!comp.is_object() || Text(comp, "type") != type) continue;
    const auto fields = comp.find("fields");
    return fields != comp.end() && fields->is_object() ? &*fields : &kNone;
  }
  return nullptr;
}

// The record type `Entry` as the root component `type` of the template holds it; false when the
// template is missing or has no such component.
template <class Entry>
bool ReadEntry(const std::string& name, const std::string& type, Entry& entry) {
  const engine::ordered_json* tree = name.empty() ? nullptr : engine::Assets::ReadJson("templates/" + name + ".json");
  const engine::ordered_json* fields = tree ? RootFields(*tree, type) : nullptr;
  if (!fields) return false;
  engine::FromJson(*fields, entry);
  return true;
}

void CheckUnknown(const engine::ordered_json& fields, const std::string& at, std::vector<std::string>& out) {
  UnknownChooserFields chooser;
  engine::FromJson(fields, chooser);
  if (static_cast<int>(chooser.RoomPrefabList.size()) < chooser.roomNumber)
    out.push_back(at + ": " + std::to_string(chooser.RoomPrefabList.size()) + " room templates, fewer than roomNumber " +
                  std::to_string(chooser.roomNumber));
  std::set<UNKNOWN_ROOM_TYPE> kinds;
  for (const std::string& name : chooser.RoomPrefabList) {
    UnknownEntryFields entry;
    if (!ReadEntry(name, "SelectUnknownRoomBase", entry)) {
      out.push_back(at + ": room template " + name + " is missing or holds no SelectUnknownRoomBase");
      continue;
    }
    const std::string kind = std::to_string(static_cast<int>(entry.UnknownRoomType));
    if (entry.UnknownRoomType == UNKNOWN_ROOM_TYPE::NULL_) out.push_back(at + ": room template " + name + " has no kind");
    if (!kinds.insert(entry.UnknownRoomType).second)
      out.push_back(at + ": kind " + kind + " is offered by two templates (the offer must be distinct)");
    if (SelectUnknownRoomContrl::IsBattleKind(entry.UnknownRoomType)) continue;
    bool panel = false;
    for (const EventPanelName& e : chooser.EventDic) panel = panel || (e.key == entry.UnknownRoomType && !e.value.empty());
    if (!panel) out.push_back(at + ": kind " + kind + " has no event panel in EventDic");
  }
}

void CheckTransaction(const engine::ordered_json& fields, const std::string& at, std::vector<std::string>& out) {
  TransactionChooserFields chooser;
  engine::FromJson(fields, chooser);
  for (const std::string& name : chooser.RoomPrefabList) {
    TransactionEntryFields entry;
    if (!ReadEntry(name, "SelectTransactionRoomBase", entry))
      out.push_back(at + ": room template " + name + " is missing or holds no SelectTransactionRoomBase");
    else if (!SelectTransactionRoomContrl::IsTransaction(entry.RoomType))
      out.push_back(at + ": room template " + name + " is of type " + std::to_string(static_cast<int>(entry.RoomType)) +
                    ", not a shop or an altar");
  }
}

void Walk(const engine::ordered_json& node, const std::string& where, std::vector<std::string>& out) {
  if (!node.is_object()) return;
  const std::string at = where + "/" + Text(node, "name");
  if (const engine::ordered_json* f = RootFields(node, "SelectUnknownRoomContrl")) CheckUnknown(*f, at, out);
  if (const engine::ordered_json* f = RootFields(node, "SelectTransactionRoomContrl")) CheckTransaction(*f, at, out);
  if (const auto children = node.find("children"); children != node.end() && children->is_array())
    for (const engine::ordered_json& child : *children) Walk(child, at, out);
}

}  // namespace

std::vector<std::string> RoomChooserProblems() {
  std::vector<std::string> out;
  for (const std::string& file : engine::Assets::ListAll("templates", ".json"))
    if (const engine::ordered_json* tree = engine::Assets::ReadJson(file)) Walk(*tree, file, out);
  return out;
}
