/*
 * Writes a handful of one-component entry templates into a temporary content folder, points the
 * asset root at it and runs TemplateFieldProblems over chooser trees built as JSON text. The
 * choosers name those entries by path, so the folder and the root must be in place before the
 * first case runs. A case passes when its error lines carry the right prefix and contain the
 * expected phrase, or when a sound chooser yields no lines. The asset root and cache outlive the
 * test, so both are reset at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/data/Assets.h"
#include "engine/data/Log.h"
#include "run/ContentValidator.h"

namespace {

std::string Entry(const char* type, const char* field, int value) {
  return R"({"name": "Entry", "components": [{"type": ")" + std::string(type) + R"(", "fields": {")" + field +
         R"(": )" + std::to_string(value) + "}}]}";
}

// The fields text is pasted between the braces unescaped, so it must be comma-separated JSON
// members without a trailing comma; the parse in the loop depends on it.
std::string Chooser(const char* type, const std::string& fields) {
  return R"({"name": "Chooser", "components": [{"type": ")" + std::string(type) + R"(", "fields": {)" + fields + "}}]}";
}

struct Case {
  const char* name;
  const char* type;
  // The chooser's members as JSON text, a std::string because several cases append the shared
  // panels.
  std::string fields;
  const char* problem;  // expected in a line of this file; null: none
};

}  // namespace

// Hostile chooser fields over entries in a small content folder: each chooser's lines say what is wrong.
TEST(RoomChooserChecks, TheValidatorReportsBrokenChoosers) {
  const char* unknown = "SelectUnknownRoomContrl";
  const char* shops = "SelectTransactionRoomContrl";
  // Panels for kinds 4 and 8. The sound list offers kinds 4, 2 and 8 and still expects no lines,
  // so kind 2 passes without a panel.
  const std::string panels = R"("EventDic": [{"key": 4, "value": "Events/A"}, {"key": 8, "value": "Events/B"}])";
  const std::vector<Case> cases = {
      {"Sound", unknown, R"("RoomPrefabList": ["widgets/Recruit", "widgets/One", "widgets/Town"], )" + panels, nullptr},
      {"Short", unknown, R"("RoomPrefabList": ["widgets/Recruit", "widgets/One"], )" + panels,
       "2 room templates, fewer than roomNumber 3"},
      {"Four", unknown, R"("roomNumber": 4, "RoomPrefabList": ["widgets/Recruit", "widgets/One", "widgets/Town"], )" + panels,
       "fewer than roomNumber 4"},
      {"NoPanel", unknown, R"("RoomPrefabList": ["widgets/Recruit", "widgets/One", "widgets/Town"], "EventDic": [{"key": 4, "value": "Events/A"}])",
       "kind 8 has no event panel"},
      // The game opens the first panel of a kind: an empty one listed first hides the second.
      {"PanelTwice", unknown, R"("RoomPrefabList": ["widgets/Recruit", "widgets/One", "widgets/Town"], "EventDic": [{"key": 4, "value": ""}, {"key": 4, "value": "Events/A"}, {"key": 8, "value": "Events/B"}])",
       "kind 4 is listed twice"},
      {"EmptyPanel", unknown, R"("RoomPrefabList": ["widgets/Recruit", "widgets/One", "widgets/Town"], "EventDic": [{"key": 4, "value": ""}, {"key": 8, "value": "Events/B"}])",
       "kind 4 has no event panel"},
      {"Twice", unknown, R"("RoomPrefabList": ["widgets/Recruit", "widgets/One", "widgets/One"], )" + panels,
       "kind 2 is offered by two templates"},
      {"Missing", unknown, R"("RoomPrefabList": ["widgets/Recruit", "widgets/One", "widgets/Nope"], )" + panels,
       "widgets/Nope is missing"},
      {"NoKind", unknown, R"("RoomPrefabList": ["widgets/Recruit", "widgets/One", "widgets/Null"], )" + panels, "has no kind"},
      {"WrongKinds", unknown, R"("RoomPrefabList": "many", "EventDic": {"4": 1})", "0 room templates"},
      {"ShopsSound", shops, R"("RoomPrefabList": ["widgets/Shop", "widgets/Altar"])", nullptr},
      {"ShopsBattle", shops, R"("RoomPrefabList": ["widgets/Shop", "widgets/Battle"])", "of type 1, not a shop or an altar"},
      {"ShopsUnknownEntry", shops, R"("RoomPrefabList": ["widgets/Recruit"])", "holds no SelectTransactionRoomBase"},
  };
  namespace fs = std::filesystem;
  const std::string original = engine::Assets::Root();
  const fs::path dir = fs::temp_directory_path() /
                       ("ferngate_choosers_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  // The seed in the folder name can repeat between runs, so files left by a run that stopped early
  // are removed first.
  fs::remove_all(dir);
  fs::create_directories(dir / "templates" / "widgets");
  const std::vector<std::pair<const char*, std::string>> entries = {
      {"Recruit", Entry("SelectUnknownRoomBase", "UnknownRoomType", 4)},
      {"One", Entry("SelectUnknownRoomBase", "UnknownRoomType", 2)},
      {"Town", Entry("SelectUnknownRoomBase", "UnknownRoomType", 8)},
      {"Null", Entry("SelectUnknownRoomBase", "UnknownRoomType", 0)},
      {"Shop", Entry("SelectTransactionRoomBase", "RoomType", 3)},
      {"Altar", Entry("SelectTransactionRoomBase", "RoomType", 4)},
      {"Battle", Entry("SelectTransactionRoomBase", "RoomType", 1)},
  };
  // The stream is a temporary that closes at the end of the statement, so each file is fully
  // written before the validator reads it.
  for (const auto& [name, tree] : entries) std::ofstream(dir / "templates" / "widgets" / (std::string(name) + ".json")) << tree;
  engine::Assets::SetRoot(dir.string());
  // Without this, templates cached under the former root could answer for the ones just written.
  engine::Assets::ClearCache();
  {
    engine::Log::Capture quiet;
    for (const Case& c : cases) {
      const ValidationReport report = TemplateFieldProblems(engine::ordered_json::parse(Chooser(c.type, c.fields)), c.name);
      std::string lines;
      for (const std::string& p : report.errors) {
        // rfind from position 0 is a starts-with test: lines for the second case must begin
        // "Short/Chooser SelectUnknownRoomContrl.".
        EXPECT_EQ(p.rfind(c.name + std::string("/Chooser ") + c.type + ".", 0), 0u) << p;
        lines += p + "\n";
      }
      // A faulty chooser may give further lines as long as one holds the phrase; a sound one must
      // give none at all.
      if (c.problem) EXPECT_NE(lines.find(c.problem), std::string::npos) << c.name << "\n" << lines;
      else EXPECT_EQ(lines, "") << c.name;
    }
  }
  // The loop uses EXPECT, which does not return, so a failed case still reaches this restore.
  engine::Assets::SetRoot(original);
  engine::Assets::ClearCache();
  fs::remove_all(dir);
}
