#include "core/SystemSL.h"

#include <algorithm>

#include "core/GameLog.h"
#include "core/GameRoot.h"
#include "core/ReportManager.h"
#include "engine/data/Assets.h"
#include "engine/data/DeepCopy.h"
#include "engine/data/Files.h"
#include "engine/data/Json.h"

namespace {

std::string CompactJson(const auto& record) { return engine::JsonDump(engine::ToJson(record), false); }

// Map names of the content's room catalogue: "房间配置/Chapter1.json" is known as "Chapter1".
bool InRoomCatalogue(const std::string& name) {
  if (name.empty()) return false;
  for (const std::string& file : engine::Assets::List(SystemSL::kRoomConfigFolder, ".json")) {
    std::string_view n(file);
    n.remove_prefix(std::min(n.size(), n.rfind('/') + 1));
    if (n.ends_with(".json")) n.remove_suffix(5);
    if (n == name) return true;
  }
  return false;
}

template <class T>
void PadTo(std::vector<T>& list, int size, const T& fill) {
  if (size > 0 && list.size() < static_cast<std::size_t>(size)) list.resize(static_cast<std::size_t>(size), fill);
}

}  // namespace

void SystemSL::SetRoot(GameRoot* root) { root_ = root; }

GameRoot* SystemSL::root() const { return root_ ? root_.get() : GameRoot::Instance.get(); }

void SystemSL::Init() {
  if (!IsKnownRoomConfig) IsKnownRoomConfig = InRoomCatalogue;
  const std::string folder = engine::Files::DataPath() + kGameDataFolder;
  engine::Files::CreateDirectories(folder);
  SystemSettingPath = folder + "SystemSetting.json";
  GlobalGameDataPath = folder + "GlobalGameData.json";
  LoadSystemSetting();
  LoadGlobalData();
}

bool SystemSL::WriteRecord(const std::string& path, const std::string& text) {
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
  if (engine::Files::LoadJsonFile(SystemSettingPath, SystemSetting) == engine::LoadResult::Ok) {
    if (r) {
      r->MasterVolumeSet();
      r->MusicVolumeSet();
      r->SoundEffectVolumeSet();
    }
    return;
  }
  IsLoad = false;
  GameLog("没有系统存档文件");
  // The mixer keeps its own levels; the defaults are written so the settings file exists from the
  // first start.
  SaveSystemSetting();
}

void SystemSL::SaveSystemSetting() { WriteRecord(SystemSettingPath, CompactJson(SystemSetting)); }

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

void SystemSL::LoadGlobalData() {
  GameRoot* r = root();
  PlayerGlobalData& g = playerGlobalData;
  const int chapters = r ? r->ChapterNumber : 0;
  if (engine::Files::LoadJsonFile(GlobalGameDataPath, g) != engine::LoadResult::Ok) {
    IsLoad = false;
    GameLog("没有全局存档文件，新建存档");
    g.ChapterTypes.clear();
    for (int i = 0; i < chapters; ++i) g.ChapterTypes.push_back(i == 0 ? CHAPTER_TYPE::UNLOCK : CHAPTER_TYPE::LOCK);
    g.ChapterReward.assign(static_cast<std::size_t>(std::max(chapters, 0)), false);
    g.FigurePoolGlobal = InitialFigurePool;
    g.SacredPoolGlobal = InitialSacredPool;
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

  const bool noPoints = g.pointCheckList.empty();
  PadGlobalData();
  if (r) {
    GameRoot::Diamond.SetValue(g.Diamond);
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
  data.GameMode = r ? r->GameMode : snapshot.level.GameMode;
  const bool tower = data.GameMode == GAME_MODE::TOWER;
  const bool chapter = data.GameMode == GAME_MODE::CHAPTER;
  data.Area = chapter && r ? r->CurrentArea : 0;
  if (!tower) {
    data.CurrentLevel = 0;
    data.EngravingPlayerList.clear();
    data.EngravingEnemyList.clear();
  }
  playerLevelData = engine::DeepCopy(data);
  if (!WriteRecord(currrentGameSavePath, CompactJson(playerLevelData))) return;

  if (chapter) {
    const int area = playerLevelData.Area;
    auto& schedule = playerGlobalData.ChapterLevelSchedule;
    if (area >= 0 && static_cast<std::size_t>(area) < schedule.size()) {
      schedule[static_cast<std::size_t>(area)] = {playerLevelData.currentRoomPos.x + 1.f,
                                                  static_cast<float>(snapshot.MapLayerCount)};
    } else {
      GameLog("章节进度: 没有章节 " + std::to_string(area));
    }
    SaveGlobalData();
  }
}

void SystemSL::SanitizeLevelData(PlayerLevelData& d) const {
  GameRoot* r = root();
  auto clamp = [](std::vector<BuffData>& table, const char* name) {
    if (table.size() > static_cast<std::size_t>(GlobalBuffSize))
      GameLog(std::string(name) + ": " + std::to_string(table.size()) + " slots, keeping " +
              std::to_string(GlobalBuffSize));
    table.resize(GlobalBuffSize);
  };
  clamp(d.PlayerBuff, "PlayerBuff");
  clamp(d.EnemyBuff, "EnemyBuff");
  if (!r) return;

  auto dropIds = [](std::vector<int>& ids, const char* name, auto&& known) {
    std::erase_if(ids, [&](int id) {
      if (known(id)) return false;
      GameLog(std::string(name) + ": 未知 id " + std::to_string(id) + "，已忽略");
      return true;
    });
  };
  auto dropPairs = [](std::vector<engine::Vector2>& pairs, const char* name, auto&& known) {
    std::erase_if(pairs, [&](const engine::Vector2& p) {
      if (known(static_cast<int>(p.x))) return false;
      GameLog(std::string(name) + ": 未知 id " + std::to_string(static_cast<int>(p.x)) + "，已忽略");
      return true;
    });
  };
  auto isUnit = [r](int id) { return r->FigureLibraryFor(id).dic.contains(id); };
  auto isRelic = [r](int id) { return r->SacredLibConfig.dic.contains(id); };
  auto isConsumable = [r](int id) { return r->ConsumablesLibConfig.dic.contains(id); };
  auto isEngraving = [r](int id) { return r->EngravingLibConfig.dic.contains(id); };
  dropIds(d.PlayerCardList, "PlayerCardList", isUnit);
  dropPairs(d.PlayerSacredList, "PlayerSacredList", isRelic);
  dropPairs(d.PlayerConsumablesList, "PlayerConsumablesList", isConsumable);
  dropPairs(d.EnemySacredList, "EnemySacredList", isRelic);
  dropIds(d.EngravingPlayerList, "EngravingPlayerList", isEngraving);
  dropIds(d.EngravingEnemyList, "EngravingEnemyList", isEngraving);
  if (!isUnit(d.PlayerHeroID)) GameLog("PlayerHeroID: 未知 id " + std::to_string(d.PlayerHeroID));

  if (!d.currentRoomConfig.empty()) {
    const bool known = IsKnownRoomConfig ? IsKnownRoomConfig(d.currentRoomConfig) : InRoomCatalogue(d.currentRoomConfig);
    if (!known) {
      GameLog("currentRoomConfig: 未知的地图配置，已忽略");
      d.currentRoomConfig.clear();
    }
  }
}

void SystemSL::LoadLevelData() {
  // A fresh record, so nothing of an earlier run survives fields the file lacks.
  PlayerLevelData data;
  if (currrentGameSavePath.empty() ||
      engine::Files::LoadJsonFile(currrentGameSavePath, data) != engine::LoadResult::Ok) {
    IsLoad = false;
    GameLog("没有存档文件");
    return;
  }
  SanitizeLevelData(data);
  playerLevelData = std::move(data);
  IsLoad = true;
  if (GameRoot* r = root()) r->GameMode = playerLevelData.GameMode;
}

void SystemSL::PointCheckAdd(int index, const std::string& pointName, POINT_CHECK_TYPE type) {
  GameRoot* r = root();
  if (!r || !r->UseTap) return;
  GameLog("触发打点 " + std::to_string(index) + " " + pointName);
  auto& points = playerGlobalData.pointCheckList;
  if (index < 0 || static_cast<std::size_t>(index) >= points.size()) {
    GameLog("打点序号超出范围 " + std::to_string(index));
    return;
  }
  int& counter = points[static_cast<std::size_t>(index)];
  if (type == POINT_CHECK_TYPE::NULL_) {
    ++counter;
    ReportManager::Instance().ReportEvent(pointName);
  } else if (counter == 0) {
    counter = 1;
    ReportManager::Instance().ReportEvent(pointName);
  }
  SaveGlobalData();
}
