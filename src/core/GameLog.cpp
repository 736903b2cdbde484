/*
 * Forwards the view to the engine log without building a string.
 */
#include "core/GameLog.h"

#include "engine/data/Log.h"

void GameLog(std::string_view line) { engine::Log::Write(engine::LogLevel::Info, line, kGameLogSource); }
