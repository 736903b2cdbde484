// A fight of ten melee and shooter units a side in the test scene, simulated without a window from
// the start button to the last death. Target: at least 1000 times faster than real time (a
// minute of fight in under 60 ms).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "Game.h"
#include "battle/BattleManager.h"
#include "core/GameRoot.h"
#include "engine/app/EngineWorld.h"
#include "engine/anim/AnimRegistry.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/Files.h"
#include "engine/data/Log.h"
#include "engine/math/Random.h"
#include "tilemap/MapEntity.h"
#include "tilemap/TileEntity.h"

namespace {

constexpr int kPerSide = 10;
constexpr int kMaxFrames = 60 * 180;
// Militia, hunter, wolf, apprentice: two melee and two shooter kinds.
constexpr int kKinds[] = {1, 2, 3, 4};

// Tops the side up to ten units on its free tiles, alternating melee and shooter kinds.
void FillSide(BattleManager& m, TEAM team) {
  const GameRoot* root = GameRoot::Instance.get();
  std::size_t have = team == TEAM::FRIEND ? m.FriendList.size() : m.EnemyList.size();
  int next = 0;
  for (tilemap::TileEntity* tile : team == TEAM::FRIEND ? m.FriendTileList : m.EnemyTileList) {
    if (have >= kPerSide) break;
    if (!tile || tile->CurrentFigure()) continue;
    const FigureConfig* config = root->GetFigureConfig(kKinds[next++ % 4]);
    if (config && m.CreateFigure(team, m.Map()->WorldPosition(tile), *config)) ++have;
  }
}

void BM_TenAgainstTenFight(benchmark::State& state) {
  engine::Assets::SetRoot(std::string(FERNGATE_SOURCE_DIR) + "/content");
  std::string dir = (std::filesystem::temp_directory_path() / "ferngate_fight_bench_XXXXXX").string();
  if (!::mkdtemp(dir.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  engine::Files::SetDataRoot(dir);
  engine::Log::SetMinLevel(engine::LogLevel::Warn);
  double simulated = 0.0, wall = 0.0;
  int unfinished = 0;
  std::uint32_t seed = 1;
  for (auto _ : state) {
    engine::Random::InitState(seed++);
    // The headless application's frame: physics for the bullets' triggers, animation for the
    // skeletons' hit events; no renderer.
    engine::EngineWorld engine{{.physics = true, .anim = true}};
    engine::World& world = engine.world();
    GameRoot::Instance.reset();
    RegisterGame(world);
    world.LoadSceneNow("Battle_Test");
    world.Step();
    world.Step();
    BattleManager* m = BattleManager::Instance.get();
    if (!m) {
      state.SkipWithError("the test scene has no battle manager");
      break;
    }
    FillSide(*m, TEAM::FRIEND);
    FillSide(*m, TEAM::ENEMY);
    m->PushBattleBtn();
    int frames = 0;
    auto t0 = std::chrono::steady_clock::now();
    while (frames < kMaxFrames && BattleManager::GameType != GAME_TYPE::WIN &&
           BattleManager::GameType != GAME_TYPE::LOSE) {
      world.Step();
      ++frames;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.SetIterationTime(seconds);
    if (frames >= kMaxFrames) ++unfinished;
    simulated += frames / 60.0;
    wall += seconds;
  }
  state.counters["fight_s"] = benchmark::Counter(simulated / static_cast<double>(state.iterations()));
  state.counters["x_realtime"] = benchmark::Counter(wall > 0.0 ? simulated / wall : 0.0);
  state.counters["ms_per_fight_minute"] = benchmark::Counter(simulated > 0.0 ? 60000.0 * wall / simulated : 0.0);
  state.counters["unfinished"] = benchmark::Counter(unfinished);
  engine::Log::SetMinLevel(engine::LogLevel::Info);
  engine::Files::SetDataRoot("");
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_TenAgainstTenFight)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
