#pragma once
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "core/ValueRecords.h"
#include "engine/math/Vector2.h"

// The three save records. Their files list the fields below in this order; reading fills an
// existing record, so a field missing from a file keeps the value the record already holds.

// Slots of a team effect table.
inline constexpr int GlobalBuffSize = 20;
// Analytics counters kept in the global progress.
inline constexpr int PointCheckCount = 200;
// Cards a saved lineup may hold: the grid grows by rows of four, and no run gathers this many.
inline constexpr int LineupCardLimit = 100;

// The id (or count) a float of an (id, count) pair stands for: a whole number in the range of int,
// none otherwise (a save from outside may hold 1.9 or 3e9, and casting those would be wrong or undefined).
inline std::optional<int> WholeId(float value) {
  if (!std::isfinite(value) || std::trunc(value) != value) return std::nullopt;
  if (value < -2147483648.f || value >= 2147483648.f) return std::nullopt;
  return static_cast<int>(value);
}

// Sound switches and volumes, in decibels.
struct SystemSetting {
  bool MasterSwitch = true;
  float MasterVolume = 0.f;
  bool MusicSwitch = true;
  float MusicVolume = 0.f;
  bool SoundEffectSwitch = true;
  float SoundEffectVolume = 0.f;

  template <class V>
  void Visit(V& v) {
    v("MasterSwitch", MasterSwitch);
    v("MasterVolume", MasterVolume);
    v("MusicSwitch", MusicSwitch);
    v("MusicVolume", MusicVolume);
    v("SoundEffectSwitch", SoundEffectSwitch);
    v("SoundEffectVolume", SoundEffectVolume);
  }
};

// Progress that outlives runs.
struct PlayerGlobalData {
  bool AgreenPrivacyPolicy = false;
  int Diamond = 0;  // copied from GameRoot::Diamond at each save
  bool BaseTutorial = false;
  bool FirstEnterChapter = false;
  bool FirstSelectHero = false;
  bool FirstEnterGameHall = false;
  std::vector<CHAPTER_TYPE> ChapterTypes;
  std::vector<engine::Vector2> ChapterLevelSchedule;  // per chapter: (layers passed, layers of the map)
  std::vector<bool> ChapterReward;
  std::vector<int> FigurePoolGlobal;  // a copy of the game root's set
  std::vector<int> SacredPoolGlobal;
  std::vector<int> TowerEnterTimes;  // per tower level
  std::vector<int> pointCheckList;

  template <class V>
  void Visit(V& v) {
    v("AgreenPrivacyPolicy", AgreenPrivacyPolicy);
    v("Diamond", Diamond);
    v("BaseTutorial", BaseTutorial);
    v("FirstEnterChapter", FirstEnterChapter);
    v("FirstSelectHero", FirstSelectHero);
    v("FirstEnterGameHall", FirstEnterGameHall);
    v("ChapterTypes", ChapterTypes);
    v("ChapterLevelSchedule", ChapterLevelSchedule);
    v("ChapterReward", ChapterReward);
    v("FigurePoolGlobal", FigurePoolGlobal);
    v("SacredPoolGlobal", SacredPoolGlobal);
    v("TowerEnterTimes", TowerEnterTimes);
    v("pointCheckList", pointCheckList);
  }
};

// The run in progress.
struct PlayerLevelData {
  GAME_MODE GameMode = GAME_MODE::CHAPTER;
  int Area = 0;          // chapter index (chapter mode)
  int PlayerHeroID = 0;  // the hero's unit id
  int CurrentLevel = 0;  // tower level (tower mode)
  int GoldSet = 0;
  int ExpSet = 0;
  int PlayerCurrentHpSet = 0;
  int PlayerHpMax = 0;
  std::vector<int> PlayerCardList;                      // unit id per lineup card, inventory order
  std::vector<engine::Vector2> PlayerSacredList;        // (relic id, count)
  std::vector<engine::Vector2> PlayerConsumablesList;   // (consumable id, count)
  std::vector<BuffData> PlayerBuff = std::vector<BuffData>(GlobalBuffSize);
  std::vector<BuffData> EnemyBuff = std::vector<BuffData>(GlobalBuffSize);
  std::vector<engine::Vector2> EnemySacredList;  // (relic id, count)
  std::vector<int> EngravingPlayerList;
  std::vector<int> EngravingEnemyList;
  int SelectCardEnterTime = 0;
  int SelectSacredEnterTime = 0;
  int SelectConsumablesEnterTime = 0;
  std::string currentRoomConfig;  // catalogue name of the area's map
  int IconRootNum = 0;
  int StartPoint = 0;
  engine::Vector2 currentRoomPos;  // (layer, index within the layer); layer -1 before the first room
  bool autoUpgrade = false;

  template <class V>
  void Visit(V& v) {
    v("GameMode", GameMode);
    v("Area", Area);
    v("PlayerHeroID", PlayerHeroID);
    v("CurrentLevel", CurrentLevel);
    v("GoldSet", GoldSet);
    v("ExpSet", ExpSet);
    v("PlayerCurrentHpSet", PlayerCurrentHpSet);
    v("PlayerHpMax", PlayerHpMax);
    v("PlayerCardList", PlayerCardList);
    v("PlayerSacredList", PlayerSacredList);
    v("PlayerConsumablesList", PlayerConsumablesList);
    v("PlayerBuff", PlayerBuff);
    v("EnemyBuff", EnemyBuff);
    v("EnemySacredList", EnemySacredList);
    v("EngravingPlayerList", EngravingPlayerList);
    v("EngravingEnemyList", EngravingEnemyList);
    v("SelectCardEnterTime", SelectCardEnterTime);
    v("SelectSacredEnterTime", SelectSacredEnterTime);
    v("SelectConsumablesEnterTime", SelectConsumablesEnterTime);
    v("currentRoomConfig", currentRoomConfig);
    v("IconRootNum", IconRootNum);
    v("StartPoint", StartPoint);
    v("currentRoomPos", currentRoomPos);
    v("autoUpgrade", autoUpgrade);
  }
};
