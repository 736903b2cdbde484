#pragma once
#include <string_view>

namespace engine {

// One line of the UI module's log.
void UILog(std::string_view line);

}  // namespace engine
