/*
 * Checks the per-frame input state, the text scripts that feed it and the command line options.
 * Input is static: BeginFrame opens a frame and drops the last frame's down and up marks, the
 * setters or a script's Apply then bring in that frame's events, and the getters read the result.
 * Scripts and options are parsed into a result that tests false on failure, with the reason left
 * in the error string.
 */
#include <gtest/gtest.h>

#include "engine/app/Options.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"

using namespace engine;

TEST(Input, DownAndUpLastOneFrame) {
  // The state is shared by the whole process, so whatever an earlier test left held must go first.
  Input::Reset();
  Input::BeginFrame();
  Input::SetPointer({100, 200});
  Input::SetButton(0, true);
  Input::SetKey(KeyCode::Space, true);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  // The held left button counts as one touch.
  EXPECT_EQ(Input::touchCount(), 1);
  Input::BeginFrame();
  Input::SetPointer({110, 190});
  // The button is still held, but its down mark belonged to the frame before.
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  // Measured against the previous frame's pointer: 110 - 100 = 10 and 190 - 200 = -10.
  EXPECT_EQ(Input::mouseDelta(), (Vector2{10, -10}));
  Input::SetButton(0, false);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(5));
}

TEST(InputScript, AppliesEventsOnTheirFramesWithTopLeftCoordinates) {
  std::string error;
  auto script = InputScript::Parse(
      "# drag a card\n"
      "2 down 100 700\n"
      "3 move 150 650\n"
      "4 up 150 650\n"
      "5 key Space press\n"
      "6 rdown 200 600\n"
      "7 rup 210 600\n"
      "8 quit\n",
      &error);
  ASSERT_TRUE(script) << error;
  Input::Reset();
  // Each frame needs its own BeginFrame before Apply. Frame 1 has no event; the press arrives on
  // frame 2, so its down mark is still there after the loop.
  for (int f = 1; f <= 2; ++f) {
    Input::BeginFrame();
    script->Apply(f);
  }
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), (Vector2{100, 20}));  // 720 - 700
  Input::BeginFrame();
  script->Apply(3);
  Input::BeginFrame();
  script->Apply(4);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  Input::BeginFrame();
  // Apply returns true while the script goes on and false on the frame of its quit, as frame 8
  // shows below.
  EXPECT_TRUE(script->Apply(5));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  Input::BeginFrame();
  script->Apply(6);
  // A key press is down on its own frame and released on the next, though the script's line for
  // frame 6 names only the right button.
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
  // The right button is button 1; the left one stays up.
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_FALSE(Input::GetMouseButton(0));
  // Script y counts from the top and Input's from the bottom: 720 - 600 = 120.
  EXPECT_EQ(Input::mousePosition(), (Vector2{200, 120}));
  Input::BeginFrame();
  script->Apply(7);
  EXPECT_TRUE(Input::GetMouseButtonUp(1));
  EXPECT_EQ(Input::mousePosition(), (Vector2{210, 120}));
  Input::BeginFrame();
  EXPECT_FALSE(script->Apply(8));
}

TEST(InputScript, RejectsBadLinesWithTheirNumber) {
  struct Case {
    const char* text;
    const char* expect;
  } cases[] = {
      {"1 down 10\n", "line 1"},
      {"1 rdown 10\n", "line 1: expected x and y"},
      {"1 move 1 1\n2 jump 3 4\n", "line 2: unknown action"},
      {"0 quit\n", "frames count from 1"},
      {"3 key Hyper down\n", "unknown key"},
      {"x\n", "expected a frame number"},
      {"1 move 1 1\n2 move 10 20 30\n", "line 2: unexpected '30'"},
      {"4 key Space press twice\n", "line 1: unexpected 'twice'"},
      {"5 quit now\n", "line 1: unexpected 'now'"},
      {"5 wait\n", "line 1: expected an object name"},
      {"6 down 1 2 # a comment is no trailing word\n7 up 1 2 3", "line 2: unexpected '3'"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(InputScript::Parse(c.text, &error)) << c.text;
    // The expected text need only occur somewhere in the message, so a case can pin the line
    // number, the reason or both.
    EXPECT_NE(error.find(c.expect), std::string::npos) << error;
  }
}

// A folder opens as a file on some systems and reads as an empty script: it is refused by name.
TEST(InputScript, AFolderIsNoScript) {
  const std::string dir = ::testing::TempDir();
  std::string error;
  EXPECT_FALSE(InputScript::Load(dir, &error));
  EXPECT_NE(error.find("is a folder"), std::string::npos) << error;
  EXPECT_FALSE(InputScript::Load(dir + "/no_such_script_here.txt", &error));
  EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}

TEST(Options, ParsesEveryOptionAndRefusesBadValues) {
  const char* argv[] = {"ferngate", "--headless", "--scene", "Battle_Test", "--seed", "42", "--frames", "600",
                        "--script", "s.txt", "--screenshot", "a.png", "--data-dir", "/tmp/d", "--content", "c"};
  std::string error;
  // The count 16 is the program name, one bare flag and seven options with a value each.
  auto o = ParseOptions(16, argv, &error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->scene, "Battle_Test");
  EXPECT_EQ(o->seed, 42u);
  EXPECT_TRUE(o->seedGiven);
  EXPECT_EQ(o->frames, 600);
  EXPECT_EQ(o->script, "s.txt");
  EXPECT_EQ(o->screenshot, "a.png");
  EXPECT_EQ(o->dataDir, "/tmp/d");
  EXPECT_EQ(o->contentDir, "c");
  // Three kinds of refusal: a negative seed, an option with its value missing and an unknown
  // option.
  const char* bad1[] = {"ferngate", "--seed", "-1"};
  const char* bad2[] = {"ferngate", "--frames"};
  const char* bad3[] = {"ferngate", "--fast"};
  EXPECT_FALSE(ParseOptions(3, bad1, &error));
  EXPECT_FALSE(ParseOptions(2, bad2, &error));
  EXPECT_FALSE(ParseOptions(2, bad3, &error));
  // The error string now holds the message of the last call, which names the option it did not
  // know.
  EXPECT_NE(error.find("--fast"), std::string::npos);
}
