#pragma once
#include <map>
#include <string>
#include <vector>

// What gives which effect ids, as the code that gives them registers it: behaviour classes by their
// registered component name, and sustained-effect slots whose procs give effects. The content check
// reads it to tell which effect records are reachable.
namespace EffectGivers {

void Class(const std::string& name, std::vector<int> effects);
void Slot(int slot, std::vector<int> effects);
// Given by the damage pipeline to every unit, whatever it carries.
void Always(std::vector<int> effects);

// What an item's effect id gives: effect records as buffs, and the sustained-effect slots it writes.
struct ItemGift {
  std::vector<int> buffs, slots;
};
void Relic(int id, ItemGift gift);
void Engraving(int id, ItemGift gift);
// A consumable effect id not registered writes its own slot.
void Consumable(int id, ItemGift gift);

const std::map<std::string, std::vector<int>>& Classes();
const std::map<int, std::vector<int>>& Slots();
const std::vector<int>& Alwayses();
const std::map<int, ItemGift>& Relics();
const std::map<int, ItemGift>& Engravings();
const std::map<int, ItemGift>& Consumables();

}  // namespace EffectGivers
