/*
 * Reads, cleans and writes the JSON saves: the settings, the global progress and the current run.
 * Init sets the settings and global paths before loading them, while a run uses
 * currrentGameSavePath. A loaded game save is sanitized against the limits and libraries of
 * GameRoot, and a copy of the file is kept if anything changed; global lists are then padded to
 * the build's sizes and handed to GameRoot. Saving goes the other way, taking live values from
 * GameRoot before WriteRecord.
 */
#include "core/SystemSL.h"

#include <algorithm>

#include "core/GameLog.h"
#include "core/GameRoot.h"
#include "core/ReportManager.h"
#include "engine/data/Assets.h"
#include "engine/data/DeepCopy.h"
#include "engine/data/Files.h"
#include "engine/data/Format.h"
#include "engine/data/Json.h"

namespace {

std::string CompactJson(const auto& record) { return engine::JsonDump(engine::ToJson(record), false); }

// Map names of the content's room catalogue: "房间配置/Chapter1.json" is known as "Chapter1".
bool InRoomCatalogue(const std::string& name) {
  if (name.empty()) return false;
  for (const std::string& file : engine::Assets::List(SystemSL::kRoomConfigFolder, ".json")) {
    std::string_view n(file);
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so nothing is cut.
    // "房间配置/Chapter1.json" becomes "Chapter1.json" here and "Chapter1" on the next line.
    n.remove_prefix(std::min(n.size(), n.rfind('/') + 1));
    if (n.ends_with(".json")) n.remove_suffix(5);
    if (n == name) return true;
  }
  return false;
}

template <class T>
void PadTo(std::vector<T>& list, int size, const T& fill) {
  // Only ever lengthens: saved entries keep their values. The test for a positive size also keeps
  // a negative one from turning into a huge unsigned length.
  if (size > 0 && list.size() < static_cast<std::size_t>(size)) list.resize(static_cast<std::size_t>(size), fill);
}

// Values named in one line before the rest are only counted.
constexpr std::size_t kValuesShown = 5;

// Cleans a list read from a save: drops the entries `keep` refuses, then what lies beyond
// `limit`, with one line for each so that a list of millions costs two lines. True when anything went.
template <class T, class Keep, class Show>
bool Prune(std::vector<T>& list, const char* name, std::size_t limit, Keep&& keep, Show&& show) {
  std::string shown;
  std::size_t dropped = 0;
  // Refused entries go before the limit is applied, so they take no room from good ones. With 7
  // refused, the first 5 are named and the line ends with the total, 7.
  std::erase_if(list, [&](const T& e) {
    if (keep(e)) return false;
    if (dropped++ < kValuesShown) shown += (shown.empty() ? "" : ", ") + show(e);
    return true;
  });
  if (dropped > kValuesShown) shown += " 等 " + std::to_string(dropped) + " 项";
  if (dropped > 0) GameLog(std::string(name) + ": 未知 id " + shown + "，已忽略");
  if (list.size() <= limit) return dropped > 0;
  GameLog(std::string(name) + ": " + std::to_string(list.size()) + " 项，超过上限 " + std::to_string(limit) +
          "，只保留前 " + std::to_string(limit) + " 项");
  list.resize(limit);
  return true;
}

std::string IdText(int id) { return std::to_string(id); }
std::string PairText(const engine::Vector2& p) { return "(" + engine::Format::General(p.x) + ", " + engine::Format::General(p.y) + ")"; }

// The largest size there is, so no list can exceed it and Prune never shortens.
constexpr std::size_t kNoLimit = static_cast<std::size_t>(-1);

// A limit of a list the build sizes: its length when it has one, else none.
std::size_t LimitOf(int size) { return size > 0 ? static_cast<std::size_t>(size) : kNoLimit; }

}  // namespace

void SystemSL::SetRoot(GameRoot* root) { root_ = root; }

// A root set by SetRoot wins over the global instance. The result can still be null, so callers
// test it.
GameRoot* SystemSL::root() const { return root_ ? root_.get() : GameRoot::Instance.get(); }

void SystemSL::Init() {
  // A check installed before Init is kept.
  if (!IsKnownRoomConfig) IsKnownRoomConfig = InRoomCatalogue;
  const std::string folder = engine::Files::DataPath() + kGameDataFolder;
  engine::Files::CreateDirectories(folder);
  // Writes a kill cut short leave their temporary files behind.
  for (const char* saves : {kGameDataFolder, kStoryFolder, kTowerFolder})
    engine::Files::RemoveLeftoverTemporaries(engine::Files::DataPath() + saves);
  // Both paths must be set before the loads below, which read from them and, for a new global
  // save, write at once.
  SystemSettingPath = folder + "SystemSetting.json";
  GlobalGameDataPath = folder + "GlobalGameData.json";
  LoadSystemSetting();
  LoadGlobalData();
}

bool SystemSL::WriteRecord(const std::string& path, const std::string& text) {
  // Covers a run saved before currrentGameSavePath is set. Failures are only logged and returned,
  // so a caller with follow-up work must test the result.
  if (path.empty()) {
    GameLog("存档路径为空，未保存");
    return false;
  }
  if (!engine::Files::WriteAtomic(path, text)) {
    GameLog("保存失败 " + path);
    return false;
  }
  return true;
}

void SystemSL::LoadSystemSetting() {
  GameRoot* r = root();
  const engine::LoadResult read = engine::Files::LoadJsonFile(SystemSettingPath, SystemSetting);
  if (read == engine::LoadResult::Ok) {
    // The volumes go to the mixer only after a successful read.
    if (r) {
      r->MasterVolumeSet();
      r->MusicVolumeSet();
      r->SoundEffectVolumeSet();
    }
    return;
  }
  IsLoad = false;
  // The mixer keeps its own levels; the file is first written when a setting changes.
  GameLog(read == engine::LoadResult::Missing ? "没有系统存档文件" : "系统存档文件无法读取，已另存一旁，使用默认设置");
}

void SystemSL::SaveSystemSetting() { WriteRecord(SystemSettingPath, CompactJson(SystemSetting)); }

std::string SystemSL::StoryPath(const std::string& name) {
  const std::string folder = engine::Files::DataPath() + kStoryFolder;
  // Created on each call, so the returned path has its folder even before the first story save.
  engine::Files::CreateDirectories(folder);
  return folder + name + "_Save.json";
}

// Brings lists from a save with fewer chapters, tower levels or check points up to the present
// sizes. With 3 saved chapters and 5 in the build, indexes 3 and 4 are added as locked, with no
// progress and no reward taken.
void SystemSL::PadGlobalData() {
  GameRoot* r = root();
  const int chapters = r ? r->ChapterNumber : 0;
  PlayerGlobalData& g = playerGlobalData;
  PadTo(g.ChapterTypes, chapters, CHAPTER_TYPE::LOCK);
  PadTo(g.ChapterLevelSchedule, chapters, engine::Vector2{0, 0});
  PadTo(g.ChapterReward, chapters, false);
  PadTo(g.TowerEnterTimes, r ? r->TowerLevelNumber : 0, 0);
  PadTo(g.pointCheckList, PointCheckCount, 0);
}

// Repairs the record in place and returns whether anything changed, which tells the loader to keep
// a copy of the file.
bool SystemSL::SanitizeGlobalData(PlayerGlobalData& g) const {
  GameRoot* r = root();
  bool changed = false;
  if (g.Diamond < 0) {
    GameLog("Diamond: " + std::to_string(g.Diamond) + " 小于 0，改为 0");
    g.Diamond = 0;
    changed = true;
  }
  // Without a root or a chapter count there is no limit; a limit of 0 would wipe the saved
  // progress.
  const std::size_t chapters = LimitOf(r ? r->ChapterNumber : 0);
  // In these lists the index is the chapter, level or check point. Dropping an entry from the
  // middle would shift all later ones, so only the tail may be cut.
  auto anyValue = [](const auto&) { return true; };
  changed |= Prune(g.ChapterTypes, "ChapterTypes", chapters, anyValue,
                   [](CHAPTER_TYPE t) { return std::to_string(static_cast<int>(t)); });
  // Runs after the cut, so a known chapter count also bounds the log lines. A bad state is
  // replaced rather than removed to keep the indexes in step.
  for (CHAPTER_TYPE& t : g.ChapterTypes) {
    const int v = static_cast<int>(t);
    if (v >= static_cast<int>(CHAPTER_TYPE::LOCK) && v <= static_cast<int>(CHAPTER_TYPE::NOT_OPEN)) continue;
    GameLog("ChapterTypes: 未知的章节状态 " + std::to_string(v) + "，改为未解锁");
    t = CHAPTER_TYPE::LOCK;
    changed = true;
  }
  changed |= Prune(g.ChapterLevelSchedule, "ChapterLevelSchedule", chapters, anyValue, PairText);
  changed |= Prune(g.ChapterReward, "ChapterReward", chapters, anyValue, [](bool b) { return std::string(b ? "true" : "false"); });
  changed |= Prune(g.TowerEnterTimes, "TowerEnterTimes", LimitOf(r ? r->TowerLevelNumber : 0), anyValue, IdText);
  changed |= Prune(g.pointCheckList, "pointCheckList", PointCheckCount, anyValue, IdText);
  if (!r) return changed;
  // Without a library (content that did not load) the ids cannot be told apart: they are kept.
  auto unlocks = [&](std::vector<int>& ids, const char* name, const auto& library) {
    if (library.empty()) return;
    // Different known ids cannot outnumber the library, so a list passes this limit only when it
    // holds duplicates.
    changed |= Prune(ids, name, library.size(), [&](int id) { return library.contains(id); }, IdText);
  };
  unlocks(g.FigurePoolGlobal, "FigurePoolGlobal", r->FigureLibConfig.dic);
  unlocks(g.SacredPoolGlobal, "SacredPoolGlobal", r->SacredLibConfig.dic);
  return changed;
}

void SystemSL::LoadGlobalData() {
  GameRoot* r = root();
  PlayerGlobalData& g = playerGlobalData;
  const int chapters = r ? r->ChapterNumber : 0;
  const engine::LoadResult read = engine::Files::LoadJsonFile(GlobalGameDataPath, g);
  if (read != engine::LoadResult::Ok) {
    IsLoad = false;
    GameLog(read == engine::LoadResult::Missing ? "没有全局存档文件，新建存档" : "全局存档文件无法读取，已另存一旁，新建存档");
    // A new save opens only the first chapter; the lists not set here get their defaults from
    // PadGlobalData below.
    g.ChapterTypes.clear();
    for (int i = 0; i < chapters; ++i) g.ChapterTypes.push_back(i == 0 ? CHAPTER_TYPE::UNLOCK : CHAPTER_TYPE::LOCK);
    g.ChapterReward.assign(static_cast<std::size_t>(std::max(chapters, 0)), false);
    g.FigurePoolGlobal = InitialFigurePool;
    g.SacredPoolGlobal = InitialSacredPool;
    // The live pools must be filled before SaveGlobalData, which copies them back over the record;
    // otherwise the new file would get whatever they held before.
    if (r) {
      r->FigurePoolGlobal.Clear();
      r->SacredPoolGlobal.Clear();
      for (int id : InitialFigurePool) r->FigurePoolGlobal.Add(id);
      for (int id : InitialSacredPool) r->SacredPoolGlobal.Add(id);
    }
    g.pointCheckList.assign(PointCheckCount, 0);
    PadGlobalData();
    SaveGlobalData();
    return;
  }

  // The cleaning touched only memory, so the file still holds what was read. The copy must be made
  // now, before the next save replaces it.
  if (SanitizeGlobalData(g)) engine::Files::KeepCopy(GlobalGameDataPath);
  // Noted before the padding, which would fill an empty list and hide that it was empty.
  const bool noPoints = g.pointCheckList.empty();
  PadGlobalData();
  if (r) {
    GameRoot::Diamond.SetValue(g.Diamond);
    // Checked after the cleaning, so a pool whose ids were all unknown also falls back to the
    // initial one. The record's own list stays empty until the next save copies the live pool into
    // it.
    if (!g.FigurePoolGlobal.empty()) {
      for (int id : g.FigurePoolGlobal) r->FigurePoolGlobal.Add(id);
    } else {
      g.FigurePoolGlobal.clear();
      for (int id : InitialFigurePool) r->FigurePoolGlobal.Add(id);
    }
    if (!g.SacredPoolGlobal.empty()) {
      for (int id : g.SacredPoolGlobal) r->SacredPoolGlobal.Add(id);
    } else {
      g.SacredPoolGlobal.clear();
      for (int id : InitialSacredPool) r->SacredPoolGlobal.Add(id);
    }
  }
  if (noPoints) GameLog("打点列表为空，设置默认值");
}

void SystemSL::SaveGlobalData() {
  PlayerGlobalData& g = playerGlobalData;
  // The live value wins: a change made only to playerGlobalData.Diamond is lost here. The same
  // holds for the two pools when there is a root; without one the record's own lists are written.
  g.Diamond = GameRoot::Diamond.Value();
  if (GameRoot* r = root()) {
    g.FigurePoolGlobal = r->FigurePoolGlobal.Ids();
    g.SacredPoolGlobal = r->SacredPoolGlobal.Ids();
  }
  if (WriteRecord(GlobalGameDataPath, CompactJson(g))) GameLog("保存成功");
}

void SystemSL::SaveLevelData(const RunSnapshot& snapshot) {
  GameRoot* r = root();
  PlayerLevelData data = snapshot.level;
  // The root's mode overrides the snapshot's and decides which fields below are kept.
  data.GameMode = r ? r->GameMode : snapshot.level.GameMode;
  const bool tower = data.GameMode == GAME_MODE::TOWER;
  const bool chapter = data.GameMode == GAME_MODE::CHAPTER;
  data.Area = chapter && r ? r->CurrentArea : 0;
  // Tower fields are reset for other modes, so a chapter save carries no tower level or
  // engravings.
  if (!tower) {
    data.CurrentLevel = 0;
    data.EngravingPlayerList.clear();
    data.EngravingEnemyList.clear();
  }
  playerLevelData = engine::DeepCopy(data);
  // After a failed write the chapter progress stays as it was, though playerLevelData already
  // holds the new run.
  if (!WriteRecord(currrentGameSavePath, CompactJson(playerLevelData))) return;

  if (chapter) {
    const int area = playerLevelData.Area;
    auto& schedule = playerGlobalData.ChapterLevelSchedule;
    if (area >= 0 && static_cast<std::size_t>(area) < schedule.size()) {
      // Stored as (position + 1, layer count): x = 4 on a map of 10 layers gives (5, 10).
      schedule[static_cast<std::size_t>(area)] = {playerLevelData.currentRoomPos.x + 1.f,
                                                  static_cast<float>(snapshot.MapLayerCount)};
    } else {
      GameLog("章节进度: 没有章节 " + std::to_string(area));
    }
    SaveGlobalData();
  }
}

bool SystemSL::SanitizeLevelData(PlayerLevelData& d) const {
  GameRoot* r = root();
  bool changed = false;
  // The mode is settled first because the tower level check below depends on it.
  const int mode = static_cast<int>(d.GameMode);
  if (mode < static_cast<int>(GAME_MODE::CHAPTER) || mode > static_cast<int>(GAME_MODE::TOWER)) {
    // The caller chose the save by its mode; that choice stands.
    d.GameMode = r ? r->GameMode : GAME_MODE::CHAPTER;
    GameLog("GameMode: 未知的模式 " + std::to_string(mode) + "，改为 " + std::to_string(static_cast<int>(d.GameMode)));
    changed = true;
  }
  auto clamp = [&](std::vector<BuffData>& table, const char* name) {
    // Both tables must leave with exactly GlobalBuffSize slots. A short one is filled with default
    // slots silently and does not count as a change; a long one is cut, logged and counted.
    if (table.size() == static_cast<std::size_t>(GlobalBuffSize)) return;
    if (table.size() > static_cast<std::size_t>(GlobalBuffSize)) {
      GameLog(std::string(name) + ": " + std::to_string(table.size()) + " slots, keeping " +
              std::to_string(GlobalBuffSize));
      changed = true;
    }
    table.resize(GlobalBuffSize);
  };
  clamp(d.PlayerBuff, "PlayerBuff");
  clamp(d.EnemyBuff, "EnemyBuff");
  // A level outside the tower would draw tally marks without end and scale enemies by it.
  const int level = d.CurrentLevel;
  // Level 0 always passes. With 30 tower levels, 29 stays while 30 and -1 become 0; without a root
  // only negative levels can be caught.
  if (d.GameMode == GAME_MODE::TOWER && level != 0 && (level < 0 || (r && level >= r->TowerLevelNumber))) {
    GameLog("CurrentLevel: 没有第 " + std::to_string(level) + " 层，改为 0");
    d.CurrentLevel = 0;
    changed = true;
  }
  // The remaining checks compare ids with the root's libraries.
  if (!r) return changed;

  auto ids = [&](std::vector<int>& list, const char* name, std::size_t limit, auto&& known) {
    changed |= Prune(list, name, limit, known, IdText);
  };
  // (id, count) pairs: both whole numbers, the id known.
  auto pairs = [&](std::vector<engine::Vector2>& list, const char* name, std::size_t limit, auto&& known) {
    changed |= Prune(list, name, limit,
                     [&](const engine::Vector2& p) {
                       // Ids and counts are stored as floats, so (101, 2) can pass if 101 is
                       // known, while (101.5, 2) and (101, 0.5) are dropped.
                       auto id = WholeId(p.x);
                       return id && WholeId(p.y) && known(*id);
                     },
                     PairText);
  };
  auto isUnit = [r](int id) { return r->FigureLibraryFor(id).dic.contains(id); };
  auto isRelic = [r](int id) { return r->SacredLibConfig.dic.contains(id); };
  auto isConsumable = [r](int id) { return r->ConsumablesLibConfig.dic.contains(id); };
  auto isEngraving = [r](int id) { return r->EngravingLibConfig.dic.contains(id); };
  const std::size_t relics = r->SacredLibConfig.dic.size();
  const std::size_t engravings = r->EngravingLibConfig.dic.size();
  // Repeated units stay in the lineup, which is bounded by LineupCardLimit. The other lists may be
  // no longer than their library.
  ids(d.PlayerCardList, "PlayerCardList", LineupCardLimit, isUnit);
  pairs(d.PlayerSacredList, "PlayerSacredList", relics, isRelic);
  pairs(d.PlayerConsumablesList, "PlayerConsumablesList", r->ConsumablesLibConfig.dic.size(), isConsumable);
  pairs(d.EnemySacredList, "EnemySacredList", relics, isRelic);
  ids(d.EngravingPlayerList, "EngravingPlayerList", engravings, isEngraving);
  ids(d.EngravingEnemyList, "EngravingEnemyList", engravings, isEngraving);
  // 0 stands for no hero: it is not looked up, and an unknown hero falls back to it.
  if (d.PlayerHeroID != 0 && !isUnit(d.PlayerHeroID)) {
    GameLog("PlayerHeroID: 未知 id " + std::to_string(d.PlayerHeroID) + "，已忽略");
    d.PlayerHeroID = 0;
    changed = true;
  }

  if (!d.currentRoomConfig.empty()) {
    // Init installs the catalogue check; the direct call serves when no check is set.
    const bool known = IsKnownRoomConfig ? IsKnownRoomConfig(d.currentRoomConfig) : InRoomCatalogue(d.currentRoomConfig);
    if (!known) {
      GameLog("currentRoomConfig: 未知的地图配置，已忽略");
      d.currentRoomConfig.clear();
      changed = true;
    }
  }
  return changed;
}

void SystemSL::LoadLevelData() {
  // A fresh record, so nothing of an earlier run survives fields the file lacks.
  PlayerLevelData data;
  const engine::LoadResult read = currrentGameSavePath.empty() ? engine::LoadResult::Missing
                                                               : engine::Files::LoadJsonFile(currrentGameSavePath, data);
  if (read != engine::LoadResult::Ok) {
    // playerLevelData keeps its earlier contents on failure, so callers must look at IsLoad before
    // using it.
    IsLoad = false;
    GameLog(read == engine::LoadResult::Missing ? "没有存档文件" : "存档文件无法读取，已另存一旁");
    return;
  }
  if (SanitizeLevelData(data)) engine::Files::KeepCopy(currrentGameSavePath);
  playerLevelData = std::move(data);
  IsLoad = true;
  // Taken after the cleaning, so the root never receives an unknown mode from the file.
  if (GameRoot* r = root()) r->GameMode = playerLevelData.GameMode;
}

void SystemSL::PointCheckAdd(int index, const std::string& pointName, POINT_CHECK_TYPE type) {
  GameRoot* r = root();
  if (!r || !r->UseTap) return;
  GameLog("触发打点 " + std::to_string(index) + " " + pointName);
  auto& points = playerGlobalData.pointCheckList;
  // Valid indexes run from 0 to size - 1. The list gets its length when the global save is loaded,
  // so before that every index is refused.
  if (index < 0 || static_cast<std::size_t>(index) >= points.size()) {
    GameLog("打点序号超出范围 " + std::to_string(index));
    return;
  }
  int& counter = points[static_cast<std::size_t>(index)];
  // NULL_ counts and reports each call: three calls give 3 and three reports. With other types
  // only the first call counts, so three calls give 1 and one report.
  if (type == POINT_CHECK_TYPE::NULL_) {
    ++counter;
    ReportManager::Instance().ReportEvent(pointName);
  } else if (counter == 0) {
    counter = 1;
    ReportManager::Instance().ReportEvent(pointName);
  }
  SaveGlobalData();
}
