#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

int RunHeadless(const std::string& dataDir) {
  const std::string cmd =
      std::string(FERNGATE_BINARY) + " --headless --frames 5 --data-dir " + dataDir + " >/dev/null 2>&1";
  const int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A first start creates the data folder with the settings and the global progress; a second start
// reads them back and leaves them as they were.
TEST(Shell, FirstStartWritesTheSaveFilesAndASecondReadsThemBack) {
  std::string dir = (std::filesystem::temp_directory_path() / "ferngate_shell_e2e_XXXXXX").string();
  ASSERT_NE(::mkdtemp(dir.data()), nullptr);
  const std::string data = dir + "/data";

  ASSERT_EQ(RunHeadless(data), 0);
  // The mixer keeps its own levels: no settings file until a setting changes.
  EXPECT_FALSE(std::filesystem::exists(data + "/GameData/SystemSetting.json"));
  const std::string global = Slurp(data + "/GameData/GlobalGameData.json");
  // The packaged content: five chapters, the first open, the starting units and relics unlocked.
  EXPECT_EQ(global.rfind(R"({"AgreenPrivacyPolicy":false,"Diamond":0,)", 0), 0u) << global;
  EXPECT_NE(global.find(R"("ChapterTypes":[1,0,0,0,0])"), std::string::npos) << global;
  EXPECT_NE(global.find(R"("FigurePoolGlobal":[1,2,3,4,5,6,9,10,14,18],"SacredPoolGlobal":[1,2,5,6,8,9,10,12,21,22,23,29])"), std::string::npos) << global;

  ASSERT_EQ(RunHeadless(data), 0);
  EXPECT_FALSE(std::filesystem::exists(data + "/GameData/SystemSetting.json"));
  EXPECT_EQ(Slurp(data + "/GameData/GlobalGameData.json"), global);
  EXPECT_FALSE(std::filesystem::exists(data + "/GameData/GlobalGameData.json.bad"));
  std::filesystem::remove_all(dir);
}

// Hostile save files at a whole start: the game starts, says what it set aside, and keeps the
// originals. The time is printed, not bounded: a sanitized build under load parses the ten-megabyte
// list slowly, and the release figure is in bench/.
TEST(Shell, HostileSaveFilesStillStartAndAreKeptAside) {
  std::string dir = (std::filesystem::temp_directory_path() / "ferngate_hostile_e2e_XXXXXX").string();
  ASSERT_NE(::mkdtemp(dir.data()), nullptr);
  const std::string data = dir + "/data";
  std::filesystem::create_directories(data + "/GameData");
  std::string pool = R"({"Diamond":-3,"ChapterTypes":[1,77],"FigurePoolGlobal":[)";
  pool.reserve(10'100'000);
  for (int i = 0; i < 5'000'000; ++i) pool += i ? ",1" : "1";
  pool += "]}";
  std::ofstream(data + "/GameData/GlobalGameData.json", std::ios::binary) << pool;
  const std::string deep = R"({"MusicVolume":)" + std::string(200000, '[') + std::string(200000, ']') + "}";
  std::ofstream(data + "/GameData/SystemSetting.json", std::ios::binary) << deep;

  const auto start = std::chrono::steady_clock::now();
  const std::string cmd = std::string(FERNGATE_BINARY) + " --headless --frames 3 --data-dir " + data + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_TRUE(p);
  std::string out;
  char buf[512];
  while (fgets(buf, sizeof buf, p)) out += buf;
  const int status = pclose(p);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
  std::printf("hostile start: %.2f s\n", seconds);

  EXPECT_EQ(Slurp(data + "/GameData/GlobalGameData.json.bad"), pool);
  EXPECT_EQ(Slurp(data + "/GameData/SystemSetting.json.bad"), deep);
  EXPECT_NE(out.find("nested deeper than"), std::string::npos);
  EXPECT_NE(out.find("Diamond: -3"), std::string::npos);
  EXPECT_NE(out.find("未知的章节状态 77"), std::string::npos);
  EXPECT_NE(out.find("只保留前"), std::string::npos);
  EXPECT_LT(out.size(), 20'000u) << "a line per entry";
  std::filesystem::remove_all(dir);
}

}  // namespace
