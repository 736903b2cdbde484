/*
 * Keeps a block's colours in a list searched by id, where names become ids through one table
 * shared by all blocks.
 */
#include "engine/render/MaterialPropertyBlock.h"

#include <map>
#include <string>

namespace engine {

int MaterialPropertyBlock::PropertyToID(std::string_view name) {
  static std::map<std::string, int, std::less<>> ids;
  if (auto it = ids.find(name); it != ids.end()) return it->second;
  // Ids count up from 1 in the order names are first asked for, so they may differ between runs.
  int id = static_cast<int>(ids.size()) + 1;
  ids.emplace(std::string(name), id);
  return id;
}

void MaterialPropertyBlock::SetColor(int id, Color c) {
  for (auto& [k, v] : colors_)
    if (k == id) {
      v = c;
      return;
    }
  colors_.emplace_back(id, c);
}

Color MaterialPropertyBlock::GetColor(int id) const {
  for (const auto& [k, v] : colors_)
    if (k == id) return v;
  return Color::Clear();
}

bool MaterialPropertyBlock::HasColor(int id) const {
  for (const auto& [k, v] : colors_)
    if (k == id) return true;
  return false;
}

}  // namespace engine
