#pragma once
#include <string_view>

namespace engine::audio_detail {
// One place for the audio module's log lines (warnings of the engine log).
void Log(std::string_view line);
}  // namespace engine::audio_detail
