#pragma once
#include <string>
#include <vector>

class GameRoot;

// What the relic, engraving, consumable and warcry records must hold for their effects to act: each
// row's phase type and argument count, consumable effect ids inside the unit's slot table, and a
// warcry effect for every warcry record. One line per problem.
std::vector<std::string> EffectRecordProblems(const GameRoot& root);
