#pragma once
// The headless application's battle scene, shared by the fight benches: content from the source
// tree, saves in a fresh temporary folder, physics for the bullets' triggers and animation for the
// skeletons' hit events, no renderer.
#include <benchmark/benchmark.h>
#include <stdlib.h>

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
