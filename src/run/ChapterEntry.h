#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// Stands in for the title, hall and chapter selection until they are built: one button per
// chapter with its state and progress, the tower button, and the test battle. A chapter or the
// tower with a run save asks whether to continue it or start anew.
class ChapterEntry : public engine::Component {
 public:
  void Start() override;

  void SelectChapter(int sceneID);
  void NewGame(int sceneID);
  void ContinueGame();
  void TowerMode();
  void NewTowerGame();
  void ContinueTowerGame();

  // The scene builder, registered as "Title" and "ChapterSelect".
  static void Build();

 private:
  void Refresh();
  void ShowPrompt(bool tower, int sceneID);
  void Say(const std::string& message);
  // Reads the run save at the current path; false, with a message, when it cannot be read.
  bool LoadRun();

  std::vector<engine::Ref<engine::GameObject>> chapterButtons_;
  engine::Ref<engine::GameObject> towerButton_;
  engine::Ref<engine::GameObject> prompt_;
  engine::Ref<engine::GameObject> notice_;
};
