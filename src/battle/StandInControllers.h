#pragma once
#include <memory>
#include <string>
#include <vector>

#include "battle/RunScreens.h"
#include "engine/core/Component.h"

// Stand-ins for the tower and tutorial controllers until their screens exist: plain state that
// the battle manager reads at scene start, with their calls counted.
class StandInTowerContrl : public engine::Component, public ITowerContrl {
 public:
  std::vector<int> Player;
  std::vector<int> Enemy;
  int CurrentLevel = 0;
  // Map of each level by its content name, and the entry dialogue of each level.
  std::vector<std::string> LevelRoomConfigs;
  std::vector<std::string> LevelDialogues;
  int InitCount = 0;
  int EngravingBarShown = 0;
  int NumberUpdates = 0;
  int EnemyBuffTextUpdates = 0;

  template <class V>
  void Visit(V& v) {
    v("CurrentLevel", CurrentLevel);
    v("LevelRoomConfigs", LevelRoomConfigs);
    v("LevelDialogues", LevelDialogues);
  }

  void Awake() override { ITowerContrl::Instance = InterfaceRef<ITowerContrl>(this); }
  std::vector<int>& EngravingPlayerList() override { return Player; }
  std::vector<int>& EngravingEnemyList() override { return Enemy; }
  int GetCurrentLevel() const override { return CurrentLevel; }
  void SetCurrentLevel(int level) override { CurrentLevel = level; }
  std::string GetAreaConfig() override;
  std::string GetDialogue() override;
  void Init() override { ++InitCount; }
  void ShowEngravingBar() override { ++EngravingBarShown; }
  void UpdateNumber() override { ++NumberUpdates; }
  void UpdateEnemyBuffText() override { ++EnemyBuffTextUpdates; }
};

class StandInTutorialContrl : public engine::Component, public ITutorialContrl {
 public:
  int Step = 0;
  int InitCount = 0;

  template <class V>
  void Visit(V& v) {
    v("Step", Step);
  }

  void Awake() override { ITutorialContrl::Instance = InterfaceRef<ITutorialContrl>(this); }
  int GetStep() const override { return Step; }
  void SetStep(int step) override { Step = step; }
  void Init() override { ++InitCount; }
};
