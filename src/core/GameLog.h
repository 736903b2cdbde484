#pragma once
#include <functional>
#include <string>

// The game's debug log. Lines go to the engine log unless a sink is set (a test that
// collects them); an empty sink restores the engine log.
using GameLogSink = std::function<void(const std::string&)>;

void GameLog(const std::string& line);
void SetGameLogSink(GameLogSink sink);
