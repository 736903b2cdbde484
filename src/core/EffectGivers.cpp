#include "core/EffectGivers.h"

#include <algorithm>

namespace {

struct Tables {
  std::map<std::string, std::vector<int>> classes;
  std::map<int, std::vector<int>> slots;
  std::vector<int> always;
};

Tables& Shared() {
  static Tables tables;
  return tables;
}

void Merge(std::vector<int>& into, const std::vector<int>& more) {
  for (int id : more)
    if (std::find(into.begin(), into.end(), id) == into.end()) into.push_back(id);
}

}  // namespace

namespace EffectGivers {

void Class(const std::string& name, std::vector<int> effects) { Merge(Shared().classes[name], effects); }
void Slot(int slot, std::vector<int> effects) { Merge(Shared().slots[slot], effects); }
void Always(std::vector<int> effects) { Merge(Shared().always, effects); }

const std::map<std::string, std::vector<int>>& Classes() { return Shared().classes; }
const std::map<int, std::vector<int>>& Slots() { return Shared().slots; }
const std::vector<int>& Alwayses() { return Shared().always; }

}  // namespace EffectGivers
