#pragma once
#include "core/ItemConfigs.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class SelectUnknownRoomContrl;

// The mysterious merchant's event room: one fixed relic or consumable for gold.
class SelectRoomMerchant : public engine::Component {
 public:
  static constexpr int kSacredId = 39;
  static constexpr int kConsumableId = 17;
  static constexpr int kRolls = 100;      // the offer roll is 0..99
  static constexpr int kSacredBelow = 50;  // rolls below it offer the relic
  static constexpr float kItemScale = 0.6f;
  static constexpr float kEndDelay = 0.1f;

  engine::Ref<SelectUnknownRoomContrl> Belonger;
  engine::Ref<engine::Transform> ItemRoot;
  engine::Ref<engine::Button> EnterBtn;
  engine::Ref<engine::GameObject> ExitBtnText;
  int CoinCost = 3;
  engine::Ref<engine::Text> Text;
  int RewardType = 0;  // 0 the relic, 1 the consumable
  ::ConsumablesConfig ConsumablesConfig;
  ::SacredConfig SacredConfig;
  // The leave button, bound to Exit.
  engine::Ref<engine::Button> ExitBtn;

  template <class V>
  void Visit(V& v) {
    v("Belonger", Belonger);
    v("ItemRoot", ItemRoot);
    v("EnterBtn", EnterBtn);
    v("ExitBtnText", ExitBtnText);
    v("CoinCost", CoinCost);
    v("Text", Text);
    v("ExitBtn", ExitBtn);
  }

  void Awake() override;
  // Every showing sets the offer up afresh.
  void OnEnable() override;
  // The offer for a roll of 0..99: below 50 the relic, otherwise the consumable.
  void Show(int roll);
  void Enter();
  void Exit();
  // Whether the player's gold pays for the offer.
  bool CanPay() const;

 private:
  bool offered_ = false;  // the item of the offer is in the library
  bool ended_ = false;
};
