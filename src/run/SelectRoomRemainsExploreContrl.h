#pragma once
#include <string>
#include <vector>

#include "core/OfferRecords.h"
#include "core/ValueRecords.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/OrderedMap.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class SelectRoomRemains;
class SelectRoomRemainsShovel;
class SelectRoomRemainsTriggerItemPrefab;
class SelectRoomRemainsGetItemPrefab;

// The remains dig: a shovel sweeps the bar, each dig tries to hit a reward zone under it; after
// the last dig the rewards are collected and the panel fades out.
class SelectRoomRemainsExploreContrl : public engine::Component {
 public:
  static constexpr float kCheckWait = 1.2f;
  static constexpr float kCollectStep = 0.6f;
  // Zone names, as the templates and widths are keyed.
  static constexpr const char* kGold = "金币";
  static constexpr const char* kBigGold = "大金币";
  static constexpr const char* kConsumable = "消耗品";
  static constexpr const char* kRelic = "圣物";

  engine::Ref<SelectRoomRemains> belonger;
  bool gameStart = false;
  bool PlayEnd = false;
  engine::Ref<engine::Transform> HeroImageRoot;
  engine::Ref<engine::SkeletonGraphic> HeroAnimationView;
  engine::Ref<engine::GameObject> startButton;
  engine::Ref<engine::GameObject> TipText;
  engine::Ref<engine::CanvasGroup> GroupFader;
  engine::Ref<engine::GameObject> ShovelObj;
  engine::Ref<SelectRoomRemainsShovel> Shovel;
  float ShovelMoveSpeed = 8.f;
  engine::Ref<engine::Transform> TriggerBarBaseRoot;
  float TriggerBarBaseWidth = 600.f;
  engine::OrderedMap<std::string, std::string> TriggerBarPrefab;  // zone name -> template
  engine::OrderedMap<std::string, float> TriggerBarWidth;
  int ExploreTimeMax = 3;
  engine::Ref<engine::Text> ExploreTimeText;
  engine::Ref<engine::Transform> getItemRoot;
  std::string GetItemPrefab;
  std::string GetItemShowPrefab;
  optionProbabilityData SacredProbabilityDatas;
  optionProbabilityData ConsumablesProbabilityDatas;
  int exploreTime = 0;
  float ShovelCurrentMoveSpeed = 0.f;
  engine::Ref<engine::RectTransform> ShovelRect;
  // The dig button; the start button is startButton's.
  engine::Ref<engine::Button> ExploreBtn;

  template <class V>
  void Visit(V& v) {
    v("HeroImageRoot", HeroImageRoot);
    v("startButton", startButton);
    v("TipText", TipText);
    v("GroupFader", GroupFader);
    v("ShovelObj", ShovelObj);
    v("Shovel", Shovel);
    v("ShovelMoveSpeed", ShovelMoveSpeed);
    v("TriggerBarBaseRoot", TriggerBarBaseRoot);
    v("TriggerBarBaseWidth", TriggerBarBaseWidth);
    v("TriggerBarPrefab", TriggerBarPrefab);
    v("TriggerBarWidth", TriggerBarWidth);
    v("ExploreTimeMax", ExploreTimeMax);
    v("ExploreTimeText", ExploreTimeText);
    v("getItemRoot", getItemRoot);
    v("GetItemPrefab", GetItemPrefab);
    v("GetItemShowPrefab", GetItemShowPrefab);
    v("SacredProbabilityDatas", SacredProbabilityDatas);
    v("ConsumablesProbabilityDatas", ConsumablesProbabilityDatas);
    v("ExploreBtn", ExploreBtn);
  }

  void Awake() override;
  void Update() override;

  void Init(SelectRoomRemains* panel);
  void GameStart();
  void PushExploreBtn();
  void ExploreFalse();
  void ExploreCheck();
  void CreateTriggerBar();
  void SetTriggerBar(const std::string& name, const RewardData& reward);
  void GetRewardItem(const RewardData& reward, bool great);
  void GetRewardAction();

  int ExploreTime() const { return exploreTime; }
  // Sets the digs done and shows the digs left.
  void ExploreTime(int value);

  // The zones on the bar and the rewards of the row, in order.
  std::vector<SelectRoomRemainsTriggerItemPrefab*> Zones() const;
  std::vector<SelectRoomRemainsGetItemPrefab*> Rewards() const;
  // The panel's opacity as the fade has left it.
  float Opacity() const { return opacity_; }

 private:
  void ClearZones();
  SelectRoomRemainsGetItemPrefab* AddReward(const RewardData& reward, const std::string& icon,
                                            const std::string& text);
  // A system popup by its name, at the shovel.
  void ShowSystemUI(const std::string& name);
  void ShowGot(const std::string& icon, const std::string& text, float above);
  engine::Vector3 ShovelPlace() const;
  void GetRelics(int count);
  void GetConsumables(int count);
  // `count` items of the kind, each of a rank drawn from the weights: shown in the row and as a
  // popup, and given at once through the grid.
  template <class Config, class Draw, class IdOf, class Grid>
  void GetItems(int count, REWARD kind, const char* what, const optionProbabilityData& weights, Draw draw, IdOf idOf,
                Grid* grid);

  std::vector<engine::Ref<SelectRoomRemainsTriggerItemPrefab>> zones_;
  std::vector<engine::Ref<SelectRoomRemainsGetItemPrefab>> rewards_;
  float opacity_ = 1.f;
};
