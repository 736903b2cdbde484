#pragma once
#include <nlohmann/json.hpp>

#include "engine/render/Color.h"

namespace engine {

// Colours in JSON: {"r": .., "g": .., "b": .., "a": ..} (0..1 channels; absent channels keep their
// value); "#RRGGBB" and "#RRGGBBAA" strings are read too. Found by the field visitors' hooks.
void JsonWrite(nlohmann::ordered_json& out, const Color& c);
bool JsonRead(const nlohmann::ordered_json& in, Color& c);

}  // namespace engine
