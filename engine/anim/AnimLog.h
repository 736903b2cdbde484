#pragma once
#include <string_view>

namespace engine {

// One log line of the animation module (to be pointed at the engine log once it exists).
void AnimLog(std::string_view message);

}  // namespace engine
