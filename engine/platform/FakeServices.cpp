/*
 * Notes each service call in a list and answers from values a test has set beforehand. Answers go
 * through the shared Answer path with their values copied at call time, so changing the script
 * afterwards affects only later calls.
 */
#include "engine/platform/FakeServices.h"

namespace engine {

void FakeServices::Start(const PlatformSettings& s) {
  calls.push_back("Start");
  started = true;
  settings = s;
}

void FakeServices::CurrentUser(UserAnswer answer) {
  calls.push_back("CurrentUser");
  if (answer) Answer([answer = std::move(answer), user = currentUser] { answer(user); });
}

void FakeServices::Login(LoginAnswer answer) {
  calls.push_back("Login");
  // A successful login also sets currentUser, at once and not when the answer arrives; a failed
  // one leaves the earlier user in place.
  std::optional<PlatformUser> user = loginUser;
  PlatformError error = user ? PlatformError{} : loginError;
  if (user) currentUser = user;
  if (answer) Answer([answer = std::move(answer), user, error] { answer(user, error); });
}

void FakeServices::Logout() {
  calls.push_back("Logout");
  currentUser.reset();
}

void FakeServices::SetAnalyticsUser(const std::string& userId) {
  calls.push_back("SetAnalyticsUser");
  analyticsUser = userId;
}

void FakeServices::TrackEvent(const std::string& event, const std::string& properties) {
  calls.push_back("TrackEvent");
  events.emplace_back(event, properties);
}

void FakeServices::StartPlayTimeCheck(const std::string& userId, PlayTimeAnswer answer) {
  calls.push_back("StartPlayTimeCheck");
  // The check is recorded even when no callback is given.
  playTimeChecks.push_back(userId);
  if (answer) Answer([answer = std::move(answer), code = playTimeCode, msg = playTimeMessage] { answer(code, msg); });
}

void FakeServices::ExitPlayTimeCheck() {
  calls.push_back("ExitPlayTimeCheck");
}

}  // namespace engine
