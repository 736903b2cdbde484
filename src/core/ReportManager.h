#pragma once
#include <string>

class FerngateMainActivity;

// Reports analytics points to the UMeng service through the app's activity. Without an activity
// (desktop without the platform bridge, tests) the calls do nothing.
class ReportManager {
 public:
  static ReportManager& Instance();

  void SetActivity(FerngateMainActivity* activity) { activity_ = activity; }
  FerngateMainActivity* activity() const { return activity_; }

  void ReportEvent(const std::string& eventName);
  // Only the user's id goes out; the user object itself is never reported or logged.
  void SetUser(const std::string& userId);
  void InitSDK();

 private:
  FerngateMainActivity* activity_ = nullptr;
};
