/*
 * Builds a small placeholder scene whose one button completes the tutorial. Build creates the root
 * and the event system only when they are absent, so the scene also works when it is the first one
 * entered.
 */
#include "run/title/TutorialStandIn.h"

#include "battle/StandInUI.h"
#include "core/GameLog.h"
#include "core/GameRoot.h"
#include "core/SystemSL.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

void TutorialStandIn::Build() {
  if (!GameRoot::Instance) CreateGameRootObject();
  if (!engine::EventSystem::current()) engine::NewObject("EventSystem")->AddComponent<engine::EventSystem>();
  engine::NewObject("TutorialStandIn")->AddComponent<TutorialStandIn>();
}

void TutorialStandIn::Start() {
  engine::GameObject* canvas = standin::Canvas("TutorialCanvas", transform(), 0, {0.08f, 0.1f, 0.14f, 1.f});
  standin::Label(canvas->transform(), "Battle_Tutorial", {0.f, 120.f}, {900.f, 90.f}, 64.f, {1.f, 0.84f, 0.29f, 1.f});
  standin::Label(canvas->transform(), "新手教程尚未完成，点击继续进入大厅", {0.f, 30.f}, {900.f, 44.f}, 30.f,
                 {0.84f, 0.87f, 0.91f, 1.f});
  standin::Button(canvas->transform(), "继续", {0.f, -90.f}, {300.f, 84.f}, [this] { Finish(); });
  // Starts empty and is filled by Finish only when the hall cannot be loaded.
  notice_ = standin::Label(canvas->transform(), "", {0.f, -200.f}, {1000.f, 44.f}, 28.f, {1.f, 0.8f, 0.4f, 1.f});
}

void TutorialStandIn::Finish() {
  GameRoot* root = GameRoot::Instance.get();
  // The save is reached through the root, so a non-null save also proves root non-null for the
  // lines below.
  SystemSL* save = root ? root->SystemSl.get() : nullptr;
  if (!save) {
    GameLog("教程: 没有存档系统");
    return;
  }
  root->GameMode = GAME_MODE::CHAPTER;
  // Saved before the load is tried, so the tutorial counts as done even when the hall fails to
  // open, and the title's start button then leads to the hall.
  save->playerGlobalData.BaseTutorial = true;
  save->SaveGlobalData();
  if (engine::LoadScene("GameHall")) return;
  GameLog("教程: 场景 GameHall 尚未开放");
  if (engine::GameObject* n = notice_.get()) n->GetComponent<engine::Text>()->text = "大厅尚未开放，敬请期待";
}
