#pragma once
#include "core/ValueRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

// One reward zone on the dig bar. The shovel's trigger meets the collider of its Bar, so the zone
// sits on the touched collider's parent.
class SelectRoomRemainsTriggerItemPrefab : public engine::Component {
 public:
  engine::Ref<engine::Image> Icon;
  engine::Ref<engine::RectTransform> Bar;
  ::RewardData RewardData;
  bool GreateReward = false;

  template <class V>
  void Visit(V& v) {
    v("Icon", Icon);
    v("Bar", Bar);
    v("RewardData", RewardData);
    v("GreateReward", GreateReward);
  }
};
