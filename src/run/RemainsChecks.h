#pragma once
#include <string>
#include <vector>

#include "engine/data/Json.h"

// What the remains dig of a template must hold, by the component's type: a zone template and a
// width for each zone it lays ("金币", "大金币", "消耗品", "圣物"). One line per problem, each
// starting with the field; none for other types.
std::vector<std::string> RemainsProblems(const std::string& type, const engine::ordered_json& fields);
