#pragma once
#include <string>
#include <vector>

class GameRoot;

// What the link, control and degeneration records and the shooters' templates must hold: the
// effects the carriers give are timed buffs (a SKILL or MAGIC one would freeze with its stunned
// holder), the control is not a control-resisted buff and replaces or extends itself, and every
// shooter's AttackObj is a template of its own carrier. One line per problem.
std::vector<std::string> CarrierRecordProblems(const GameRoot& root);
