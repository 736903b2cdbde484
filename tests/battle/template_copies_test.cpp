#include <gtest/gtest.h>

#include <string>

#include "Game.h"
#include "engine/app/EngineWorld.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/Template.h"

namespace {

// Every content template, built from its name once read and then as a copy of that read, holds
// what a plain read of its JSON builds: fields, nested objects, switches and references.
TEST(TemplateCopies, EveryContentTemplateBuildsWhatItsJsonReads) {
  engine::EngineWorld engine;
  RegisterGame(engine.world());
  // Nothing wakes: the trees are compared as built, out of any battle.
  engine.world().BeginBatch();
  int compared = 0;
  for (const std::string& file : engine::Assets::ListAll("templates", ".json")) {
    const engine::ordered_json* tree = engine::Assets::ReadJson(file);
    ASSERT_TRUE(tree) << file;
    const std::string name = file.substr(10, file.size() - 15);  // "templates/" ... ".json"
    engine::GameObject* read = engine::InstantiateJson(*tree);
    ASSERT_TRUE(read) << file;
    const engine::ordered_json expected = engine::TemplateOf(read);
    for (int build = 0; build < 2; ++build) {
      engine::GameObject* go = engine::Instantiate(name);
      ASSERT_TRUE(go) << file;
      EXPECT_EQ(engine::TemplateOf(go), expected) << file << ", build " << build;
    }
    ++compared;
  }
  EXPECT_GT(compared, 0);
}

}  // namespace
