#include "battle/StandInControllers.h"

#include "battle/RoomConfigs.h"

std::shared_ptr<const RoomLibConfig> StandInTowerContrl::GetAreaConfig() {
  if (CurrentLevel < 0 || static_cast<std::size_t>(CurrentLevel) >= LevelRoomConfigs.size()) return nullptr;
  return LoadRoomConfig(LevelRoomConfigs[static_cast<std::size_t>(CurrentLevel)]);
}

std::string StandInTowerContrl::GetDialogue() {
  if (CurrentLevel < 0 || static_cast<std::size_t>(CurrentLevel) >= LevelDialogues.size()) return {};
  return LevelDialogues[static_cast<std::size_t>(CurrentLevel)];
}
