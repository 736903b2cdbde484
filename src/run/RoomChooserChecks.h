#pragma once
#include <string>
#include <vector>

// What the room choosers of the templates must hold: at least `roomNumber` unknown-room entries, each
// an entry of its own kind, an event panel for every kind that is not a battle, and shop-or-altar
// entries that are a shop or an altar. One line per problem.
std::vector<std::string> RoomChooserProblems();
