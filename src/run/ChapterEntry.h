#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class ChapterGetReward;
class WorldIcon;

// Stands in for the hall and chapter selection until they are built: one button per
// chapter with its state and progress and a "奖励" button that opens the chapter reward panel,
// the tower button, and the test battle. A chapter or the tower with a run save asks whether to
// continue it or start anew.
class ChapterEntry : public engine::Component {
 public:
  void Start() override;

  void SelectChapter(int sceneID);
  void NewGame(int sceneID);
  void ContinueGame();
  void TowerMode();
  void NewTowerGame();
  void ContinueTowerGame();
  // The chapter reward panel with the chapter's rewards; nothing for a chapter without any.
  void OpenReward(int sceneID);

  // The scene builder, registered as "ChapterSelect".
  static void Build();

 private:
  void Refresh();
  // The chapter reward panel and the chapters' reward data, from their template.
  void BuildRewards(engine::Transform* canvas, engine::Transform* guideSpot);
  void RefreshReward(std::size_t chapter);
  void ShowPrompt(bool tower, int sceneID);
  void Say(const std::string& message);
  // Reads the run save at the current path; false, with a message, when it cannot be read.
  bool LoadRun();

  std::vector<engine::Ref<engine::GameObject>> chapterButtons_;
  std::vector<engine::Ref<engine::GameObject>> rewardButtons_;
  std::vector<engine::Ref<WorldIcon>> rewardIcons_;  // by chapter; none where a chapter has no rewards
  engine::Ref<ChapterGetReward> rewardPanel_;
  engine::Ref<engine::GameObject> towerButton_;
  engine::Ref<engine::GameObject> prompt_;
  engine::Ref<engine::GameObject> notice_;
};
