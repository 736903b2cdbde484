#pragma once
#include <string>
#include <string_view>

#include "engine/data/Log.h"

namespace tilemap {

// The package's lines go to the engine log under this source, so a test can capture only them.
inline constexpr std::string_view kLogSource = "tilemap";

inline void WriteLog(engine::LogLevel level, std::string_view line) { engine::Log::Write(level, line, kLogSource); }

class ILogger {
 public:
  virtual ~ILogger() = default;
  virtual void SetPrefix(std::string prefix) = 0;
  virtual void Info(std::string_view message) = 0;
  virtual void Warning(std::string_view message) = 0;
  virtual void Error(std::string_view message) = 0;
};

class Logger : public ILogger {
 public:
  std::string Prefix;

  void SetPrefix(std::string prefix) override { Prefix = std::move(prefix); }
  void Info(std::string_view message) override { Write(engine::LogLevel::Info, message); }
  void Warning(std::string_view message) override { Write(engine::LogLevel::Warn, message); }
  void Error(std::string_view message) override { Write(engine::LogLevel::Error, message); }

 private:
  void Write(engine::LogLevel level, std::string_view message) {
    std::string line = Prefix;
    line += message;
    WriteLog(level, line);
  }
};

// The package's own logger; its name becomes the prefix.
class Global : public Logger {
 public:
  static constexpr const char* TypeName = "Global";
};

// One cached logger per logger type, prefixed "[" + its name + "] " on first use.
template <class T>
class LogT {
 public:
  static T& Logger() {
    static T* cached = [] {
      static T instance;
      instance.SetPrefix(std::string("[") + T::TypeName + "] ");
      return &instance;
    }();
    return *cached;
  }
  static void I(std::string_view message) { Logger().Info(message); }
  static void W(std::string_view message) { Logger().Warning(message); }
  static void E(std::string_view message) { Logger().Error(message); }
};

// The package logger: lines begin with "[Global] ".
class Log : public LogT<Global> {};

}  // namespace tilemap
