#include "Game.h"

#include "battle/BattleRegistration.h"
#include "buffs/BuffsRegistration.h"
#include "core/GameRoot.h"
#include "core/GameShell.h"
#include "engine/app/Application.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "run/ItemWidgetsRegistration.h"
#include "run/RunMapRegistration.h"
#include "tilemap/ExampleScene.h"
#include "tilemap/PathPreviewRegistration.h"
#include "tilemap/TilemapRegistration.h"
#include "units/PooledRegistration.h"
#include "units/UnitsRegistration.h"

namespace {

// Until the hall and the chapter screens exist, the only battle a player can reach from the title
// is the test battle.
class TitleToTestBattle : public engine::Component {
 public:
  void Update() override {
    if (engine::Input::GetMouseButtonUp(0) || engine::Input::GetKeyUp(engine::KeyCode::Return) ||
        engine::Input::GetKeyUp(engine::KeyCode::Space))
      engine::LoadScene("Battle_Test");
  }
};

// Stands in for the title screen until it is built, so the executable has a scene to show.
void BuildTitlePlaceholder() {
  // The game root comes first: it loads the content and the save files.
  CreateGameRootObject();
  engine::NewObject("Title")->AddComponent<engine::ScreenLabel>([](engine::ScreenLabel& l) {
    l.text = "Ferngate";
    l.position = {640, 260};
    l.size = 72;
    l.align = engine::TextAlign::Center;
  });
  engine::NewObject("Subtitle")->AddComponent<engine::ScreenLabel>([](engine::ScreenLabel& l) {
    l.text = "标题画面尚未完成，点击或按回车进入测试战斗";
    l.position = {640, 380};
    l.size = 36;
    l.color = {0.85f, 0.85f, 0.7f, 1};
    l.align = engine::TextAlign::Center;
  });
  engine::NewObject("Start")->AddComponent<TitleToTestBattle>();
}

}  // namespace

void RegisterGame(engine::World& world) {
  StartShell(engine::Application::Current());
  tilemap::RegisterTilemap();
  tilemap::RegisterPathPreview();
  tilemap::RegisterExample(world);
  RegisterItemWidgets();
  RegisterRunMap();
  world.scenes().Register("Title", BuildTitlePlaceholder);
  RegisterBattle(world);
  RegisterUnits();
  RegisterBuffs();
  RegisterBulletsAndEffects();
}
