/*
 * Keeps one process-wide set of tables saying which effect ids each class, slot or item gives. The
 * registering functions merge into it and the getters return references to the same tables, so a
 * reader has to run after the registrations it relies on. Repeated registrations add up and never
 * replace earlier ones.
 */
#include "core/EffectGivers.h"

#include <algorithm>

namespace {

struct Tables {
  std::map<std::string, std::vector<int>> classes;
  std::map<int, std::vector<int>> slots;
  std::vector<int> always;
  std::map<int, EffectGivers::ItemGift> relics, engravings, consumables;
};

Tables& Shared() {
  // Built at the first call, so registrations made during static initialization work whatever
  // order the source files are initialized in.
  static Tables tables;
  return tables;
}

// Keeps the order of first registration and drops repeats: {3, 5} followed by {5, 7} leaves {3, 5,
// 7}.
void Merge(std::vector<int>& into, const std::vector<int>& more) {
  for (int id : more)
    if (std::find(into.begin(), into.end(), id) == into.end()) into.push_back(id);
}

void MergeGift(EffectGivers::ItemGift& into, const EffectGivers::ItemGift& more) {
  Merge(into.buffs, more.buffs);
  Merge(into.slots, more.slots);
}

}  // namespace

namespace EffectGivers {

// Indexing creates the entry, so a class registered with an empty list still appears in Classes().
void Class(const std::string& name, std::vector<int> effects) { Merge(Shared().classes[name], effects); }
void Slot(int slot, std::vector<int> effects) { Merge(Shared().slots[slot], effects); }
void Always(std::vector<int> effects) { Merge(Shared().always, effects); }
void Relic(int id, ItemGift gift) { MergeGift(Shared().relics[id], gift); }
void Engraving(int id, ItemGift gift) { MergeGift(Shared().engravings[id], gift); }
void Consumable(int id, ItemGift gift) { MergeGift(Shared().consumables[id], gift); }

const std::map<std::string, std::vector<int>>& Classes() { return Shared().classes; }
const std::map<int, std::vector<int>>& Slots() { return Shared().slots; }
const std::vector<int>& Alwayses() { return Shared().always; }
const std::map<int, ItemGift>& Relics() { return Shared().relics; }
const std::map<int, ItemGift>& Engravings() { return Shared().engravings; }
const std::map<int, ItemGift>& Consumables() { return Shared().consumables; }

}  // namespace EffectGivers
