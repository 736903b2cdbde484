#pragma once
#include <set>
#include <string>
#include <vector>

class GameRoot;

// Effect ids whose givers are not built yet, or records no unit carries yet; they need no giver
// until then.
inline const std::vector<int> kEffectsAwaitingGiver = {35, 70, 73, 81, 169};

// The component types of a template and of its children; none for an empty or missing name.
std::set<std::string> TemplateTypes(const std::string& name);

// One line per passive-skill record that nothing reaches: no unit, hero, boss or box lists it, no
// relic, engraving or consumable record gives it, and no reachable behaviour or proc gives it
// (EffectGivers). Also a line per record that is both a
// proc slot and a timed effect. Empty while no giver is registered.
std::vector<std::string> UnreachableEffects(const GameRoot& root);
