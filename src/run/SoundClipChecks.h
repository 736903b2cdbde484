#pragma once
#include <string>
#include <vector>

#include "engine/data/Json.h"

// The sound fields of a component (`AttackSE`, `EffectSe`, `EffectSound`, whatever its type): each is
// empty, an effect key of the sound catalogue, or a clip file of the content's sounds folder
// ("sounds/<name>.wav"), the names the effect player takes. One line per problem, starting with the
// field.
std::vector<std::string> SoundClipProblems(const engine::ordered_json& fields);
