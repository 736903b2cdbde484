#pragma once
#include <string>

namespace engine {

// Font files. The CJK text font and the colour emoji font are found through fontconfig, then at
// the Debian paths; FERNGATE_FONT / FERNGATE_EMOJI_FONT (or SetTextFontPath) override them.
// Empty when nothing is found.
std::string TextFontPath();
std::string EmojiFontPath();
void SetTextFontPath(const std::string& path);
void SetEmojiFontPath(const std::string& path);

}  // namespace engine
