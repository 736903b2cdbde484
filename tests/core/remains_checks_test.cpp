/*
 * Feeds the zone tables of a dig component to RemainsProblems and compares the reported lines with
 * an expected list. Each case is a JSON text that is parsed and passed in directly, without a
 * template file around it. The lines must agree in number and order, while their wording is
 * matched by a part of the text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/Json.h"
#include "run/RemainsChecks.h"

namespace {

struct Case {
  const char* name;
  const char* fields;
  std::vector<std::string> problems;  // each expected in one line, in order
};

}  // namespace

// Hostile zone tables of the dig, over the game's own zone templates.
TEST(RemainsChecks, EveryZoneNeedsATemplateAndAWidth) {
  // The valid fields without outer braces. The four widget names must exist in the content, or the
  // Sound case would report them.
  const std::string sound =
      R"("TriggerBarPrefab": {"金币": "widgets/RemainsZone_Gold", "大金币": "widgets/RemainsZone_BigGold",
          "消耗品": "widgets/RemainsZone_Consumable", "圣物": "widgets/RemainsZone_Relic"},
         "TriggerBarWidth": {"金币": 120, "大金币": 50, "消耗品": 50, "圣物": 40})";
  // Lines come zone by zone, template before width, so empty tables give 4 x 2 = 8. An empty or
  // non-text template counts as none, and a width table of the wrong type leaves all four zones
  // without a width: 2 + 4 = 6 lines.
  const std::vector<Case> cases = {
      {"Sound", "", {}},
      {"NoTables", "{}",
       {"no zone template for 金币", "no zone width for 金币", "no zone template for 大金币", "no zone width for 大金币",
        "no zone template for 消耗品", "no zone width for 消耗品", "no zone template for 圣物", "no zone width for 圣物"}},
      {"MissingRelic",
       R"({"TriggerBarPrefab": {"金币": "widgets/RemainsZone_Gold", "大金币": "widgets/RemainsZone_BigGold",
           "消耗品": "widgets/RemainsZone_Consumable", "圣物": "widgets/Nope"},
          "TriggerBarWidth": {"金币": 120, "大金币": 50, "消耗品": 50, "圣物": 0}})",
       {"zone template widgets/Nope of 圣物 is missing", "the width of 圣物 is not above 0"}},
      {"EmptyAndWrongTypes",
       R"({"TriggerBarPrefab": {"金币": "", "大金币": 7, "消耗品": "widgets/RemainsZone_Consumable", "圣物": "widgets/RemainsZone_Relic"},
          "TriggerBarWidth": "wide"})",
       {"no zone template for 金币", "no zone width for 金币", "no zone template for 大金币", "no zone width for 大金币",
        "no zone width for 消耗品", "no zone width for 圣物"}},
      {"NotAnObject", "[1, 2]",
       {"no zone template for 金币", "no zone width for 金币", "no zone template for 大金币", "no zone width for 大金币",
        "no zone template for 消耗品", "no zone width for 消耗品", "no zone template for 圣物", "no zone width for 圣物"}},
  };
  for (const Case& c : cases) {
    // Empty fields stand for the sound tables, which get their braces here; other cases bring a
    // complete JSON value, which may be an array.
    const std::string text = *c.fields ? c.fields : "{" + sound + "}";
    const engine::ordered_json fields = engine::ordered_json::parse(text);
    const std::vector<std::string> lines = RemainsProblems("SelectRoomRemainsExploreContrl", fields);
    // Also keeps the loop below from indexing past the expected list.
    ASSERT_EQ(lines.size(), c.problems.size()) << c.name;
    for (std::size_t i = 0; i < lines.size(); ++i)
      EXPECT_NE(lines[i].find(c.problems[i]), std::string::npos) << c.name << ": " << lines[i];
  }
  // Other components are not this check's.
  EXPECT_TRUE(RemainsProblems("Shop", engine::ordered_json::object()).empty());
}
