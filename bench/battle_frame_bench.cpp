// A busy battle frame: the test scene and the buffs scene mid-fight, the world stepped and drawn
// by SDL's software renderer (not a GL driver) into the offscreen driver, one frame per iteration.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "BenchSummary.h"
#include "HeadlessBattle.h"
#include "engine/input/Input.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/TextMetrics.h"
#include "engine/ui/Text.h"

namespace {

// Frames into the fight before timing starts: units have closed in and shoot and strike.
constexpr int kIntoFight = 150;
// A fight longer than this is begun again, so every timed frame is a fight frame.
constexpr int kFightFrames = 900;

engine::SdlRenderer* Renderer(std::string* error) {
  static std::unique_ptr<engine::SdlRenderer> r = [&] {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    return engine::SdlRenderer::Create("bench", error);
  }();
  return r.get();
}

// The scene loaded as the game loads it, with the renderer, started and stepped into the fight.
struct DrawnBattle {
  DrawnBattle(const char* scene, std::uint32_t seed, engine::Renderer* r)
      : engine(engine::EngineSystems::All(r)) {
    engine::Random::InitState(seed);
    GameRoot::Instance.reset();
    engine::Input::Reset();
    RegisterGame(engine.world());
    engine.world().LoadSceneNow(scene);
    Step();
    Step();
    manager = BattleManager::Instance.get();
    if (!manager) return;
    manager->PushBattleBtn();
    for (int i = 0; i < kIntoFight && Fighting(); ++i) Step();
  }
  void Step() {
    engine::Input::BeginFrame();
    engine.world().Step();
    ++frames;
  }
  bool Fighting() const {
    return BattleManager::GameType != GAME_TYPE::WIN && BattleManager::GameType != GAME_TYPE::LOSE &&
           frames < kIntoFight + kFightFrames;
  }

  engine::EngineWorld engine;
  BattleManager* manager = nullptr;
  int frames = 0;
};

std::map<std::string, double> g_bestMs;

void BM_BusyBattleFrame(benchmark::State& state, const char* scene) {
  std::string error;
  engine::SdlRenderer* r = Renderer(&error);
  if (!r) {
    state.SkipWithError(error.c_str());
    return;
  }
  BattleBenchFolders folders(state, "ferngate_battle_frame_bench");
  if (!folders.ok) return;
  engine::Text::SetMeasure(
      [](std::string_view utf8, float sizePx, int style) { return engine::MeasureText(utf8, sizePx, style).x; });
  std::uint32_t seed = 11;
  std::optional<DrawnBattle> battle;
  battle.emplace(scene, seed++, r);
  if (!battle->manager) {
    state.SkipWithError("the scene has no battle manager");
    return;
  }
  double total = 0.0;
  for (auto _ : state) {
    if (!battle->Fighting()) {
      battle.reset();
      battle.emplace(scene, seed++, r);
    }
    const auto t0 = std::chrono::steady_clock::now();
    battle->Step();
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.SetIterationTime(s);
    total += s;
  }
  const double ms = 1e3 * total / static_cast<double>(state.iterations());
  double& best = g_bestMs[scene];
  if (best == 0.0 || ms < best) best = ms;
  state.counters["ms_per_frame"] = benchmark::Counter(ms);
}
BENCHMARK_CAPTURE(BM_BusyBattleFrame, Battle_Test, "Battle_Test")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600);
BENCHMARK_CAPTURE(BM_BusyBattleFrame, Battle_Buffs, "Battle_Buffs")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600);

}  // namespace

int main(int argc, char** argv) {
  benchmark::ConsoleReporter reporter;
  if (!RunWithSummary(argc, argv, reporter, "A busy battle frame, stepped and drawn by the software renderer:"))
    return 1;
  for (const auto& [scene, ms] : g_bestMs) std::printf("  %s: %.2f ms a frame (target under 4 ms)\n", scene.c_str(), ms);
  return 0;
}
