#pragma once
#include <string>
#include <vector>

#include "battle/RewardItem.h"
#include "battle/RunScreens.h"
#include "battle/UI_HpGrid.h"
#include "core/ValueRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

// The victory or defeat panel: the settled rewards pop in one after another; after a loss a heart
// goes and, at none left, the run ends with the game-over panel. A continuation button then
// performs the rewards in turn and hands back to the battle manager.
class RewardInterface : public engine::Component, public IRewardPanel {
 public:
  static constexpr float kNarrowOffset = 246.f;
  static constexpr float kStartWait = 0.2f;
  static constexpr float kItemStep = 0.1f;
  static constexpr float kHeartWait = 1.f;
  static constexpr float kHeartStep = 0.3f;
  static constexpr float kGameOverWait = 1.f;
  static constexpr float kActionWait = 0.2f;

  std::string RewardItemBack;
  engine::Ref<engine::RectTransform> GetItemRoot;
  engine::Ref<engine::ContentSizeFitter> BackFitter;
  std::vector<engine::Ref<engine::RectTransform>> getButtonList;
  std::vector<engine::Ref<RewardItem>> ItemList;
  engine::Ref<UI_HpGrid> UiHpGrid;
  // The value each continuation button passes to GetReward (the scene binds the buttons with it).
  std::vector<int> ButtonValues;

  template <class V>
  void Visit(V& v) {
    v("RewardItemBack", RewardItemBack);
    v("GetItemRoot", GetItemRoot);
    v("BackFitter", BackFitter);
    v("getButtonList", getButtonList);
    v("UiHpGrid", UiHpGrid);
    v("ButtonValues", ButtonValues);
  }

  void Awake() override;

  // Shows the panel; the battle end hands it the rewards next.
  void Open(UI_CLOSE_EVENT closeEvent) override;
  void GetData(const std::vector<RewardData>& rewards) override;
  // A continuation button: its value becomes the battle manager's BattleResult.
  void GetReward(int type);
  void GetRewardAction() override;
  // Fewer than three items: the background keeps its width and the items sit in the middle;
  // otherwise the background fits them.
  static void ApplyLayout(engine::ContentSizeFitter* fitter, engine::RectTransform* itemRoot, int count);
  // The layout for `count` items, and an empty item rectangle (its children destroyed).
  static void ResetItemRoot(engine::ContentSizeFitter* fitter, engine::RectTransform* itemRoot, int count);

 private:
  // Whether a button was taken in this show; a second press does nothing.
  bool rewardTaken_ = false;
  engine::RoutineHandle show_;
  void Layout(int count) { ApplyLayout(BackFitter.get(), GetItemRoot.get(), count); }
  void ShowButton(std::size_t index, bool shown, bool pop);
  engine::Routine Show();
};
