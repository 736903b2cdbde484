#include "core/GameLog.h"

#include <iostream>
#include <utility>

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
  std::cerr << line << '\n';
}

void SetGameLogSink(GameLogSink sink) { Sink() = std::move(sink); }
