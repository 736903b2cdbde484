#include "battle/StandInControllers.h"

std::string StandInTowerContrl::GetAreaConfig() {
  if (CurrentLevel < 0 || static_cast<std::size_t>(CurrentLevel) >= LevelRoomConfigs.size()) return {};
  return LevelRoomConfigs[static_cast<std::size_t>(CurrentLevel)];
}

std::string StandInTowerContrl::GetDialogue() {
  if (CurrentLevel < 0 || static_cast<std::size_t>(CurrentLevel) >= LevelDialogues.size()) return {};
  return LevelDialogues[static_cast<std::size_t>(CurrentLevel)];
}
