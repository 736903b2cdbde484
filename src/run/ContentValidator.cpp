/*
 * Checks the game's content against itself and gathers the findings as text lines instead of
 * stopping at the first. ValidateContent is the full pass: a Checker collects errors and warnings
 * in one report while libraries, tables, chapters, rooms, tutorial and templates are gone through
 * in turn. The names that references are matched with come from KnownAssets, where an absent
 * catalogue means "not checked" rather than "wrong". FatalContentProblems is a separate, shorter
 * pass over the content folder, the root data files, the libraries and the battlefield.
 */
#include "run/ContentValidator.h"
#include "core/CarrierRecordChecks.h"
#include "run/EffectRecordChecks.h"
#include "run/EventRoomChecks.h"
#include "run/GuideChecks.h"
#include "run/RemainsChecks.h"
#include "run/RoomChooserChecks.h"
#include "run/ChapterSelectChecks.h"
#include "run/DialogueChecks.h"
#include "run/SkillRecordChecks.h"
#include "run/SoundClipChecks.h"
#include "run/TutorialChecks.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string_view>

#include "core/EffectReach.h"
#include "core/GameRoot.h"
#include "core/OfferRecords.h"
#include "core/RoomMapRules.h"
#include "core/RoomRecords.h"
#include "core/SystemSL.h"
#include "engine/data/Assets.h"
#include "engine/data/Format.h"
#include "engine/data/OrderedMap.h"
#include "engine/data/Template.h"
#include "engine/render/SpriteCatalog.h"
#include "tilemap/MapEntity.h"
#include "tilemap/MapSettingsLoader.h"

namespace {

// Cuts the first folder and the last extension but keeps subfolders: "sounds/ui/Click.wav" becomes
// "ui/Click". Without a slash, find returns npos and npos + 1 wraps to 0, so nothing is cut from
// the front.
std::string StripFolderAndExtension(std::string_view path) {
  path.remove_prefix(std::min(path.size(), path.find('/') + 1));
  // A dot counts as the start of an extension only when no slash follows it, so "v1.2/hit" stays
  // whole.
  if (auto dot = path.rfind('.'); dot != std::string_view::npos && path.find('/', dot) == std::string_view::npos)
    path.remove_suffix(path.size() - dot);
  return std::string(path);
}

// An empty listing gives nullopt, not an empty set. The difference matters in Checker::Asset:
// nullopt only counts a reference as unchecked, while an empty set would turn each named asset
// into an error.
std::optional<std::set<std::string>> FolderNames(const char* folder) {
  const std::vector<std::string> files = engine::Assets::List(folder);
  if (files.empty()) return std::nullopt;
  std::set<std::string> names;
  for (const std::string& file : files) names.insert(StripFolderAndExtension(file));
  return names;
}

// Writes into a report it does not own; the report and the known names are held by reference and
// must outlive it. Finish has to run after the last asset check, or the counts of unchecked
// references do not reach the report.
class Checker {
 public:
  Checker(const KnownAssets& known, ValidationReport& report) : known_(known), report_(report) {}

  void Error(std::string line) { report_.errors.push_back(std::move(line)); }
  void Warn(std::string line) { report_.warnings.push_back(std::move(line)); }

  // An empty name passes before the catalogue is looked at, so unset fields do not swell the
  // unchecked count. With a catalogue, a name that is not in it is an error that tells where it
  // was used.
  void Asset(const char* category, const std::optional<std::set<std::string>>& names, const std::string& name,
             const std::string& where) {
    if (name.empty()) return;  // no asset named
    if (!names) {
      ++unchecked_[category];
      return;
    }
    if (!names->count(name)) Error(where + ": " + category + " '" + name + "' does not exist");
  }
  void Template(const std::string& n, const std::string& where) { Asset("template", known_.templates, n, where); }
  void Sprite(const std::string& n, const std::string& where) { Asset("sprite", known_.sprites, n, where); }
  void Skeleton(const std::string& n, const std::string& where) { Asset("skeleton", known_.skeletons, n, where); }
  void Sound(const std::string& n, const std::string& where) { Asset("sound", known_.sounds, n, where); }

  template <class E, class V>
  void Covers(const engine::OrderedMap<E, V>& map, std::initializer_list<int> values, const char* table) {
    // Looks for missing values only; extra keys in the table pass.
    for (int v : values)
      if (!map.contains(static_cast<E>(v))) Error(std::string(table) + ": no entry for " + std::to_string(v));
  }

  // Gives one warning per category instead of one per reference: twelve sound names without a
  // catalogue become a single line starting with "12 sound references not checked".
  void Finish() {
    for (const auto& [category, count] : unchecked_)
      report_.warnings.push_back(std::to_string(count) + " " + category +
                                 " references not checked: the content has no " + category + " catalogue yet");
  }

 private:
  const KnownAssets& known_;
  ValidationReport& report_;
  // Category to the number of non-empty names met without a catalogue; the sorted map makes Finish
  // list the categories alphabetically.
  std::map<std::string, int> unchecked_;
};

// These lists hold the enumeration values as plain numbers, which Covers casts to the table's key
// type. A value added to an enumeration must be added here too, or the tables are not checked for
// it.
const std::initializer_list<int> kRanks = {0, 1, 2, 3, 4, 5, 6};
const std::initializer_list<int> kRewards = {0, 1, 2, 3, 4, 5, 6, 7, 8};
const std::initializer_list<int> kRoomTypes = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
// Runs from 0 to 20 without a gap and then jumps to 100.
const std::initializer_list<int> kAttributes = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                                11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 100};
const std::initializer_list<int> kTrammels = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
const std::initializer_list<int> kDamageTypes = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
const std::initializer_list<int> kDieEffects = {0, 1, 2, 3};
const std::initializer_list<int> kWarcryEffects = {0};
const std::initializer_list<int> kFigureTags = {0, 1, 2, 3, 4};

// Looks in the library that FigureLibraryFor picks for the id, so an evolution target or a room's
// enemy need not come from one particular library.
bool IsUnit(const GameRoot& root, int id) { return root.FigureLibraryFor(id).dic.contains(id); }

// Checks one unit library entry by entry. The key, the unit's own ID and the library's id range
// must agree, because lookups elsewhere go from an id through FigureLibraryFor to the library and
// then to the key; an entry that breaks this could not be found by its id.
void CheckUnitLibrary(const GameRoot& root, const ::FigureLibConfig& lib, const char* name, Checker& c) {
  for (const auto& [key, f] : lib.dic) {
    const std::string where = std::string(name) + "[" + std::to_string(key) + "]";
    if (f.ID != key) c.Error(where + ": ID " + std::to_string(f.ID) + " differs from its key");
    // Compares addresses, so `lib` has to be the root's own library and not a copy of it.
    if (&root.FigureLibraryFor(key) != &lib) c.Error(where + ": id outside the range of " + name);
    for (const evolutionData& e : f.evolution) {
      if (!IsUnit(root, e.targetId)) {
        c.Error(where + ": evolution target " + std::to_string(e.targetId) + " is missing");
        // Leaves before the `at` below, which relies on the target being present.
        continue;
      }
      // A merged unit of another shape may not fit where its card stood; the game sends it back
      // to the hand, but the content should not ask for it.
      const FigureConfig& target = root.FigureLibraryFor(e.targetId).dic.at(e.targetId);
      // A warning and not an error, since the game can cope with it.
      if (target.Shape != f.Shape)
        c.Warn(where + ": evolution target " + std::to_string(e.targetId) + " has another shape");
    }
    for (const SkillData& s : f.ActiveSkill)
      if (!root.AcitveSkillLibConfig.Dic.contains(s.ID))
        c.Error(where + ": active skill " + std::to_string(s.ID) + " is missing");
    for (const SkillData& s : f.PassiveSkill)
      if (!root.PassiveSkillLibConfig.Dic.contains(s.ID))
        c.Error(where + ": passive skill " + std::to_string(s.ID) + " is missing");
    for (TRAMMELS t : f.Trammels)
      if (!root.TrammelsString.contains(t))
        c.Error(where + ": bond " + std::to_string(static_cast<int>(t)) + " has no name");
    c.Skeleton(f.skeletonDataAsset, where);
    c.Template(f.AttackObj, where + ".AttackObj");
    c.Template(f.AttackEffect, where + ".AttackEffect");
  }
}

// The battlefield of every battle scene; custom rooms place their enemies on its tiles.
constexpr const char* kBattlefieldMap = "maps/Battlefield.json";

// std::to_string prints six decimals, so 1.5 reads "1.500000" in the line.
std::string PointText(const engine::Vector3& p) {
  return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")";
}

// Checks each room map file: its own rules, the assets it names, its relics and the enemies of its
// rooms. The battlefield is loaded once for the lot; without it the unit ids are still checked and
// only the tile tests fall away, with a single warning.
void CheckRooms(const GameRoot& root, Checker& c) {
  std::unique_ptr<tilemap::MapEntity> battlefield;
  if (engine::Assets::Exists(kBattlefieldMap))
    if (auto settings = tilemap::LoadMapSettings(kBattlefieldMap))
      battlefield = std::make_unique<tilemap::MapEntity>(settings, nullptr);
  if (!battlefield) c.Warn(std::string(kBattlefieldMap) + ": cannot be read; enemy positions not checked");
  for (const std::string& file : engine::Assets::List(SystemSL::kRoomConfigFolder, ".json")) {
    RoomLibConfig map;
    if (!engine::Assets::LoadInto(file, map)) {
      c.Error(file + ": cannot be read");
      continue;
    }
    for (const std::string& problem : RoomMapProblems(map)) c.Error(file + ": " + problem);
    c.Sound(map.Bgm, file + ".Bgm");
    c.Sprite(map.StartPointSprite, file + ".StartPointSprite");
    for (const auto& [type, sprite] : map.RoomIconBack) c.Sprite(sprite, file + ".RoomIconBack");
    for (const std::string& sprite : map.BackIcon) c.Sprite(sprite, file + ".BackIcon");
    // A relic is stored as a vector with its id in x and its count in y, both floats. (12, 1) goes
    // on to the library lookup, while (12.5, 1) is reported as not whole and is not looked up.
    auto relics = [&](const std::vector<engine::Vector2>& list, const std::string& where) {
      for (const engine::Vector2& p : list) {
        const std::optional<int> id = WholeId(p.x);
        if (!id || !WholeId(p.y))
          c.Error(where + ": relic (" + engine::Format::General(p.x) + ", " + engine::Format::General(p.y) +
                  ") is not a whole id and count");
        else if (!root.SacredLibConfig.dic.contains(*id))
          c.Error(where + ": relic " + std::to_string(*id) + " is missing");
      }
    };
    relics(map.EnemySacredList, file + ".EnemySacredList");
    // Checks one enemy setup. It serves the entries of a room's RoomConfigList and its
    // SelectRoomData alike.
    auto setup = [&](const SingleRoomLibConfig& room, const std::string& where) {
      for (const std::string& bgm : room.Bgm) c.Sound(bgm, where + ".Bgm");
      // Starts empty for each setup, so two setups may use the same tile but two enemies of one
      // setup may not. Tiles are compared rather than positions, as two different positions can
      // fall on one tile.
      std::vector<const tilemap::TileEntity*> taken;
      for (const auto& [pos, id] : room.dic) {
        if (!IsUnit(root, id)) c.Error(where + ": enemy unit " + std::to_string(id) + " is missing");
        // The unit id is checked before this, so a missing battlefield does not hide a missing
        // unit.
        if (!battlefield) continue;
        // The battle skips such enemies; the content should not have them.
        const tilemap::TileEntity* tile = battlefield->Tile(pos);
        if (!tile) c.Error(where + ": enemy unit " + std::to_string(id) + " at " + PointText(pos) + " lies on no tile");
        else if (std::find(taken.begin(), taken.end(), tile) != taken.end())
          c.Error(where + ": enemy unit " + std::to_string(id) + " at " + PointText(pos) + " shares a tile");
        else taken.push_back(tile);
      }
    };
    for (std::size_t layer = 0; layer < map.LevelRoomData.size(); ++layer)
      for (std::size_t i = 0; i < map.LevelRoomData[layer].RoomDataArray.size(); ++i) {
        const RoomData& room = map.LevelRoomData[layer].RoomDataArray[i];
        // Layer and room count from 0: "[2][0]" is the first room of the third layer.
        const std::string where = file + "[" + std::to_string(layer) + "][" + std::to_string(i) + "]";
        for (const SingleRoomLibConfig& s : room.RoomConfigList) setup(s, where);
        setup(room.SelectRoomData, where);
        relics(room.EnemySacredList, where + ".EnemySacredList");
      }
  }
}

// The battle tutorial's scene and the maps it names.
void CheckTutorial(const GameRoot& root, Checker& c) {
  // The scene is read here, and the room maps it names are loaded only when TutorialProblems asks
  // for them through the lookup.
  const std::string file = "templates/scenes/Battle_Tutorial.json";
  const engine::ordered_json* scene = engine::Assets::ReadJson(file);
  if (!scene) {
    c.Error(file + ": missing or cannot be read: the tutorial has no scene");
    return;
  }
  // Keeps the maps alive for the whole check. The lookup hands out pointers into it, and a
  // std::map does not move its elements when others are added, so earlier pointers stay valid.
  std::map<std::string, RoomLibConfig> loaded;
  const RoomMapLookup maps = [&](const std::string& name) -> const RoomLibConfig* {
    // A map that loaded once is served from here; one that failed is not stored and would be read
    // again when asked for again.
    if (const auto it = loaded.find(name); it != loaded.end()) return &it->second;
    RoomLibConfig map;
    if (!engine::Assets::LoadInto(std::string(SystemSL::kRoomConfigFolder) + "/" + name + ".json", map)) return nullptr;
    return &loaded.emplace(name, std::move(map)).first->second;
  };
  for (std::string& problem : TutorialProblems(root, *scene, maps, file)) c.Error(std::move(problem));
}

// Every template as the builder reads it: members of the wrong kind, unknown component types and
// fields that do not read are errors (the game would skip them).
void CheckTemplates(Checker& c) {
  for (const std::string& file : engine::Assets::ListAll("templates", ".json")) {
    const engine::ordered_json* tree = engine::Assets::ReadJson(file);
    if (!tree) {
      c.Error(file + ": cannot be read");
      // There is no tree to inspect, but the remaining files are still checked.
      continue;
    }
    for (std::string& problem : engine::TemplateProblems(*tree, file)) c.Error(std::move(problem));
  }
}

// An offer's weight tables, as the screen's template fields hold them.
struct OfferTables {
  std::vector<EnterTimeProbabilityData> ProbabilityDatas;
  EnterTimeProbabilityData BossProbabilityDatas;

  template <class V>
  void Visit(V& v) {
    // The strings are the field names in the templates, so they must be spelled as they are there.
    v("ProbabilityDatas", ProbabilityDatas);
    v("BossProbabilityDatas", BossProbabilityDatas);
  }
};

// A member as text; empty when absent or of another kind (templates are outside input).
std::string TextMember(const engine::ordered_json& object, const char* key) {
  // The kind is tested before the read, because asking a JSON value of another kind for a string
  // throws.
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The drag arrow reads the piece after the first every frame: it needs one body piece at least.
void CheckArrowPieces(const engine::ordered_json& comp, const std::string& at, ValidationReport& report) {
  // An absent or non-numeric count gives no line here. The count is compared as a double, so 0.5
  // is reported and 1 passes.
  const auto fields = comp.find("fields");
  if (fields == comp.end() || !fields->is_object()) return;
  const auto count = fields->find("arrowNodeNum");
  if (count != fields->end() && count->is_number() && count->get<double>() < 1.0)
    report.errors.push_back(at + "arrowNodeNum " + engine::Format::General(count->get<double>()) +
                            " is below 1: the arrow needs one body piece");
}

// Checks the components of one node and then its children, depth first. `where` is the path down
// to the parent, and the node's name is added for its own lines and for its children.
void CheckComponentFields(const engine::ordered_json& node, const std::string& where, ValidationReport& report) {
  if (!node.is_object()) return;
  if (const auto comps = node.find("components"); comps != node.end() && comps->is_array())
    for (const engine::ordered_json& comp : *comps) {
      if (!comp.is_object()) continue;
      const std::string type = TextMember(comp, "type");
      // Gives a prefix such as "templates/a.json/Root SelectCardContrl.", to which each check adds
      // the field and the problem.
      const std::string at = where + "/" + TextMember(node, "name") + " " + type + ".";
      if (type == "BezierArrows") {
        CheckArrowPieces(comp, at, report);
        // The arrow has just the one check above; the ones below are skipped for it.
        continue;
      }
      // A component without fields is checked as if it had an empty object, so checks that look
      // for a required field still run. It is static so that the reference below stays bound to a
      // living object.
      static const engine::ordered_json kNoFields = engine::ordered_json::object();
      const auto fields = comp.find("fields");
      const engine::ordered_json& given = fields != comp.end() ? *fields : kNoFields;
      for (std::string& e : RoomChooserProblems(type, given)) report.errors.push_back(at + e);
      for (std::string& e : RemainsProblems(type, given)) report.errors.push_back(at + e);
      for (std::string& e : SoundClipProblems(given)) report.errors.push_back(at + e);
      // The card offer draws four slots, the consumable and relic offers three.
      const std::size_t slots = type == "SelectCardContrl" ? 4
                                : type == "SelectConsumablesContrl" || type == "SelectSacredContrl" ? 3
                                                                                                     : 0;
      // Only the three offer screens have weight tables; other components are done at this point.
      if (slots == 0) continue;
      // Made anew for each component, so no weights carry over from the one before.
      OfferTables tables;
      engine::FromJson(given, tables);
      // The slot count goes along because the same tables may suffice for three draws but not for
      // four.
      const RankTableReport found = OfferTableProblems(tables.ProbabilityDatas, tables.BossProbabilityDatas, slots);
      for (const std::string& e : found.errors) report.errors.push_back(at + e);
      for (const std::string& w : found.warnings) report.warnings.push_back(at + w);
    }
  if (const auto children = node.find("children"); children != node.end() && children->is_array())
    for (const engine::ordered_json& child : *children)
      CheckComponentFields(child, where + "/" + TextMember(node, "name"), report);
}

// Runs the per-tree checks on each template that can be read. The others are passed over without a
// line, because CheckTemplates reports them.
void CheckTemplateFields(Checker& c) {
  for (const std::string& file : engine::Assets::ListAll("templates", ".json"))
    if (const engine::ordered_json* tree = engine::Assets::ReadJson(file)) {
      ValidationReport found = TemplateFieldProblems(*tree, file);
      for (std::string& e : found.errors) c.Error(std::move(e));
      for (std::string& w : found.warnings) c.Warn(std::move(w));
    }
}

// A missing sprites.json is no error here: FromContent then leaves the sprite catalogue unset, and
// Finish warns about the unchecked references. A file that exists but cannot be read is an error.
void CheckSprites(Checker& c) {
  if (!engine::Assets::Exists("sprites.json")) return;
  const engine::ordered_json* json = engine::Assets::ReadJson("sprites.json");
  if (!json) {
    c.Error("sprites.json: cannot be read");
    return;
  }
  engine::SpriteCatalog catalogue;
  std::vector<std::string> skipped;
  // The catalogue itself is dropped at the end; it is loaded for the list of entries it had to
  // skip.
  catalogue.Load(*json, engine::Assets::Root(), &skipped);
  for (const std::string& s : skipped) c.Error("sprites.json: " + s);
}

}  // namespace

// Needs neither the root nor the known assets, so a single tree can be checked by itself.
// CheckComponentFields puts the path in its lines, while the event room check looks at the whole
// tree and gets the prefix here.
ValidationReport TemplateFieldProblems(const engine::ordered_json& tree, const std::string& where) {
  ValidationReport report;
  CheckComponentFields(tree, where, report);
  for (std::string& e : EventRoomProblems(tree)) report.errors.push_back(where + ": " + std::move(e));
  return report;
}

// Templates are named by their path under templates/ without the extension ("widgets/CardBase_RARE").
std::optional<std::set<std::string>> TemplateNames() {
  const std::vector<std::string> files = engine::Assets::ListAll("templates", ".json");
  if (files.empty()) return std::nullopt;
  std::set<std::string> names;
  // The prefix is 10 characters and the extension 5. "templates/widgets/CardBase_RARE.json" has
  // 36, so the 21 from position 10 on remain: "widgets/CardBase_RARE".
  const std::size_t prefix = std::string("templates/").size(), ext = std::string(".json").size();
  for (const std::string& file : files) names.insert(file.substr(prefix, file.size() - prefix - ext));
  return names;
}

// Builds the name sets that references are matched with. Each is left unset when its source is
// absent, which turns the errors for that category into one warning.
KnownAssets KnownAssets::FromContent() {
  KnownAssets k;
  k.templates = TemplateNames();
  k.skeletons = FolderNames("skeletons");
  k.sounds = FolderNames("sounds");
  // A sprites.json that exists but cannot be read gives an empty set rather than none, so each
  // sprite named in the content is then an error.
  if (engine::Assets::Exists("sprites.json")) {
    std::set<std::string> names;
    if (const auto* json = engine::Assets::ReadJson("sprites.json"); json && json->is_object())
      for (const auto& [name, value] : json->items()) names.insert(name);
    k.sprites = std::move(names);
  }
  return k;
}

// An empty result means that the folder, the root data files, the libraries and the battlefield
// could be read. A missing or empty folder returns at once, since going on would only list each
// file for the same cause.
std::vector<std::string> FatalContentProblems() {
  namespace fs = std::filesystem;
  const std::string& folder = engine::Assets::Root();
  // With an error code the filesystem calls report failure through it instead of throwing.
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return {"the content folder " + folder + " does not exist"};
  // is_empty returns false when it fails, so the code is tested after it; a folder that cannot be
  // listed is reported as empty as well.
  if (fs::is_empty(folder, ec) || ec) return {"the content folder " + folder + " is empty"};
  std::vector<std::string> problems;
  auto unreadable = [&](const std::string& file) { problems.push_back(file + ": missing or cannot be read"); };
  // The files are read into throwaway objects; what counts is whether each load succeeds.
  GameRoot scratch;
  if (!engine::Assets::LoadInto(GameRoot::kSceneDataFile, scratch)) unreadable(GameRoot::kSceneDataFile);
  SystemSL saveSystem;
  if (!engine::Assets::LoadInto(GameRoot::kSaveSystemDataFile, saveSystem)) unreadable(GameRoot::kSaveSystemDataFile);
  for (const GameRoot::LibraryFile& f : GameRoot::LibraryFiles())
    if (!f.load(scratch)) unreadable(f.path);
  const auto battlefield = engine::Assets::Exists(kBattlefieldMap) ? tilemap::LoadMapSettings(kBattlefieldMap) : nullptr;
  // A battlefield that loads but has no tiles is fatal too, as there would be nowhere to place a
  // unit.
  if (!battlefield) problems.push_back(std::string(kBattlefieldMap) + ": no battlefield (missing or cannot be read)");
  else if (battlefield->Tiles.empty()) problems.push_back(std::string(kBattlefieldMap) + ": the battlefield has no tiles");
  return problems;
}

// Expects a root whose libraries are already loaded. `saveSystem` may be null, which skips the
// checks of the initial pools. Findings stand in the report in the order of the calls below.
ValidationReport ValidateContent(const GameRoot& root, const SystemSL* saveSystem, const KnownAssets& known) {
  ValidationReport report;
  Checker c(known, report);

  CheckUnitLibrary(root, root.FigureLibConfig, "FigureLibConfig", c);
  CheckUnitLibrary(root, root.HeroLibConfig, "HeroLibConfig", c);
  CheckUnitLibrary(root, root.BossLibConfig, "BossLibConfig", c);
  CheckUnitLibrary(root, root.BoxLibConfig, "BoxLibConfig", c);
  // A box only takes hits; a base attack range would send it into the fight.
  for (const auto& [key, f] : root.BoxLibConfig.dic)
    if (f.attributeBase.ARANGE > 0)
      c.Warn("BoxLibConfig[" + std::to_string(key) + "]: ARANGE " + std::to_string(f.attributeBase.ARANGE) +
             " is above 0, so the box would fight");

  for (const auto& [key, s] : root.SacredLibConfig.dic) {
    const std::string where = "SacredLibConfig[" + std::to_string(key) + "]";
    if (s.SacredData.ID != key) c.Error(where + ": SacredData.ID differs from its key");
    c.Sprite(s.Icon, where);
  }
  for (const auto& [key, e] : root.EngravingLibConfig.dic) {
    const std::string where = "EngravingLibConfig[" + std::to_string(key) + "]";
    if (e.SacredData.ID != key) c.Error(where + ": SacredData.ID differs from its key");
    c.Sprite(e.Icon, where);
  }
  for (const auto& [key, e] : root.ConsumablesLibConfig.dic) {
    const std::string where = "ConsumablesLibConfig[" + std::to_string(key) + "]";
    if (e.ID != key) c.Error(where + ": ID differs from its key");
    c.Sprite(e.Icon, where);
  }
  for (std::string& problem : EffectRecordProblems(root)) c.Error(std::move(problem));
  for (std::string& problem : CarrierRecordProblems(root)) c.Error(std::move(problem));
  for (std::string& problem : SkillRecordProblems(root)) c.Error(std::move(problem));
  for (const auto& [key, b] : root.BuffLibConfig.Dic) c.Template(b.m_Buffprefab, "BuffLibConfig[" + std::to_string(key) + "]");
  for (const auto& [key, p] : root.PassiveSkillLibConfig.Dic) {
    const std::string where = "PassiveSkillLibConfig[" + std::to_string(key) + "]";
    // A BuffID of 0 stands for no buff and is not looked up.
    if (p.BuffID != 0 && !root.BuffLibConfig.Dic.contains(p.BuffID))
      c.Error(where + ": buff " + std::to_string(p.BuffID) + " is missing");
    c.Sprite(p.Icon, where);
    c.Template(p.ActivePrefab, where + ".ActivePrefab");
  }
  for (const auto& [key, a] : root.AcitveSkillLibConfig.Dic) {
    const std::string where = "ActiveSkillLibConfig[" + std::to_string(key) + "]";
    c.Sprite(a.Icon, where);
    c.Template(a.ActivePrefab, where + ".ActivePrefab");
  }
  // The first hero is selected when the screen opens, locked or not: it must be one the player may take.
  if (!root.HeroLibConfig.dic.empty()) {
    // Takes the entry that the library's own iteration yields first. A hero without an image entry
    // passes, since the lock is stored there.
    const int first = root.HeroLibConfig.dic.begin()->first;
    const HeroImageConfig* image = root.HeroImageLibConfig.Dic.Get(first);
    if (image && image->Lock) c.Error("HeroLibConfig: the first hero " + std::to_string(first) + " is locked");
  }
  // Goes from images to heroes: an image entry whose hero is gone is an error, while a hero
  // without an image entry gives no line here.
  for (const auto& [key, h] : root.HeroImageLibConfig.Dic) {
    const std::string where = "HeroImageLibConfig[" + std::to_string(key) + "]";
    if (!root.HeroLibConfig.dic.contains(key)) c.Error(where + ": no hero with this id");
    c.Sprite(h.Icon, where + ".Icon");
    c.Sprite(h.Image, where + ".Image");
  }

  // The root's tables: one entry for every value of their enumeration.
  c.Covers(root.FigureRankSprite, kRanks, "FigureRankSprite");
  // These calls find missing keys only; whether the templates and sprites named by the entries
  // exist is checked further down.
  c.Covers(root.SacredRankSprite, kRanks, "SacredRankSprite");
  c.Covers(root.EvolutionItemRankSprite, kRanks, "EvolutionItemRankSprite");
  c.Covers(root.ShopEvolutionItemRankSprite, kRanks, "ShopEvolutionItemRankSprite");
  c.Covers(root.ShopSacredItemRankSprite, kRanks, "ShopSacredItemRankSprite");
  c.Covers(root.SelectItemSpriteBase, kRanks, "SelectItemSpriteBase");
  c.Covers(root.IllustratedGuideCardRankSprite, kRanks, "IllustratedGuideCardRankSprite");
  c.Covers(root.CardRankString, kRanks, "CardRankString");
  c.Covers(root.SacredValueBase, kRanks, "SacredValueBase");
  c.Covers(root.ConsumablesValueBase, kRanks, "ConsumablesValueBase");
  c.Covers(root.DieEffect, kDieEffects, "DieEffect");
  c.Covers(root.WarcryEffect, kWarcryEffects, "WarcryEffect");
  c.Covers(root.GetItemPrefab, kRewards, "GetItemPrefab");
  c.Covers(root.GeneralRewardIconDic, kRewards, "GeneralRewardIconDic");
  c.Covers(root.RewardString, kRewards, "RewardString");
  c.Covers(root.RoomfunctionIcon, kRoomTypes, "RoomfunctionIcon");
  c.Covers(root.FeatureIcon, kFigureTags, "FeatureIcon");
  c.Covers(root.FigureBuffIcon, kAttributes, "FigureBuffIcon");
  c.Covers(root.attributeIconString, kAttributes, "attributeIconString");
  c.Covers(root.DamageIconDic, kDamageTypes, "DamageIconDic");
  c.Covers(root.damageColor, kDamageTypes, "damageColor");
  c.Covers(root.TrammelsIcon, kTrammels, "TrammelsIcon");
  c.Covers(root.TrammelsString, kTrammels, "TrammelsString");

  // Generic, because the tables have different key types; only the names they hold matter here. An
  // entry with an empty name passes, as Asset ignores it.
  auto templates = [&](const auto& map, const char* table) {
    for (const auto& [k, name] : map) c.Template(name, table);
  };
  auto sprites = [&](const auto& map, const char* table) {
    for (const auto& [k, name] : map) c.Sprite(name, table);
  };
  // A table belongs in this group by what it holds and not by its name: the rank tables called
  // "Sprite" and FeatureIcon hold template names.
  templates(root.FigureRankSprite, "FigureRankSprite");
  templates(root.SacredRankSprite, "SacredRankSprite");
  templates(root.EvolutionItemRankSprite, "EvolutionItemRankSprite");
  templates(root.ShopEvolutionItemRankSprite, "ShopEvolutionItemRankSprite");
  templates(root.ShopSacredItemRankSprite, "ShopSacredItemRankSprite");
  templates(root.SelectItemSpriteBase, "SelectItemSpriteBase");
  templates(root.IllustratedGuideCardRankSprite, "IllustratedGuideCardRankSprite");
  templates(root.DieEffect, "DieEffect");
  templates(root.WarcryEffect, "WarcryEffect");
  templates(root.GetItemPrefab, "GetItemPrefab");
  templates(root.SystemUIPrefab, "SystemUIPrefab");
  templates(root.FeatureIcon, "FeatureIcon");
  templates(root.EffectBase, "EffectBase");
  // Single template names outside the tables. They share one label, so a line shows the missing
  // name but not the member that holds it.
  for (const std::string* t : {&root.EngravingBase, &root.TrammelsIconPrefab, &root.FigureBuffIconPrefab,
                               &root.UnLockInterfacePrefab, &root.HpbarPrefabNormal, &root.HpbarPrefabBoss})
    c.Template(*t, "GameRoot");
  sprites(root.RoomfunctionIcon, "RoomfunctionIcon");
  sprites(root.FigureBuffIcon, "FigureBuffIcon");
  sprites(root.DamageIconDic, "DamageIconDic");
  sprites(root.GeneralRewardIconDic, "GeneralRewardIconDic");
  sprites(root.TrammelsIcon, "TrammelsIcon");

  // Chapters: scene names, and analytics blocks clear of the fixed points (0 to 41, tower from 153).
  if (root.ChapterNumber < 3 || root.ChapterNumber > 7)
    c.Error("ChapterNumber " + std::to_string(root.ChapterNumber) + " is outside 3 to 7");
  // Chapters count from 0, so with a ChapterNumber of 3 the keys 0, 1 and 2 are needed.
  for (int i = 0; i < root.ChapterNumber; ++i) {
    const std::string* scene = root.AreaSceanName.Get(i);
    if (!scene || scene->empty()) c.Error("AreaSceanName: chapter " + std::to_string(i) + " has no scene");
  }
  // The floor of 0 keeps a negative ChapterNumber from becoming a huge size in the cast; such a
  // number then calls for an empty list and is itself reported above.
  if (root.ChapterpointIndex.size() != static_cast<std::size_t>(std::max(root.ChapterNumber, 0)))
    c.Error("ChapterpointIndex: " + std::to_string(root.ChapterpointIndex.size()) + " entries for " +
            std::to_string(root.ChapterNumber) + " chapters");
  // Starts from 42 to 152 pass; 41 and 153 are reported.
  for (int start : root.ChapterpointIndex)
    if (start < 42 || start >= 153) c.Error("ChapterpointIndex: " + std::to_string(start) + " overlaps a fixed point");
  // Takes the template names along, so without them only the chapter names are checked.
  for (std::string& problem : ChapterSelectProblems(root, known.templates)) c.Error(std::move(problem));
  if (root.CurrentArea != -1) c.Error("CurrentArea must start at -1");
  // Leaves room for at most PointCheckCount - 154 levels: if the count were 200, 46 would pass and
  // 47 would not.
  if (154 + root.TowerLevelNumber > PointCheckCount) c.Error("TowerLevelNumber: too many levels for the points");

  if (saveSystem) {
    // Looks in FigureLibConfig alone, unlike IsUnit, so the id of a hero, boss or box is reported
    // unless that library holds it too.
    for (int id : saveSystem->InitialFigurePool)
      if (!root.FigureLibConfig.dic.contains(id))
        c.Error("InitialFigurePool: unit " + std::to_string(id) + " is missing");
    for (int id : saveSystem->InitialSacredPool)
      if (!root.SacredLibConfig.dic.contains(id))
        c.Error("InitialSacredPool: relic " + std::to_string(id) + " is missing");
  }

  CheckRooms(root, c);
  CheckTutorial(root, c);
  for (std::string& problem : GuideProblems(root.FigureLibConfig)) c.Error(std::move(problem));
  for (std::string& problem : DialogueProblems(known.sprites)) c.Error(std::move(problem));
  for (std::string& line : UnreachableEffects(root)) c.Error(std::move(line));
  // Reports unreadable files, which the field check after it skips in silence.
  CheckTemplates(c);
  CheckTemplateFields(c);
  CheckSprites(c);
  // Comes after the checks of rooms, dialogue and templates, as the rooms above still add to the
  // unchecked counts.
  c.Finish();
  return report;
}
