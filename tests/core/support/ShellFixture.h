#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/GameRoot.h"
#include "core/SystemSL.h"
#include "engine/core/World.h"
#include "engine/data/Files.h"

// A world with a fresh data folder and a game root that reads no content: each test fills the
// root's libraries and settings itself.
class ShellFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (std::filesystem::temp_directory_path() / "ferngate_shell_XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dataDir = tmpl;
    engine::Files::SetDataRoot(dataDir);
    // Subscribers left by an earlier test are dropped before the reset can call them.
    GameRoot::Diamond.OnValueChanged.Clear();
    GameRoot::Diamond.SetValue(0);
  }
  void TearDown() override {
    engine::Files::SetDataRoot("");
    std::filesystem::remove_all(dataDir);
  }

  // The root object as the title scene holds it, without its content files.
  GameRoot* MakeRoot(int chapters = 5, int towerLevels = 3) {
    GameRoot::Instance.reset();  // each call stands for a new process
    engine::GameObject* go = engine::NewObject("GameRoot");
    sl = go->AddComponent<SystemSL>();
    root = go->AddComponent<GameRoot>([&](GameRoot& r) {
      r.loadSceneData = false;
      r.ChapterNumber = chapters;
      r.TowerLevelNumber = towerLevels;
    });
    sl->IsKnownRoomConfig = [](const std::string& name) { return name == "Chapter1_Map"; };
    return root;
  }

  std::string GameData(const std::string& file) const { return dataDir + "/GameData/" + file; }

  static std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static void Put(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }

  engine::World world;
  std::string dataDir;
  GameRoot* root = nullptr;
  SystemSL* sl = nullptr;
};
