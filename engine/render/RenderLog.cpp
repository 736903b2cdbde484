#include "engine/render/RenderLog.h"

#include <iostream>

namespace engine {

void RenderLog(std::string_view line) { std::cerr << "[render] " << line << "\n"; }

}  // namespace engine
