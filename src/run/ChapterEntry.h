#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class ChapterGetReward;
class WorldIcon;

// Stands in for chapter selection until it is built: one button per chapter with its state and
// progress and a "奖励" button that opens the chapter reward panel, and the test battle. A chapter
// with a run save asks whether to continue it or start anew. The tower starts from the hall.
class ChapterEntry : public engine::Component {
 public:
  void Start() override;

  void SelectChapter(int sceneID);
  void NewGame(int sceneID);
  void ContinueGame();
  // The chapter reward panel with the chapter's rewards; nothing for a chapter without any.
  void OpenReward(int sceneID);

  // The scene builder, registered as "ChapterSelect".
  static void Build();

 private:
  void Refresh();
  // The chapter reward panel and the chapters' reward data, from their template.
  void BuildRewards(engine::Transform* canvas, engine::Transform* guideSpot);
  void RefreshReward(std::size_t chapter);
  void ShowPrompt(int sceneID);
  void Say(const std::string& message);

  std::vector<engine::Ref<engine::GameObject>> chapterButtons_;
  std::vector<engine::Ref<engine::GameObject>> rewardButtons_;
  std::vector<engine::Ref<WorldIcon>> rewardIcons_;  // by chapter; none where a chapter has no rewards
  engine::Ref<ChapterGetReward> rewardPanel_;
  engine::Ref<engine::GameObject> prompt_;
  engine::Ref<engine::GameObject> notice_;
};
