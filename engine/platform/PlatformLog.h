#pragma once
#include <string_view>

namespace engine::platform_detail {
// One place for the platform module's log lines (warnings of the engine log). Never pass a client
// token or id here.
void Log(std::string_view line);
}  // namespace engine::platform_detail
