#pragma once
#include <string_view>

namespace engine {

// One line of the render module's log.
void RenderLog(std::string_view line);

}  // namespace engine
