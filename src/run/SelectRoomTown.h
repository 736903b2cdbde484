#pragma once
#include "battle/UI_HpGrid.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class SelectUnknownRoomContrl;

// The supply town's event room: hearts for gold, shown filling on the room's own hearts row.
class SelectRoomTown : public engine::Component {
 public:
  static constexpr float kHealWait = 1.f;
  static constexpr float kLeaveWait = 1.5f;
  static constexpr float kEndDelay = 0.1f;

  engine::Ref<SelectUnknownRoomContrl> Belonger;
  int CoinCost = 3;
  int Healing = 1;
  engine::Ref<engine::Text> Text;
  engine::Ref<engine::Button> EnterBtn;
  engine::Ref<engine::Button> ExitBtn;
  engine::Ref<engine::GameObject> ExitBtnText;
  engine::Ref<UI_HpGrid> UiHpGrid;

  template <class V>
  void Visit(V& v) {
    v("Belonger", Belonger);
    v("CoinCost", CoinCost);
    v("Healing", Healing);
    v("Text", Text);
    v("EnterBtn", EnterBtn);
    v("ExitBtn", ExitBtn);
    v("ExitBtnText", ExitBtnText);
    v("UiHpGrid", UiHpGrid);
  }

  void Awake() override;
  // Every showing sets the offer up afresh.
  void OnEnable() override;
  // Pays, then fills the hearts and leaves on its own.
  void Enter();
  void Exit();
  bool CanPay() const;

 private:
  engine::Routine Supply();
  bool buying_ = false;
  bool ended_ = false;
};
