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

const std::map<std::string, std::vector<int>>& Classes();
const std::map<int, std::vector<int>>& Slots();
const std::vector<int>& Alwayses();

}  // namespace EffectGivers
