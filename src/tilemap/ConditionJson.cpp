/*
 * Converts tile conditions and tile tags to and from JSON. Conditions go through the table in
 * Kinds, whose entries can recognise, write and read one concrete type, with the "type" member
 * choosing the entry on reading. Tags go through a name-to-object cache that TileTagAsset fills
 * and TileTagName searches in reverse. The refusals made here pass through Refuse, which hands
 * them to the innermost ConditionReadProblems or else to the log.
 */
#include "tilemap/ConditionJson.h"

#include <functional>
#include <map>

#include "engine/data/Assets.h"
#include "tilemap/Log.h"
#include "tilemap/TileConditions.h"

namespace tilemap {

using engine::ordered_json;

namespace {

// Returned by reference so that ConditionReadProblems can install and restore itself; null means
// refusals are logged.
ConditionReadProblems*& Collector() {
  static ConditionReadProblems* current = nullptr;
  return current;
}

// Returns false in every case, so a reader can report and fail in one return statement.
bool Refuse(std::string message) {
  if (ConditionReadProblems* c = Collector()) {
    c->problems.push_back(std::move(message));
  } else {
    Log::E(message);
  }
  return false;
}

struct Kind {
  const char* name;
  std::function<bool(const TileCondition&)> is;
  std::function<ordered_json(const TileCondition&)> write;
  std::function<std::shared_ptr<TileCondition>(const ordered_json&, bool&)> read;
};

// Builds the type-erased entry for T. The static_cast in write relies on is having matched first,
// so write must not be called on a condition that is has not accepted.
template <class T>
Kind MakeKind(const char* name) {
  return {name, [](const TileCondition& c) { return dynamic_cast<const T*>(&c) != nullptr; },
          [](const TileCondition& c) { return engine::ToJson(static_cast<const T&>(c)); },
          [](const ordered_json& in, bool& ok) {
            auto made = std::make_shared<T>();
            ok = engine::FromJson(in, *made);
            return std::static_pointer_cast<TileCondition>(made);
          }};
}

const std::vector<Kind>& Kinds() {
  // A new condition type becomes readable and writable by being listed here. Since is uses
  // dynamic_cast and the first match wins, a derived type must come before its base.
  static const std::vector<Kind> kinds = {MakeKind<HaveTag>("HaveTag"), MakeKind<Not>("Not")};
  return kinds;
}

std::string KnownKinds() {
  std::string text;
  for (const Kind& k : Kinds()) {
    if (!text.empty()) text += ", ";
    text += k.name;
  }
  return text;
}

std::string TagPath(std::string_view name) {
  std::string path = "maps/tags/";
  path += name;
  path += ".json";
  return path;
}

// Holds the tags strongly, so a tag keeps its identity after its other users let go. std::less<>
// allows lookup by string_view without building a string.
std::map<std::string, std::shared_ptr<TileTag>, std::less<>>& Tags() {
  static std::map<std::string, std::shared_ptr<TileTag>, std::less<>> tags;
  return tags;
}

}  // namespace

// The old collector is saved before this one takes its place. The destructor puts it back, so
// nested collectors must end in reverse order of their creation.
ConditionReadProblems::ConditionReadProblems() : previous_(Collector()) { Collector() = this; }
ConditionReadProblems::~ConditionReadProblems() { Collector() = previous_; }

std::vector<std::string> ConditionKinds() {
  std::vector<std::string> out;
  for (const Kind& k : Kinds()) out.emplace_back(k.name);
  return out;
}

void JsonWrite(ordered_json& out, const std::shared_ptr<TileCondition>& condition) {
  out = nullptr;
  if (!condition) return;
  for (const Kind& k : Kinds()) {
    if (!k.is(*condition)) continue;
    out = ordered_json::object();
    // Written before the fields so that it comes first in the ordered output; a field also named
    // "type" would overwrite it.
    out["type"] = k.name;
    const ordered_json fields = k.write(*condition);
    for (const auto& [name, value] : fields.items()) out[name] = value;
    return;
  }
  Log::E("TileCondition: a condition of an unlisted kind has no JSON form; written as null");
}

bool JsonRead(const ordered_json& in, std::shared_ptr<TileCondition>& condition) {
  if (in.is_null()) {
    condition.reset();
    return true;
  }
  if (!in.is_object()) return Refuse("a condition must be an object with a \"type\", or null");
  auto type = in.find("type");
  if (type == in.end() || !type->is_string())
    return Refuse("a condition has no \"type\" (one of " + KnownKinds() + ")");
  const std::string& name = type->get_ref<const std::string&>();
  for (const Kind& k : Kinds()) {
    if (name != k.name) continue;
    bool ok = false;
    auto made = k.read(in, ok);
    // The target is assigned only after a successful read, so a refused condition leaves the old
    // one in place.
    if (!ok) return false;  // the inner reader has said why
    condition = std::move(made);
    return true;
  }
  return Refuse("unknown condition type \"" + name + "\" (known: " + KnownKinds() + ")");
}

std::shared_ptr<TileTag> TileTagAsset(std::string_view name) {
  // Existence is checked before the cache, so a name whose asset is gone gives null even if it was
  // handed out earlier.
  if (name.empty() || !engine::Assets::Exists(TagPath(name))) return nullptr;
  auto& tags = Tags();
  if (auto it = tags.find(name); it != tags.end()) return it->second;
  auto tag = std::make_shared<TileTag>();
  tags.emplace(std::string(name), tag);
  return tag;
}

std::string TileTagName(const std::shared_ptr<const TileTag>& tag) {
  if (!tag) return {};
  // Compares object identity, not content, so a tag made in code finds no name here even if it
  // equals a cached one.
  for (const auto& [name, known] : Tags())
    if (known == tag) return name;
  return {};
}

void JsonWrite(ordered_json& out, const std::shared_ptr<TileTag>& tag) {
  out = nullptr;
  if (!tag) return;
  std::string name = TileTagName(tag);
  if (name.empty()) {
    // The output is already null at this point, so writing continues and the value reads back as
    // no tag.
    Log::E("TileTag: a tag made in code has no asset name; written as null");
    return;
  }
  out = name;
}

bool JsonRead(const ordered_json& in, std::shared_ptr<TileTag>& tag) {
  if (in.is_null()) {
    tag.reset();
    return true;
  }
  if (!in.is_string()) return Refuse("a tile tag must be written as its name");
  const std::string& name = in.get_ref<const std::string&>();
  auto found = TileTagAsset(name);
  if (!found) return Refuse("unknown tile tag \"" + name + "\" (no " + TagPath(name) + ")");
  tag = std::move(found);
  return true;
}

}  // namespace tilemap
