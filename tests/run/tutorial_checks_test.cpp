/*
 * Checks TutorialProblems, which compares the tutorial scene and its map with the game data and
 * returns one text line for each thing that does not fit. A fixture loads all three as they are
 * packaged; a case then changes one piece in memory and asks for the lines again. The unchanged
 * data must give none, and each change exactly one. Every case builds its own fixture, so changes
 * never add up.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/GameRoot.h"
#include "core/RoomRecords.h"
#include "core/SystemSL.h"
#include "engine/data/Assets.h"
#include "engine/data/Json.h"
#include "run/TutorialChecks.h"

namespace {

using engine::ordered_json;

// The packaged tutorial scene and its map, broken one way per case.
struct Fixture {
  GameRoot root;
  ordered_json scene;
  std::map<std::string, RoomLibConfig> maps;

  // Uses EXPECT because gtest's fatal assertions cannot be used in a constructor. Execution goes
  // on after a failed load, which is why tree is tested before it is followed.
  Fixture() {
    EXPECT_TRUE(root.LoadSceneData());
    const ordered_json* tree = engine::Assets::ReadJson("templates/scenes/Battle_Tutorial.json");
    EXPECT_TRUE(tree);
    // ReadJson hands out a pointer to const data, so the scene is copied and the cases edit the
    // copy.
    if (tree) scene = *tree;
    RoomLibConfig map;
    EXPECT_TRUE(engine::Assets::LoadInto(std::string(SystemSL::kRoomConfigFolder) + "/Tutorial_Map.json", map));
    maps["Tutorial_Map"] = map;
  }
  // Returns a reference into the scene, so assigning to a field changes what Problems() will see.
  // Only direct children of the scene root are searched, and the component must match by type as
  // well.
  ordered_json& Fields(const std::string& node, const std::string& type) {
    for (ordered_json& child : scene["children"])
      if (child["name"] == node)
        for (ordered_json& comp : child["components"])
          if (comp["type"] == type) return comp["fields"];
    // A wrong node or type name fails the test by itself. The shared empty value only gives the
    // caller something to write to, so the failure is reported without a bad reference.
    ADD_FAILURE() << "no " << type;
    static ordered_json none;
    return none;
  }
  // Indexing would add an empty map if the entry were gone, so the case for a missing map clears
  // the collection without calling this.
  RoomLibConfig& Map() { return maps["Tutorial_Map"]; }
  // Layers count from 0 but hold the battles from the second on: Battle(0) is battle 2 and
  // Battle(1) is battle 3. Battle 1 has no layer here, and its rewards are in the map's
  // rewardListNormal.
  SingleRoomLibConfig& Battle(std::size_t layer) { return Map().LevelRoomData[layer].RoomDataArray[0].RoomConfigList[0]; }
  std::vector<std::string> Problems() {
    // The lookup returns null for an unknown name. For a known one it returns a pointer into maps,
    // valid as long as that entry is not removed.
    return TutorialProblems(root, scene, [this](const std::string& name) -> const RoomLibConfig* {
      const auto it = maps.find(name);
      return it != maps.end() ? &it->second : nullptr;
    }, "tutorial");
  }
};

// Removes every reward of the type; a second one left in the list would still satisfy the check
// and the case would break nothing.
void Drop(std::vector<RewardData>& list, REWARD type) {
  std::erase_if(list, [type](const RewardData& r) { return r.type == type; });
}

// Turns the lines into one string, so a failed comparison prints the problems themselves. An empty
// list gives an empty string.
std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

TEST(TutorialChecks, ThePackagedTutorialIsWhatItsStepsNeed) {
  Fixture f;
  EXPECT_EQ(Joined(f.Problems()), "");
}

// Each break is reported by its own line, and only by it.
TEST(TutorialChecks, EachBrokenFixtureIsReported) {
  // The problem text is only a part of the expected line, so a case does not depend on the wording
  // around it.
  struct Case {
    const char* name;
    std::function<void(Fixture&)> breakIt;
    const char* problem;
  };
  const std::vector<Case> cases = {
      {"battle 1 without its relic pick", [](Fixture& f) { Drop(f.Map().rewardListNormal, REWARD::随机圣物); },
       "battle 1 pays no relic pick"},
      {"battle 1 without its card pick", [](Fixture& f) { Drop(f.Map().rewardListNormal, REWARD::随机卡牌); },
       "battle 1 pays no card pick"},
      {"battle 2 without unit 7",
       [](Fixture& f) {
         auto& dic = f.Battle(0).dic;
         engine::OrderedMap<engine::Vector3, int> moved;
         // The position is the key, so a unit is moved by building a new map. Unit 7 goes to (3,
         // 0, 0) and the others keep their place. It is still in the battle, which shows that the
         // check looks at where the unit stands and not only whether it exists.
         for (const auto& [at, id] : dic) moved[id == 7 ? engine::Vector3{3.f, 0.f, 0.f} : at] = id;
         dic = moved;
       },
       "no enemy unit 7 at (1.5, 0, -2.598076)"},
      {"battle 2 without its card pick", [](Fixture& f) { Drop(f.Battle(0).rewardList, REWARD::随机卡牌); },
       "battle 2 pays no card pick"},
      {"battle 3 without its consumable pick", [](Fixture& f) { Drop(f.Battle(1).rewardList, REWARD::随机消耗品); },
       "battle 3 pays no consumable pick"},
      {"battle 4 not custom",
       [](Fixture& f) { f.Map().LevelRoomData[2].RoomDataArray[0].Type = ROOM_TYPE::BATTLE_NORMAL; },
       "battle 4 is not a custom battle"},
      {"a map with two layers", [](Fixture& f) { f.Map().LevelRoomData.resize(2); }, "fewer than 3 layers"},
      {"no map", [](Fixture& f) { f.maps.clear(); }, "map Tutorial_Map is missing"},
      {"text 3 missing", [](Fixture& f) { f.Fields("TutorialContrl", "TutorialContrl")["TutorialObjList"][3] = ""; },
       "has no text 3"},
      {"no hand", [](Fixture& f) { f.Fields("TutorialContrl", "TutorialContrl")["Finger"] = ""; }, "no hand"},
      {"a dialogue that does not hand back",
       [](Fixture& f) { f.Fields("TutorialContrl", "TutorialContrl")["Dialogues"][1] = "第1章_开场"; },
       "\"第1章_开场\" does not end in ContinueTutorial"},
      {"a missing dialogue", [](Fixture& f) { f.Fields("TutorialContrl", "TutorialContrl")["Dialogues"][0] = "无此对话"; },
       "\"无此对话\" is missing"},
      {"no unit unlocks", [](Fixture& f) { f.Fields("AreaContrl", "AreaContrl")["UnlockFigureList"] = ordered_json::array(); },
       "unlocks no unit"},
      {"an unknown relic unlock", [](Fixture& f) { f.Fields("AreaContrl", "AreaContrl")["UnlockSacredList"] = {9999}; },
       "relic 9999 is missing"},
      {"the hero's first skill tapped, not aimed",
       [](Fixture& f) { f.root.HeroLibConfig.dic.Get(1000)->ActiveSkill.front().ID = 1; },
       "first active skill is not aimed at an enemy unit"},
      {"the hero missing", [](Fixture& f) { f.root.HeroLibConfig.dic.erase(1000); }, "hero 1000 is missing"},
      {"an offered unit missing", [](Fixture& f) { f.root.FigureLibConfig.dic.erase(13); }, "tutorial unit 13 is missing"},
      {"an offered relic missing", [](Fixture& f) { f.root.SacredLibConfig.dic.erase(8); }, "tutorial relic 8 is missing"},
      {"a consumable for enemies",
       [](Fixture& f) { f.root.ConsumablesLibConfig.dic.Get(4)->TargetTeam = TEAM::ENEMY; },
       "consumable 4 cannot be dragged from the bar onto a friendly unit"},
      {"a consumable tapped, not dragged",
       [](Fixture& f) { f.root.ConsumablesLibConfig.dic.Get(5)->ActiveType = ACTIVE_TYPE::CLICK; },
       "consumable 5 cannot be dragged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    c.breakIt(f);
    const std::vector<std::string> problems = f.Problems();
    // Exactly one line also means that one fault does not set off others: with the map missing,
    // the battles inside it must not be reported too. The ASSERT also guards the index 0 below.
    ASSERT_EQ(problems.size(), 1u) << Joined(problems);
    EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
  }
}

}  // namespace
