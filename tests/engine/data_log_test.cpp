/*
 * Checks how log calls turn their arguments into text, which lines reach the file, and how
 * captures collect or silence lines. The minimum level and the output file outlive a test, so the
 * file test puts both back.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/data/Log.h"

using namespace engine;

namespace {
enum class KIND { A = 0, B = 3 };
}

TEST(DataLog, JoinsValuesWithTheGameNumberFormat) {
  Log::Capture log;
  // The enum prints as its number, the bool as a word, and 12345678.f is rounded to seven
  // significant digits.
  Log::Info("触发打点 ", 12, " ", 0.1f, " ", KIND::B, " ", true, ' ', 12345678.f);
  Log::Warn(42);
  ASSERT_EQ(log.Lines().size(), 2u);
  EXPECT_EQ(log.Lines()[0].text, "触发打点 12 0.1 3 true 1.234568E+07");
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Info);
  EXPECT_TRUE(log.Contains(LogLevel::Warn, "42"));
}

TEST(DataLog, FileGetsLinesAtOrAboveTheMinimumLevel) {
  std::string path = ::testing::TempDir() + "ferngate_log_test.txt";
  std::remove(path.c_str());
  LogLevel old = Log::MinLevel();
  Log::SetMinLevel(LogLevel::Warn);
  {
    Log::Capture log;  // captures see every level, and keep stderr quiet
    ASSERT_TRUE(Log::SetFile(path));
    Log::Info("dropped");
    // The line break inside the message must become a space, so that each message takes one line
    // in the file.
    Log::Error("two\nlines");
    Log::SetFile("");
    EXPECT_TRUE(log.Contains("dropped"));
  }
  Log::SetMinLevel(old);
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  EXPECT_EQ(ss.str().find("dropped"), std::string::npos);
  EXPECT_NE(ss.str().find("[Error] two lines\n"), std::string::npos);
  std::remove(path.c_str());
}

TEST(DataLog, ASourceCaptureKeepsAndSilencesOnlyThatSourcesLines) {
  // Passing false lets lines still reach stderr; otherwise this outer capture would silence the
  // output compared below.
  Log::Capture all(false);
  testing::internal::CaptureStderr();
  {
    Log::Capture game("game");
    Log::Write(LogLevel::Info, "from the game", "game");
    Log::Write(LogLevel::Warn, "from a package", "tiles");
    Log::Info("from the engine");
    ASSERT_EQ(game.Lines().size(), 1u);
    EXPECT_EQ(game.Lines()[0].text, "from the game");
  }
  const std::string printed = testing::internal::GetCapturedStderr();
  EXPECT_EQ(printed, "[Warn] from a package\n[Info] from the engine\n");
  EXPECT_EQ(all.Lines().size(), 3u) << "a capture without a source sees every line";
}
