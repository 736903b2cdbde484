#pragma once
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/platform/PlatformServices.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The hall: chapter selection, the tower (opened once the hall guide is done and the third chapter
// cleared), the room editor, the account's nickname and avatar with logout, and a hidden test
// panel (Space) that resets or unlocks global progress. Buttons are found under the hall by name.
class GameHallController : public engine::Component {
 public:
  static constexpr const char* kScene = "GameHall";
  static constexpr const char* kSceneTemplate = "scenes/GameHall";
  static constexpr const char* kMusic = "BgmTitle";

  engine::Ref<engine::GameObject> OverwritePrompt;  // a tower save exists: continue, new game, close
  engine::Ref<engine::Image> playerPhoto;
  engine::Ref<engine::Text> playerName;
  engine::Ref<engine::GameObject> TowerlockText;
  engine::Ref<engine::GameObject> TestBtnList;

  template <class V>
  void Visit(V& v) {
    v("OverwritePrompt", OverwritePrompt);
    v("playerPhoto", playerPhoto);
    v("playerName", playerName);
    v("TowerlockText", TowerlockText);
    v("TestBtnList", TestBtnList);
  }

  void Awake() override;
  void Start() override;
  void Update() override;

  void EnterChapterMode();
  void TowerMode();
  void NewTowerGame();
  void ContinueTowerGame();
  // Only a run save in the chapter folder; the hall wires no button to it.
  void ContinueChapterGame();
  void RoomEditor();
  void OverwritePromptClose();
  void ExitLogin() { Logout(); }
  void Logout();

  // The test panel.
  void ClearPointCheck();
  void ClearTowerEnterTime();
  void ResetTutorial();
  void ResetChapter();
  void UnlockChapter();
  void ResetGlobalFigurePool();
  void UnlockAllFigureToGlobalFigurePool();

  // The scene builder, registered as "GameHall".
  static void Build();

 private:
  void WireButtons();
  void ShowUser(const std::optional<engine::PlatformUser>& user);
  void LoadAvatar(const std::string& address);
  // Tells the player inside the overwrite prompt (it stays open to start anew).
  void SayInPrompt(const std::string& message);
};
