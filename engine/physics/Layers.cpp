/*
 * Keeps one shared table of layer names in which the index is the layer and an empty string marks
 * a free slot. Register fills slots, and GetMask turns names into bits through NameToLayer, so
 * names must be registered before a mask is built from them.
 */
#include "engine/physics/Layers.h"

#include <array>

namespace engine {

namespace {
constexpr int kFirstUserLayer = 8;

std::array<std::string, Layers::kCount> BuiltinNames() {
  std::array<std::string, Layers::kCount> n{};
  n[0] = "Default";
  n[1] = "TransparentFX";
  n[2] = "Ignore Raycast";
  n[4] = "Water";
  n[5] = "UI";
  return n;
}

std::array<std::string, Layers::kCount>& Names() {
  // Built on first use, so it is ready even for a caller that runs during static initialisation.
  static std::array<std::string, Layers::kCount> names = BuiltinNames();
  return names;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
  // An empty name would otherwise match the first free slot, which is 3 in the built-in table.
  if (name.empty()) return -1;
  const auto& n = Names();
  for (int i = 0; i < kCount; ++i)
    if (n[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

std::string Layers::LayerToName(int layer) {
  if (layer < 0 || layer >= kCount) return {};
  return Names()[static_cast<std::size_t>(layer)];
}

int Layers::Register(std::string_view name, int layer) {
  if (name.empty()) return -1;
  // A known name is never moved: asking for a different index fails.
  if (int known = NameToLayer(name); known >= 0) return (layer < 0 || layer == known) ? known : -1;
  auto& n = Names();
  if (layer < 0) {
    for (int i = kFirstUserLayer; i < kCount; ++i)
      if (n[static_cast<std::size_t>(i)].empty()) {
        layer = i;
        break;
      }
    if (layer < 0) return -1;
  }
  // An explicit index may also take a free slot below 8, such as 3; the automatic search does not.
  if (layer >= kCount || !n[static_cast<std::size_t>(layer)].empty()) return -1;
  n[static_cast<std::size_t>(layer)] = std::string(name);
  return layer;
}

void Layers::ResetUserLayers() {
  auto& n = Names();
  auto builtin = BuiltinNames();
  // This also clears names given to the free slots below 8.
  for (std::size_t i = 0; i < n.size(); ++i) n[i] = builtin[i];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  int mask = 0;
  // The shift is unsigned so that layer 31 can reach the top bit. "Default" and "Water" give 1 |
  // 16 = 17.
  for (std::string_view name : names)
    if (int l = Layers::NameToLayer(name); l >= 0) mask |= static_cast<int>(1u << l);
  return mask;
}

}  // namespace engine
