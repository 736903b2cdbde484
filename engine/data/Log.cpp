/*
 * Filters log lines and sends them to stderr, an optional file and any live captures. The
 * settings, the file handle and the capture list are shared through State(). Captures register
 * themselves on construction and leave on destruction. Write offers a line to them before applying
 * the minimum level, since they also keep lower levels and can silence stderr.
 */
#include "engine/data/Log.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace engine {
namespace {

struct LogState {
  LogLevel minLevel = LogLevel::Info;
  bool toStderr = true;
  std::FILE* file = nullptr;
  std::vector<Log::Capture*> captures;
};

// Built on first use, so logging during static initialization finds it ready.
LogState& State() {
  static LogState s;
  return s;
}

const char* LevelName(LogLevel l) {
  switch (l) {
    case LogLevel::Debug: return "Debug";
    case LogLevel::Info: return "Info";
    case LogLevel::Warn: return "Warn";
    case LogLevel::Error: return "Error";
  }
  return "?";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text, std::string_view source) {
  LogState& s = State();
  // A line no one will see or keep is dropped before it is copied.
  if (level < s.minLevel &&
      std::none_of(s.captures.begin(), s.captures.end(), [&](Capture* c) { return c->Keeps(source); }))
    return;
  // One entry, one line.
  std::string line(text);
  // Replaced one for one: "a\r\nb" becomes "a", two spaces, "b".
  std::replace(line.begin(), line.end(), '\n', ' ');
  std::replace(line.begin(), line.end(), '\r', ' ');

  // One quiet capture that keeps the line is enough to silence stderr; the file still gets it.
  bool quiet = false;
  for (Capture* c : s.captures) {
    if (!c->Keeps(source)) continue;
    c->lines_.push_back({level, line});
    quiet = quiet || c->quiet_;
  }
  if (level < s.minLevel) return;
  if (s.toStderr && !quiet) std::fprintf(stderr, "[%s] %s\n", LevelName(level), line.c_str());
  if (s.file) {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    // The stamp is in UTC.
    gmtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &tm);
    std::fprintf(s.file, "%s [%s] %s\n", stamp, LevelName(level), line.c_str());
    std::fflush(s.file);
  }
}

void Log::SetMinLevel(LogLevel level) { State().minLevel = level; }
LogLevel Log::MinLevel() { return State().minLevel; }
void Log::SetStderr(bool on) { State().toStderr = on; }

bool Log::SetFile(const std::string& path) {
  LogState& s = State();
  if (s.file) {
    std::fclose(s.file);
    // Without this, an empty path would leave Write using a closed handle.
    s.file = nullptr;
  }
  if (path.empty()) return true;
  s.file = std::fopen(path.c_str(), "a");
  if (!s.file) {
    // The previous file is already closed, so a failed switch ends file logging and this line can
    // reach only stderr and captures.
    Warn("Log: cannot open log file ", path);
    return false;
  }
  return true;
}

Log::Capture::Capture(bool quiet) : quiet_(quiet) { State().captures.push_back(this); }

Log::Capture::Capture(std::string_view source, bool quiet) : quiet_(quiet), filtered_(true), source_(source) {
  State().captures.push_back(this);
}

Log::Capture::~Capture() {
  auto& c = State().captures;
  // Searches by address, so captures may end in any order.
  c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

std::vector<std::string> Log::Capture::Texts() const {
  std::vector<std::string> out;
  out.reserve(lines_.size());
  for (const Line& l : lines_) out.push_back(l.text);
  return out;
}

bool Log::Capture::Contains(std::string_view part) const { return Count(part) > 0; }

bool Log::Capture::Contains(LogLevel level, std::string_view part) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const Line& l) { return l.level == level && l.text.find(part) != std::string::npos; });
}

// Counts lines, not occurrences: "aa" counts once for "a".
std::size_t Log::Capture::Count(std::string_view part) const {
  return static_cast<std::size_t>(std::count_if(
      lines_.begin(), lines_.end(), [&](const Line& l) { return l.text.find(part) != std::string::npos; }));
}

}  // namespace engine
