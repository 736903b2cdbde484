/*
 * Passes log lines to one replaceable sink, which writes to the standard error stream by default.
 */
#include "tilemap/Log.h"

#include <iostream>
#include <utility>

namespace tilemap {

namespace {
void DefaultSink(LogLevel level, std::string_view line) {
  const char* tag = level == LogLevel::Error ? "error: " : (level == LogLevel::Warning ? "warning: " : "");
  std::cerr << tag << line << '\n';
}

LogSink& Sink() {
  static LogSink sink = DefaultSink;
  return sink;
}
}  // namespace

// An empty sink brings back the default, so WriteLog can call the sink unchecked.
LogSink SetLogSink(LogSink sink) {
  LogSink previous = std::move(Sink());
  Sink() = sink ? std::move(sink) : LogSink(DefaultSink);
  return previous;
}

void WriteLog(LogLevel level, std::string_view line) { Sink()(level, line); }

}  // namespace tilemap
