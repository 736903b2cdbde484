#include <gtest/gtest.h>
#include <stdlib.h>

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
  const std::string settings = Slurp(data + "/GameData/SystemSetting.json");
  const std::string global = Slurp(data + "/GameData/GlobalGameData.json");
  EXPECT_EQ(settings,
            R"({"MasterSwitch":true,"MasterVolume":0.0,"MusicSwitch":true,"MusicVolume":0.0,)"
            R"("SoundEffectSwitch":true,"SoundEffectVolume":0.0})");
  // The packaged content: five chapters, the first open, the starting units and relics unlocked.
  EXPECT_EQ(global.rfind(R"({"AgreenPrivacyPolicy":false,"Diamond":0,)", 0), 0u) << global;
  EXPECT_NE(global.find(R"("ChapterTypes":[1,0,0,0,0])"), std::string::npos) << global;
  EXPECT_NE(global.find(R"("FigurePoolGlobal":[1,2,3,4,5],"SacredPoolGlobal":[1,2])"), std::string::npos) << global;

  ASSERT_EQ(RunHeadless(data), 0);
  EXPECT_EQ(Slurp(data + "/GameData/SystemSetting.json"), settings);
  EXPECT_EQ(Slurp(data + "/GameData/GlobalGameData.json"), global);
  EXPECT_FALSE(std::filesystem::exists(data + "/GameData/GlobalGameData.json.bad"));
  std::filesystem::remove_all(dir);
}

}  // namespace
