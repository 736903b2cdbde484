#pragma once
#include <string>
#include <vector>

#include "engine/data/Json.h"

struct FigureLibConfig;

// The unit guide's layout in one template tree: every plane must hold, at depth one or two, one
// slot for each unit of the library that is not an enemy; a missing unit, a repeat, an id that is
// no such unit and a slot deeper than two (never built) are reported, one line each.
std::vector<std::string> GuideLayoutProblems(const engine::ordered_json& tree, const ::FigureLibConfig& units);

// The same over every template of the content, each line starting with the file.
std::vector<std::string> GuideProblems(const ::FigureLibConfig& units);
