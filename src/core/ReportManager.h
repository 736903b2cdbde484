#pragma once
#include <string>

class FerngateMainActivity;
namespace engine {
class PlatformServices;
}

// Reports analytics points to the UMeng service through the app's activity, then to the platform
// service. Nothing goes out to either before the player's consent is stored and the service has
// started; until then the calls do nothing. Without an activity (desktop without the platform
// bridge, tests) only the service receives them.
class ReportManager {
 public:
  static ReportManager& Instance();

  void SetActivity(FerngateMainActivity* activity) { activity_ = activity; }
  FerngateMainActivity* activity() const { return activity_; }
  // A started service, or null when there is none (any more).
  void SetServices(engine::PlatformServices* services) { services_ = services; }
  engine::PlatformServices* services() const { return services_; }

  // The stored consent (the game root's global data) and a started service.
  bool Sending() const;

  void ReportEvent(const std::string& eventName);
  // Only the user's id goes out; the user object itself is never reported or logged.
  void SetUser(const std::string& userId);
  void InitSDK();

 private:
  FerngateMainActivity* activity_ = nullptr;
  engine::PlatformServices* services_ = nullptr;
};
