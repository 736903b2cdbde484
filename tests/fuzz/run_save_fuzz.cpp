// A run save, read by the continue buttons.
#include "FuzzSupport.h"
#include "core/GameRoot.h"
#include "core/SystemSL.h"
#include "engine/core/World.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::DataFolder();
  const std::string path = fuzz::Place("TowerLevelGameSave/TowerLevel_Save.json", fuzz::Text(data, size));
  engine::World world;
  // One process runs many inputs, so the static root is cleared before and after each one.
  GameRoot::Instance.reset();
  engine::GameObject* go = engine::NewObject("GameRoot");
  SystemSL* sl = go->AddComponent<SystemSL>();
  GameRoot* root = go->AddComponent<GameRoot>([](GameRoot& r) { r.loadSceneData = false; });
  // The save is read against a small fixed set of entries: figures 1 to 3, hero 1001 and key 1 in
  // three other libraries.
  for (int id : {1, 2, 3}) root->FigureLibConfig.dic[id].ID = id;
  root->HeroLibConfig.dic[1001].ID = 1001;
  root->SacredLibConfig.dic[1];
  root->ConsumablesLibConfig.dic[1];
  root->EngravingLibConfig.dic[1];
  // One known name lets an input reach both answers.
  sl->IsKnownRoomConfig = [](const std::string& name) { return name == "Chapter1_Map"; };
  sl->currrentGameSavePath = path;
  sl->LoadLevelData();
  GameRoot::Instance.reset();
  return 0;
}
