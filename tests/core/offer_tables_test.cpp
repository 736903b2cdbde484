/*
 * Runs the content validator over a temporary copy of the assets to which one small screen
 * template per case has been added. String helpers build the JSON of these templates from the
 * inside out: slot, visit, tables, screen. The copy is validated once, and the report is then
 * split by file name, so each case sees just its own errors and warnings. The asset root is
 * process-wide state: it is pointed at the copy for the run and put back afterwards, with the
 * cache cleared at both switches.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/GameRoot.h"
#include "core/SystemSL.h"
#include "engine/data/Assets.h"
#include "engine/data/Log.h"
#include "run/ContentValidator.h"

namespace {

// The weight tables of an offer screen, as a template's fields hold them.
const char* kGoodSlot = R"({"probability": {"0": 60, "1": 30, "2": 8, "3": 2}})";

// Repeats one slot table: Visit(s, 3) gives {"OptionProbabilityDatas": [s, s, s]}. The slot is
// pasted in unchecked, so a case can also pass something that is not an object.
std::string Visit(const std::string& slot, int slots = 4) {
  std::string s = R"({"OptionProbabilityDatas": [)";
  for (int i = 0; i < slots; ++i) s += (i ? ", " : "") + slot;
  return s + "]}";
}

// Wraps the fields in a template with a single component. The fields come without their outer
// braces, which are added here.
std::string Screen(const std::string& fields, const std::string& type) {
  return R"({"name": "Offer", "components": [{"type": ")" + type + R"(", "fields": {)" + fields + "}}]}";
}

// The visits are a JSON array with one entry per visit, while the boss table is a single visit
// without an array around it.
std::string Tables(const std::string& visits, const std::string& boss) {
  return R"("ProbabilityDatas": )" + visits + R"(, "BossProbabilityDatas": )" + boss;
}

// The name becomes part of the file name, so it must be unique among the cases. A null error or
// warning is a check too: the file must then have no line of that kind.
struct Case {
  const char* name;
  std::string fields;
  const char* error;    // expected in an error line of this file; null: none
  const char* warning;  // expected in a warning line of this file; null: none
  const char* type = "SelectCardContrl";
};

}  // namespace

// Hostile offer tables in a copy of the content: each file's own lines say what is wrong.
TEST(OfferTables, TheValidatorReportsBrokenWeightTables) {
  // The sound table, four slots of 60 + 30 + 8 + 2 = 100. Broken cases pair it with one faulty
  // part, so that the expected line can be traced to that part.
  const std::string good = Visit(kGoodSlot);
  // Reversed has the right ranks and a sum of 100, so the order alone is at fault. In NotARank the
  // key "x" is skipped with its weight: the rest is 50 + 30 + 10 + 10 = 100 and raises no warning.
  // Over100 adds up to 70 + 30 + 20 + 10 = 130, which is a warning and not an error.
  const std::vector<Case> cases = {
      {"Sound", Tables("[" + good + ", " + good + "]", good), nullptr, nullptr},
      {"NoVisit", Tables("[]", good), "ProbabilityDatas: no visit table", nullptr},
      {"ThreeSlots", Tables("[" + Visit(kGoodSlot, 3) + "]", good), "ProbabilityDatas[0]: 3 slot tables, expected 4",
       nullptr},
      {"FiveBossSlots", Tables("[" + good + "]", Visit(kGoodSlot, 5)), "BossProbabilityDatas: 5 slot tables", nullptr},
      {"NoBoss", R"("ProbabilityDatas": [)" + good + "]", "BossProbabilityDatas[0]: ranks []", nullptr},
      {"Reversed", Tables("[" + Visit(R"({"probability": {"3": 10, "2": 20, "1": 30, "0": 40}})") + "]", good),
       "ranks [3, 2, 1, 0], expected NORMAL..LEGEND", nullptr},
      {"ShortRanks", Tables("[" + Visit(R"({"probability": {"0": 50, "1": 50}})") + "]", good), "ranks [0, 1],",
       nullptr},
      {"Special", Tables("[" + Visit(R"({"probability": {"0": 50, "1": 30, "2": 10, "6": 10}})") + "]", good),
       "ranks [0, 1, 2, 6]", nullptr},
      {"NotARank", Tables("[" + Visit(R"({"probability": {"0": 50, "x": 1, "1": 30, "2": 10, "3": 10}})") + "]", good),
       nullptr, nullptr},
      {"Negative", Tables("[" + Visit(R"({"probability": {"0": 90, "1": -30, "2": 5, "3": 5}})") + "]", good),
       "weight -30 of rank 1 is negative", nullptr},
      {"Over100", Tables("[" + Visit(R"({"probability": {"0": 70, "1": 30, "2": 20, "3": 10}})") + "]", good),
       nullptr, "weights sum to 130, more than 100"},
      {"WrongKinds", Tables(R"("many")", R"([1, 2])"), "ProbabilityDatas: no visit table", nullptr},
      {"SlotNotObject", Tables("[" + Visit(R"("fifty")") + "]", good), "ranks []", nullptr},
      // The consumable and relic offers draw three slots.
      {"ItemsSound", Tables("[" + Visit(kGoodSlot, 3) + "]", Visit(kGoodSlot, 3)), nullptr, nullptr,
       "SelectConsumablesContrl"},
      {"ItemsFourSlots", Tables("[" + good + "]", Visit(kGoodSlot, 3)), "ProbabilityDatas[0]: 4 slot tables, expected 3",
       nullptr, "SelectConsumablesContrl"},
      {"RelicsBossFourSlots", Tables("[" + Visit(kGoodSlot, 3) + "]", good),
       "BossProbabilityDatas: 4 slot tables, expected 3", nullptr, "SelectSacredContrl"},
      {"RelicsNoVisit", Tables("[]", Visit(kGoodSlot, 3)), "ProbabilityDatas: no visit table", nullptr,
       "SelectSacredContrl"},
  };
  namespace fs = std::filesystem;
  // Kept as a copy, because the root is changed below and has to be restored from it.
  const std::string original = engine::Assets::Root();
  const fs::path dir = fs::temp_directory_path() /
                       ("ferngate_offers_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  // Leftovers of an earlier run must go first: without an overwrite option, fs::copy fails on
  // files that already exist.
  fs::remove_all(dir);
  fs::copy(original, dir, fs::copy_options::recursive);
  // The stream is a temporary, so each file is flushed and closed at the end of its statement,
  // before the validator reads it.
  for (const Case& c : cases)
    std::ofstream(dir / "templates" / "screens" / (std::string("Offer") + c.name + ".json")) << Screen(c.fields, c.type);
  engine::Assets::SetRoot(dir.string());
  // Without this, assets cached under the original root could still be served after the switch.
  engine::Assets::ClearCache();
  {
    // Holds the log lines of the loading and validation for the length of this block.
    engine::Log::Capture quiet;
    GameRoot root;
    SystemSL saveSystem;
    ASSERT_TRUE(root.LoadSceneData());
    ASSERT_TRUE(engine::Assets::LoadInto(GameRoot::kSaveSystemDataFile, saveSystem));
    const ValidationReport report = ValidateContent(root, &saveSystem, KnownAssets{});
    for (const Case& c : cases) {
      // The start of a report line for this case, such as "templates/screens/OfferSound.json/Offer
      // SelectCardContrl.". Lines about the other cases or the shipped content do not match it.
      const std::string file = std::string("templates/screens/Offer") + c.name + ".json/Offer " + c.type + ".";
      std::string errors, warnings;
      for (const std::string& e : report.errors)
        if (e.rfind(file, 0) == 0) errors += e + "\n";
      for (const std::string& w : report.warnings)
        if (w.rfind(file, 0) == 0) warnings += w + "\n";
      if (c.error) EXPECT_NE(errors.find(c.error), std::string::npos) << c.name << "\n" << errors;
      else EXPECT_EQ(errors, "") << c.name;
      if (c.warning) EXPECT_NE(warnings.find(c.warning), std::string::npos) << c.name << "\n" << warnings;
      else EXPECT_EQ(warnings, "") << c.name;
    }
  }
  // The root goes back before the directory is deleted, so it does not name a directory that is
  // gone.
  engine::Assets::SetRoot(original);
  engine::Assets::ClearCache();
  fs::remove_all(dir);
}
