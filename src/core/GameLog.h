#pragma once
#include <functional>
#include <string>

// The game's debug log. Lines go to stderr until a sink is set (the engine log, or a test that
// collects them); an empty sink restores stderr.
using GameLogSink = std::function<void(const std::string&)>;

void GameLog(const std::string& line);
void SetGameLogSink(GameLogSink sink);
