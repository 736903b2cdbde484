#include "core/GameLog.h"

#include <utility>

#include "engine/data/Log.h"

namespace {
GameLogSink& Sink() {
  static GameLogSink sink;
  return sink;
}
}  // namespace

void GameLog(const std::string& line) {
  if (Sink()) {
    Sink()(line);
    return;
  }
  engine::Log::Info(line);
}

void SetGameLogSink(GameLogSink sink) { Sink() = std::move(sink); }
