#pragma once
#include <string>
#include <vector>

#include "engine/data/Json.h"

// What the recruit room of a template needs, wherever in the tree it lies: price and rank weights,
// a turntable under it with a price-wheel animation for every price and six rank-base
// animations, each named animation (and the start animation) in one of the turntable's
// skeletons. One line per problem, naming the panel; none for a tree without a recruit room.
std::vector<std::string> EventRoomProblems(const engine::ordered_json& tree);
