#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/PlatformServices.h"

namespace engine {

// A scriptable service for tests: set what it answers, read what it was asked. Answers arrive on
// a later frame like every other service's.
class FakeServices : public PlatformServices {
 public:
  // Script.
  std::optional<PlatformUser> currentUser;  // answered by CurrentUser
  std::optional<PlatformUser> loginUser;    // a login succeeds with this user when set...
  PlatformError loginError{LoginError::Cancelled, "login cancelled"};  // ...and fails with this otherwise
  int playTimeCode = PlayTimeCode::Passed;
  std::string playTimeMessage;

  // Record.
  std::vector<std::string> calls;  // method names in call order
  bool started = false;
  PlatformSettings settings;
  std::string analyticsUser;
  std::vector<std::pair<std::string, std::string>> events;  // (event, properties)
  std::vector<std::string> playTimeChecks;                   // user ids

  const char* name() const override { return "fake"; }
  void Start(const PlatformSettings& s) override;
  void CurrentUser(UserAnswer answer) override;
  void Login(LoginAnswer answer) override;
  void Logout() override;
  void SetAnalyticsUser(const std::string& userId) override;
  void TrackEvent(const std::string& event, const std::string& properties) override;
  void StartPlayTimeCheck(const std::string& userId, PlayTimeAnswer answer) override;
  void ExitPlayTimeCheck() override;
};

}  // namespace engine
