#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class SelectRoomRecruit;

// The recruit room's turntable: a start animation waits for the start button, then the price
// wheel stops on the drawn price while the rank base stops on the drawn rank.
class SelectRoomRecruitTurntable : public engine::Component {
 public:
  static constexpr const char* kStartAnimation = "kaizhuan";
  static constexpr int kChassisEntries = 6;
  static constexpr float kPriceWait = 0.5f;

  engine::Ref<SelectRoomRecruit> belonger;
  engine::Ref<engine::SkeletonGraphic> skeletonStart;
  engine::Ref<engine::SkeletonGraphic> skeletonGold;
  engine::Ref<engine::SkeletonGraphic> skeletonChassis;
  engine::Ref<engine::GameObject> StartButton;
  std::vector<std::string> GoldSkeletonAnima;
  std::vector<std::string> ChassisSkeletonAnima;

  // Picks 0 or 1 between the two bases of one rank; the shared generator unless a test sets it.
  std::function<int()> Pick;

  template <class V>
  void Visit(V& v) {
    v("belonger", belonger);
    v("skeletonStart", skeletonStart);
    v("skeletonGold", skeletonGold);
    v("skeletonChassis", skeletonChassis);
    v("StartButton", StartButton);
    v("GoldSkeletonAnima", GoldSkeletonAnima);
    v("ChassisSkeletonAnima", ChassisSkeletonAnima);
  }

  // The entry of ChassisSkeletonAnima that shows the rank, `pick` (0 or 1) choosing between the
  // two entries of NORMAL and of RARE; -1 for a rank the base does not show.
  static int ChassisEntry(RANK rank, int pick);

  // Subscribes the two completion handlers.
  void Awake() override;
  void Init(SelectRoomRecruit* recruit);
  void PushStart();

 private:
  enum class Phase { Idle, Waiting, Starting, Price, Done };
  void StartComplete();
  void PriceComplete();
  Phase phase_ = Phase::Idle;
};
