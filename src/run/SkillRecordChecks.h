#pragma once
#include <string>
#include <vector>

class GameRoot;

// What the records of the summoning and shooting behaviours must hold for them to act: a summon's
// unit is a key of the unit library and its record never adds to the power that holds it, merge and
// transformation ids resolve to a unit, and each shooter's AttackObj template carries the part it
// launches. One line per problem.
std::vector<std::string> SkillRecordProblems(const GameRoot& root);
