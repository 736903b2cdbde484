/*
 * Appends the game's named calls to a record file and, in the other direction, runs the game's
 * handlers when the window's lifecycle changes. Call checks the name and then writes one line.
 * Attach subscribes OnLifecycle to an event; OnLifecycle drops repeated minimise and restore
 * events and passes the rest to Send, which looks the handler up by name. Because the lookup
 * happens at each event, handlers may be set before or after attaching. One process-wide State
 * holds the folder, handlers, pause flag and subscription.
 */
#include "engine/platform/Activity.h"

#include <fstream>
#include <map>

#include "engine/app/Application.h"
#include "engine/core/World.h"
#include "engine/data/Files.h"
#include "engine/platform/PlatformLog.h"

namespace engine {

namespace {
struct State {
  std::filesystem::path folder;
  // The transparent comparator lets Send look up a string_view without building a string.
  std::map<std::string, std::function<void()>, std::less<>> handlers;
  Event<LifecycleEvent>* attached = nullptr;
  Event<LifecycleEvent>::Id subscription = 0;
  bool paused = false;
};
State& S() {
  static State s;
  return s;
}
constexpr std::string_view kMethods[] = {"UMengInitSDK", "UMengReportEvent", "UMengSignIn"};
}  // namespace

void Activity::SetDataFolder(std::filesystem::path folder) { S().folder = std::move(folder); }

std::filesystem::path Activity::recordPath() {
  const std::filesystem::path folder = S().folder.empty() ? std::filesystem::path(Files::DataPath()) : S().folder;
  return folder / kRecordFile;
}

bool Activity::IsKnownMethod(std::string_view method) {
  for (std::string_view m : kMethods)
    if (m == method) return true;
  return false;
}

bool Activity::Call(std::string_view method, const nlohmann::ordered_json& args) {
  if (!IsKnownMethod(method)) {
    platform_detail::Log("activity has no method '" + std::string(method) + "'");
    return false;
  }
  nlohmann::ordered_json line;
  line["method"] = std::string(method);
  // The record's args is an array in every case: a bare value "x" becomes ["x"], while an array
  // such as CallStatic builds is kept as it is.
  line["args"] = args.is_array() ? args : nlohmann::ordered_json::array({args});
  line["frame"] = World::HasCurrent() ? World::Current().clock().frameCount : 0;
  const std::filesystem::path path = recordPath();
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  // An append-only log: each line is written whole and flushed, earlier lines are never rewritten.
  std::ofstream out(path, std::ios::app | std::ios::binary);
  out << line.dump() << '\n';
  // Flushing before the check matters: a failed write may only show once the buffer is emptied,
  // and the result returned depends on it.
  out.flush();
  if (!out) {
    platform_detail::Log("cannot write " + path.string());
    return false;
  }
  return true;
}

void Activity::SetHandler(const std::string& name, std::function<void()> handler) {
  if (handler) S().handlers[name] = std::move(handler);
  else S().handlers.erase(name);
}

void Activity::SetHandler(const std::string& name, Component* owner, std::function<void()> handler) {
  if (!owner || !handler) {
    ClearHandler(name);
    return;
  }
  // The handler can outlive its component, so it holds a Ref and tests it at each call. A skipped
  // handler stays registered, and Send still returns true for it.
  Ref<Component> ref(owner);
  SetHandler(name, [ref, handler = std::move(handler)] {
    if (!ref || ref->destroyRequested()) {
      platform_detail::Log("lifecycle handler owner is gone");
      return;
    }
    handler();
  });
}

void Activity::ClearHandler(const std::string& name) { S().handlers.erase(name); }

bool Activity::Send(std::string_view name) {
  auto& h = S().handlers;
  auto it = h.find(name);
  if (it == h.end()) {
    platform_detail::Log("no lifecycle handler '" + std::string(name) + "'");
    return false;
  }
  // A copy: the handler may replace or clear itself.
  std::function<void()> fn = it->second;
  fn();
  return true;
}

void Activity::OnLifecycle(LifecycleEvent e) {
  State& s = S();
  switch (e) {
    case LifecycleEvent::Minimized:
      if (!s.paused) {
        // Set before the handler runs, so a second Minimized, even one raised from inside the
        // handler, sends nothing.
        s.paused = true;
        Send("OnApplicaitonPause");
      }
      break;
    case LifecycleEvent::Restored:
      if (s.paused) {
        s.paused = false;
        Send("OnApplicaitonResume");
      }
      break;
    case LifecycleEvent::Quit:
      Send("OnApplicaitonStop");
      Send("OnApplicaitonDestroy");
      break;
    case LifecycleEvent::FocusGained:
    case LifecycleEvent::FocusLost:
      break;
  }
}

void Activity::Attach(Event<LifecycleEvent>& lifecycle) {
  // Drops the earlier subscription first; otherwise its id would be overwritten and the old event
  // would go on calling OnLifecycle.
  Detach();
  S().attached = &lifecycle;
  S().subscription = lifecycle.Subscribe([](LifecycleEvent e) { OnLifecycle(e); });
}

bool Activity::Attach() {
  Application* app = Application::Current();
  if (!app) return false;
  Attach(app->lifecycle);
  return true;
}

void Activity::Detach() {
  State& s = S();
  if (s.attached) s.attached->Unsubscribe(s.subscription);
  s.attached = nullptr;
  s.subscription = 0;
}

void Activity::Reset() {
  // Must come before the state is replaced, since the subscription id needed to unsubscribe is
  // kept there.
  Detach();
  S() = State{};
}

}  // namespace engine
