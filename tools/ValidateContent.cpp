// Checks the content folder: ids, references, id ranges, the root's tables and the assets named.
//   ValidateContent [content folder]
// Exit code 1 when there are errors; warnings alone pass.
#include <cstdio>

#include "Game.h"
#include "run/ContentValidator.h"
#include "core/GameRoot.h"
#include "core/SystemSL.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"

int main(int argc, char** argv) {
  if (argc > 1) engine::Assets::SetRoot(argv[1]);
  // Every component type, so that the templates' fields are read as the game reads them, and
  // what the behaviours and procs give, for the reachability of effect records.
  engine::World world;
  RegisterGameTypes(world);
  GameRoot root;
  bool loaded = root.LoadSceneData();
  SystemSL saveSystem;
  loaded = engine::Assets::LoadInto(GameRoot::kSaveSystemDataFile, saveSystem) && loaded;
  ValidationReport report = ValidateContent(root, &saveSystem, KnownAssets::FromContent());
  if (!loaded) {
    // The same checks the game runs before it starts, each naming its file.
    std::vector<std::string> fatal = FatalContentProblems();
    if (fatal.empty()) fatal.push_back("some content files could not be read");
    report.errors.insert(report.errors.begin(), fatal.begin(), fatal.end());
  }
  for (const auto& w : report.warnings) std::printf("warning: %s\n", w.c_str());
  for (const auto& e : report.errors) std::printf("error: %s\n", e.c_str());
  std::printf("%s: %zu errors, %zu warnings\n", engine::Assets::Root().c_str(), report.errors.size(), report.warnings.size());
  return report.ok() ? 0 : 1;
}
