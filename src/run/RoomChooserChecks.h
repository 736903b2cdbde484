#pragma once
#include <string>
#include <vector>

#include "engine/data/Json.h"

// What a room chooser component of a template must hold, by its type: the unknown-room chooser at
// least `roomNumber` entries, each an entry of its own kind, an event panel for every kind that is
// not a battle and each kind once in its panels; the shop-or-altar chooser entries that are a shop
// or an altar. One line per problem, each starting with the field; none for other types.
std::vector<std::string> RoomChooserProblems(const std::string& type, const engine::ordered_json& fields);

// The fields of the node's component of the given type (an empty object when it has none), or none
// when the node has no such component.
const engine::ordered_json* RootFields(const engine::ordered_json& tree, const std::string& type);
