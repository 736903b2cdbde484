#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/AnalyticsPoints.h"
#include "core/Enums.h"
#include "core/PlayerRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameRoot;

// What the battle layer hands over at an autosave: the run as it stands. GameMode, Area and
// (outside the tower) CurrentLevel and the engraving lists are taken from the game root instead.
struct RunSnapshot {
  PlayerLevelData level;
  int MapLayerCount = 0;  // layers of the current map, for the chapter's progress
};

// The save system: the settings, the global progress and the run in progress, each a JSON file in
// the persistent data folder. Every write replaces the whole file atomically; a file that cannot
// be parsed is moved aside as .bad and treated as missing.
class SystemSL : public engine::Component {
 public:
  static constexpr const char* kGameDataFolder = "/GameData/";
  static constexpr const char* kStoryFolder = "/storyLevelGameSave/";
  static constexpr const char* kTowerFolder = "/TowerLevelGameSave/";
  // <data folder>/storyLevelGameSave/<name>_Save.json, the folder made when missing.
  static std::string StoryPath(const std::string& name);
  // Content folder of the area maps a run save names.
  static constexpr const char* kRoomConfigFolder = "房间配置";

  std::string currrentGameSavePath;
  std::string GlobalGameDataPath;
  std::string SystemSettingPath;
  PlayerLevelData playerLevelData;
  PlayerGlobalData playerGlobalData;
  ::SystemSetting SystemSetting;
  bool IsLoad = false;
  std::vector<int> InitialFigurePool;  // unlocked on a fresh install
  std::vector<int> InitialSacredPool;

  // Scene data: the starting values of the records before any file is read.
  template <class V>
  void Visit(V& v) {
    v("currrentGameSavePath", currrentGameSavePath);
    v("GlobalGameDataPath", GlobalGameDataPath);
    v("SystemSettingPath", SystemSettingPath);
    v("playerLevelData", playerLevelData);
    v("playerGlobalData", playerGlobalData);
    v("SystemSetting", SystemSetting);
    v("IsLoad", IsLoad);
    v("InitialFigurePool", InitialFigurePool);
    v("InitialSacredPool", InitialSacredPool);
  }

  // The game root this save system serves; GameRoot::Instance when unset.
  void SetRoot(GameRoot* root);
  GameRoot* root() const;

  // Folders, then the settings and the global progress.
  void Init();
  void LoadSystemSetting();
  void SaveSystemSetting();
  void LoadGlobalData();
  void SaveGlobalData();
  // The autosave at each map visit.
  void SaveLevelData(const RunSnapshot& snapshot);
  void LoadLevelData();
  // Counts an analytics point and reports it; only with the TapTap services in use.
  void PointCheckAdd(int index, const std::string& pointName, POINT_CHECK_TYPE type);
  void PointCheckAdd(const AnalyticsPoint& point, POINT_CHECK_TYPE type) { PointCheckAdd(point.index, point.name, type); }

  // Grows the global lists to the sizes the game indexes them by; never shortens one.
  void PadGlobalData();

  // Whether a map name read from a run save is a known map configuration. By default the
  // content catalogue's maps; the name is looked up, never turned into a path.
  std::function<bool(const std::string&)> IsKnownRoomConfig;

 private:
  bool WriteRecord(const std::string& path, const std::string& text);
  // Drop or clamp what a save may not carry in from outside (ids the libraries lack, values
  // outside their enumeration, lists longer than the game holds, unknown map names), a line for
  // each; true when anything changed, so that the file is kept aside before it is written over.
  bool SanitizeLevelData(PlayerLevelData& data) const;
  bool SanitizeGlobalData(PlayerGlobalData& data) const;

  engine::Ref<GameRoot> root_;
};
