#pragma once
#include <vector>

#include "core/Enums.h"
#include "core/ValueRecords.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class UIWorldSelect;

// One chapter button of chapter selection: its state and progress, its reward marks, and the
// chapter's clear rewards and units (scene data) that the reward panel shows.
class WorldIcon : public engine::Component {
 public:
  engine::Ref<UIWorldSelect> belonger;
  engine::Ref<engine::Image> Image;  // the chapter picture
  int sceneID = 0;
  CHAPTER_TYPE Type = CHAPTER_TYPE::LOCK;
  engine::Vector2 Schedule{0.f, 0.f};  // (layers passed, layers of the map) of the latest run
  engine::Ref<engine::Transform> FrontImagePos;
  engine::Ref<engine::GameObject> Information;
  engine::Ref<engine::GameObject> LockImage;
  engine::Ref<engine::Image> ScheduleImage;
  engine::Ref<engine::Text> ScheduleText;
  engine::Ref<engine::GameObject> GetRewardComplete;
  engine::Ref<engine::GameObject> GetRewardPrompt;
  engine::Ref<engine::Button> Button;
  std::vector<RewardData> ItemList;
  std::vector<int> CardList;
  // The chapter's reward button (opens the reward panel); scene data, not among the listed fields.
  engine::Ref<engine::Button> RewardBtn;

  template <class V>
  void Visit(V& v) {
    v("Image", Image);
    v("sceneID", sceneID);
    v("Type", Type);
    v("Schedule", Schedule);
    v("FrontImagePos", FrontImagePos);
    v("Information", Information);
    v("LockImage", LockImage);
    v("ScheduleImage", ScheduleImage);
    v("ScheduleText", ScheduleText);
    v("GetRewardComplete", GetRewardComplete);
    v("GetRewardPrompt", GetRewardPrompt);
    v("ItemList", ItemList);
    v("CardList", CardList);
    v("RewardBtn", RewardBtn);
  }

  void Awake() override;
  void Init(UIWorldSelect* owner);
  // Hides both marks, then shows the taken mark or, for a cleared chapter, the ready mark.
  void UpdateRewardType();
  void Select();
  void OpenReward();

  // Whether the chapter has a scene name and that scene exists.
  static bool HasScene(int sceneID);
};
