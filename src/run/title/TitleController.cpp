/*
 * Gates the start button and chooses where it leads. SetStartType is reached directly through
 * Instance or through the root's hook, and StartGame then picks the hall or the tutorial from the
 * saved BaseTutorial flag. Both ways set the game mode before loading, and a failed load ends in
 * Unavailable with the player still on the title.
 */
#include "run/title/TitleController.h"

#include "core/GameLog.h"
#include "core/GameRoot.h"
#include "core/SystemSL.h"
#include "engine/core/World.h"

void TitleController::Awake() {
  Instance = this;
  if (engine::Button* b = StartGameBtn.get()) b->onClick.Subscribe(this, [this] { StartGame(); });
  // Through Instance: after the title is loaded again the root reaches the new one.
  if (GameRoot* root = GameRoot::Instance.get())
    root->SetStartType = [](int type) {
      if (TitleController* title = Instance.get()) title->SetStartType(type);
    };
  SetStartType(0);
}

void TitleController::OnDestroy() {
  if (Instance.get() == this) Instance.reset();
}

void TitleController::SetStartType(int type) {
  const bool on = type != 0;
  if (engine::Button* b = StartGameBtn.get()) b->interactable = on;
  if (engine::Text* tip = StartTipText.get()) tip->gameObject()->SetActive(on);
}

void TitleController::StartGame() {
  GameRoot* root = GameRoot::Instance.get();
  SystemSL* save = CurrentSave();
  if (!root || !save) {
    GameLog("标题: 没有游戏根对象，无法开始");
    return;
  }
  save->PointCheckAdd(1, "first_start_game", POINT_CHECK_TYPE::FIRST);
  save->PointCheckAdd(20, "first_active_start", POINT_CHECK_TYPE::NULL_);
  if (save->playerGlobalData.BaseTutorial) {
    root->GameMode = GAME_MODE::CHAPTER;
    if (!engine::LoadScene("GameHall")) Unavailable("GameHall");
    return;
  }
  if (!StartTutorialRun()) Unavailable("Battle_Tutorial");
}

bool TitleController::StartTutorialRun() {
  GameRoot* root = GameRoot::Instance.get();
  SystemSL* save = CurrentSave();
  // StartGame has checked both already, but this function is static and public, so it can be
  // called without a title and checks for itself.
  if (!root || !save) return false;
  save->IsLoad = false;
  save->currrentGameSavePath = SystemSL::StoryPath("Tutorial");
  root->GameMode = GAME_MODE::TUTORIAL;
  // No chapter is chosen in a tutorial run: its unlock popup needs that, also after a chapter.
  root->CurrentArea = -1;
  return engine::LoadScene("Battle_Tutorial");
}

void TitleController::Unavailable(const std::string& scene) {
  GameLog("标题: 场景 " + scene + " 尚未开放");
  if (engine::Text* tip = StartTipText.get()) {
    // SetStartType only shows or hides the tip and does not write its text, so this message stays
    // in place when the button is next switched.
    tip->text = "该内容尚未开放，敬请期待";
    tip->gameObject()->SetActive(true);
  }
}
