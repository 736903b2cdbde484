#pragma once
#include "core/ValueRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class SelectRoomRemainsExploreContrl;

// One dug reward in the row. Collected at the end of the dig: gold flies off as coins, anything
// else flies to the top bar's lineup button and pops it.
class SelectRoomRemainsGetItemPrefab : public engine::Component {
 public:
  // Closer than this to its target the reward has arrived.
  static constexpr float kArriveDistance = 30.f;
  // Each frame it covers this share of what is left.
  static constexpr float kApproach = 0.05f;

  engine::Ref<SelectRoomRemainsExploreContrl> belonger;
  engine::Ref<engine::Image> Icon;
  engine::Ref<engine::Image> Back;
  ::RewardData RewardData;
  engine::Ref<engine::Text> Text;
  float moveSpeed = 0.f;
  engine::Vector2 TargetPos;
  bool MoveToTarget = false;

  template <class V>
  void Visit(V& v) {
    v("Icon", Icon);
    v("Back", Back);
    v("Text", Text);
  }

  void Init(SelectRoomRemainsExploreContrl* contrl, const ::RewardData& reward);
  // Starts its collection after `delay` seconds of game time.
  void GetAction(float delay);
  void EndAction();
  void Update() override;

 private:
  void Collect();
};
