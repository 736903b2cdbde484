/*
 * Passes analytics calls out to the platform and turns window events into handler calls on the
 * game root. Attach subscribes OnLifecycle, whose state decides which handlers are due; Send drops
 * them when there is no world, and SendMessage delivers by name to the object's MessageReceiver
 * components.
 */
#include "core/FerngateMainActivity.h"

#include "engine/core/World.h"
#include "engine/platform/Activity.h"
#include "engine/data/Files.h"
#include "engine/data/Json.h"
#include "engine/data/Log.h"

void PlatformActivityLink::Call(std::string_view method, const std::vector<std::string>& args) {
  engine::Activity::Call(method, engine::ordered_json(args));
}

FerngateMainActivity::~FerngateMainActivity() { Detach(); }

void FerngateMainActivity::UMengInitSDK() {
  if (link_) link_->Call("UMengInitSDK", {});
}

void FerngateMainActivity::UMengReportEvent(const std::string& eventName, const std::string& parm) {
  if (link_) link_->Call("UMengReportEvent", {eventName, parm});
}

void FerngateMainActivity::UMengSignIn(const std::string& id) {
  if (link_) link_->Call("UMengSignIn", {id});
}

// Detaching first keeps a repeated Attach from leaving two subscriptions; state_ is not reset.
void FerngateMainActivity::Attach(engine::Application& app) {
  Detach();
  app_ = &app;
  subscription_ = app.lifecycle.Subscribe([this](engine::LifecycleEvent e) { OnLifecycle(e); }, this);
}

void FerngateMainActivity::Detach() {
  // The application is touched only while it is still the current one, because app_ may outlast
  // the object it points to.
  if (app_ && engine::Application::Current() == app_) app_->lifecycle.Unsubscribe(subscription_);
  app_ = nullptr;
  subscription_ = 0;
}

void FerngateMainActivity::OnLifecycle(engine::LifecycleEvent event) {
  using E = engine::LifecycleEvent;
  if (state_ == State::Destroyed) return;
  switch (event) {
    case E::FocusLost:
      if (state_ == State::Resumed) {
        state_ = State::Paused;
        Send("OnApplicaitonPause");
      }
      break;
    case E::Minimized:
      if (state_ == State::Resumed) {
        state_ = State::Paused;
        Send("OnApplicaitonPause");
      }
      // A second test and not an else: minimising from Resumed sends pause and then stop, while
      // after a focus loss it sends just the stop.
      if (state_ == State::Paused) {
        state_ = State::Stopped;
        Send("OnApplicaitonStop");
      }
      break;
    case E::FocusGained:
    case E::Restored:
      if (state_ != State::Resumed) {
        state_ = State::Resumed;
        Send("OnApplicaitonResume");
      }
      break;
    case E::Quit:
      // Final: later events are ignored, even after another Attach.
      state_ = State::Destroyed;
      Send("OnApplicaitonDestroy");
      break;
  }
}

void FerngateMainActivity::Send(std::string_view handler) {
  // The game does not depend on these arriving; a missing root is only worth a line.
  if (!engine::World::HasCurrent()) return;
  SendMessage(kGameRootObject, handler);
}

bool FerngateMainActivity::SendMessage(std::string_view objectName, std::string_view method) {
  engine::GameObject* go = engine::World::Current().Find(objectName);
  bool answered = false;
  // The call stands left of || so that each receiver hears the message even after one has
  // answered.
  if (go)
    for (const auto& c : go->components())
      if (auto* r = dynamic_cast<MessageReceiver*>(c.get()); r && !c->destroyRequested())
        answered = r->ReceiveMessage(method) || answered;
  if (!answered)
    engine::Log::Warn("activity: no handler ", std::string(method), " on ", std::string(objectName));
  return answered;
}
