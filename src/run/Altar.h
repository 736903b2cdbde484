#pragma once
#include <string>
#include <vector>

#include "battle/RunScreens.h"
#include "battle/UIBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// The altar room: a card offer bought for 3, 5 or 8 gold, or a card sacrificed for two offers.
class Altar : public UIBase, public IRunScreen {
 public:
  static constexpr int kRareCost = 3, kEpicCost = 5, kLegendCost = 8;

  engine::Ref<engine::Button> recruitRare;
  engine::Ref<engine::Button> recruitEpic;
  engine::Ref<engine::Button> recruitLegend;
  engine::Ref<engine::Button> Sacrifice;
  // Shown over the four buttons, in that order, while they are off.
  std::vector<engine::Ref<engine::GameObject>> BtnInvalid;
  engine::Ref<engine::Text> TalkText;
  std::vector<std::string> StandbyText;
  // Leaves without a recruit or a sacrifice, so that a player who can afford neither is not held.
  engine::Ref<engine::Button> LeaveBtn;

  template <class V>
  void Visit(V& v) {
    UIBase::Visit(v);
    v("recruitRare", recruitRare);
    v("recruitEpic", recruitEpic);
    v("recruitLegend", recruitLegend);
    v("Sacrifice", Sacrifice);
    v("BtnInvalid", BtnInvalid);
    v("TalkText", TalkText);
    v("StandbyText", StandbyText);
    v("LeaveBtn", LeaveBtn);
  }

  void Awake() override;
  // A random line, and each button on only while the player can pay for it.
  void Open(UI_CLOSE_EVENT closeEvent) override;
  void RecruitRareFollower() { Recruit(kRareCost); }
  void RecruitEpicFollower() { Recruit(kEpicCost); }
  void RecruitLegendFollower() { Recruit(kLegendCost); }
  void SacrificeFollower();
  void Close();

 private:
  void Recruit(int cost);
  // The run's cards, the hero's included.
  static int CardCount();
};
