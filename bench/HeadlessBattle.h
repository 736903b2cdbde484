#pragma once
// The headless application's battle scene, shared by the fight benches: content from the source
// tree, saves in a fresh temporary folder, physics for the bullets' triggers and animation for the
// skeletons' hit events, no renderer.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

#include "Game.h"
#include "battle/BattleManager.h"
#include "core/GameRoot.h"
#include "engine/app/EngineWorld.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/Files.h"
#include "engine/data/Log.h"
#include "engine/math/Random.h"
#include "tilemap/MapEntity.h"
#include "tilemap/TileEntity.h"

// Points content at the source tree and saves at a fresh temporary folder for one bench, and
// back when it ends. `ok` is false, with the state skipped, when no folder can be made.
struct BattleBenchFolders {
  BattleBenchFolders(benchmark::State& state, const char* name) {
    engine::Assets::SetRoot(std::string(FERNGATE_SOURCE_DIR) + "/content");
    dir = (std::filesystem::temp_directory_path() / (std::string(name) + "_XXXXXX")).string();
    ok = ::mkdtemp(dir.data()) != nullptr;
    if (!ok) {
      state.SkipWithError("no temporary folder");
      return;
    }
    engine::Files::SetDataRoot(dir);
    engine::Log::SetMinLevel(engine::LogLevel::Warn);
  }
  ~BattleBenchFolders() {
    if (!ok) return;
    engine::Log::SetMinLevel(engine::LogLevel::Info);
    engine::Files::SetDataRoot("");
    std::filesystem::remove_all(dir);
  }
  std::string dir;
  bool ok = false;
};

// The scene loaded and stepped into its preparation; `manager` is null when it has none.
struct HeadlessBattle {
  HeadlessBattle(const char* scene, std::uint32_t seed) {
    engine::Random::InitState(seed);
    GameRoot::Instance.reset();
    RegisterGame(engine.world());
    engine.world().LoadSceneNow(scene);
    engine.world().Step();
    engine.world().Step();
    manager = BattleManager::Instance.get();
  }
  engine::World& world() { return engine.world(); }

  engine::EngineWorld engine{{.physics = true, .anim = true}};
  BattleManager* manager = nullptr;
};

// Tops the side up to the given count on its free tiles, alternating melee and shooter kinds
// (militia, hunter, wolf, apprentice); the count the side has then.
inline int FillSide(BattleManager& m, TEAM team, int perSide) {
  constexpr int kKinds[] = {1, 2, 3, 4};
  const GameRoot* root = GameRoot::Instance.get();
  int have = static_cast<int>(team == TEAM::FRIEND ? m.FriendList.size() : m.EnemyList.size());
  int next = 0;
  for (tilemap::TileEntity* tile : team == TEAM::FRIEND ? m.FriendTileList : m.EnemyTileList) {
    if (have >= perSide) break;
    if (!tile || tile->CurrentFigure()) continue;
    const FigureConfig* config = root->GetFigureConfig(kKinds[next++ % 4]);
    if (config && m.CreateFigure(team, m.Map()->WorldPosition(tile), *config)) ++have;
  }
  return have;
}

// What the fights of one benchmark came to.
struct FightTally {
  double simulated = 0.0, wall = 0.0;
  double startFrame = 0.0;  // the fastest fight-start frame seen, in seconds
  long frames = 0;
  int unfinished = 0, units = 0;
  double xRealtime() const { return wall > 0.0 ? simulated / wall : 0.0; }
  double usPerFrame() const { return frames > 0 ? 1e6 * wall / static_cast<double>(frames) : 0.0; }
};

// One fight of the scene per iteration (seeds 1, 2, ...), simulated from the start button to the
// last death. With `perSide` above 0 each side is first topped up to it; `give`, when given, is
// called in the first frame that begins in battle, after the fight's bonus pass has ended every
// buff. Sets the iteration times and the counters.
inline FightTally RunFights(benchmark::State& state, const char* scene, int perSide, void (*give)(BattleManager&)) {
  constexpr int kMaxFrames = 60 * 180;
  FightTally tally;
  BattleBenchFolders folders(state, "ferngate_fight_bench");
  if (!folders.ok) return tally;
  std::uint32_t seed = 1;
  for (auto _ : state) {
    HeadlessBattle battle(scene, seed++);
    engine::World& world = battle.world();
    BattleManager* m = battle.manager;
    if (!m) {
      state.SkipWithError("the scene has no battle manager");
      break;
    }
    if (perSide > 0) tally.units = std::min(FillSide(*m, TEAM::FRIEND, perSide), FillSide(*m, TEAM::ENEMY, perSide));
    else tally.units = static_cast<int>(std::min(m->FriendList.size(), m->EnemyList.size()));
    m->PushBattleBtn();
    int fightFrames = 0;
    bool started = false;
    auto t0 = std::chrono::steady_clock::now();
    while (fightFrames < kMaxFrames && BattleManager::GameType != GAME_TYPE::WIN &&
           BattleManager::GameType != GAME_TYPE::LOSE) {
      // Units act from the first frame that begins in battle: each plans its chase then.
      const bool first = !started && BattleManager::GameType == GAME_TYPE::BATTLE;
      if (first && give) give(*m);
      const auto f0 = std::chrono::steady_clock::now();
      world.Step();
      if (first) {
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - f0).count();
        if (tally.startFrame == 0.0 || s < tally.startFrame) tally.startFrame = s;
        started = true;
      }
      ++fightFrames;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.SetIterationTime(seconds);
    if (fightFrames >= kMaxFrames) ++tally.unfinished;
    tally.frames += fightFrames;
    tally.simulated += fightFrames / 60.0;
    tally.wall += seconds;
  }
  state.counters["units_a_side"] = benchmark::Counter(tally.units);
  state.counters["fight_s"] = benchmark::Counter(tally.simulated / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations())));
  state.counters["x_realtime"] = benchmark::Counter(tally.xRealtime());
  state.counters["us_per_frame"] = benchmark::Counter(tally.usPerFrame());
  state.counters["start_frame_us"] = benchmark::Counter(1e6 * tally.startFrame);
  state.counters["unfinished"] = benchmark::Counter(tally.unfinished);
  return tally;
}
