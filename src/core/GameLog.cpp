#include "core/GameLog.h"

#include "engine/data/Log.h"

void GameLog(const std::string& line) { engine::Log::Write(engine::LogLevel::Info, line, kGameLogSource); }
