#pragma once
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleEngravingList.h"
#include "battle/RunScreens.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// One tower level: the maps it may draw from (content names) and its entry dialogue.
struct TowerLevelLibConfig {
  std::vector<std::string> RoomLibConfigs;
  std::string Dialogue;

  template <class V>
  void Visit(V& v) {
    v("RoomLibConfigs", RoomLibConfigs);
    v("Dialogue", Dialogue);
  }
};

// Stand-ins for the tower and tutorial controllers until their screens exist: plain state that
// the battle manager reads at scene start, with their calls counted.
class StandInTowerContrl : public engine::Component, public ITowerContrl {
 public:
  std::vector<int> Player;
  std::vector<int> Enemy;
  int CurrentLevel = 0;
  std::vector<AttributeData> TowerBuff;
  std::vector<TowerLevelLibConfig> LevelLibConfigs;
  std::vector<EngravingLevelEntry> LevelEngravings;
  int InitCount = 0;
  int EngravingBarShown = 0;
  int NumberUpdates = 0;
  int EnemyBuffTextUpdates = 0;
  // The battle screen's engraving bars, which the tower fills until its own screen exists.
  engine::Ref<BattleEngravingList> PlayerEngravingBar;
  engine::Ref<BattleEngravingList> EnemyEngravingBar;

  template <class V>
  void Visit(V& v) {
    v("CurrentLevel", CurrentLevel);
    v("EnemyTowerBuff", TowerBuff);
    v("LevelLibConfigs", LevelLibConfigs);
    v("EngravingLevelSetting", LevelEngravings);
    v("EngravingPlayerList", Player);
    v("EngravingEnemyList", Enemy);
    v("PlayerEngravingBar", PlayerEngravingBar);
    v("EnemyEngravingBar", EnemyEngravingBar);
  }

  void Awake() override { ITowerContrl::Instance = engine::InterfaceRef<ITowerContrl>(this); }
  std::vector<int>& EngravingPlayerList() override { return Player; }
  std::vector<int>& EngravingEnemyList() override { return Enemy; }
  std::vector<AttributeData>& EnemyTowerBuff() override { return TowerBuff; }
  int GetCurrentLevel() const override { return CurrentLevel; }
  void SetCurrentLevel(int level) override { CurrentLevel = level; }
  int LevelCount() const override { return static_cast<int>(LevelLibConfigs.size()); }
  std::string GetAreaConfig() override;
  std::string GetDialogue() override;
  void Init() override { ++InitCount; }
  const std::vector<EngravingLevelEntry>& EngravingLevelSetting() const override { return LevelEngravings; }
  // Both bars show the sides' engravings as they stand.
  void ShowEngravingBar() override;
  // The battle screen's item info panel shows the engraving.
  void ShowIteminfo(const EngravingConfig& config) override;
  bool PopEngraving(TEAM team, int id) override;
  void UpdateNumber() override { ++NumberUpdates; }
  void UpdateEnemyBuffText() override { ++EnemyBuffTextUpdates; }
};

class StandInTutorialContrl : public engine::Component, public ITutorialContrl {
 public:
  int Step = 0;
  int InitCount = 0;
  std::vector<int> Actions;  // what ActionReceiver was told, in order

  template <class V>
  void Visit(V& v) {
    v("Step", Step);
  }

  void Awake() override { ITutorialContrl::Instance = engine::InterfaceRef<ITutorialContrl>(this); }
  int GetStep() const override { return Step; }
  void SetStep(int step) override { Step = step; }
  void Init() override { ++InitCount; }
  void ActionReceiver(int action) override { Actions.push_back(action); }
};
