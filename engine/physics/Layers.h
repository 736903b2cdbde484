#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// Named object layers, 0..31. "Default" (0), "TransparentFX" (1), "Ignore Raycast" (2), "Water" (4)
// and "UI" (5) always exist; a game registers its own names (e.g. at start-up) before using them.
class Layers {
 public:
  static constexpr int kCount = 32;
  static constexpr int Default = 0;
  static constexpr int IgnoreRaycast = 2;
  static constexpr int UI = 5;

  // -1 for an unknown name.
  static int NameToLayer(std::string_view name);
  // Empty for an unnamed layer or an index out of range.
  static std::string LayerToName(int layer);
  // Names a layer. Without an index the first free user layer (8 and up) is taken. Returns the
  // index, the existing one when the name is already known, or -1 when the index is taken by
  // another name, out of range, or no layer is free.
  static int Register(std::string_view name, int layer = -1);
  // Forgets the user layers (8 and up); for tests.
  static void ResetUserLayers();
};

// A set of layers as a bit mask.
struct LayerMask {
  int value = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(int v) : value(v) {}
  constexpr operator int() const { return value; }
  constexpr bool Contains(int layer) const {
    return layer >= 0 && layer < Layers::kCount && (static_cast<unsigned>(value) >> layer & 1u) != 0;
  }

  static constexpr int Everything = ~0;
  // The mask of the named layers; unknown names add nothing.
  static int GetMask(std::initializer_list<std::string_view> names);
  template <class... Names>
  static int GetMask(const Names&... names) {
    return GetMask({std::string_view(names)...});
  }
};

}  // namespace engine
