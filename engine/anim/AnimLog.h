#pragma once
#include <string_view>

namespace engine {

// One warning line of the animation module.
void AnimLog(std::string_view message);

}  // namespace engine
