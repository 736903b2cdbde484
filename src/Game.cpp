/*
 * Connects the game to the engine at start-up: the shell, the scenes and the component types.
 * RegisterGame does the whole job, and RegisterGameTypes is the part that can also run alone,
 * without the shell or the three main scenes. ContentStartProblem is separate and turns fatal
 * content problems into one message.
 */
#include "Game.h"

#include "battle/BattleRegistration.h"
#include "buffs/BuffsRegistration.h"
#include "run/ContentValidator.h"
#include "core/GameRoot.h"
#include "core/GameShell.h"
#include "engine/anim/AnimRegistry.h"
#include "engine/app/Application.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsRegistry.h"
#include "engine/ui/UIRegistry.h"
#include "run/FigureIllustratedGuide.h"
#include "run/RunMapRegistration.h"
#include "run/RunRegistration.h"
#include "run/UIWorldSelect.h"
#include "run/editor/RoomEditorScene.h"
#include "run/title/TitleScene.h"
#include "run/hall/GameHallController.h"
#include "widgets/ItemWidgetsRegistration.h"
#include "tilemap/ExampleScene.h"
#include "tilemap/PathPreviewRegistration.h"
#include "tilemap/TilemapRegistration.h"
#include "units/PooledRegistration.h"
#include "units/UnitsRegistration.h"

// Each problem goes on its own line, indented by two spaces, below the heading; two problems make
// three lines.
std::string ContentStartProblem() {
  const std::vector<std::string> problems = FatalContentProblems();
  if (problems.empty()) return {};
  std::string text = "the game content cannot be used (--content or FERNGATE_CONTENT names its folder):";
  for (const std::string& p : problems) text += "\n  " + p;
  return text;
}

void RegisterGame(engine::World& world) {
  StartShell(engine::Application::Current());
  world.scenes().Register("Title", BuildTitleScene);
  world.scenes().Register(UIWorldSelect::kScene, UIWorldSelect::Build);
  world.scenes().Register(GameHallController::kScene, GameHallController::Build);
  RegisterGameTypes(world);
}

// The engine's types come first, then the game's. The calls that take the world receive it to
// register more than component types, so a caller needs a World even when it only checks content.
void RegisterGameTypes(engine::World& world) {
  engine::RegisterUIComponents();
  engine::RegisterAnimComponents();
  engine::RegisterPhysicsComponents();
  tilemap::RegisterTilemap();
  tilemap::RegisterPathPreview();
  tilemap::RegisterExample(world);
  RegisterItemWidgets();
  RegisterRunMap();
  RegisterRunScreens();
  RegisterIllustratedGuide();
  RegisterBattle(world);
  RegisterRoomEditor(world);
  RegisterUnits();
  RegisterBuffs();
  RegisterBulletsAndEffects();
}
