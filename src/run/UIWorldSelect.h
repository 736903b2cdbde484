#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class ChapterGetReward;
class WorldIcon;

// Chapter selection: one button per chapter with its state, progress and reward mark; Enter
// starts the selected chapter anew or, when its run save exists, asks whether to continue it.
class UIWorldSelect : public engine::Component {
 public:
  static constexpr const char* kScene = "ChapterSelect";
  static constexpr const char* kSceneTemplate = "scenes/ChapterSelect";

  static inline engine::Ref<UIWorldSelect> Instance;

  engine::Ref<WorldIcon> CurrentSelect;
  engine::Ref<engine::Transform> SelectArrow;
  engine::Ref<engine::Button> EnterBtn;
  engine::Ref<engine::GameObject> EnterBtnEffect;
  engine::Ref<engine::GameObject> OverwritePrompt;
  std::vector<std::string> ScheduleIcon;  // [0] locked [1] unlocked [2] started [3] cleared
  std::vector<engine::Ref<WorldIcon>> WorldIcons;
  engine::Ref<ChapterGetReward> GetReward;
  std::string _path;
  // Scene data beyond the listed fields: the prompt's buttons, the guide button and its screen,
  // and the line that tells the player why a run did not open. The menu button opens the menu itself.
  engine::Ref<engine::Button> ContinueBtn;
  engine::Ref<engine::Button> NewGameBtn;
  engine::Ref<engine::Button> CloseBtn;
  engine::Ref<engine::Button> GuideBtn;
  engine::Ref<engine::GameObject> Guide;
  engine::Ref<engine::Text> Notice;

  template <class V>
  void Visit(V& v) {
    v("SelectArrow", SelectArrow);
    v("EnterBtn", EnterBtn);
    v("EnterBtnEffect", EnterBtnEffect);
    v("OverwritePrompt", OverwritePrompt);
    v("ScheduleIcon", ScheduleIcon);
    v("WorldIcons", WorldIcons);
    v("GetReward", GetReward);
    v("ContinueBtn", ContinueBtn);
    v("NewGameBtn", NewGameBtn);
    v("CloseBtn", CloseBtn);
    v("GuideBtn", GuideBtn);
    v("Guide", Guide);
    v("Notice", Notice);
  }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void EnterSelect();
  void NewGame();
  void ContinueGame();
  void OverwritePromptClose();
  // The developer aid on Space: every chapter cleared with its reward ready.
  void UnlockAllRewards();

  // The scene builder, registered as "ChapterSelect": the scene template, then the guide and the
  // system menu screens by name when they exist.
  static void Build();

 private:
  // Start's steps 1-2: every button takes its chapter's state and progress.
  void Refresh();
  void Say(const std::string& message);
};
