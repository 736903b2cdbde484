#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"

namespace engine {
class Component;
}

namespace engine {

enum class LifecycleEvent;

// The app's activity bridge on desktop. The game calls its methods by name ("UMengInitSDK",
// "UMengReportEvent", "UMengSignIn"); each call is appended as one JSON line
// {"method":..., "args":[...], "frame":...} to activity_calls.jsonl in the data folder. An unknown
// method is logged and not recorded. The activity in turn calls the game's lifecycle handlers by
// name:
//   window minimised           -> "OnApplicaitonPause"
//   window restored            -> "OnApplicaitonResume" (only after a pause: SDL also sends
//                                 restore after un-maximising)
//   focus lost or gained       -> nothing: a desktop window behind another keeps running and
//                                 showing, as a visible activity does; only hiding pauses it
//   quit                       -> "OnApplicaitonStop", then "OnApplicaitonDestroy"
class Activity {
 public:
  static constexpr const char* kRecordFile = "activity_calls.jsonl";

  // Where calls are recorded; the data folder (Files::DataPath) unless set. Empty goes back to it.
  static void SetDataFolder(std::filesystem::path folder);
  static std::filesystem::path recordPath();
  static bool IsKnownMethod(std::string_view method);

  // Returns false for an unknown method or a record that could not be written.
  template <class... Args>
  static bool CallStatic(std::string_view method, const Args&... args) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    (list.push_back(args), ...);
    return Call(method, list);
  }
  static bool Call(std::string_view method, const nlohmann::ordered_json& args);

  // Lifecycle handlers of the game, by name. Setting a name again replaces its handler.
  static void SetHandler(const std::string& name, std::function<void()> handler);
  // A handler that lives with its component: skipped once the component is destroyed.
  static void SetHandler(const std::string& name, Component* owner, std::function<void()> handler);
  static void ClearHandler(const std::string& name);
  // Calls the handler of that name; false (and a log line) when none is set.
  static bool Send(std::string_view name);

  // Follows the window's lifecycle events (the mapping above). Attach() without an argument uses
  // the running Application's; attaching again moves to the new event. Detach before the
  // event itself goes away.
  static void Attach(Event<LifecycleEvent>& lifecycle);
  static bool Attach();
  static void Detach();
  static void OnLifecycle(LifecycleEvent e);

  // Forgets the folder, handlers, pause state and attachment (tests).
  static void Reset();
};

}  // namespace engine
