// Rewrites the library files of the content folder after authors edited them: ids equal keys,
// combat-power estimates and skill-bar flags.
//   AutoSetID [content folder]
#include <cstdio>
#include <string>

#include "core/Libraries.h"
#include "engine/data/Assets.h"
#include "engine/data/Files.h"
#include "engine/data/Json.h"

namespace {
// Loads one library, lets its own AutoSetID update it and writes it back over the same file. A
// library that can't be read is left untouched.
template <class Lib>
bool Rewrite(const std::string& path) {
  Lib lib;
  if (!engine::Assets::LoadInto(path, lib)) {
    std::fprintf(stderr, "AutoSetID: cannot read %s\n", path.c_str());
    return false;
  }
  lib.AutoSetID();
  // LoadInto takes a path relative to the content root, but SaveJsonFile needs the whole path.
  const std::string full = engine::Assets::Root() + "/" + path;
  if (!engine::Files::SaveJsonFile(full, lib)) {
    std::fprintf(stderr, "AutoSetID: cannot write %s\n", full.c_str());
    return false;
  }
  std::printf("AutoSetID: %s\n", path.c_str());
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  // The root must be set before the first Rewrite.
  if (argc > 1) engine::Assets::SetRoot(argv[1]);
  bool ok = true;
  for (const char* unitLib : {"libraries/FigureLibConfig.json", "libraries/HeroLibConfig.json",
                              "libraries/BossLibConfig.json", "libraries/BoxLibConfig.json"})
    ok = Rewrite<FigureLibConfig>(unitLib) && ok;
  // Rewrite stands left of && so that it runs even after a failure; one bad file doesn't stop the
  // rest.
  ok = Rewrite<BuffLibConfig>("libraries/BuffLibConfig.json") && ok;
  ok = Rewrite<SacredLibConfig>("libraries/SacredLibConfig.json") && ok;
  ok = Rewrite<EngravingLibConfig>("libraries/EngravingLibConfig.json") && ok;
  ok = Rewrite<ConsumablesLibConfig>("libraries/ConsumablesLibConfig.json") && ok;
  return ok ? 0 : 1;
}
