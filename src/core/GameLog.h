#pragma once
#include <string>
#include <string_view>

// The game's debug log: Info lines in the engine log under this source, so a test can capture only
// the game's lines.
inline constexpr std::string_view kGameLogSource = "game";

// A view, so that a literal line the log drops costs no copy.
void GameLog(std::string_view line);
