/*
 * Runs the game from command line to exit code. RunApplication parses options, prepares files,
 * renderer, input script, world and audio, lets the game's setup register its scenes, and loads
 * the first one. Its loop then collects window events through PollWindow and calls StepFrame,
 * which applies the script and steps the world. Window and headless runs share this loop; only
 * event polling and frame pacing depend on a window.
 */
#include "engine/app/Application.h"
#include "engine/app/EngineWorld.h"

#include <SDL2/SDL.h>

#include <iostream>

#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/Files.h"
#include "engine/data/Log.h"
#include "engine/math/Random.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/audio/Audio.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/TextMetrics.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
// Points at a local of RunApplication, so it is set only while that function runs.
Application* g_app = nullptr;

// Letters and digits are mapped by offset, so KeyCode must keep A to Z and Alpha0 to Alpha9
// contiguous: SDLK_c becomes A + 2. Keys not listed become None.
KeyCode MapKey(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
  switch (k) {
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_KP_ENTER: return KeyCode::KeypadEnter;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    default: return KeyCode::None;
  }
}

// SDL measures y down from the top, Input up from the bottom: y = 0 becomes kReferenceHeight.
Vector2 ToScreen(float x, float y) { return {x, static_cast<float>(Renderer::kReferenceHeight) - y}; }

// Window events of one frame; returns false when the window was closed.
bool PollWindow(Application& app, World& world) {
  SDL_Event e;
  bool open = true;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        app.lifecycle.Invoke(LifecycleEvent::Quit);
        world.SendQuit();
        // Polling goes on after a quit, so the remaining events are still handled before the
        // caller sees false.
        open = false;
        break;
      case SDL_MOUSEMOTION:
        Input::SetPointer(ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        // Left is 0, right is 1, and the middle and extra buttons all share 2.
        int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
        // The pointer moves before the button changes, so a click is seen where it happened.
        Input::SetPointer(ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        Input::SetButton(b, e.type == SDL_MOUSEBUTTONDOWN);
        break;
      }
      case SDL_MOUSEWHEEL:
        Input::AddScroll(static_cast<float>(e.wheel.y));
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // Repeats of a held key are dropped, leaving one press and one release.
        if (!e.key.repeat) Input::SetKey(MapKey(e.key.keysym.sym), e.type == SDL_KEYDOWN);
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            app.lifecycle.Invoke(LifecycleEvent::FocusGained);
            world.SendFocus(true);
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            app.lifecycle.Invoke(LifecycleEvent::FocusLost);
            world.SendFocus(false);
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
            app.lifecycle.Invoke(LifecycleEvent::Minimized);
            world.SendPause(true);
            break;
          case SDL_WINDOWEVENT_RESTORED:
            app.lifecycle.Invoke(LifecycleEvent::Restored);
            world.SendPause(false);
            break;
        }
        break;
    }
  }
  return open;
}
}  // namespace

Application* Application::Current() { return g_app; }

// The script goes first so that the world sees its input in the same frame. The world steps even
// when the script asks to quit, so that last frame is complete.
bool StepFrame(World& world, InputScript* script, std::int64_t frame) {
  bool keepGoing = script ? script->Apply(frame) : true;
  world.Step();
  return keepGoing;
}

// Returns 2 for bad options, an unreadable script or an unknown scene, and 1 when preflight, the
// window or the screenshot fails. Locals are destroyed in reverse order, which the teardown relies
// on: audio closes first, then the engine goes, then g_app is cleared, and the renderer goes last
// with app.
int RunApplication(int argc, const char* const* argv, const GameHooks& hooks) {
  std::string error;
  auto opts = ParseOptions(argc, argv, &error);
  if (!opts) {
    std::cerr << "ferngate: " << error << "\n" << UsageText();
    return 2;
  }
  if (opts->help) {
    std::cout << UsageText();
    return 0;
  }

  // Without --seed every run differs; the seed is printed so a run can be replayed.
  if (!opts->seedGiven) opts->seed = static_cast<std::uint32_t>(SDL_GetPerformanceCounter() ^ SDL_GetTicks64());
  Random::InitState(opts->seed);
  if (!opts->dataDir.empty()) Files::SetDataRoot(opts->dataDir);
  if (!opts->contentDir.empty()) Assets::SetRoot(opts->contentDir);
  if (hooks.preflight)
    if (const std::string problem = hooks.preflight(*opts); !problem.empty()) {
      std::cerr << "ferngate: " << problem << "\n";
      return 1;
    }

  Application app;
  app.options_ = *opts;
  g_app = &app;
  struct Reset {
    ~Reset() { g_app = nullptr; }
  } reset;

  if (opts->headless) {
    app.renderer_ = MakeNullRenderer();
  } else {
    auto sdl = SdlRenderer::Create(hooks.title, &error);
    if (!sdl) {
      std::cerr << "ferngate: cannot show the game window: " << error
                << ".\nRun with --headless to play the same frames without a display.\n";
      return 1;
    }
    app.renderer_ = std::move(sdl);
  }

  std::optional<InputScript> script;
  if (!opts->script.empty()) {
    script = InputScript::Load(opts->script, &error);
    if (!script) {
      std::cerr << "ferngate: input script " << opts->script << ": " << error << "\n";
      return 2;
    }
  }

  Input::Reset();
  // Text is laid out with the real font metrics, identical with and without a window.
  Text::SetMeasure([](std::string_view utf8, float sizePx, int style) { return MeasureText(utf8, sizePx, style).x; });
  // The engine gets a raw pointer to the renderer, so it must be declared after app, which owns
  // it.
  EngineWorld engine(EngineSystems::All(app.renderer_.get()));
  World& world = engine.world();
  Audio::Open(opts->headless);
  struct CloseAudio {
    ~CloseAudio() { Audio::Close(); }
  } closeAudio;
  if (hooks.setup) hooks.setup(world, *opts);

  std::string scene = opts->scene.empty() ? hooks.firstScene : opts->scene;
  // Can only be tested after setup, which registers the scenes.
  if (!world.scenes().Has(scene)) {
    std::cerr << "ferngate: unknown scene '" << scene << "'. Known scenes:";
    for (const auto& n : world.scenes().Names()) std::cerr << " " << n;
    std::cerr << "\n";
    return 2;
  }
  world.LoadSceneNow(scene);

  const bool windowed = !opts->headless;
  std::int64_t frame = 0;
  Uint64 last = windowed ? SDL_GetPerformanceCounter() : 0;
  while (!app.quit_) {
    // A negative count means no limit; 0 steps no frame at all.
    if (opts->frames >= 0 && frame >= opts->frames) break;
    Input::BeginFrame();
    // Closing the window leaves before the frame is stepped, while a script's quit lets its frame
    // finish and be counted. Scripts count frames from 1, hence the + 1.
    if (windowed && !PollWindow(app, world)) break;
    if (!StepFrame(world, script ? &*script : nullptr, frame + 1)) app.quit_ = true;
    ++frame;
    if (windowed) {
      // Without vsync keep to about 60 presents a second; the simulation step is fixed either way.
      Uint64 now = SDL_GetPerformanceCounter();
      double ms = 1000.0 * static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency());
      // A frame that took 10 ms waits 6 more. The clock is read again afterwards so that the wait
      // is not counted as part of the next frame.
      if (ms < 16.0) SDL_Delay(static_cast<Uint32>(16.0 - ms));
      last = SDL_GetPerformanceCounter();
    }
  }

  int rc = 0;
  // A failed screenshot changes the exit code, but the summary is still printed.
  if (!opts->screenshot.empty() && !app.renderer_->SaveScreenshot(opts->screenshot)) rc = 1;
  std::cout << "ferngate: scene " << world.scenes().activeSceneName() << ", " << frame << " frames, seed "
            << opts->seed << ", " << world.Objects().size() << " objects\n";
  return rc;
}

}  // namespace engine
