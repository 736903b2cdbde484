#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../battle/support/BattleFixture.h"
#include "engine/data/Json.h"
#include "engine/ui/Button.h"
#include "run/DialogueContrl.h"
#include "run/DialogueLibConfig.h"
#include "run/DialogueOptionBtn.h"
#include "run/DialogueTypewriter.h"
#include "run/GlobalCardList.h"
#include "run/GlobalSacredList.h"

namespace {

using Names = std::vector<std::string>;

// A text that does not parse marks the test failed but still returns an empty dialogue, so callers
// need no null check. EXPECT is needed here because a fatal ASSERT can't be used in a function
// that returns a value.
std::shared_ptr<const DialogueLibConfig> Dialogue(const std::string& json) {
  auto dialogue = std::make_shared<DialogueLibConfig>();
  auto parsed = engine::JsonParse(json);
  EXPECT_TRUE(parsed) << json;
  // An entry of an unknown type makes the read report false; the rest is read.
  if (parsed) engine::FromJson(*parsed, *dialogue);
  return dialogue;
}

// The text is spliced in without escaping, so a quote or backslash in it would break the JSON.
// Speaker and picture are the same for each line built here.
std::string Line(const std::string& text) {
  return R"({"type": "ChangeText", "fields": {"ChangeName": true, "Name": "村长", "ChangeImage": true,
             "Imgae": "emoji/🧓", "SpeakingText": ")" + text + R"("}})";
}

// Takes button objects already joined by commas. An empty string gives an empty array, which is
// how a choice without buttons is made.
std::string Options(const std::string& buttons) {
  return R"({"type": "EventOptions", "fields": {"Title": "选择", "DialogueOptionBtnDatas": [)" + buttons + "]}}";
}

// Takes the actions already joined by commas. An empty string makes an option that can be clicked
// but grants nothing.
std::string Button(const std::string& text, const std::string& actions) {
  return R"({"BtnText": ")" + text + R"(", "executeList": [)" + actions + "]}";
}

// Puts a comma before each instruction but the first, so {a, b} becomes {"DialogueListData": [a,
// b]} and an empty vector still gives a valid empty list.
std::string List(const std::vector<std::string>& instructions) {
  std::string out = R"({"DialogueListData": [)";
  for (std::size_t i = 0; i < instructions.size(); ++i) out += (i ? ", " : "") + instructions[i];
  return out + "]}";
}

// Grants exactly 10 as long as the team table holds no gold bonus. The bonus case below sets one
// and gets 13 from the same text.
const std::string kGold10 = R"({"type": "GetGold", "fields": {"Num": 10}})";

// The chapter scene's real dialogue screen over a quiet scene. Its close runs the next queued
// step; two shop steps are queued, so each close opens the shop stand-in once.
class DialogueTest : public BattleFixture {
 protected:
  // The real dialogue is requested before StartScene, because the scene is built there and the
  // cast below needs the real screen in it. A failed ASSERT in SetUp makes gtest skip the test
  // body, so the tests can use the checked pointers directly.
  void SetUp() override {
    BattleFixture::SetUp();
    realDialogue = true;
    ItemRankTemplates();
    root->IsTestMode = true;
    StartScene();
    root->IsTestMode = false;
    screen = dynamic_cast<DialogueContrl*>(manager->dialogueContrl.get());
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(DialogueContrl::Instance.get(), screen);
    ASSERT_TRUE(screen->DialogueText && screen->Arrow && screen->DialogueOptionsRoot && screen->OptionsRoot);
    // Dropping what the scene queued makes the first close reach a shop step. The second shop step
    // exposes a close that runs twice, since Calls would then hold "Shop" two times.
    manager->EventsQueue.clear();
    manager->addEvent(SYS_EVENT_TYPE::ENTER_SHOP);
    manager->addEvent(SYS_EVENT_TYPE::ENTER_SHOP);
    // Cleared last, so nothing recorded while the scene started is counted by a test.
    StandInScreen::Calls.clear();
  }
  // Steps one frame itself, so on return the first instruction has been played and CurrentIndex is
  // 1, unless that instruction ended the dialogue or was passed over.
  void Open(const std::vector<std::string>& instructions) {
    screen->Open(UI_CLOSE_EVENT::关闭, Dialogue(List(instructions)));
    world.Step();  // the first instruction plays on the next frame
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step();
  }
  // A line counts as typing for as long as the typewriter says it can be skipped.
  bool Typing() const { return TypeTextComponentUtility::IsSkippable(screen->DialogueText.get()); }
  // Waits out the line's typing.
  void TypeOut() {
    // The limit of 600 frames turns a line that never finishes into a failed check instead of an
    // endless loop. The ASSERT leaves this helper but not the test that called it.
    for (int i = 0; i < 600 && Typing(); ++i) world.Step();
    ASSERT_FALSE(Typing());
  }
  // A press, and the frame on which what it started plays.
  void Press() {
    screen->PushNextButton();
    world.Step();
  }
  bool Shown() const { return screen->gameObject()->activeSelf(); }
  bool ArrowShown() const { return screen->Arrow->activeSelf(); }
  bool OptionsShown() const { return screen->DialogueOptionsRoot->activeSelf(); }
  const std::string& Text() const { return screen->DialogueText->text; }
  // Returns the last child with the wanted name, so a newer button is preferred if an older one
  // with the same index still hangs under the root. The result is null if there is none.
  // OptionsRoot must be set.
  DialogueOptionBtn* Option(std::size_t i) const {
    std::vector<DialogueOptionBtn*> live;
    for (engine::Transform* child : screen->OptionsRoot->children())
      if (auto* b = child->gameObject()->GetComponent<DialogueOptionBtn>(); b && child->gameObject()->name() == "DialogueOption" + std::to_string(i))
        live.push_back(b);
    return live.empty() ? nullptr : live.back();
  }
  // Calls the handler directly and does not look at whether the button can be used, so repeated
  // clicks really reach the option's code. The button must still be under the root, or the ASSERT
  // fails.
  void Click(std::size_t i) {
    DialogueOptionBtn* option = Option(i);
    ASSERT_NE(option, nullptr);
    option->GetComponent<engine::Button>()->onClick();
  }
  DialogueContrl* screen = nullptr;
};

// CurrentIndex counts the instructions already started. It stays at 1 when a press completes the
// first line, and becomes 2 when the next press starts the second.
TEST_F(DialogueTest, APressWhileTypingCompletesTheLineAndShowsTheArrowTheNextPressAdvances) {
  Open({Line("你好，旅人。欢迎来到森林。"), Line("第二句")});
  EXPECT_TRUE(Shown());
  EXPECT_TRUE(screen->DialogueRoot->activeSelf());
  EXPECT_EQ(screen->NameText->text, "村长");
  EXPECT_EQ(screen->Image->sprite, "emoji/🧓");
  EXPECT_TRUE(Typing());
  EXPECT_FALSE(ArrowShown());
  // One frame after opening, the typewriter has written part of the line at most.
  EXPECT_NE(Text(), "你好，旅人。欢迎来到森林。");

  Press();
  EXPECT_FALSE(Typing());
  EXPECT_EQ(Text(), "你好，旅人。欢迎来到森林。");
  EXPECT_TRUE(ArrowShown());
  EXPECT_EQ(screen->CurrentIndex, 1);
  // Typing that was cut short must not go on rewriting the text, and a finished line must wait for
  // a press, however many frames pass.
  Frames(30);
  EXPECT_EQ(Text(), "你好，旅人。欢迎来到森林。");

  Press();
  EXPECT_EQ(screen->CurrentIndex, 2);
  EXPECT_FALSE(ArrowShown());
  TypeOut();
  EXPECT_EQ(Text(), "第二句");
  EXPECT_TRUE(ArrowShown());
  EXPECT_TRUE(StandInScreen::Calls.empty());
}

// Each press comes after TypeOut, so it moves on instead of completing a line. Presses one and two
// start the second and third lines, and press three finds no instruction left and closes.
TEST_F(DialogueTest, ThreeLinesCloseOnTheThirdPressAfterTheLastWithOneCloseEvent) {
  Open({Line("一"), Line("二"), Line("三")});
  for (int press = 1; press <= 2; ++press) {
    TypeOut();
    Press();
    EXPECT_TRUE(Shown()) << press;
    EXPECT_TRUE(StandInScreen::Calls.empty()) << press;
  }
  TypeOut();
  EXPECT_EQ(Text(), "三");
  Press();
  EXPECT_FALSE(Shown());
  // Closing also empties the text, so the last line does not linger on the hidden screen.
  EXPECT_EQ(Text(), "");
  EXPECT_EQ(StandInScreen::Calls, Names{"Shop"});
  // A shop step is still queued at this point. A close event raised again on a later frame would
  // run it and add a second "Shop".
  Frames(5);
  EXPECT_EQ(StandInScreen::Calls, Names{"Shop"});
}

// Opening without a dialogue argument uses the one picked by SetDialogue. A name that leads to no
// dialogue must still run the close event, or the run would stay stuck on an empty screen.
TEST_F(DialogueTest, NoDialogueClosesAtOnceThroughItsCloseEvent) {
  for (const char* name : {"", "没有这段对话", "../GameRoot"}) {
    SCOPED_TRACE(name);
    StandInScreen::Calls.clear();
    // Each round's close uses up one shop step, so one is added per round and the queue cannot run
    // dry before the last name.
    manager->addEvent(SYS_EVENT_TYPE::ENTER_SHOP);
    screen->SetDialogue(name);
    // No frame is stepped before the checks, so the close has to happen inside Open itself.
    screen->Open(UI_CLOSE_EVENT::关闭);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(StandInScreen::Calls, Names{"Shop"});
  }
}

TEST_F(DialogueTest, OptionsAsTheLastInstructionGrantThenClosePressesAreIgnoredMeanwhile) {
  BattleManager::Gold.SetValue(5);
  Open({Line("选一个吧"), Options(Button("金币", kGold10 + ", " + R"({"type": "GetLife", "fields": {"Num": 1}})") + ", " +
                                  Button("什么都不要", ""))});
  // Hearts are read before the click so that the later check is relative, one more than here, and
  // does not depend on the scene's starting value.
  const int hearts = BattleManager::PlayerCurrentHp.Value();
  Press();  // completes the line
  Press();  // the options
  ASSERT_TRUE(OptionsShown());
  EXPECT_FALSE(screen->DialogueRoot->activeSelf());
  EXPECT_EQ(screen->TitleText->text, "选择");
  ASSERT_NE(Option(1), nullptr);
  EXPECT_EQ(Option(1)->BtnText->text, "什么都不要");
  // The choice is the last instruction, so a press that got through would end the dialogue and
  // leave the player without a reward.
  Press();
  Press();
  EXPECT_TRUE(OptionsShown());
  EXPECT_TRUE(StandInScreen::Calls.empty());

  // Both actions of the option, in order, then the end of the dialogue.
  Click(0);
  // Checked before any frame passes: the actions run inside the click, 5 + 10 gold and one heart,
  // while the close waits for the next frame.
  EXPECT_EQ(BattleManager::Gold.Value(), 15);
  EXPECT_EQ(BattleManager::PlayerCurrentHp.Value(), hearts + 1);
  world.Step();
  EXPECT_FALSE(Shown());
  EXPECT_EQ(StandInScreen::Calls, Names{"Shop"});
}

// All three clicks fall in the same frame, while both buttons still exist. The first one settles
// the choice, so gold is 10 and not 20 or 30.
TEST_F(DialogueTest, ADoubleClickOrASecondOptionGrantsOnlyOnce) {
  BattleManager::Gold.SetValue(0);
  Open({Options(Button("金币", kGold10) + ", " + Button("也是金币", kGold10)), Line("谢谢")});
  ASSERT_TRUE(OptionsShown());
  Click(0);
  Click(0);
  Click(1);
  EXPECT_EQ(BattleManager::Gold.Value(), 10);
  world.Step();
  // Index 2 shows that the three clicks moved the dialogue on by one instruction. A second advance
  // would pass the closing line by.
  EXPECT_EQ(screen->CurrentIndex, 2);
  EXPECT_TRUE(screen->DialogueRoot->activeSelf());
  EXPECT_FALSE(OptionsShown());
  EXPECT_EQ(BattleManager::Gold.Value(), 10);
}

// Instructions that are passed over still count in CurrentIndex, so it reaches 3 when the line
// plays: one for the empty choice, one for the unknown type and one for the line. No press is
// needed to get there.
TEST_F(DialogueTest, AnEmptyChoiceAndAnUnknownInstructionArePassedOver) {
  Open({Options(""), R"({"type": "NoSuchInstruction", "fields": {}})", Line("继续说")});
  world.Step();
  EXPECT_FALSE(OptionsShown());
  EXPECT_EQ(screen->CurrentIndex, 3);
  TypeOut();
  EXPECT_EQ(Text(), "继续说");
}

// Ending through the tutorial and ending through the close event exclude each other. With a
// tutorial its step goes from 2 to 3 and the queued shop stays untouched; without one the close
// event runs, or nothing would carry the run on.
TEST_F(DialogueTest, ContinueTutorialHandsBackToTheTutorialOrClosesWithoutOne) {
  const std::string back = R"({"type": "ContinueTutorial", "fields": {}})";
  tutorial->Step = 2;
  Open({back, Line("不会播放")});
  EXPECT_EQ(tutorial->Step, 3);
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(StandInScreen::Calls.empty());

  ITutorialContrl::Instance = nullptr;
  Open({back});
  EXPECT_FALSE(Shown());
  EXPECT_EQ(tutorial->Step, 3);
  EXPECT_EQ(StandInScreen::Calls, Names{"Shop"});
}

// A tutorial whose step opens the next dialogue on the same screen.
class OpeningTutorial : public TutorialContrl {
 public:
  // Runs after the base step; left empty, the class behaves like its base.
  std::function<void()> onStep;
  void StepAction() override {
    TutorialContrl::StepAction();
    if (onStep) onStep();
  }
};

// The second Open happens inside the first dialogue's hand-back. Whatever the first does to end
// itself must not hide the screen or drop the dialogue that was just opened on it.
TEST_F(DialogueTest, ATutorialStepThatOpensTheNextDialogueKeepsItShown) {
  auto* opening = engine::NewObject("OpeningTutorial")->AddComponent<OpeningTutorial>();
  ITutorialContrl::Instance = engine::InterfaceRef<ITutorialContrl>(opening);
  opening->onStep = [this] { screen->Open(UI_CLOSE_EVENT::关闭, Dialogue(List({Line("下一段")}))); };
  Open({R"({"type": "ContinueTutorial", "fields": {}})"});
  EXPECT_EQ(opening->Step, 1);
  // The nested Open came from the tutorial's step and not from the test's helper, so its first
  // line needs this frame to play.
  world.Step();
  EXPECT_TRUE(Shown());
  TypeOut();
  EXPECT_EQ(Text(), "下一段");
}

// A screen whose option bar or button template is missing shows no button: the dialogue goes on.
TEST_F(DialogueTest, OptionsWithNoButtonToPressArePassedOver) {
  for (bool noBar : {true, false}) {
    SCOPED_TRACE(noBar ? "no option bar" : "no button template");
    if (noBar) screen->OptionsRoot = nullptr;
    else screen->OptionBtnPrefab = "没有这个模板";
    BattleManager::Gold.SetValue(0);
    // Presses are ignored while options are open, so a choice without buttons would block the
    // dialogue for good. It has to count as not open, and the line after it plays without granting
    // the gold.
    Open({Options(Button("金币", kGold10)), Line("继续说")});
    world.Step();
    EXPECT_FALSE(screen->OptionsOpen());
    EXPECT_FALSE(OptionsShown());
    EXPECT_TRUE(screen->DialogueRoot->activeSelf());
    TypeOut();
    EXPECT_EQ(Text(), "继续说");
    EXPECT_EQ(BattleManager::Gold.Value(), 0);
  }
}

// Without an options panel to look at, a press still cannot pass the choice by.
TEST_F(DialogueTest, APressCannotPassOpenOptionsOnAScreenWithoutAnOptionsPanel) {
  // OptionsShown reads this object and can't be used once it is null, which is why the checks
  // below ask OptionsOpen.
  screen->DialogueOptionsRoot = nullptr;
  Open({Options(Button("金币", kGold10)), Line("谢谢")});
  ASSERT_TRUE(screen->OptionsOpen());
  Press();
  Press();
  // Both presses are refused, so the index stays at 1 until the click settles the choice and the
  // next frame moves it to 2.
  EXPECT_EQ(screen->CurrentIndex, 1);
  EXPECT_TRUE(screen->OptionsOpen());
  Click(0);
  world.Step();
  EXPECT_EQ(screen->CurrentIndex, 2);
}

// Reopening must stop the running typewriter and start counting afresh. A typewriter left over
// from the old line would keep writing into the same text object.
TEST_F(DialogueTest, OpeningWhileALineTypesStartsTheNewDialogueWithoutTheOldLine) {
  Open({Line("很长很长的一句旧的话")});
  ASSERT_TRUE(Typing());
  Open({Line("新")});
  EXPECT_EQ(screen->CurrentIndex, 1);
  TypeOut();
  EXPECT_EQ(Text(), "新");
}

// What an action case sees of the run: the manager, the lineup and the team table before the action.
struct RunView {
  BattleManager* manager;
  LineupContrl* lineup;
  std::vector<BuffData> table;
};

// Each action on its own, from its content form, against the chapter scene's run.
struct ActionCase {
  const char* name;
  std::string action;
  // Optional preparation of the run; null is skipped.
  std::function<void(const RunView&)> before;
  // Must be set. It gets the run after the action together with the team table as it was just
  // before it, so it can state changes as differences.
  std::function<void(const RunView&, const std::vector<BuffData>&)> check;
};

// The fixture already derives from gtest's Test class, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class DialogueActionTest : public DialogueTest, public ::testing::WithParamInterface<ActionCase> {};

// Relics the player holds, with the relic's ID in x.
std::vector<engine::Vector2> HeldRelics(const RunView& f) { return f.lineup->GlobalSacredList->Items(); }

// Each case starts from 0 gold and 2 of 3 hearts, so the checks can use plain numbers: two lives
// give a maximum of 5 and 4 current hearts.
TEST_P(DialogueActionTest, GrantsWhatItsFieldsSay) {
  const ActionCase& c = GetParam();
  BattleManager::Gold.SetValue(0);
  manager->PlayerHpMax = 3;
  manager->SetPlayerHpValue(2);
  RunView run{manager, Lineup(), {}};
  if (c.before) c.before(run);
  // A copy, since the action changes the live table. It is taken after the preparation, so what a
  // case sets up does not count as an effect of the action.
  const std::vector<BuffData> table = manager->PlayerBuff;
  DialogueOptionBtnData data;
  // The action is read as part of an option, so the lookup of its type and the reading of its
  // fields are tested along with its effect.
  ASSERT_TRUE(engine::FromJsonText(R"({"executeList": [)" + c.action + "]}", data)) << c.action;
  ASSERT_EQ(data.executeList.size(), 1u);
  ASSERT_NE(data.executeList[0], nullptr);
  data.executeList[0]->execute();
  c.check(run, table);
}

// For actions that must do nothing. It walks the saved table, so the live one must not have become
// shorter, and compares arg1, the argument that the rejected team effects try to change.
void Unchanged(const RunView& f, const std::vector<BuffData>& table) {
  for (std::size_t i = 0; i < table.size(); ++i) EXPECT_EQ(f.manager->PlayerBuff[i].arg1, table[i].arg1) << i;
  EXPECT_EQ(BattleManager::Gold.Value(), 0);
  EXPECT_TRUE(HeldRelics(f).empty());
  EXPECT_TRUE(f.manager->EnemySacredList.empty());
}

// Removes the units the run already has, so the lineup afterwards holds just what the action
// granted.
void NoCards(const RunView& f) { f.manager->LineupCards->Clear(); }

INSTANTIATE_TEST_SUITE_P(
    Dialogue, DialogueActionTest,
    ::testing::Values(
        ActionCase{"TeamEffectTruncated",
                   R"({"type": "GetGlobalBuff", "fields": {"_SkillData": {"ID": 4, "arg1": 2.7, "arg2": -1.5, "arg3": 1}}})",
                   nullptr,
                   [](const RunView& f, const std::vector<BuffData>& t) {
                     // Fractions are cut toward zero: 2.7 adds 2 and -1.5 adds -1, where rounding
                     // down would give -2. The ID selects the table entry to change.
                     EXPECT_EQ(f.manager->PlayerBuff[4].arg1, t[4].arg1 + 2.f);
                     EXPECT_EQ(f.manager->PlayerBuff[4].arg2, t[4].arg2 - 1.f);
                     EXPECT_EQ(f.manager->PlayerBuff[4].arg3, t[4].arg3 + 1.f);
                   }},
        ActionCase{"TeamEffectOutsideTheTable",
                   R"({"type": "GetGlobalBuff", "fields": {"_SkillData": {"ID": 25, "arg1": 3}}})", nullptr, Unchanged},
        ActionCase{"TeamEffectNegativeEntry",
                   R"({"type": "GetGlobalBuff", "fields": {"_SkillData": {"ID": -1, "arg1": 3}}})", nullptr, Unchanged},
        ActionCase{"GoldWithTheGoldBonus", kGold10, [](const RunView& f) { f.manager->PlayerBuff[4].arg1 = 3.f; },
                   [](const RunView&, const std::vector<BuffData>&) { EXPECT_EQ(BattleManager::Gold.Value(), 13); }},
        ActionCase{"LifeRaisesBothHeartCounts", R"({"type": "GetLife", "fields": {"Num": 2}})", nullptr,
                   [](const RunView& f, const std::vector<BuffData>&) {
                     EXPECT_EQ(f.manager->PlayerHpMax, 5);
                     EXPECT_EQ(BattleManager::PlayerCurrentHp.Value(), 4);
                   }},
        ActionCase{"RelicForThePlayer", R"({"type": "GetSacred", "fields": {"Team": 1, "ID": 2}})", nullptr,
                   [](const RunView& f, const std::vector<BuffData>&) {
                     EXPECT_EQ(HeldRelics(f), (std::vector<engine::Vector2>{{2.f, 1.f}}));
                     EXPECT_TRUE(f.manager->EnemySacredList.empty());
                   }},
        ActionCase{"RelicForTheEnemy", R"({"type": "GetSacred", "fields": {"Team": 2, "ID": 2}})", nullptr,
                   [](const RunView& f, const std::vector<BuffData>&) {
                     EXPECT_TRUE(HeldRelics(f).empty());
                     EXPECT_EQ(f.manager->EnemySacredList, (std::vector<engine::Vector2>{{2.f, 1.f}}));
                   }},
        ActionCase{"UnknownRelicForThePlayer", R"({"type": "GetSacred", "fields": {"Team": 1, "ID": 99}})", nullptr,
                   Unchanged},
        ActionCase{"UnknownRelicForTheEnemy", R"({"type": "GetSacred", "fields": {"Team": 2, "ID": 99}})", nullptr,
                   Unchanged},
        ActionCase{"RandomRelicOfAFixedRank",
                   R"({"type": "GetRandomSacred", "fields": {"UseProbability": false, "Rank": 1}})", nullptr,
                   [](const RunView& f, const std::vector<BuffData>&) {
                     EXPECT_EQ(HeldRelics(f), (std::vector<engine::Vector2>{{2.f, 1.f}}));
                   }},
        ActionCase{"RandomConsumableByWeights",
                   R"({"type": "GetRandomConsumables", "fields": {"UseProbability": true, "Rank": 0,
                       "_data": {"0": 0, "1": 0, "2": 100, "3": 0}}})",
                   nullptr,
                   [](const RunView& f, const std::vector<BuffData>&) {
                     // All the weight lies on key 2, so the draw has one possible outcome although
                     // it is random.
                     EXPECT_EQ(f.lineup->GlobalConsumablesList->Items(), (std::vector<engine::Vector2>{{2.f, 1.f}}));
                   }},
        ActionCase{"UnitOfTheRank", R"({"type": "GetRandomFigure", "fields": {"Trammel": 0, "Rank": 1}})", NoCards,
                   [](const RunView& f, const std::vector<BuffData>&) {
                     // Gathers the IDs into a list, so one comparison covers both how many units
                     // came and which, and a failure prints them.
                     std::vector<int> ids;
                     for (GlobalCard* card : f.manager->LineupCards->Cards()) ids.push_back(card->FigureConfig.ID);
                     EXPECT_EQ(ids, (std::vector<int>{2}));
                   }},
        ActionCase{"UnitOfABondNobodyHas", R"({"type": "GetRandomFigure", "fields": {"Trammel": 7, "Rank": 0}})",
                   NoCards,
                   [](const RunView& f, const std::vector<BuffData>&) {
                     // No unit fits the requested bond, so the lineup stays empty instead of
                     // getting a unit that does not match.
                     EXPECT_TRUE(f.manager->LineupCards->Cards().empty());
                   }}),
    [](const ::testing::TestParamInfo<ActionCase>& info) { return std::string(info.param.name); });

// Hostile dialogue files: whatever they hold, reading keeps what it can and never crashes.
struct LoadCase {
  const char* name;
  std::string json;
  std::vector<std::string> types;  // the instructions read, "" for one passed over
};

class DialogueLoadTest : public ::testing::TestWithParam<LoadCase> {};

TEST_P(DialogueLoadTest, ReadsWhatItCanAndPassesOverTheRest) {
  const LoadCase& c = GetParam();
  DialogueLibConfig dialogue;
  // The result is ignored on purpose: a malformed text may well report failure, and what matters
  // is the list it leaves behind.
  engine::FromJsonText(c.json, dialogue);
  std::vector<std::string> types;
  // An entry that could not be read stays in the list as null and is written here as an empty
  // name, so the comparison also proves that its neighbours keep their positions.
  for (const auto& instruction : dialogue.DialogueListData) types.push_back(instruction ? instruction->TypeName() : "");
  EXPECT_EQ(types, c.types);
}

// Two kinds of damage are told apart. A broken text or list yields no instructions at all, while a
// broken entry leaves a gap at its own place. Fields of the wrong type do not cost the
// instruction, which stays with its defaults.
INSTANTIATE_TEST_SUITE_P(
    Dialogue, DialogueLoadTest,
    ::testing::Values(
        LoadCase{"NotJson", "{\"DialogueListData\": [", {}},
        LoadCase{"ListIsNotAList", R"({"DialogueListData": "ChangeText"})", {}},
        LoadCase{"UnknownType", R"({"DialogueListData": [{"type": "Explode"}, {"type": "ContinueTutorial"}]})",
                 {"", "ContinueTutorial"}},
        LoadCase{"TypeNotAString", R"({"DialogueListData": [{"type": 3}, 7, null, []]})", {"", "", "", ""}},
        LoadCase{"WrongFieldTypesKeepDefaults",
                 R"({"DialogueListData": [{"type": "ChangeText", "fields": {"SpeakingText": 5, "ChangeName": "yes"}},
                     {"type": "EventOptions", "fields": {"DialogueOptionBtnDatas": {"a": 1}}}]})",
                 {"ChangeText", "EventOptions"}},
        LoadCase{"FieldsNotAnObject", R"({"DialogueListData": [{"type": "ChangeText", "fields": [1, 2]}]})",
                 {"ChangeText"}}),
    [](const ::testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

// Inside an option, actions follow the same rule as instructions: three entries are written and
// three slots come back. Code that walks executeList must therefore expect null entries.
TEST(DialogueLoad, UnknownOptionActionsAndWrongFieldsAreKeptOutOrDefaulted) {
  DialogueLibConfig dialogue;
  engine::FromJsonText(List({Options(Button("a", R"({"type": "GetGold", "fields": {"Num": "many"}}, {"type": "Steal"}, 4)"))}),
                       dialogue);
  ASSERT_EQ(dialogue.DialogueListData.size(), 1u);
  auto* options = dynamic_cast<EventOptions*>(dialogue.DialogueListData[0].get());
  ASSERT_NE(options, nullptr);
  ASSERT_EQ(options->DialogueOptionBtnDatas.size(), 1u);
  const auto& actions = options->DialogueOptionBtnDatas[0].executeList;
  ASSERT_EQ(actions.size(), 3u);
  auto* gold = dynamic_cast<GetGold*>(actions[0].get());
  ASSERT_NE(gold, nullptr);
  // The text "many" is not a number, so the field keeps its default and the action would grant
  // nothing.
  EXPECT_EQ(gold->Num, 0);
  EXPECT_EQ(actions[1], nullptr);
  EXPECT_EQ(actions[2], nullptr);
}

// Loading by name reaches the real dialogue content, so renaming that first dialogue makes this
// test fail. Names with a parent path or an absolute path give null, just like an unknown name.
TEST(DialogueLoad, ContentDialoguesLoadByNameAndOutsideNamesDoNot) {
  EXPECT_NE(LoadDialogue("第1章_开场"), nullptr);
  EXPECT_EQ(LoadDialogue("没有这段对话"), nullptr);
  EXPECT_EQ(LoadDialogue("../libraries/SacredLibConfig"), nullptr);
  EXPECT_EQ(LoadDialogue("/etc/passwd"), nullptr);
}

}  // namespace
