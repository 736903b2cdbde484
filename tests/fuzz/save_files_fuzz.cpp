// The settings and the global progress, read at start as the save system reads them.
#include "FuzzSupport.h"
#include "core/GameRoot.h"
#include "core/SystemSL.h"
#include "engine/core/World.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::DataFolder();
  const std::string_view text = fuzz::Text(data, size);
  fuzz::Place("GameData/SystemSetting.json", text);
  fuzz::Place("GameData/GlobalGameData.json", text);
  engine::World world;
  // The static root outlives an input, so it is dropped here and again at the end; otherwise the
  // next input could meet the old one.
  GameRoot::Instance.reset();
  engine::GameObject* go = engine::NewObject("GameRoot");
  SystemSL* sl = go->AddComponent<SystemSL>();
  GameRoot* root = go->AddComponent<GameRoot>([](GameRoot& r) {
    r.loadSceneData = false;
    r.ChapterNumber = 5;
    r.TowerLevelNumber = 3;
  });
  for (int id : {1, 2, 3}) root->FigureLibConfig.dic[id].ID = id;
  root->SacredLibConfig.dic[1];
  sl->IsKnownRoomConfig = [](const std::string&) { return false; };
  // Init comes last, once the root, its few library entries and the room check are in place, so
  // every input starts from the same state.
  sl->Init();
  GameRoot::Instance.reset();
  return 0;
}
