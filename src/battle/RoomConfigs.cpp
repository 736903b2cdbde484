/*
 * Resolves room configuration names to assets: a name must match a listed ".json" path before
 * anything is loaded, and the editable form is the loaded record with its const removed, not a
 * copy.
 */
#include "battle/RoomConfigs.h"

#include "core/SystemSL.h"
#include "engine/data/Assets.h"

namespace {
std::string AssetPath(const std::string& name) { return std::string(SystemSL::kRoomConfigFolder) + "/" + name + ".json"; }
}  // namespace

bool IsKnownRoomConfig(const std::string& name) {
  if (name.empty()) return false;
  const std::string path = AssetPath(name);
  for (const std::string& known : engine::Assets::List(SystemSL::kRoomConfigFolder, ".json"))
    if (known == path) return true;
  return false;
}

std::shared_ptr<const RoomLibConfig> LoadRoomConfig(const std::string& name) {
  if (!IsKnownRoomConfig(name)) return nullptr;
  return engine::Assets::Load<RoomLibConfig>(AssetPath(name));
}

std::shared_ptr<RoomLibConfig> EditableRoomConfig(const std::string& name) {
  // Null for an unknown name passes through the cast as null.
  return std::const_pointer_cast<RoomLibConfig>(LoadRoomConfig(name));
}
