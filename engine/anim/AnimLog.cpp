#include "engine/anim/AnimLog.h"

#include <iostream>

namespace engine {

void AnimLog(std::string_view message) { std::cerr << "[anim] " << message << '\n'; }

}  // namespace engine
