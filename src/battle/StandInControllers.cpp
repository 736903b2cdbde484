/*
 * Answers the tower's questions from the record of the current level and passes engraving requests
 * on to the two teams' bars or the battle screen. Lookups go through one bounds-checked helper, so
 * a level outside the list yields an empty string and a log line.
 */
#include "battle/StandInControllers.h"

#include "battle/BattleManager.h"
#include "battle/UIBattle.h"
#include "core/GameLog.h"
#include "engine/math/Random.h"

namespace {
// The current level's record; null, with a line, outside the levels.
const TowerLevelLibConfig* Level(const std::vector<TowerLevelLibConfig>& levels, int level) {
  if (level >= 0 && static_cast<std::size_t>(level) < levels.size()) return &levels[static_cast<std::size_t>(level)];
  // Levels count from 0 in the code and from 1 in the log: index 5 in a list of five is reported
  // as level 6.
  GameLog("塔: 没有第 " + std::to_string(level + 1) + " 层");
  return nullptr;
}
}  // namespace

std::string StandInTowerContrl::GetAreaConfig() {
  const TowerLevelLibConfig* level = Level(LevelLibConfigs, CurrentLevel);
  if (!level || level->RoomLibConfigs.empty()) return {};
  // The pick is used directly as an index, so this relies on Range leaving out its upper bound.
  return level->RoomLibConfigs[static_cast<std::size_t>(
      engine::Random::Range(0, static_cast<int>(level->RoomLibConfigs.size())))];
}

std::string StandInTowerContrl::GetDialogue() {
  const TowerLevelLibConfig* level = Level(LevelLibConfigs, CurrentLevel);
  return level ? level->Dialogue : std::string();
}

void StandInTowerContrl::ShowEngravingBar() {
  ++EngravingBarShown;
  for (auto [bar, ids] : {std::pair{PlayerEngravingBar.get(), &Player}, std::pair{EnemyEngravingBar.get(), &Enemy}}) {
    if (!bar) continue;
    bar->Init(*this, *ids);
    bar->gameObject()->SetActive(true);
  }
}

bool StandInTowerContrl::PopEngraving(TEAM team, int id) {
  // Any team other than FRIEND goes to the enemy bar; a missing bar gives false.
  BattleEngravingList* bar = team == TEAM::FRIEND ? PlayerEngravingBar.get() : EnemyEngravingBar.get();
  return bar && bar->PopItem(id);
}

void StandInTowerContrl::ShowIteminfo(const EngravingConfig& config) {
  BattleManager* manager = BattleManager::Instance.get();
  if (auto* screen = manager ? dynamic_cast<UIBattle*>(manager->BattleUI.get()) : nullptr) screen->ShowIteminfo(config);
  else GameLog("塔: 没有战斗界面，无法显示印刻 " + config.Name);
}
