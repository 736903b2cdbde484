#pragma once
#include <string>
#include <string_view>

#include "core/ActivityLink.h"
#include "engine/app/Application.h"

// The app's activity: forwards analytics to the UMeng service through the platform's activity
// link, and tells the game root about the app's lifecycle by calling its handlers by name.
//
// Window events map onto the phone's lifecycle: losing focus pauses, minimising pauses and
// stops, regaining focus or restoring resumes, quitting destroys. Each transition is sent once,
// so a focus event and a restore arriving together resume only once.
class FerngateMainActivity {
 public:
  static constexpr std::string_view kGameRootObject = "GameRoot";

  explicit FerngateMainActivity(ActivityLink* link = nullptr) : link_(link) {}
  ~FerngateMainActivity();
  FerngateMainActivity(const FerngateMainActivity&) = delete;
  FerngateMainActivity& operator=(const FerngateMainActivity&) = delete;

  void SetLink(ActivityLink* link) { link_ = link; }
  bool HasLink() const { return link_ != nullptr; }

  // Methods the game calls; without a link they do nothing.
  void UMengInitSDK();
  void UMengReportEvent(const std::string& eventName, const std::string& parm);
  void UMengSignIn(const std::string& id);

  // Follows the application's window events until destroyed.
  void Attach(engine::Application& app);
  void Detach();
  void OnLifecycle(engine::LifecycleEvent event);

  // Calls a handler by name on the components of the first active object of that name in the
  // current world; false (with a log line) when nothing answered.
  static bool SendMessage(std::string_view objectName, std::string_view method);

 private:
  enum class State { Resumed, Paused, Stopped, Destroyed };
  void Send(std::string_view handler);

  ActivityLink* link_;
  State state_ = State::Resumed;
  engine::Application* app_ = nullptr;
  engine::Event<engine::LifecycleEvent>::Id subscription_ = 0;
};
