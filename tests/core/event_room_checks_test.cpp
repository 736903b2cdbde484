/*
 * Breaks a sound recruit panel in one way per case and checks that EventRoomProblems names the
 * fault. The panel is JSON built anew for each case, and an edit function changes it through the
 * Recruit and Wheel shortcuts. The same panel is then put inside a screen to see that
 * TemplateFieldProblems reports errors for it too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/Json.h"
#include "run/ContentValidator.h"
#include "run/EventRoomChecks.h"

namespace {

using Json = engine::ordered_json;

// A recruit panel as the content builds it, over the shipped turntable skeletons.
Json Panel() {
  // The parts have to agree with each other for the sound case to pass. A price is an index into
  // GoldSkeletonAnima: prices 2 and 3 lead to gold_2 and gold_3, and entries 0 and 1 may stay
  // empty because no price uses them. The chassis list needs at least 6 entries, and the named
  // stops must exist in the skeletons.
  return Json::parse(R"({"name": "Event_RECRUIT", "components": [{"type": "SelectRoomRecruit", "fields": {
      "ChassisProbabilityDatas": {"probability": {"0": 45, "1": 35, "2": 15, "3": 5}},
      "GoldProbabilityDatas": [{"number": 2, "probability": 40}, {"number": 3, "probability": 60}]}}],
    "children": [{"name": "Turntable", "components": [{"type": "SelectRoomRecruitTurntable", "fields": {
        "GoldSkeletonAnima": ["", "", "gold_2", "gold_3"],
        "ChassisSkeletonAnima": ["chassis_0", "chassis_1", "chassis_2", "chassis_3", "chassis_4", "chassis_5"]}}],
      "children": [
        {"name": "Start", "components": [{"type": "SkeletonGraphic", "fields": {"skeletonName": "turntable/start"}}]},
        {"name": "Chassis", "components": [{"type": "SkeletonGraphic", "fields": {"skeletonName": "turntable/chassis"}}]},
        {"name": "Gold", "components": [{"type": "SkeletonGraphic", "fields": {"skeletonName": "turntable/gold"}}]}]}]})");
}

// Returns a reference into the panel, so an edit changes the panel itself. The path goes by
// position and must follow the layout built in Panel.
Json& Recruit(Json& panel) { return panel["components"][0]["fields"]; }
// The turntable's fields, found as the first component of the first child; adding a child before
// it in Panel would send the edits to the wrong place.
Json& Wheel(Json& panel) { return panel["children"][0]["components"][0]["fields"]; }

}  // namespace

TEST(EventRoomChecks, TheValidatorReportsABrokenRecruitRoom) {
  struct Case {
    const char* label;
    // A plain function pointer is enough because the edits capture nothing and work on the panel
    // they are given.
    void (*edit)(Json&);
    // Part of the expected message, so the rest of its wording may change without breaking the
    // case.
    const char* problem;  // null: none
  };
  // Most cases break one link between the parts. Changing a price from 3 to 7 points past the four
  // stops 0 to 3, and erasing base 5 leaves 5 of the 6 needed. The last case puts text where a
  // list belongs, which is reported like an empty list.
  const std::vector<Case> cases = {
      {"sound", [](Json&) {}, nullptr},
      {"no prices", [](Json& p) { Recruit(p)["GoldProbabilityDatas"] = Json::array(); }, "GoldProbabilityDatas is empty"},
      {"negative weight", [](Json& p) { Recruit(p)["GoldProbabilityDatas"][0]["probability"] = -5; }, "weight below 0"},
      {"three ranks", [](Json& p) { Recruit(p)["ChassisProbabilityDatas"]["probability"].erase("3"); },
       "ChassisProbabilityDatas"},
      {"price without a wheel stop", [](Json& p) { Recruit(p)["GoldProbabilityDatas"][1]["number"] = 7; },
       "no entry for price 7"},
      {"negative price", [](Json& p) { Recruit(p)["GoldProbabilityDatas"][1]["number"] = -1; }, "no entry for price -1"},
      {"unknown stop", [](Json& p) { Wheel(p)["GoldSkeletonAnima"][3] = "gold_9"; }, "\"gold_9\", which no skeleton"},
      {"five bases", [](Json& p) { Wheel(p)["ChassisSkeletonAnima"].erase(5); }, "5 entries, fewer than 6"},
      {"unknown base", [](Json& p) { Wheel(p)["ChassisSkeletonAnima"][0] = "spin"; }, "\"spin\", which no skeleton"},
      {"no start", [](Json& p) { p["children"][0]["children"].erase(0); }, "start animation \"kaizhuan\""},
      {"no turntable", [](Json& p) { p.erase("children"); }, "no SelectRoomRecruitTurntable"},
      {"wrong types", [](Json& p) { Recruit(p)["GoldProbabilityDatas"] = "many"; }, "GoldProbabilityDatas is empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Json panel = Panel();
    c.edit(panel);
    const std::vector<std::string> found = EventRoomProblems(panel);
    if (!c.problem) {
      // The message is evaluated only when the check fails, so front() is not called on an empty
      // list.
      EXPECT_TRUE(found.empty()) << found.front();
      // The sound panel skips the screen check below, which expects errors.
      continue;
    }
    bool named = false;
    // One fault may bring several lines, so it is enough that any of them holds the text.
    for (const std::string& line : found) named = named || line.find(c.problem) != std::string::npos;
    EXPECT_TRUE(named) << (found.empty() ? "no problem found" : found.front());
    // The validator's walk of a template reports them as its errors.
    Json screen = {{"name", "Screen"}, {"components", Json::array()}, {"children", Json::array({panel})}};
    // The panel is a child of the screen here, so an error shows that the walk goes down into
    // children and does not stop at the root.
    EXPECT_FALSE(TemplateFieldProblems(screen, "screens/Test").errors.empty());
  }
}
