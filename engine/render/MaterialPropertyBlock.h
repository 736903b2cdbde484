#pragma once
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/Color.h"

namespace engine {

// Per-object material values set on top of a renderer's material (a unit's tint). Colours not
// set read as Color::Clear(). Known to the world renderers: "_Black", the colour the dark parts
// of a sprite take (black: unchanged; white: a white silhouette).
class MaterialPropertyBlock {
 public:
  // Stable id of a property name, for code that sets it often.
  static int PropertyToID(std::string_view name);

  void SetColor(int id, Color c);
  void SetColor(std::string_view name, Color c) { SetColor(PropertyToID(name), c); }
  Color GetColor(int id) const;
  Color GetColor(std::string_view name) const { return GetColor(PropertyToID(name)); }
  bool HasColor(int id) const;
  void Clear() { colors_.clear(); }
  bool isEmpty() const { return colors_.empty(); }

 private:
  std::vector<std::pair<int, Color>> colors_;
};

}  // namespace engine
