#pragma once
#include <memory>
#include <string>
#include <type_traits>

#include "engine/data/Json.h"

// A polymorphic entry stored as {"type": "<class name>", "fields": {...}}, or null for none. The
// class gives TypeName(), WriteFields() and ReadFields(json); ReadFields may answer whether every
// field read.
template <class Base>
void WriteTypedJson(engine::ordered_json& out, const std::shared_ptr<Base>& entry) {
  if (!entry) {
    out = nullptr;
    return;
  }
  out = engine::ordered_json::object();
  out["type"] = entry->TypeName();
  out["fields"] = entry->WriteFields();
}

// `make(type)` builds the class a type name names, null for an unknown one. A refused entry calls
// `refused(type)` (null when there is no type name), answers false and leaves `entry` as it was.
template <class Base, class Make, class Refused>
bool ReadTypedJson(const engine::ordered_json& in, std::shared_ptr<Base>& entry, Make&& make, Refused&& refused) {
  if (in.is_null()) {
    entry = nullptr;
    return true;
  }
  if (!in.is_object() || !in.contains("type") || !in["type"].is_string()) {
    refused(static_cast<const std::string*>(nullptr));
    return false;
  }
  const std::string type = in["type"].get<std::string>();
  auto made = make(type);
  if (!made) {
    refused(&type);
    return false;
  }
  bool ok = true;
  if (auto f = in.find("fields"); f != in.end()) {
    if constexpr (std::is_same_v<decltype(made->ReadFields(*f)), bool>)
      ok = made->ReadFields(*f);
    else
      made->ReadFields(*f);
  }
  entry = std::move(made);
  return ok;
}
