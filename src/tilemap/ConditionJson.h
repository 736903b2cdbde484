#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/Json.h"

namespace tilemap {

class TileCondition;
class TileTag;

// Conditions are written with their kind first, then their fields:
//   {"type": "HaveTag", "Tag": "Friend"}   {"type": "Not", "Condition": {...}}
// null is no condition. An unknown kind, or a condition that is not an object, is refused.
void JsonWrite(engine::ordered_json& out, const std::shared_ptr<TileCondition>& condition);
bool JsonRead(const engine::ordered_json& in, std::shared_ptr<TileCondition>& condition);

// Tags are content assets, maps/tags/<name>.json, written by name. Every read of one name gives
// the same object, so tags keep comparing by identity. An unknown name is refused.
void JsonWrite(engine::ordered_json& out, const std::shared_ptr<TileTag>& tag);
bool JsonRead(const engine::ordered_json& in, std::shared_ptr<TileTag>& tag);

// The tag asset of that name; none (no log) when content has no such tag.
std::shared_ptr<TileTag> TileTagAsset(std::string_view name);
// The name a tag was loaded under; empty for a tag made in code.
std::string TileTagName(const std::shared_ptr<const TileTag>& tag);

// The kinds a condition may name, in a fixed order (for messages).
std::vector<std::string> ConditionKinds();

// While one lives, the condition and tag readers hand their refusals to it instead of logging
// them, so a loader can name them in its own message. Nests; the innermost one collects.
class ConditionReadProblems {
 public:
  ConditionReadProblems();
  ~ConditionReadProblems();
  ConditionReadProblems(const ConditionReadProblems&) = delete;
  ConditionReadProblems& operator=(const ConditionReadProblems&) = delete;

  std::vector<std::string> problems;

 private:
  ConditionReadProblems* previous_;
};

}  // namespace tilemap
