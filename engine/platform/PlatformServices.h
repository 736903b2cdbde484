#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/PlatformSettings.h"

namespace engine {

struct PlatformUser {
  std::string objectId;
  std::map<std::string, std::string> fields;  // "nickname", "avatar", ...
  std::string Field(const std::string& name) const {
    auto it = fields.find(name);
    return it == fields.end() ? std::string() : it->second;
  }
};

struct PlatformError {
  int code = 0;
  std::string message;
};

// Login error codes.
namespace LoginError {
inline constexpr int Unavailable = -1;  // no service to log in with
inline constexpr int Cancelled = 80002;
}  // namespace LoginError

// Play-time (anti-addiction) check result codes. Codes not listed pass.
namespace PlayTimeCode {
inline constexpr int Passed = 500;
inline constexpr int SwitchAccount = 1000;
inline constexpr int Exited = 1001;
inline constexpr int TimeLimit = 1030;
inline constexpr int Refused = 1050;
inline constexpr int Unreachable = 1200;
}  // namespace PlayTimeCode

// Account, analytics and play-time services. Every answer arrives through its callback on a later
// frame, on the main thread (see AnswerQueue; a PlatformSystem must be in the world).
class PlatformServices {
 public:
  using UserAnswer = std::function<void(std::optional<PlatformUser>)>;
  using LoginAnswer = std::function<void(std::optional<PlatformUser>, PlatformError)>;
  using PlayTimeAnswer = std::function<void(int code, std::string message)>;

  virtual ~PlatformServices() = default;
  virtual const char* name() const = 0;

  virtual void Start(const PlatformSettings& settings) = 0;
  // The signed-in user, or none.
  virtual void CurrentUser(UserAnswer answer) = 0;
  // A user, or none with an error.
  virtual void Login(LoginAnswer answer) = 0;
  virtual void Logout() = 0;

  virtual void SetAnalyticsUser(const std::string& userId) = 0;
  // `properties` is a JSON object text such as {"os":"Android"}.
  virtual void TrackEvent(const std::string& event, const std::string& properties) = 0;

  virtual void StartPlayTimeCheck(const std::string& userId, PlayTimeAnswer answer) = 0;
  // Ends the play-time check (at logout); its answer, if still pending, no longer matters.
  virtual void ExitPlayTimeCheck() = 0;

 protected:
  static void Answer(std::function<void()> fn);
};

// Off: no user, logins answer Unavailable, analytics are dropped, the play-time check answers
// Unreachable. The desktop default.
class OffServices : public PlatformServices {
 public:
  const char* name() const override { return "off"; }
  void Start(const PlatformSettings&) override {}
  void CurrentUser(UserAnswer answer) override;
  void Login(LoginAnswer answer) override;
  void Logout() override {}
  void SetAnalyticsUser(const std::string&) override {}
  void TrackEvent(const std::string&, const std::string&) override {}
  void StartPlayTimeCheck(const std::string& userId, PlayTimeAnswer answer) override;
  void ExitPlayTimeCheck() override {}
};

// The service the settings name ("off" or "local"), with its data in `dataFolder` (empty: the data
// folder, Files::DataPath).
std::unique_ptr<PlatformServices> MakePlatformServices(const PlatformSettings& settings,
                                                       const std::filesystem::path& dataFolder = {});

}  // namespace engine
