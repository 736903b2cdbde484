/*
 * Checks that map settings load from JSON into rules, presets and tiles, that faulty ones are
 * refused with one log line, and that conditions and whole settings write back to the same JSON.
 * The fixture makes a temporary content folder and points the asset root at it. Its tests store a
 * document there, often the valid one with a single fault added, and load it by its path relative
 * to the root. Files have to be written before the root is set, because setting it catalogues
 * them. The last test works without the fixture, on the stored battlefield map.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/data/Assets.h"
#include "support/LogCapture.h"
#include "tilemap/ConditionJson.h"
#include "tilemap/MapEntity.h"
#include "tilemap/MapSettingsLoader.h"

using engine::ordered_json;
using engine::Vector3Int;
using namespace tilemap;
namespace fs = std::filesystem;

namespace {

// A content folder of its own: the tags and a small settings file that the cases break.
class SettingsLoadingTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running side by side out of each other's folder. Tests
    // within one process reuse the same path in turn, which works because TearDown deletes it.
    root = fs::temp_directory_path() / ("ferngate_tile_settings_" + std::to_string(getpid()));
    fs::create_directories(root / "maps" / "tags");
    // A tag is known by its file name, so an empty object is enough content.
    for (const char* tag : {"Friend", "Enemy", "Edge"}) Write(std::string("maps/tags/") + tag + ".json", "{}");
    engine::Assets::SetRoot(root.string());
  }
  void TearDown() override {
    // Moves the root away before the folder it names is deleted.
    engine::Assets::SetRoot("");
    fs::remove_all(root);
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // next call. It creates no folders and reports no failure, so the parent folder must already
  // exist.
  void Write(const std::string& rel, const std::string& text) { std::ofstream(root / rel) << text; }
  std::string Store(const std::string& name, const ordered_json& j) {
    Write("maps/" + name, j.dump(2));
    engine::Assets::SetRoot(root.string());  // catalogue the new file
    return "maps/" + name;
  }

  // Three tiles in a row: friend, middle, enemy.
  static ordered_json Valid() {
    // Parsed anew on each call, so a case can break its document without affecting the next. The
    // coordinates of each tile add up to 0. IsMovable shows that a rule may be null, and the tiles
    // show that SideHeight may be left out.
    return ordered_json::parse(R"({
      "Type": 1, "Axis": 0, "Edge": 1.0,
      "Rules": {
        "IsMovable": null,
        "IsFriendTile": {"type": "HaveTag", "Tag": "Friend"},
        "IsEnemyTile": {"type": "HaveTag", "Tag": "Enemy"},
        "IsBattlefieldEdge": {"type": "Not", "Condition": {"type": "HaveTag", "Tag": "Edge"}}
      },
      "Presets": [
        {"Type": "f", "Id": "F", "Tags": ["Friend"]},
        {"Type": "m", "Id": "M", "Tags": []},
        {"Type": "e", "Id": "E", "Tags": ["Enemy", "Edge"]}
      ],
      "Tiles": [
        {"TilePos": {"x": -1, "y": 0, "z": 1}, "Id": "F"},
        {"TilePos": {"x": 0, "y": 0, "z": 0}, "Id": "M"},
        {"TilePos": {"x": 1, "y": 0, "z": -1}, "Id": "E"}
      ]
    })");
  }

  fs::path root;
};

}  // namespace

TEST_F(SettingsLoadingTest, ValidSettingsLoadWithSharedTagsAndWorkingRules) {
  LogCapture log;
  auto settings = LoadMapSettings(Store("Ok.json", Valid()));
  ASSERT_NE(settings, nullptr);
  EXPECT_TRUE(log.Lines().empty());
  // One object per tag name: the preset's tag is the one the rule asks for.
  auto* rule = dynamic_cast<HaveTag*>(settings->Rules->IsFriendTile.get());
  ASSERT_NE(rule, nullptr);
  // Shared pointers compare by address, so a second tag object read from the same file would fail
  // here.
  EXPECT_EQ(rule->Tag, settings->Presets[0].Tags[0]);
  EXPECT_EQ(rule->Tag, TileTagAsset("Friend"));
  MapEntity map(settings, nullptr);
  EXPECT_EQ(map.Tile(Vector3Int{-1, 0, 1})->Team, TEAM::FRIEND);
  // The middle tile has no tags, so neither side's rule is met and it belongs to no one.
  EXPECT_EQ(map.Tile(Vector3Int{0, 0, 0})->Team, TEAM::NOONE);
  EXPECT_EQ(map.Tile(Vector3Int{1, 0, -1})->Team, TEAM::ENEMY);
  // The rule is a Not around the Edge tag: it is met by the untagged middle tile and not by the
  // enemy tile, which carries Edge.
  EXPECT_TRUE(settings->Rules->IsBattlefieldEdge->IsMet(*map.Tile(Vector3Int{0, 0, 0})));
  EXPECT_FALSE(settings->Rules->IsBattlefieldEdge->IsMet(*map.Tile(Vector3Int{1, 0, -1})));
}

TEST_F(SettingsLoadingTest, BrokenSettingsAreRejectedWithOneLineNamingTheFault) {
  struct Case {
    const char* what;
    // A plain function pointer is enough, as the lambdas capture nothing.
    void (*breakIt)(ordered_json&);
    const char* message;
  };
  // Each case changes one place in the valid document, so the message can only come from that
  // fault. The expected text is a part of the log line, not the whole of it.
  const Case cases[] = {
      {"unknown condition type",
       [](ordered_json& j) { j["Rules"]["IsEnemyTile"]["type"] = "HasTag"; },
       "unknown condition type \"HasTag\" (known: HaveTag, Not)"},
      {"unknown type inside Not",
       [](ordered_json& j) { j["Rules"]["IsBattlefieldEdge"]["Condition"]["type"] = "Always"; },
       "unknown condition type \"Always\""},
      {"condition without a type", [](ordered_json& j) { j["Rules"]["IsMovable"] = {{"Tag", "Edge"}}; },
       "a condition has no \"type\""},
      {"condition that is not an object", [](ordered_json& j) { j["Rules"]["IsMovable"] = "Edge"; },
       "a condition must be an object"},
      {"unknown tag in a rule", [](ordered_json& j) { j["Rules"]["IsFriendTile"]["Tag"] = "Frend"; },
       "unknown tile tag \"Frend\" (no maps/tags/Frend.json)"},
      {"unknown tag in a preset", [](ordered_json& j) { j["Presets"][1]["Tags"] = {"Middle"}; },
       "unknown tile tag \"Middle\""},
      {"tile without preset", [](ordered_json& j) { j["Tiles"][1]["Id"] = "X"; },
       "Tile (0, 0, 0): no preset with Id \"X\""},
      {"tile of both sides", [](ordered_json& j) { j["Presets"][1]["Tags"] = {"Friend", "Enemy"}; },
       "Tile (0, 0, 0) is both a friend tile and an enemy tile"},
      {"rules without the enemy condition", [](ordered_json& j) { j["Rules"]["IsEnemyTile"] = nullptr; },
       "Rules have no IsEnemyTile condition"},
      {"short side heights", [](ordered_json& j) { j["Tiles"][2]["SideHeight"] = {0.0, 0.0}; },
       "Tile (1, 0, -1): SideHeight has 2 entries, 6 needed"},
      {"edge of 0", [](ordered_json& j) { j["Edge"] = 0; }, "Edge must be above 0"},
      {"field of the wrong type", [](ordered_json& j) { j["Tiles"] = "none"; }, "some fields could not be read"},
  };
  int n = 0;
  for (const Case& c : cases) {
    ordered_json j = Valid();
    c.breakIt(j);
    // A new file name per case, Bad0.json, Bad1.json and so on, keeps a document catalogued
    // earlier from being taken for this one.
    const std::string path = Store("Bad" + std::to_string(n++) + ".json", j);
    LogCapture log;
    EXPECT_EQ(LoadMapSettings(path), nullptr) << c.what;
    // Must be an ASSERT, because the first line is read next. A failure here ends the test, and
    // the remaining cases do not run.
    ASSERT_EQ(log.Lines().size(), 1u) << c.what;
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error) << c.what;
    const std::string& line = log.Lines()[0].text;
    EXPECT_NE(line.find("[Global] Map settings " + path + " rejected: "), std::string::npos) << line;
    EXPECT_NE(line.find(c.message), std::string::npos) << c.what << ": " << line;
  }
}

TEST_F(SettingsLoadingTest, MissingOrNonObjectSettingsGiveNone) {
  Write("maps/List.json", "[1, 2]");
  // Write alone does not catalogue the file; without this call the list would be reported as
  // missing instead of as the wrong kind of JSON.
  engine::Assets::SetRoot(root.string());
  LogCapture log;
  EXPECT_EQ(LoadMapSettings("maps/Nowhere.json"), nullptr);
  EXPECT_EQ(LoadMapSettings("maps/List.json"), nullptr);
  // One line per load, in the order of the calls, which the indexes below rely on.
  ASSERT_EQ(log.Lines().size(), 2u);
  EXPECT_NE(log.Lines()[0].text.find("maps/Nowhere.json are missing"), std::string::npos);
  EXPECT_NE(log.Lines()[1].text.find("not a JSON object"), std::string::npos);
}

TEST_F(SettingsLoadingTest, ConditionsRoundTripThroughJson) {
  auto friendTag = TileTagAsset("Friend");
  auto edgeTag = TileTagAsset("Edge");
  ASSERT_TRUE(friendTag && edgeTag);
  MapRules rules;
  // Two nested Nots make the writer and the reader go down more than one level.
  rules.IsMovable = std::make_shared<Not>(std::make_shared<Not>(std::make_shared<HaveTag>(edgeTag)));
  rules.IsFriendTile = std::make_shared<HaveTag>(friendTag);
  rules.IsEnemyTile = std::make_shared<Not>();  // a Not without its condition stays one
  const ordered_json written = engine::ToJson(rules);
  // Key order counts in this comparison, since ordered_json keeps its members in sequence. An
  // unset rule is written as null, not left out.
  EXPECT_EQ(written, ordered_json::parse(R"({
    "IsMovable": {"type": "Not", "Condition": {"type": "Not", "Condition": {"type": "HaveTag", "Tag": "Edge"}}},
    "IsFriendTile": {"type": "HaveTag", "Tag": "Friend"},
    "IsEnemyTile": {"type": "Not", "Condition": null},
    "IsBattlefieldEdge": null
  })"));

  MapRules back;
  ASSERT_TRUE(engine::FromJson(written, back));
  EXPECT_EQ(engine::ToJson(back), written);
  // The casts check that the right classes were built at each level, which equal JSON alone would
  // not show.
  auto* outer = dynamic_cast<Not*>(back.IsMovable.get());
  ASSERT_NE(outer, nullptr);
  auto* inner = dynamic_cast<Not*>(outer->Condition.get());
  ASSERT_NE(inner, nullptr);
  auto* leaf = dynamic_cast<HaveTag*>(inner->Condition.get());
  ASSERT_NE(leaf, nullptr);
  EXPECT_EQ(leaf->Tag, edgeTag);
  EXPECT_EQ(dynamic_cast<HaveTag*>(back.IsFriendTile.get())->Tag, friendTag);
  // An empty Not and an unset rule must stay apart: the first returns as an object with a null
  // condition, the second as a null pointer.
  auto* empty = dynamic_cast<Not*>(back.IsEnemyTile.get());
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->Condition, nullptr);
  EXPECT_EQ(back.IsBattlefieldEdge, nullptr);
}

TEST_F(SettingsLoadingTest, TagsMadeInCodeCannotBeWritten) {
  LogCapture log;
  // The key is still written, with null as its value; at() would throw if it were absent.
  EXPECT_TRUE(engine::ToJson(std::make_shared<HaveTag>(std::make_shared<TileTag>())).at("Tag").is_null());
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].text.find("has no asset name"), std::string::npos);
}

// Uses no fixture, so the path is looked up under the root in force outside the temporary folder.
TEST(BattlefieldSettingsFile, WritesBackExactlyAsStored) {
  const ordered_json* file = engine::Assets::ReadJson("maps/Battlefield.json");
  ASSERT_NE(file, nullptr);
  auto settings = LoadMapSettings("maps/Battlefield.json");
  ASSERT_NE(settings, nullptr);
  // Compares the whole document, so a field dropped, added with its default value or written in
  // another order makes this fail.
  EXPECT_EQ(engine::ToJson(*settings), *file);
}
