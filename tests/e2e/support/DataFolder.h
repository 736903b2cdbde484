#pragma once
// The data folder a launch starts from, and the global progress it leaves, for the end-to-end tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/PlayerRecords.h"
#include "engine/data/Files.h"

namespace e2e {

inline std::string GlobalDataPath(const std::string& data) { return data + "/GameData/GlobalGameData.json"; }

// A fresh folder holding only the global progress `global` (its JSON text) and, when `service` is
// named, the platform settings that choose that service.
inline void FreshDataFolder(const std::string& data, const std::string& global, const std::string& service = "") {
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data + "/GameData");
  std::ofstream(GlobalDataPath(data)) << global;
  if (!service.empty()) std::ofstream(data + "/platform.json") << R"({"service": ")" + service + R"("})";
}

// The global progress in the folder; a file that does not read fails the test.
inline PlayerGlobalData ReadGlobalData(const std::string& data) {
  PlayerGlobalData g;
  EXPECT_EQ(engine::Files::LoadJsonFile(GlobalDataPath(data), g), engine::LoadResult::Ok);
  return g;
}

}  // namespace e2e
