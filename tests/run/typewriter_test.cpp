/*
 * Checks the dialogue typewriter at three depths. PlanTypeText is tested as a pure function that
 * turns a text into steps, each with the string to show and its wait. The steps then go through
 * the rich text parser to see what a player would read. Last, the component runs on a label while
 * the world advances frame by frame, with a counter recording how often the completion action ran.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "run/DialogueTypewriter.h"

namespace {

using Texts = std::vector<std::string>;
using Waits = std::vector<float>;

// Every character prefix of a text typed out as plain characters.
Texts Prefixes(const std::string& s) {
  Texts out;
  // Utf8Length gives the bytes of the character at i, so a prefix never ends inside a character: a
  // three-byte Chinese character is one step, not three.
  for (std::size_t i = 0; i < s.size(); i += engine::Utf8Length(s, i)) out.push_back(s.substr(0, i + engine::Utf8Length(s, i)));
  return out;
}
Waits Same(std::size_t n, float wait) { return Waits(n, wait); }

// One text with the plan expected for it. shown and waits run in parallel, one entry for each
// visible character.
struct PlanCase {
  const char* what;
  std::string text;
  Texts shown;
  Waits waits;
  std::string finalText;
  std::string typedText;  // the typed text once done; the final text when empty
};

class TypeTextPlanTest : public ::testing::TestWithParam<PlanCase> {};

TEST_P(TypeTextPlanTest, ShowsEachVisibleCharacterWithItsWaitAndKeepsTheFinalText) {
  const PlanCase& c = GetParam();
  const TypeTextPlan plan = PlanTypeText(c.text, 0.05f);
  Texts shown;
  // The steps are gathered into plain lists first, so a plan of the wrong length fails as a
  // comparison and prints both lists.
  Waits waits;
  for (std::size_t i = 0; i < plan.steps.size(); ++i) {
    shown.push_back(plan.Shown(i));
    waits.push_back(plan.steps[i].wait);
  }
  EXPECT_EQ(shown, c.shown) << c.what;
  // Floats are compared exactly, so a speed read from a tag must give the same float as the
  // literal: [speed=0.1] has to equal 0.1f.
  EXPECT_EQ(waits, c.waits) << c.what;
  EXPECT_EQ(plan.finalText, c.finalText) << c.what;
  // Stripping the speed tags on their own must agree with the final text that the plan reports.
  EXPECT_EQ(DialogueTypewriter::ReplaceSpeed(c.text), c.finalText) << c.what;
  EXPECT_EQ(plan.typedText, c.typedText.empty() ? c.finalText : c.typedText) << c.what;
}

// Markup known to the plan is copied whole and costs no step; the rest is typed out as plain
// characters. <color=#ff000080>a has a 17-character tag that is not recognised, so with the letter
// it takes 18 steps. A bracket span is copied whole at eight characters, as in [一二三四五六], while the
// seven of [12345] are typed one by one. A speed that is no number returns to the default wait:
// after 0.5 the next characters take 0.05 again.
INSTANTIATE_TEST_SUITE_P(
    Typewriter, TypeTextPlanTest,
    ::testing::Values(
        PlanCase{"plain", "abc", {"a", "ab", "abc"}, Same(3, 0.05f), "abc", ""},
        PlanCase{"speed tag", "ab[speed=0.5]cd", {"a", "ab", "abc", "abcd"}, {0.05f, 0.05f, 0.5f, 0.5f}, "abcd", ""},
        PlanCase{"bad speed", "a[speed=0.5]b[speed=fast]cd", {"a", "ab", "abc", "abcd"}, {0.05f, 0.5f, 0.05f, 0.05f},
                 "abcd", ""},
        PlanCase{"speed tag never closed", "ab[speed=0.5", {"a", "ab"}, Same(2, 0.05f), "ab", ""},
        PlanCase{"zero speed", "[speed=0]ab", {"a", "ab"}, Same(2, 0.f), "ab", ""},
        PlanCase{"bold closes at every step",
                 "x<b>ab</b>y",
                 {"x", "x<b>a</b>", "x<b>ab</b>", "x<b>ab</b>y"},
                 Same(4, 0.05f),
                 "x<b>ab</b>y",
                 ""},
        PlanCase{"colour of six hex digits copied whole",
                 "<color=#ff0000>ab</color>",
                 {"<color=#ff0000>a</color>", "<color=#ff0000>ab</color>"},
                 Same(2, 0.05f),
                 "<color=#ff0000>ab</color>",
                 ""},
        PlanCase{"colour of eight hex digits typed out", "<color=#ff000080>a", Prefixes("<color=#ff000080>a"),
                 Same(18, 0.05f), "<color=#ff000080>a", ""},
        PlanCase{"size copied whole", "<size=30>ab", {"<size=30>a</size>", "<size=30>ab</size>"}, Same(2, 0.05f),
                 "<size=30>ab", ""},
        PlanCase{"size that is no number typed out", "<size=abc>a", Prefixes("<size=abc>a"), Same(11, 0.05f),
                 "<size=abc>a", ""},
        PlanCase{"any line indent copied whole", "<line-indent=5%>a", {"<line-indent=5%>a</line-indent>"},
                 Same(1, 0.05f), "<line-indent=5%>a", ""},
        PlanCase{"only the last opened tag is closed",
                 "<b><i>a</i>b",
                 {"<b><i>a</i>", "<b><i>a</i>b"},
                 Same(2, 0.05f),
                 "<b><i>a</i>b",
                 ""},
        PlanCase{"closing tag at the end never shown", "ab</b>", {"a", "ab"}, Same(2, 0.05f), "ab</b>", ""},
        PlanCase{"eight-character bracket span, counted in characters",
                 "a[一二三四五六]b[12345]c",
                 {"a", "a[一二三四五六]b", "a[一二三四五六]b[", "a[一二三四五六]b[1", "a[一二三四五六]b[12",
                  "a[一二三四五六]b[123", "a[一二三四五六]b[1234", "a[一二三四五六]b[12345",
                  "a[一二三四五六]b[12345]", "a[一二三四五六]b[12345]c"},
                 Same(10, 0.05f),
                 "a[一二三四五六]b[12345]c",
                 ""},
        PlanCase{"chinese one character a step",
                 "你好[speed=0.1]<color=#一二三四五六>世界",
                 {"你", "你好", "你好<color=#一二三四五六>世</color>", "你好<color=#一二三四五六>世界</color>"},
                 {0.05f, 0.05f, 0.1f, 0.1f},
                 "你好<color=#一二三四五六>世界",
                 ""},
        PlanCase{"markup only", "<b>[speed=0.2]</b>", {}, {}, "<b></b>", ""},
        PlanCase{"empty", "", {}, {}, "", ""}),
    [](const ::testing::TestParamInfo<PlanCase>& info) {
      std::string name;
      // gtest allows only letters, digits and underscores in a parameter name. The cast is needed
      // because isalnum is undefined for a negative char.
      for (const char* p = info.param.what; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      return name;
    });

// What the label's renderer makes of each typed step: the characters typed so far, no markup
// showing and no style left open past the typed part. The bracket span has no meaning to the
// renderer and shows as it stands.
TEST(TypewriterRendering, EveryStepOfAStyledLineRendersOnlyItsTypedCharacters) {
  // Six visible steps come out of this line. Tags take no step, and the eight-character bracket
  // span appears together with the y after it, which is why the last two expected texts differ by
  // nine characters.
  const TypeTextPlan plan =
      PlanTypeText("你<b>好</b><color=#ff0000>世</color><size=30>界</size><line-indent=10>x</line-indent>[ab12cd]y", 0.05f);
  const Texts visible = {"你", "你好", "你好世", "你好世界", "你好世界x", "你好世界x[ab12cd]y"};
  ASSERT_EQ(plan.steps.size(), visible.size());
  for (std::size_t i = 0; i < plan.steps.size(); ++i) {
    std::string text;
    // Joining the runs drops their style, so any markup the parser did not understand would turn
    // up here as extra text.
    for (const engine::TextRun& run : engine::ParseRichText(plan.Shown(i))) text += run.text;
    EXPECT_EQ(text, visible[i]) << plan.Shown(i);
  }
  // The second step is a plain character followed by a bold one. Two runs with only the second
  // bold show that the style reaches just its own character.
  const std::vector<engine::TextRun> bold = engine::ParseRichText(plan.Shown(1));
  ASSERT_EQ(bold.size(), 2u);
  EXPECT_EQ(bold[1].style, engine::kFontBold);
}

// A label with its typewriter, in a world that steps 1/60 s of game time a frame.
class TypewriterTest : public ::testing::Test {
 protected:
  // Declared first because members are initialised in order, so the world exists by the time the
  // label's object is created.
  engine::World world;
  engine::Text* label = engine::NewObject("label")->AddComponent<engine::Text>();
  // Counts runs of the completion action that Type passes on; a test compares it to catch an
  // action that runs twice or not at all.
  int completed = 0;
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step();
  }
  void Type(const std::string& text, float speed) {
    TypeTextComponentUtility::TypeText(label, text, speed, [this] { ++completed; });
  }
  // For use after a first call to Type, since that is what puts the component on the label.
  DialogueTypewriter* typewriter() const { return label->gameObject()->GetComponent<DialogueTypewriter>(); }
};

TEST_F(TypewriterTest, SpeedOfZeroOrLessKeepsThePreviousOne) {
  // The first character appears within the call. At 60 frames a second, 0.05 s is three frames, so
  // b comes on the third.
  Type("ab", 0.f);  // 0.05 s before any speed: three frames a character
  EXPECT_EQ(label->text, "a");
  Frames(2);
  EXPECT_EQ(label->text, "a");
  Frames(1);
  EXPECT_EQ(label->text, "ab");
  // The last character has its wait too: the action runs three frames after b appears, not
  // together with it.
  Frames(3);
  EXPECT_EQ(completed, 1);

  typewriter()->SetText("cd", 0.25f);
  Frames(30);
  // The 0.25 s given before stays in force, which is 15 frames: after 14 the label still shows e,
  // and the next frame adds f.
  typewriter()->SetText("ef", -1.f);
  EXPECT_EQ(label->text, "e");
  Frames(14);
  EXPECT_EQ(label->text, "e");
  Frames(1);
  EXPECT_EQ(label->text, "ef");
}

TEST_F(TypewriterTest, AZeroSpeedTagStillTakesAFrameACharacter) {
  // The tag overrides the 0.1 s passed in, which would be six frames. Even a wait of 0 gives one
  // character a frame and one more frame before the action, so the text is never typed out in a
  // single call.
  Type("[speed=0]abc", 0.1f);
  EXPECT_EQ(label->text, "a");
  Frames(1);
  EXPECT_EQ(label->text, "ab");
  Frames(1);
  EXPECT_EQ(label->text, "abc");
  EXPECT_EQ(completed, 0);
  Frames(1);
  EXPECT_EQ(completed, 1);
}

TEST_F(TypewriterTest, SkipShowsTheFinalTextRunsTheActionOnceAndLeavesItIdle) {
  Type("a<b>bc</b>[speed=1]de", 0.05f);
  // The second character came at frame 3 and the third is due at frame 6, so after 4 frames typing
  // is in the middle of the bold part.
  Frames(4);
  EXPECT_EQ(label->text, "a<b>b</b>");
  ASSERT_TRUE(TypeTextComponentUtility::IsSkippable(label));
  TypeTextComponentUtility::SkipTypeText(label);
  EXPECT_EQ(label->text, "a<b>bc</b>de");
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(TypeTextComponentUtility::IsSkippable(label));
  // More than three seconds, longer than the rest of the typing would have taken, so a step or
  // action left over after the skip would show up here.
  Frames(200);
  EXPECT_EQ(label->text, "a<b>bc</b>de");
  EXPECT_EQ(completed, 1);
}

TEST_F(TypewriterTest, TheActionStaysForTheNextTypingUntilReplaced) {
  Type("a", 0.05f);
  Frames(3);
  ASSERT_EQ(completed, 1);
  // SetText takes no action, so the one from the earlier call runs again and completed goes to 2.
  // TypeText below does bring one, which replaces it: other is counted and completed stays at 2.
  typewriter()->SetText("b", 0.05f);
  Frames(3);
  EXPECT_EQ(completed, 2);
  int other = 0;
  TypeTextComponentUtility::TypeText(label, "c", 0.05f, [&] { ++other; });
  Frames(3);
  EXPECT_EQ(completed, 2);
  EXPECT_EQ(other, 1);
}

TEST_F(TypewriterTest, ATextWithNothingVisibleEndsAtOnceWithTheNewAction) {
  // The plan has no steps, so the action runs inside the call, before any frame. It must be the
  // action passed with this very text.
  Type("<b></b>", 0.05f);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(TypeTextComponentUtility::IsSkippable(label));
  EXPECT_EQ(label->text, "");
}

TEST_F(TypewriterTest, ANewTextDuringTypingStartsOver) {
  Type("abcdef", 0.05f);
  Frames(3);
  Type("xy", 0.05f);
  EXPECT_EQ(label->text, "x");
  Frames(20);
  EXPECT_EQ(label->text, "xy");
  // Only the second text completes. The action of the interrupted one is dropped, or the count
  // would be 2.
  EXPECT_EQ(completed, 1);
}

TEST_F(TypewriterTest, AHiddenLabelStopsTypingAndLeavesItIdle) {
  Type("abcdef", 0.05f);
  Frames(3);
  label->gameObject()->SetActive(false);
  EXPECT_FALSE(TypeTextComponentUtility::IsSkippable(label));
  label->gameObject()->SetActive(true);
  // Thirty frames would be enough to finish all six letters. The label stays at ab, so showing it
  // again does not resume the typing.
  Frames(30);
  EXPECT_EQ(label->text, "ab");
  EXPECT_EQ(completed, 0);

  // A typewriter that never had OnEnable gets no OnDisable either: hiding still ends its typing.
  auto* idle = engine::NewObject("idle")->AddComponent<DialogueTypewriter>([](DialogueTypewriter& t) {
    // Switched off while it is being added, so it is never enabled. The typing started below
    // therefore cannot rely on OnDisable to end it.
    t.SetEnabled(false);
  });
  idle->SetText("abc", 0.05f);
  ASSERT_TRUE(idle->IsSkippable());
  idle->gameObject()->SetActive(false);
  EXPECT_FALSE(idle->IsSkippable());
}

TEST_F(TypewriterTest, NoLabelIsSkippedAndATypewriterWithoutTextStillCompletes) {
  // Without a label the call does nothing at all: the action passed to it does not run either.
  TypeTextComponentUtility::TypeText(nullptr, "ab", 0.05f, [this] { ++completed; });
  EXPECT_FALSE(TypeTextComponentUtility::IsSkippable(nullptr));
  TypeTextComponentUtility::SkipTypeText(nullptr);
  EXPECT_EQ(completed, 0);

  auto* bare = engine::NewObject("bare")->AddComponent<DialogueTypewriter>();
  bare->SetOnComplete([this] { ++completed; });
  bare->SetText("ab", 0.05f);
  EXPECT_TRUE(bare->IsSkippable());
  // The object has no Text to write to, but the timing is the same: two characters of three frames
  // each, then the action.
  Frames(6);
  EXPECT_EQ(completed, 1);
}

}  // namespace
