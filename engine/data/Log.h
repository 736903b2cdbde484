#pragma once
#include <concepts>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/data/Format.h"

namespace engine {

enum class LogLevel { Debug, Info, Warn, Error };

// The debug log: UTF-8 lines to stderr and, optionally, a file. Lines are for people; no code reads
// them to decide anything (tests excepted, through Capture). Main thread only.
// A line may name its source (the game, a package); the name is not printed, it lets a capture keep
// one source's lines. The engine's own lines have none.
class Log {
 public:
  static void Write(LogLevel level, std::string_view text, std::string_view source = {});
  static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warn(std::string_view text) { Write(LogLevel::Warn, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }

  // Several values joined into one line: strings as they are, floats in the general number format,
  // enums as their integer, everything else through operator<<.
  template <class A, class... R>
    requires(sizeof...(R) > 0 || !std::is_convertible_v<const A&, std::string_view>)
  static void Debug(const A& a, const R&... r) { WriteJoined(LogLevel::Debug, a, r...); }
  template <class A, class... R>
    requires(sizeof...(R) > 0 || !std::is_convertible_v<const A&, std::string_view>)
  static void Info(const A& a, const R&... r) { WriteJoined(LogLevel::Info, a, r...); }
  template <class A, class... R>
    requires(sizeof...(R) > 0 || !std::is_convertible_v<const A&, std::string_view>)
  static void Warn(const A& a, const R&... r) { WriteJoined(LogLevel::Warn, a, r...); }
  template <class A, class... R>
    requires(sizeof...(R) > 0 || !std::is_convertible_v<const A&, std::string_view>)
  static void Error(const A& a, const R&... r) { WriteJoined(LogLevel::Error, a, r...); }

  template <class... A>
  static std::string Join(const A&... a) {
    std::string s;
    (Append(s, a), ...);
    return s;
  }

  // Lines below this level are dropped (captures still see them). Default Info.
  static void SetMinLevel(LogLevel level);
  static LogLevel MinLevel();
  // Appends lines to a file as well; an empty path closes it. False (and a line) when it cannot be opened.
  static bool SetFile(const std::string& path);
  // Turns the stderr copy off or on (on by default).
  static void SetStderr(bool on);

  // Collects every line written while it lives (all levels), or only the lines of one source, for
  // tests. With quiet, the lines it collects are not printed.
  class Capture {
   public:
    struct Line {
      LogLevel level;
      std::string text;
    };
    explicit Capture(bool quiet = true);
    explicit Capture(std::string_view source, bool quiet = true);
    // Without it a literal would pick the bool form.
    explicit Capture(const char* source, bool quiet = true) : Capture(std::string_view(source), quiet) {}
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    bool Contains(std::string_view part) const;
    bool Contains(LogLevel level, std::string_view part) const;
    std::size_t Count(std::string_view part) const;
    const std::vector<Line>& Lines() const { return lines_; }
    std::vector<std::string> Texts() const;
    void Clear() { lines_.clear(); }

   private:
    friend class Log;
    bool Keeps(std::string_view source) const { return !filtered_ || source == source_; }

    std::vector<Line> lines_;
    bool quiet_;
    bool filtered_ = false;
    std::string source_;
  };

 private:
  template <class... A>
  static void WriteJoined(LogLevel level, const A&... a) {
    Write(level, Join(a...));
  }
  template <class T>
  static void Append(std::string& s, const T& v) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
      s += std::string_view(v);
    } else if constexpr (std::is_same_v<T, bool>) {
      s += v ? "true" : "false";
    } else if constexpr (std::is_same_v<T, char>) {
      s += v;
    } else if constexpr (std::is_floating_point_v<T>) {
      s += Format::General(static_cast<double>(v));
    } else if constexpr (std::is_integral_v<T>) {
      s += std::to_string(v);
    } else if constexpr (std::is_enum_v<T>) {
      s += std::to_string(static_cast<std::underlying_type_t<T>>(v));
    } else {
      std::ostringstream os;
      os << v;
      s += os.str();
    }
  }
};

}  // namespace engine
