#pragma once
#include <string>
#include <vector>

#include "battle/BattleEngravingList.h"
#include "battle/RunScreens.h"
#include "core/ValueRecords.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// One tower level: the maps it may draw from, by their names under "房间配置/", so that a saved run
// finds its map again.
struct TowerLevelConfig {
  std::vector<std::string> RoomList;

  template <class V>
  void Visit(V& v) {
    v("RoomList", RoomList);
  }
};

// The tower run: the current level, each level's maps, the enemy's strengthening per level, the
// engraving pools and both sides' engravings, the level display and the levels' entry dialogues.
class TowerContrl : public engine::Component, public ITowerContrl {
 public:
  int CurrentLevel = 0;
  std::vector<AttributeData> EnemyTowerBuff;
  std::vector<EngravingLevelEntry> EngravingLevelSetting;
  std::vector<TowerLevelConfig> LevelLibConfigs;
  std::vector<int> EngravingPlayerList;
  std::vector<int> EngravingEnemyList;
  engine::Ref<UI_EngravingItemList> EngravingItemList;
  std::vector<engine::Ref<engine::GameObject>> Chain;
  // This level's door, then the next level's.
  std::vector<engine::Ref<engine::Image>> Door;
  engine::Ref<engine::Image> TitleNumber;
  // Both parents get the same tally marks.
  std::vector<engine::Ref<engine::Transform>> TitleImageRoot;
  std::vector<std::string> DoorNumber;
  std::string TitleNumberObj;
  engine::Ref<engine::Text> EnemyAttributeBuffText;
  std::vector<std::string> FirstEnterDialogues;
  std::vector<std::vector<std::string>> NormalizationEnterDialogues;

  template <class V>
  void Visit(V& v) {
    v("CurrentLevel", CurrentLevel);
    v("EnemyTowerBuff", EnemyTowerBuff);
    v("EngravingLevelSetting", EngravingLevelSetting);
    v("LevelLibConfigs", LevelLibConfigs);
    v("EngravingPlayerList", EngravingPlayerList);
    v("EngravingEnemyList", EngravingEnemyList);
    v("EngravingItemList", EngravingItemList);
    v("Chain", Chain);
    v("Door", Door);
    v("TitleNumber", TitleNumber);
    v("TitleImageRoot", TitleImageRoot);
    v("DoorNumber", DoorNumber);
    v("TitleNumberObj", TitleNumberObj);
    v("EnemyAttributeBuffText", EnemyAttributeBuffText);
    v("FirstEnterDialogues", FirstEnterDialogues);
    v("NormalizationEnterDialogues", NormalizationEnterDialogues);
  }

  void Awake() override;

  std::vector<int>& GetEngravingPlayerList() override { return EngravingPlayerList; }
  std::vector<int>& GetEngravingEnemyList() override { return EngravingEnemyList; }
  std::vector<AttributeData>& GetEnemyTowerBuff() override { return EnemyTowerBuff; }
  const std::vector<EngravingLevelEntry>& GetEngravingLevelSetting() const override { return EngravingLevelSetting; }
  int GetCurrentLevel() const override { return CurrentLevel; }
  void SetCurrentLevel(int level) override { CurrentLevel = level; }
  int LevelCount() const override { return static_cast<int>(LevelLibConfigs.size()); }

  // Both engraving bars take this controller and their side's list.
  void Init() override;
  // Both bars show the sides' engravings as they stand.
  void ShowEngravingBar() override;
  // The fight hides the panel again.
  void HideEngravingBar() override;
  // Redraws the level display, then draws one of the level's maps; none outside the levels.
  std::string GetAreaConfig() override;
  // Counts this entry of the level in the global file (saved at once) and gives the level's first
  // entry dialogue the first time, a later one after that; none where the level has none.
  std::string GetDialogue() override;
  // The chain links, both doors, the title number and the tally marks of the current level.
  void UpdateNumber() override;
  // The enemy's strengthening at this level as one line.
  void UpdateEnemyBuffText() override;
  // The side's bar item of the id, the last one (just gained), plays its pop.
  bool PopEngraving(TEAM team, int id) override;
  void ShowIteminfo(BattleEngravingListItem& item) override;
  void HideEngravingInfo();

  // The enemy line for a level and strengthening list (empty at level 0 and below).
  static std::string EnemyBuffLine(int level, const std::vector<AttributeData>& buffs);

 private:
  // The door number sprite of a level; none, with a line, beyond the list.
  std::string DoorSprite(int level) const;
};
