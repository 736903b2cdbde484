#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/app/Options.h"
#include "engine/core/Event.h"
#include "engine/render/Renderer.h"

namespace engine {

class World;

enum class LifecycleEvent { FocusGained, FocusLost, Minimized, Restored, Quit };

// What the game gives the application: its first scene and a setup that registers scenes and
// component types once the engine services are up.
struct GameHooks {
  std::string title = "Ferngate";
  std::string firstScene;
  std::function<void(World&, const AppOptions&)> setup;
};

// The running application: one frame function shared by the windowed and the headless loop.
class Application {
 public:
  static Application* Current();

  const AppOptions& options() const { return options_; }
  Renderer& renderer() { return *renderer_; }
  bool headless() const { return options_.headless; }
  // Ends the loop after the current frame.
  void Quit() { quit_ = true; }
  // Window focus, minimise, restore and quit, for the platform layer.
  Event<LifecycleEvent> lifecycle;

 private:
  friend int RunApplication(int argc, const char* const* argv, const GameHooks& hooks);
  AppOptions options_;
  std::unique_ptr<Renderer> renderer_;
  bool quit_ = false;
};

// Runs the game; returns the process exit code.
int RunApplication(int argc, const char* const* argv, const GameHooks& hooks);

}  // namespace engine
