// Start-up of the game root: every content file and both save files loaded, as the title scene
// does it. Target: under 50 ms.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "core/GameRoot.h"
#include "core/SystemSL.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/Files.h"
#include "engine/data/Log.h"

namespace {

// state.range(0): 1 reads and parses every content file again (the first start of the process),
// 0 takes the parsed files from the content store's cache (the title scene loaded again).
void BM_GameRootStartUp(benchmark::State& state) {
  const bool cold = state.range(0) != 0;
  engine::Assets::SetRoot(std::string(FERNGATE_SOURCE_DIR) + "/content");
  std::string dir = (std::filesystem::temp_directory_path() / "ferngate_shell_bench_XXXXXX").string();
  if (!::mkdtemp(dir.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  engine::Files::SetDataRoot(dir);
  engine::Log::SetMinLevel(engine::LogLevel::Warn);
  {
    // The first start writes the files that every measured start reads.
    engine::World world;
    CreateGameRootObject();
    world.Step();
  }
  for (auto _ : state) {
    if (cold) engine::Assets::ClearCache();
    engine::World world;
    GameRoot::Instance.reset();
    CreateGameRootObject();
    world.Step();  // Awake loads the content, Start the save files
    benchmark::DoNotOptimize(GameRoot::Instance->GetFigureConfig(1));
  }
  engine::Log::SetMinLevel(engine::LogLevel::Info);
  engine::Files::SetDataRoot("");
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_GameRootStartUp)->ArgName("cold")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
