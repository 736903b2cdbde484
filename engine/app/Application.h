#pragma once
#include <cstdint>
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
  // Runs once the data and content folders are set, before a window opens; a non-empty answer
  // says what is wrong: it is printed and the game exits with 1 without starting.
  std::function<std::string(const AppOptions&)> preflight;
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

// One frame as both loops run it: input collection (window events are fed by the caller before),
// the script's events for `frame` (counting from 1), then the world's frame. Returns false when
// the script asked to quit.
bool StepFrame(World& world, class InputScript* script, std::int64_t frame);

// Runs the game; returns the process exit code.
int RunApplication(int argc, const char* const* argv, const GameHooks& hooks);

}  // namespace engine
