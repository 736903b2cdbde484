#pragma once
#include <string>
#include <vector>

#include "core/ValueRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "run/WorldIcon.h"

// One chapter reward: its icon and "x" + amount; taking it pays diamonds.
class GlobalRewardItem : public engine::Component {
 public:
  RewardData rewardData;
  engine::Ref<engine::Image> Image;
  engine::Ref<engine::Text> Number;

  template <class V>
  void Visit(V& v) {
    v("Image", Image);
    v("Number", Number);
  }

  void Init(const RewardData& data);
  void Action();
  // What taking one reward pays; the panel pays from the chapter's data with it.
  static void Pay(const RewardData& data);
};

// The chapter reward panel: a chapter's rewards and units, claimed once after the chapter is
// cleared; the claimed flag lives in the global progress.
class ChapterGetReward : public engine::Component {
 public:
  // The background's width: 492 for up to two cards, else 159 a card and 80 of margin.
  static constexpr float kNarrowHalf = 246.f;
  static constexpr float kCardStep = 159.f;
  static constexpr float kCardMargin = 80.f;
  static constexpr float kCardScale = 0.4f;
  static constexpr int kEffectScatter = 60;
  static constexpr int kNoPointScene = 6;

  enum class ClaimState { Claimed, Ready, Locked };

  engine::Ref<engine::RectTransform> Back;
  engine::Ref<engine::RectTransform> GetItemRoot;
  engine::Ref<engine::RectTransform> GetCardRoot;
  std::string ItemPrefab;
  engine::Ref<engine::Button> Btn;
  engine::Ref<engine::Text> BtnText;
  engine::Ref<WorldIcon> worldIcon;
  std::vector<engine::Ref<GlobalRewardItem>> ItemList;
  std::vector<int> CardList;
  engine::Ref<engine::Transform> FigureIllustratedGuideBtn;
  std::string GetItemEffectPrefab;
  // The panel's close button (End).
  engine::Ref<engine::Button> CloseBtn;

  template <class V>
  void Visit(V& v) {
    v("Back", Back);
    v("GetItemRoot", GetItemRoot);
    v("GetCardRoot", GetCardRoot);
    v("ItemPrefab", ItemPrefab);
    v("Btn", Btn);
    v("BtnText", BtnText);
    v("FigureIllustratedGuideBtn", FigureIllustratedGuideBtn);
    v("GetItemEffectPrefab", GetItemEffectPrefab);
    v("CloseBtn", CloseBtn);
  }

  // The horizontal half extent of the background for n cards, in floats.
  static float BackHalfWidth(int cards);
  // The claim button's state for the chapter: claimed, ready (cleared) or locked. A chapter
  // outside the global progress lists is locked.
  static ClaimState StateOf(int sceneID);

  void Awake() override;
  void GetData(WorldIcon* icon);
  void GetReward();
  void End();

 private:
  void ShowButton(ClaimState state);
  void PlaySound(const char* clip);
};
