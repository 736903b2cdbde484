#pragma once
#include <string>
#include <utility>
#include <vector>

#include "tilemap/Log.h"

// Collects the package's log lines for the lifetime of the object.
class LogCapture {
 public:
  LogCapture() {
    previous_ = tilemap::SetLogSink([this](tilemap::LogLevel level, std::string_view line) {
      lines.emplace_back(level, std::string(line));
    });
  }
  ~LogCapture() { tilemap::SetLogSink(std::move(previous_)); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const auto& l : lines) out.push_back(l.second);
    return out;
  }

  std::vector<std::pair<tilemap::LogLevel, std::string>> lines;

 private:
  tilemap::LogSink previous_;
};
