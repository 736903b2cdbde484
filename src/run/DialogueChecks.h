#pragma once
#include <optional>
#include <set>
#include <string>
#include <vector>

// What the dialogues under dialogues/ must be: every instruction and option action of a known type, fields
// that read, choices with options, a GetLife of 1 heart or more, a weighted draw with a weight for every
// rank from NORMAL to LEGEND, portraits the sprite catalogue holds (when it is given); and every dialogue
// that the scenes' areas and tower name present. One line per problem, each starting with the file.
std::vector<std::string> DialogueProblems(const std::optional<std::set<std::string>>& sprites);
