#pragma once
#include <string>
#include <vector>

class GameRoot;

// What the records of the summoning and shooting behaviours must hold for them to act: a summon's
// unit is a key of the unit library and its record never adds to the power that holds it, merge and
// transformation ids resolve to a unit, and each shooter's AttackObj template carries the part it
// launches. A hero's active skills: every hero has one and every skill is on a hero; a dragged skill
// aims at a tile or a unit and makes a skill object; only the tap skill the bar acts on is a tap.
// One line per problem.
std::vector<std::string> SkillRecordProblems(const GameRoot& root);
