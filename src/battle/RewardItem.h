#pragma once
#include "battle/RunScreens.h"
#include "core/ValueRecords.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class BattleManager;
class RewardInterface;

// One reward shown on a victory or defeat panel, inside its frame; performed when its turn comes.
class RewardItem : public engine::Component {
 public:
  static constexpr float kEndWait = 0.8f;

  engine::Ref<RewardInterface> Master;
  RewardData rewardData;
  engine::Ref<engine::Text> TextLabel;
  engine::Ref<::BattleManager> BattleManager;

  template <class V>
  void Visit(V& v) {
    v("TextLabel", TextLabel);
  }

  // The frame the item sits in; destroyed when the item is done.
  void Init(RewardInterface* master, const RewardData& data, engine::GameObject* frame);
  void Action();
  void ActionEnd();
  engine::GameObject* Frame() const { return frame_.get(); }

 private:
  engine::Ref<engine::GameObject> frame_;
  bool ended_ = false;
  int flightSteps_ = 0;  // the end wait and the particles' landing still to come
  void DestroyFrame();
  // Opens a pick whose close comes back to the panel; without the screen the chain goes on.
  void OpenPick(const char* name, IRunScreen* screen);
  void CopyUnit();
};
