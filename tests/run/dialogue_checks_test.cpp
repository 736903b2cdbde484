/*
 * Runs DialogueProblems over a tiny asset folder built for each case and compares the lines it
 * returns. A Case holds the text of one dialogue and one scene; SetUp writes both to a temporary
 * folder and points engine::Assets there, and TearDown puts the old root back. A case without a
 * problem must return no lines, and the others must return the expected text. The helpers join
 * JSON by hand, so whatever is passed to them must already be valid JSON.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/data/Assets.h"
#include "engine/data/Log.h"
#include "run/DialogueChecks.h"

namespace {

namespace fs = std::filesystem;

// A correct line of speech; its portrait is the one sprite the test declares as known.
const std::string kLine =
    R"({"type": "ChangeText", "fields": {"ChangeName": true, "Name": "村长", "ChangeImage": true, "Imgae": "emoji/🧓",
        "SpeakingText": "你好"}})";

// Takes the instructions as ready JSON, with several separated by commas by the caller.
std::string Dialogue(const std::string& instructions) { return R"({"DialogueListData": [)" + instructions + "]}"; }
// Wraps the actions in the executeList of a single option, so the first one is reported as
// executeList[0].
std::string Choice(const std::string& actions) {
  return R"({"type": "EventOptions", "fields": {"Title": "选", "DialogueOptionBtnDatas": [{"BtnText": "好", "executeList": [)" +
         actions + "]}]}}";
}

// A scene naming dialogues the way the chapters and the tower do.
std::string Scene(const std::string& start, const std::string& towerFirst, const std::string& towerLater) {
  // Both components sit on children of the scene's root, and towerLater is the second name of an
  // inner list, so the check has to walk down the children and through nested lists to find them.
  return R"({"name": "S", "components": [], "children": [
    {"name": "AreaContrl", "components": [{"type": "AreaContrl", "fields": {"StartDialogue": ")" + start +
         R"(", "BossBattleDialogue": "", "BossEndDialogue": "对话"}}]},
    {"name": "TowerContrl", "components": [{"type": "TowerContrl", "fields": {"FirstEnterDialogues": [")" + towerFirst +
         R"("], "NormalizationEnterDialogues": [["对话", ")" + towerLater + R"("]]}}]}]})";
}

// Cases are filled in member order, so one that expects a problem has to spell out the scene too,
// while a clean one can stop after the dialogue.
struct Case {
  const char* name;
  std::string dialogue;                      // content of dialogues/对话.json
  std::string scene = Scene("对话", "对话", "对话");
  const char* problem = nullptr;             // a part of the line reported, none when clean
};

class DialogueChecksTest : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    original = engine::Assets::Root();
    // The case name keeps the folders of different cases apart.
    dir = fs::temp_directory_path() / ("ferngate_dialogue_checks_" + std::string(GetParam().name));
    // Clears what an interrupted earlier run may have left behind.
    fs::remove_all(dir);
    fs::create_directories(dir / "dialogues");
    fs::create_directories(dir / "templates" / "scenes");
    // The temporary stream closes at the end of the statement, so the file is complete before
    // anything reads it.
    std::ofstream(dir / "dialogues" / "对话.json") << GetParam().dialogue;
    std::ofstream(dir / "templates" / "scenes" / "S.json") << GetParam().scene;
    engine::Assets::SetRoot(dir.string());
    // Every case uses the same relative paths, so a cached dialogue from the case before could be
    // read instead of the new file.
    engine::Assets::ClearCache();
  }
  void TearDown() override {
    // The root is shared by the whole test program and must not keep pointing at a folder about to
    // be deleted.
    engine::Assets::SetRoot(original);
    engine::Assets::ClearCache();
    fs::remove_all(dir);
  }
  std::string original;
  fs::path dir;
};

TEST_P(DialogueChecksTest, ReportsEachProblemWithItsFile) {
  const Case& c = GetParam();
  std::vector<std::string> problems;
  {
    engine::Log::Capture quiet;
    // Only this sprite is known, so a portrait of emoji/🦄 gets reported.
    problems = DialogueProblems(std::set<std::string>{"emoji/🧓"});
  }
  // Joined into one text so that a failure prints all the reported lines.
  std::string lines;
  for (const std::string& p : problems) lines += p + "\n";
  if (!c.problem) {
    EXPECT_EQ(lines, "");
    return;
  }
  EXPECT_NE(lines.find(c.problem), std::string::npos) << lines;
  // rfind with position 0 can match only at the very start, which makes it a prefix test.
  for (const std::string& p : problems) EXPECT_TRUE(p.rfind("dialogues/", 0) == 0 || p.rfind("templates/", 0) == 0) << p;
}

// The cases come in contrasting pairs: weights for ranks 0 to 2 lack rank 3 and are reported,
// while a fixed rank with UseProbability false needs none. Case names become test names, so they
// must be unique and use only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Dialogue, DialogueChecksTest,
    ::testing::Values(
        Case{"Clean", Dialogue(kLine + ", " + Choice(R"({"type": "GetLife", "fields": {"Num": 1}})") +
                               R"(, {"type": "ContinueTutorial", "fields": {}})")},
        Case{"UnknownInstruction", Dialogue(R"({"type": "Explode", "fields": {}})"), Scene("对话", "对话", "对话"),
             "unknown instruction type \"Explode\""},
        Case{"UnknownAction", Dialogue(Choice(R"({"type": "Steal"})")), Scene("对话", "对话", "对话"),
             "executeList[0]: unknown option action type \"Steal\""},
        Case{"EmptyChoice", Dialogue(R"({"type": "EventOptions", "fields": {"DialogueOptionBtnDatas": []}})"),
             Scene("对话", "对话", "对话"), "EventOptions has no options"},
        Case{"NoHearts", Dialogue(Choice(R"({"type": "GetLife", "fields": {"Num": 0}})")), Scene("对话", "对话", "对话"),
             "GetLife Num 0 is below 1"},
        Case{"WeightsMissingLegend",
             Dialogue(Choice(R"({"type": "GetRandomFigure", "fields": {"UseProbability": true,
                                 "_data": {"0": 50, "1": 30, "2": 20}}})")),
             Scene("对话", "对话", "对话"), "_data has no weight for rank 3"},
        Case{"FixedRankNeedsNoWeights",
             Dialogue(Choice(R"({"type": "GetRandomSacred", "fields": {"UseProbability": false, "Rank": 2}})"))},
        Case{"UnknownPortrait",
             Dialogue(R"({"type": "ChangeText", "fields": {"ChangeImage": true, "Imgae": "emoji/🦄"}})"),
             Scene("对话", "对话", "对话"), "sprite \"emoji/🦄\" is not in sprites.json"},
        Case{"WrongFieldType", Dialogue(R"({"type": "ChangeText", "fields": {"SpeakingText": 3}})"),
             Scene("对话", "对话", "对话"), "fields that do not read"},
        Case{"NotAnObject", "[1, 2]", Scene("对话", "对话", "对话"), "cannot be read as a dialogue"},
        Case{"NotJson", "{\"DialogueListData\": [", Scene("对话", "对话", "对话"), "cannot be read as a dialogue"},
        Case{"AreaNamesAMissingDialogue", Dialogue(kLine), Scene("缺失", "对话", "对话"),
             "dialogue \"缺失\" is not under dialogues/"},
        Case{"TowerNamesAMissingLaterDialogue", Dialogue(kLine), Scene("对话", "对话", "再入"),
             "dialogue \"再入\" is not under dialogues/"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
