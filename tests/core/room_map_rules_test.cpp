/*
 * Builds one small sound map in code, breaks it in one way per case and looks for the matching
 * line from RoomMapProblems. Every case starts from a new map, so faults do not add up. Problem
 * lines name a room as [layer][index in the layer], both from zero, and the index is not the row.
 * A last test runs the same rules over a map loaded from a fixture file.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "core/RoomMapRules.h"
#include "engine/data/Assets.h"
#include "engine/data/Files.h"

namespace {

// True if some line contains the part, so callers can leave out prefixes and not depend on the
// order of the lines.
bool Has(const std::vector<std::string>& lines, const std::string& part) {
  for (const std::string& l : lines)
    if (l.find(part) != std::string::npos) return true;
  return false;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\n";
  return s;
}

// Five rows, start row 2, five layers: the smallest sound map.
RoomLibConfig Sound() {
  // Rows alternate in parity from layer to layer: the start row 2 is even, layer 0 uses rows 1 and
  // 3, layer 1 rows 0, 2 and 4, and so on. Every room has a neighbour one row up or down in the
  // next layer. Edits here must keep both, as well as the indices the cases below rely on.
  RoomLibConfig m;
  m.Bgm = "bgm_map";
  m.IconRootNum = 5;
  m.StartPoint = 2;
  m.BackIcon = {"emoji/🌲"};
  const std::vector<std::vector<std::pair<int, ROOM_TYPE>>> layers = {
      {{1, ROOM_TYPE::BATTLE_NORMAL}, {3, ROOM_TYPE::SHOP}},
      {{0, ROOM_TYPE::BATTLE_ELITE}, {2, ROOM_TYPE::UNKNOWN}, {4, ROOM_TYPE::ALTAR}},
      {{1, ROOM_TYPE::BATTLE_NORMAL}, {3, ROOM_TYPE::BATTLE_NORMAL}},
      {{2, ROOM_TYPE::BATTLE_SMALL_BOSS}},
      {{1, ROOM_TYPE::BATTLE_FINAL_BOSS}}};
  for (const auto& layer : layers) {
    RoomDataList l;
    for (auto [row, type] : layer) {
      RoomData r;
      r.Type = r.RoomIcon = type;
      r.ColumnPos = row;
      l.RoomDataArray.push_back(r);
      // Registers a tile sprite for each kind as it is placed, so a missing entry can come only
      // from a case that removes it or brings in a new kind.
      m.RoomIconBack[type] = "ui/circle";
    }
    m.LevelRoomData.push_back(l);
  }
  return m;
}

TEST(RoomMapRules, ASoundMapHasNoProblems) { EXPECT_EQ(Joined(RoomMapProblems(Sound())), ""); }

TEST(RoomMapRules, EachBrokenRuleIsReported) {
  struct Case {
    const char* label;
    // Changes the sound map in place so that it breaks the rule named by the label.
    std::function<void(RoomLibConfig&)> mend;
    const char* line;
  };
  const std::vector<Case> cases = {
      {"start row out of rows", [](RoomLibConfig& m) { m.StartPoint = 5; }, "StartPoint 5 lies outside the rows"},
      {"negative start row", [](RoomLibConfig& m) { m.StartPoint = -1; }, "StartPoint -1 lies outside the rows"},
      {"odd start row", [](RoomLibConfig& m) { m.StartPoint = 1; }, "StartPoint 1 is odd"},
      {"no rows", [](RoomLibConfig& m) { m.IconRootNum = 0; }, "no rows"},
      {"row out of rows", [](RoomLibConfig& m) { m.LevelRoomData[1].RoomDataArray[2].ColumnPos = 6; },
       "[1][2]: ColumnPos 6 lies outside the rows"},
      {"wrong parity", [](RoomLibConfig& m) { m.LevelRoomData[0].RoomDataArray[1].ColumnPos = 4; },
       "[0][1]: ColumnPos 4 breaks the row parity"},
      {"unreachable", [](RoomLibConfig& m) { m.LevelRoomData[0].RoomDataArray.pop_back(); },
       "[1][2]: cannot be reached"},
      {"dead end", [](RoomLibConfig& m) { m.LevelRoomData[3].RoomDataArray[0].ColumnPos = 0; }, "[2][1]: a dead end"},
      {"no tile sprite", [](RoomLibConfig& m) { m.RoomIconBack.erase(ROOM_TYPE::ALTAR); },
       "[1][2]: RoomIconBack has no entry for kind 4"},
      {"custom rooms use their look", [](RoomLibConfig& m) {
         m.LevelRoomData[0].RoomDataArray[0].Type = ROOM_TYPE::BATTLE_CUSTOM;
         // The type and the look differ here, and the kind 12 in the expected line is the look's:
         // the sprite is searched by RoomIcon.
         m.LevelRoomData[0].RoomDataArray[0].RoomIcon = ROOM_TYPE::BATTLE_COMBAT_POWER;
       }, "[0][0]: RoomIconBack has no entry for kind 12"},
      {"no decorations", [](RoomLibConfig& m) { m.BackIcon.clear(); }, "BackIcon is empty"},
      {"no music", [](RoomLibConfig& m) { m.Bgm.clear(); }, "Bgm is empty"},
      {"too short", [](RoomLibConfig& m) { m.LevelRoomData.erase(m.LevelRoomData.begin() + 3); }, "4 layers"},
      {"too long", [](RoomLibConfig& m) {
         // Four copies of layer 0 raise five layers to nine. They also put odd rows into even
         // layers, so parity lines appear beside the expected one.
         for (int i = 0; i < 4; ++i) m.LevelRoomData.insert(m.LevelRoomData.begin() + 2, m.LevelRoomData[0]);
       }, "9 layers"},
      {"no boss last", [](RoomLibConfig& m) { m.LevelRoomData.back().RoomDataArray[0].Type = ROOM_TYPE::BATTLE_NORMAL; },
       "the last layer is not a final boss"},
      {"empty layer", [](RoomLibConfig& m) { m.LevelRoomData[2].RoomDataArray.clear(); }, "[2]: an empty layer"},
  };
  for (const Case& c : cases) {
    RoomLibConfig m = Sound();
    c.mend(m);
    const auto lines = RoomMapProblems(m);
    // One fault can cause others, such as a removed room that leaves a later one unreachable, so
    // further lines are accepted.
    EXPECT_TRUE(Has(lines, c.line)) << c.label << "\n" << Joined(lines);
  }
}

// The map the first chapter had before its rows were re-authored: its start row is odd and it
// dead-ends under the one-row rule, so the boss is never reached.
TEST(RoomMapRules, TheOldFirstChapterMapFails) {
  RoomLibConfig old;
  // Read from the source tree and not from the asset root, so the fixture stays out of the game's
  // content.
  ASSERT_EQ(engine::Files::LoadJsonFile(std::string(FERNGATE_SOURCE_DIR) + "/tests/core/fixtures/OldChapter1_Map.json", old),
            engine::LoadResult::Ok);
  const auto lines = RoomMapProblems(old);
  EXPECT_TRUE(Has(lines, "StartPoint 1 is odd")) << Joined(lines);
  EXPECT_TRUE(Has(lines, "[1][0]: a dead end")) << Joined(lines);
  EXPECT_TRUE(Has(lines, "[0][1]: cannot be reached")) << Joined(lines);
  EXPECT_TRUE(Has(lines, "[2][0]: cannot be reached")) << Joined(lines);
}

}  // namespace
