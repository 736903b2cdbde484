#pragma once
#include <filesystem>

#include "engine/platform/PlatformServices.h"

namespace engine {

// A local player profile instead of an account: logging in makes (or reuses) the profile in
// local_profile.json, logging out removes it. Analytics events are appended as JSON lines to
// analytics_events.jsonl. The play-time check answers the settings' playTimeCode (Passed unless
// set). Nothing of the client settings is stored.
class LocalServices : public PlatformServices {
 public:
  static constexpr const char* kProfileFile = "local_profile.json";
  static constexpr const char* kEventsFile = "analytics_events.jsonl";

  // An empty folder means the data folder (Files::DataPath).
  explicit LocalServices(std::filesystem::path dataFolder = {});

  const char* name() const override { return "local"; }
  void Start(const PlatformSettings& settings) override;
  void CurrentUser(UserAnswer answer) override;
  void Login(LoginAnswer answer) override;
  void Logout() override;
  void SetAnalyticsUser(const std::string& userId) override { analyticsUser_ = userId; }
  void TrackEvent(const std::string& event, const std::string& properties) override;
  void StartPlayTimeCheck(const std::string& userId, PlayTimeAnswer answer) override;
  // The local check answers once and keeps nothing running.
  void ExitPlayTimeCheck() override {}

 private:
  std::optional<PlatformUser> ReadProfile() const;
  bool WriteProfile(const PlatformUser& user) const;

  std::filesystem::path folder_;
  std::string nickname_ = "Player";
  int playTimeCode_ = PlayTimeCode::Passed;
  std::string analyticsUser_;
};

}  // namespace engine
