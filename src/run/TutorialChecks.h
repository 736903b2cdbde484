#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/data/Json.h"

class GameRoot;
struct RoomLibConfig;

// The map of that name under 房间配置/, or none when there is no such map.
using RoomMapLookup = std::function<const RoomLibConfig*(const std::string& name)>;

// What the battle tutorial's fixed steps rely on in the scene template `scene` ("Battle_Tutorial") and the
// content: its tutorial controller with the texts, the hand, the touch layer and four dialogues that each
// hand back to the tutorial; battle 1 paying a relic and a card pick; on every map of the scene, battles 2
// to 4 as the first three custom layers, battle 2 with a card pick and enemy unit 7 where the hand points,
// battle 3 with a card pick and a consumable pick; the area's unlock lists; and every fixed unit, hero,
// relic and consumable the steps and offers deal, the consumables usable from the bar on a friendly unit.
// One line per problem, each starting with `where`.
std::vector<std::string> TutorialProblems(const GameRoot& root, const engine::ordered_json& scene,
                                          const RoomMapLookup& maps, const std::string& where);
