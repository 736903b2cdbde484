/*
 * Loads the packaged content as a whole and checks it from two sides: that it validates and holds
 * what a run needs, and that ValidateContent or TemplateFieldProblems notices faults planted in it
 * or in small JSON trees. LoadedContent gives a test its own copy of the root and the save system,
 * so a test may alter them freely. Errors make a report fail while warnings leave it ok, and the
 * tests keep the two lists apart. The custom room test moves the asset root to a temporary copy
 * and must put it back before other tests load.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "Game.h"
#include "run/ContentValidator.h"
#include "core/GameRoot.h"
#include "core/SystemSL.h"
#include "engine/data/Assets.h"
#include "engine/data/Format.h"
#include "engine/data/Json.h"
#include "engine/core/World.h"

namespace {

struct LoadedContent {
  GameRoot root;
  SystemSL saveSystem;
  // True only if both the scene data and the save system file were read; tests assert it first,
  // since the checks after it need filled libraries.
  bool ok = false;
  LoadedContent() {
    // Templates are read as the game reads them, whatever another test registered before.
    static engine::World types;
    // A static initializer runs once per process, so the types are registered a single time
    // however many LoadedContent objects are made. The comma expression exists to give the
    // variable a value.
    static const bool registered = (RegisterGameTypes(types), true);
    (void)registered;
    ok = root.LoadSceneData();
    // LoadInto stands left of the && so that the save system file is read even when the scene data
    // failed.
    ok = engine::Assets::LoadInto(GameRoot::kSaveSystemDataFile, saveSystem) && ok;
  }
};

std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\n";
  return s;
}

// Strict for every catalogue the content has; the others are counted in warnings until they land.
TEST(Content, ThePackagedContentValidates) {
  LoadedContent c;
  ASSERT_TRUE(c.ok) << engine::Assets::Root();
  // The asset names are checked against the catalogues found in the content, unlike the tests
  // below that pass an empty KnownAssets.
  ValidationReport report = ValidateContent(c.root, &c.saveSystem, KnownAssets::FromContent());
  EXPECT_TRUE(report.ok()) << Joined(report.errors);
}

TEST(Content, TheFirstSetHasWhatARunNeeds) {
  LoadedContent c;
  ASSERT_TRUE(c.ok);
  std::set<RANK> ranks;
  std::set<ATTACK_TYPE> attacks;
  std::map<TRAMMELS, int> bonds;
  int big = 0, playable = 0;
  for (const auto& [id, f] : c.root.FigureLibConfig.dic) {
    // Enemies share this library with the player's units and must not count towards what a run can
    // offer.
    if (f.IsEnemy) continue;
    ++playable;
    ranks.insert(f.Rank);
    attacks.insert(f.AttackType);
    // The comparison binds tighter than +=, so this adds 1 for a big unit and 0 otherwise.
    big += f.Shape == SHAPE::BIG;
    // Counts how many units carry each tag; a tag held by a single unit is not enough for the
    // check on shared tags below.
    for (TRAMMELS t : f.Trammels) ++bonds[t];
    // A unit still called 名称, the word for "name", has not been given a name of its own.
    EXPECT_NE(f.Name, "名称") << id;
  }
  EXPECT_GE(playable, 16);
  // Set equality works both ways: a missing rank fails, and so does a playable unit with a rank
  // outside these four.
  EXPECT_EQ(ranks, (std::set<RANK>{RANK::NORMAL, RANK::RARE, RANK::EPIC, RANK::LEGEND}));
  EXPECT_EQ(attacks.size(), 2u);
  EXPECT_GE(big, 1);
  // At least three tags must each be shared by two or more playable units.
  EXPECT_GE(std::count_if(bonds.begin(), bonds.end(), [](const auto& b) { return b.second >= 2; }), 3);
  std::set<RANK> heroes;
  for (const auto& [id, f] : c.root.HeroLibConfig.dic) heroes.insert(f.Rank);
  EXPECT_EQ(heroes, (std::set<RANK>{RANK::HERO_FOREST, RANK::HERO_STONE}));
  EXPECT_GE(c.root.BossLibConfig.dic.size(), 1u);
  EXPECT_GE(c.root.BoxLibConfig.dic.size(), 1u);
  EXPECT_GE(c.root.ChapterNumber, 3);
  // Seven is the upper bound; a fault case below plants 8 chapters and expects an error.
  EXPECT_LE(c.root.ChapterNumber, 7);
  EXPECT_EQ(c.root.CurrentArea, -1);
}

// The library files are kept as AutoSetID leaves them.
TEST(Content, LibraryFilesAreAsAutoSetIdWritesThem) {
  // The library comes in by value, and the empty object passed serves to pick the type to load.
  // The ASSERT returns from the lambda alone, so the remaining files are still checked after one
  // fails to load.
  auto check = [](const char* path, auto lib) {
    ASSERT_TRUE(engine::Assets::LoadInto(path, lib)) << path;
    // The text is taken before AutoSetID runs. Equal text afterwards means that the call changed
    // nothing that is written to the file.
    const std::string before = engine::ToJsonText(lib);
    lib.AutoSetID();
    EXPECT_EQ(engine::ToJsonText(lib), before) << path << ": run AutoSetID";
  };
  check("libraries/FigureLibConfig.json", FigureLibConfig{});
  check("libraries/HeroLibConfig.json", FigureLibConfig{});
  check("libraries/BossLibConfig.json", FigureLibConfig{});
  check("libraries/BoxLibConfig.json", FigureLibConfig{});
  check("libraries/BuffLibConfig.json", BuffLibConfig{});
  check("libraries/SacredLibConfig.json", SacredLibConfig{});
  check("libraries/EngravingLibConfig.json", EngravingLibConfig{});
  check("libraries/ConsumablesLibConfig.json", ConsumablesLibConfig{});
}

// Each fault planted in good content is reported.
TEST(Content, TheValidatorReportsEachFault) {
  struct Case {
    const char* fault;
    // Plants one fault in the content or in the known asset names, before validation. Some cases
    // use at() on an entry that must already exist, others use [] to create the entry that is the
    // fault.
    std::function<void(GameRoot&, SystemSL&, KnownAssets&)> plant;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"id differs from key", [](GameRoot& r, SystemSL&, KnownAssets&) { r.FigureLibConfig.dic.at(1).ID = 2; },
       "differs from its key"},
      {"unit outside its range",
       [](GameRoot& r, SystemSL&, KnownAssets&) { r.FigureLibConfig.dic[1500].ID = 1500; },
       "outside the range"},
      {"hero in the boss library",
       [](GameRoot& r, SystemSL&, KnownAssets&) { r.BossLibConfig.dic[1001].ID = 1001; },
       "outside the range"},
      {"missing evolution target",
       [](GameRoot& r, SystemSL&, KnownAssets&) { r.FigureLibConfig.dic.at(1).evolution.push_back({404}); },
       "evolution target 404"},
      {"missing active skill",
       [](GameRoot& r, SystemSL&, KnownAssets&) { r.HeroLibConfig.dic.at(1001).ActiveSkill.push_back({77}); },
       "active skill 77"},
      {"relic id differs", [](GameRoot& r, SystemSL&, KnownAssets&) { r.SacredLibConfig.dic.at(1).SacredData.ID = 5; },
       "SacredData.ID"},
      {"consumable id differs", [](GameRoot& r, SystemSL&, KnownAssets&) { r.ConsumablesLibConfig.dic.at(1).ID = 9; },
       "ConsumablesLibConfig[1]"},
      {"a rank without a name", [](GameRoot& r, SystemSL&, KnownAssets&) { r.CardRankString.clear(); },
       "CardRankString: no entry for 0"},
      {"a damage type without a colour",
       [](GameRoot& r, SystemSL&, KnownAssets&) {
         // The table is rebuilt without NORMAL_BLOCK, whose missing entry is then reported as
         // number 11.
         engine::OrderedMap<DAMAGE_TYPE, GameColor> kept;
         for (const auto& [k, v] : r.damageColor)
           if (k != DAMAGE_TYPE::NORMAL_BLOCK) kept.insert_or_assign(k, v);
         r.damageColor = kept;
       },
       "damageColor: no entry for 11"},
      {"too many chapters", [](GameRoot& r, SystemSL&, KnownAssets&) { r.ChapterNumber = 8; }, "ChapterNumber 8"},
      {"point block on a fixed point", [](GameRoot& r, SystemSL&, KnownAssets&) { r.ChapterpointIndex[0] = 20; },
       "ChapterpointIndex: 20"},
      {"unknown initial unit", [](GameRoot&, SystemSL& s, KnownAssets&) { s.InitialFigurePool.push_back(555); },
       "InitialFigurePool: unit 555"},
      {"hero portrait without a hero", [](GameRoot& r, SystemSL&, KnownAssets&) { r.HeroImageLibConfig.Dic[1009]; },
       "HeroImageLibConfig[1009]"},
      {"locked first hero",
       [](GameRoot& r, SystemSL&, KnownAssets&) {
         // Takes the first key of the hero library instead of a fixed id, though the expected line
         // still names 1000.
         r.HeroImageLibConfig.Dic[r.HeroLibConfig.dic.begin()->first].Lock = true;
       },
       "the first hero 1000 is locked"},
      {"unknown sprite once the catalogue exists",
       [](GameRoot&, SystemSL&, KnownAssets& k) { k.sprites = std::set<std::string>{"emoji/🪙"}; },
       "sprite 'emoji/🛡️' does not exist"},
      {"unknown skeleton once the catalogue exists",
       [](GameRoot&, SystemSL&, KnownAssets& k) { k.skeletons = std::set<std::string>{}; },
       "skeleton 'militia' does not exist"},
  };
  for (const Case& c : cases) {
    // Reloaded for every case, so a planted fault cannot show up in the next one's errors.
    LoadedContent content;
    ASSERT_TRUE(content.ok);
    KnownAssets known;  // no catalogues: asset names only counted
    c.plant(content.root, content.saveSystem, known);
    ValidationReport report = ValidateContent(content.root, &content.saveSystem, known);
    EXPECT_NE(Joined(report.errors).find(c.expected), std::string::npos) << c.fault << "\n" << Joined(report.errors);
  }
}


// Each warcry record reaches as its range type and tags say, and its carrier holds it; the
// introduction states the numbers the carrier casts it with.
TEST(Content, TheWarcryRecordsAndTheirCarriers) {
  using W = WARCRY_RANGE_TYPE;
  using T = TRAMMELS;
  // What one warcry record must say, together with the name of a unit or hero that must hold it.
  struct Row {
    int id;
    W type;
    int range;
    std::vector<T> tags;
    const char* carrier;
  };
  const std::vector<Row> rows = {
      {12, W::RANGE, 1, {}, "战鼓手"},          {13, W::ALL_FRIEND, 0, {}, "森林守护者"},
      {14, W::RANGE, 1, {T::罪犯}, "暗影导师"}, {15, W::ALL_FRIEND, 0, {T::士兵}, "军旗手"},
      {16, W::RANGE, 2, {}, "战鼓手"},          {17, W::RANGE, 1, {T::射手}, "投石手"},
      {22, W::ALL_FRIEND, 0, {T::恶魔}, "恶魔督军"}, {24, W::RANGE, 1, {}, "草药师"},
      {26, W::ALL_FRIEND, 0, {T::野兽}, "头狼"}, {27, W::RANGE, 1, {T::罪犯}, "暗影导师"},
      {31, W::SPECIAL, 0, {}, "赏金佣兵"},      {34, W::SPECIAL, 0, {}, "森林狼"},
      {36, W::ALL_FRIEND, 0, {T::龙}, "龙语者"}, {72, W::ALL_FRIEND, 0, {T::魔法师}, "奥术导师"},
      {76, W::RANGE, 1, {}, "剑圣"},            {77, W::RANGE, 1, {T::士兵}, "军旗手"},
      {83, W::RANGE, 1, {}, "草药师"},          {91, W::SPECIAL, 0, {}, "驯兽师"},
      {93, W::RANGE, 1, {}, "恶魔督军"},        {125, W::ALL_FRIEND, 0, {T::学者}, "龙语者"},
      {126, W::RANGE, 1, {T::魔法师}, "奥术导师"}, {132, W::RANGE, 1, {}, "圣堂骑士"},
      {135, W::RANGE, 1, {}, "圣堂骑士"},
  };
  LoadedContent c;
  ASSERT_TRUE(c.ok);
  for (const Row& row : rows) {
    const PassiveSkillConfig* p = c.root.PassiveSkillLibConfig.Dic.Get(row.id);
    ASSERT_NE(p, nullptr) << row.id;
    EXPECT_EQ(p->type, SKILL_TYPE::WARCRY) << row.id;
    EXPECT_EQ(p->WarcryRangeType, row.type) << row.id;
    // The range is compared for the RANGE type alone; the 0 in the ALL_FRIEND and SPECIAL rows is
    // a filler that is not checked.
    if (row.type == W::RANGE) {
      EXPECT_EQ(p->WarcryRange, row.range) << row.id;
    }
    EXPECT_EQ(p->WarcryTag, row.tags) << row.id;
    // A byte of 0x80 or more occurs in UTF-8 only within non-ASCII characters, so a name in plain
    // ASCII fails. The cast is needed because char may be signed, and then no value would reach
    // 0x80.
    EXPECT_TRUE(std::any_of(p->Name.begin(), p->Name.end(), [](char ch) { return static_cast<unsigned char>(ch) >= 0x80; }))
        << row.id << " " << p->Name;
    // Points into the libraries held by c, so it stays valid for the rest of the test. Units and
    // heroes are both searched, since a carrier may be either.
    const SkillData* cast = nullptr;
    for (const ::FigureLibConfig* lib : {&c.root.FigureLibConfig, &c.root.HeroLibConfig})
      for (const auto& [key, unit] : lib->dic)
        if (unit.Name == row.carrier)
          for (const SkillData& s : unit.PassiveSkill)
            if (s.ID == row.id) cast = &s;
    ASSERT_NE(cast, nullptr) << row.carrier << " does not carry " << row.id;
    // An argument of zero counts as unused, so the introduction need not mention it. The others
    // must appear in the form that Format::General prints.
    for (float arg : {cast->arg1, cast->arg2, cast->arg3}) {
      if (arg == 0.f) continue;
      EXPECT_NE(p->Introduction.find(engine::Format::General(arg)), std::string::npos)
          << row.id << ": " << p->Introduction << " lacks " << arg;
    }
  }
}

// Merges happen in a fresh run: a chain whose steps are unlocked from the start, a unit with two
// targets, and nothing that changes its shape; the tutorial's units and a free-refresh unit exist.
TEST(Content, TheEvolutionsGiveAFreshRunItsMerges) {
  LoadedContent c;
  ASSERT_TRUE(c.ok);
  const auto& units = c.root.FigureLibConfig.dic;
  // The units unlocked in a new save; a merge counts for a fresh run only if its target is among
  // them.
  const std::set<int> fresh(c.saveSystem.InitialFigurePool.begin(), c.saveSystem.InitialFigurePool.end());
  // Uses at(), which throws for an id the library lacks, so it must be called with ids that exist
  // there.
  auto unlockedTargets = [&](int id) {
    std::vector<int> out;
    for (const evolutionData& e : units.at(id).evolution)
      if (fresh.contains(e.targetId)) out.push_back(e.targetId);
    return out;
  };
  bool chain = false, twoTargets = false, without = false;
  for (const auto& [id, f] : units) {
    if (f.IsEnemy) continue;
    without = without || f.evolution.empty();
    twoTargets = twoTargets || f.evolution.size() >= 2;
    // A chain is A to B to C: A is unlocked and has exactly one unlocked target B, and B has an
    // unlocked target of its own. The size test must come before the [0], which would otherwise
    // read an empty vector.
    if (fresh.contains(id) && unlockedTargets(id).size() == 1 && !unlockedTargets(unlockedTargets(id)[0]).empty())
      chain = true;
  }
  EXPECT_TRUE(chain);
  EXPECT_TRUE(twoTargets);
  EXPECT_TRUE(without);
  std::set<RANK> freshRanks;
  for (int id : fresh) freshRanks.insert(units.at(id).Rank);
  // The starting pool by itself must cover the four ranks, not just the library as a whole.
  EXPECT_EQ(freshRanks, (std::set<RANK>{RANK::NORMAL, RANK::RARE, RANK::EPIC, RANK::LEGEND}));
  for (int id : {0, 5, 7, 13, 18, 22, 30, 77, 78}) EXPECT_TRUE(units.contains(id)) << id;
  // Some unit must carry passive skill 28 with a first argument of at least 1.
  EXPECT_TRUE(std::any_of(units.begin(), units.end(), [](const auto& u) {
    return std::any_of(u.second.PassiveSkill.begin(), u.second.PassiveSkill.end(),
                       [](const SkillData& s) { return s.ID == 28 && s.arg1 >= 1.f; });
  }));

  // A merge into another shape is reported.
  const ValidationReport before = ValidateContent(c.root, &c.saveSystem, KnownAssets{});
  // The content must start without this warning, or finding it after the change would prove
  // nothing.
  EXPECT_EQ(Joined(before.warnings).find("has another shape"), std::string::npos) << Joined(before.warnings);
  // Unit 1 becomes big while its evolution target 6 keeps its shape, so the two now differ.
  c.root.FigureLibConfig.dic[1].Shape = SHAPE::BIG;
  const ValidationReport after = ValidateContent(c.root, &c.saveSystem, KnownAssets{});
  EXPECT_NE(Joined(after.warnings).find("FigureLibConfig[1]: evolution target 6 has another shape"), std::string::npos)
      << Joined(after.warnings);
}

// A box with an attack range would leave idle and fight: a warning, not an error.
// The drag arrow draws its first piece turned like the second, so it needs a body piece; a field of
// another kind is the template check's to report.
TEST(Content, ADragArrowWithoutABodyPieceIsReported) {
  struct Row {
    const char* fields;
    bool reported;
  };
  // Values below 1 are reported, 0.5 included. A missing field passes, and so do text and an array
  // in place of the expected kinds, which this check leaves alone.
  for (const Row& row : std::vector<Row>{{R"({"arrowNodeNum": 0})", true},
                                         {R"({"arrowNodeNum": -3})", true},
                                         {R"({"arrowNodeNum": 0.5})", true},
                                         {R"({"arrowNodeNum": 1})", false},
                                         {R"({"arrowNodeNum": 12})", false},
                                         {R"({})", false},
                                         {R"({"arrowNodeNum": "many"})", false},
                                         {R"([])", false}}) {
    const engine::ordered_json tree = engine::ordered_json::parse(
        std::string(R"({"name": "Battle", "children": [{"name": "DragArrow", "components": [{"type": "BezierArrows", "fields": )") +
        row.fields + "}]}]}");
    const ValidationReport report = TemplateFieldProblems(tree, "screens/UIBattle");
    const std::string errors = Joined(report.errors);
    // Compares two truth values, so an unexpected report fails just as a missing one does.
    EXPECT_EQ(errors.find("screens/UIBattle/Battle/DragArrow BezierArrows.arrowNodeNum") != std::string::npos, row.reported)
        << row.fields << "\n" << errors;
    if (!row.reported) {
      EXPECT_TRUE(report.errors.empty()) << row.fields << "\n" << errors;
    }
  }
}

TEST(Content, ABoxThatWouldFightIsWarnedOf) {
  LoadedContent c;
  ASSERT_TRUE(c.ok);
  // Validates anew at each call, so it sees changes made to c in between. It is true when the
  // warning is there and the report has no errors.
  auto warned = [&] {
    const ValidationReport report = ValidateContent(c.root, &c.saveSystem, KnownAssets{});
    return Joined(report.warnings).find("BoxLibConfig[9001]: ARANGE") != std::string::npos && report.ok();
  };
  // Without this, the [] below would create an empty box 9001 and the test would no longer be
  // about the packaged one.
  ASSERT_TRUE(c.root.BoxLibConfig.dic.contains(9001));
  EXPECT_FALSE(warned()) << "the packaged chest stays idle";
  c.root.BoxLibConfig.dic[9001].attributeBase.ARANGE = 1;
  EXPECT_TRUE(warned());
}

// Custom rooms whose enemies the battle would skip: off the battlefield, or two on one tile.
TEST(Content, CustomRoomEnemiesOffTheBattlefieldOrSharingATileAreReported) {
  namespace fs = std::filesystem;
  const std::string original = engine::Assets::Root();
  const fs::path dir = fs::temp_directory_path() / ("ferngate_rooms_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  fs::remove_all(dir);
  fs::create_directories(dir / SystemSL::kRoomConfigFolder);
  // Everything but the room folder is copied, so the content loads as usual while the file written
  // below is the sole custom map.
  for (const auto& entry : fs::directory_iterator(original))
    if (entry.path().filename() != SystemSL::kRoomConfigFolder)
      fs::copy(entry.path(), dir / entry.path().filename(), fs::copy_options::recursive);
  // Three enemies: the first stands on a tile, the second at z -0.8 is near enough to -0.866 to
  // fall on the same tile, and the third at 40, 40 is off the battlefield.
  std::ofstream(dir / SystemSL::kRoomConfigFolder / "Bad_Map.json") << R"({"LevelRoomData": [{"RoomDataArray": [{
    "Type": 11, "SelectRoomData": {"dic": [
      {"key": {"x": 1.5, "y": 0, "z": -0.866}, "value": 17},
      {"key": {"x": 1.5, "y": 0, "z": -0.8}, "value": 17},
      {"key": {"x": 40, "y": 0, "z": 40}, "value": 17}]}}]}]})";
  engine::Assets::SetRoot(dir.string());
  engine::Assets::ClearCache();
  {
    // Must come after the root is switched, because the constructor loads from whatever root is
    // set.
    LoadedContent c;
    ASSERT_TRUE(c.ok);
    const std::string errors = Joined(ValidateContent(c.root, &c.saveSystem, KnownAssets{}).errors);
    EXPECT_NE(errors.find("lies on no tile"), std::string::npos) << errors;
    EXPECT_NE(errors.find("shares a tile"), std::string::npos) << errors;
    std::size_t enemyLines = 0;
    for (std::size_t at = errors.find("enemy unit"); at != std::string::npos; at = errors.find("enemy unit", at + 1))
      ++enemyLines;
    // Two lines for three enemies: the sharing one and the one off the field are reported, the
    // first is not.
    EXPECT_EQ(enemyLines, 2u) << errors;
  }
  // The root is restored before the folder is deleted, and the cache is cleared so that nothing
  // read from the copy reaches later tests.
  engine::Assets::SetRoot(original);
  engine::Assets::ClearCache();
  fs::remove_all(dir);
}

}  // namespace
