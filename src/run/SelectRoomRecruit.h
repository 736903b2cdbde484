#pragma once
#include <vector>

#include "core/Enums.h"
#include "core/FigureConfig.h"
#include "core/OfferRecords.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class SelectUnknownRoomContrl;
class SelectRoomRecruitTurntable;

// A price and its weight in the recruit room's price draw.
struct NumData {
  int number = 0;
  int probability = 0;

  template <class V>
  void Visit(V& v) {
    v("number", number);
    v("probability", probability);
  }
};

// The recruit room: a turntable draws a rank and a price, then one unit card of that rank is
// offered for that price.
class SelectRoomRecruit : public engine::Component {
 public:
  static constexpr float kCardScale = 0.6f;
  static constexpr float kEndDelay = 0.1f;
  static constexpr float kRecruitEndDelay = 1.2f;

  engine::Ref<engine::GameObject> GetItemRoot;
  engine::Ref<SelectUnknownRoomContrl> Belonger;
  engine::Ref<engine::Text> CostText;
  engine::Ref<engine::Transform> CardRoot;
  engine::Ref<engine::Button> EnterBtn;
  engine::Ref<engine::Button> ExitBtn;
  optionProbabilityData ChassisProbabilityDatas;
  std::vector<NumData> GoldProbabilityDatas;
  engine::Ref<SelectRoomRecruitTurntable> TurntableRoot;
  FigureConfig _config;
  RANK _rank = RANK::NORMAL;
  int _cost = 0;

  template <class V>
  void Visit(V& v) {
    v("GetItemRoot", GetItemRoot);
    v("Belonger", Belonger);
    v("CostText", CostText);
    v("CardRoot", CardRoot);
    v("EnterBtn", EnterBtn);
    v("ExitBtn", ExitBtn);
    v("ChassisProbabilityDatas", ChassisProbabilityDatas);
    v("GoldProbabilityDatas", GoldProbabilityDatas);
    v("TurntableRoot", TurntableRoot);
  }

  // The weighted pick: the entry whose cumulative band holds a roll of 0..(total - 1); the first
  // entry when the weights total 0 or less. None for an empty list.
  static const NumData* GetNum(const std::vector<NumData>& list);
  static const NumData* GetNum(const std::vector<NumData>& list, int roll);

  void Awake() override;
  // Every showing draws afresh and starts the turntable.
  void OnEnable() override;
  // The turntable has stopped: the card of the drawn rank and its price.
  void TurntabaleAnimaComplate();
  void Enter();
  void Exit();
  // Whether a card is on offer (a draw can answer none).
  bool HasCard() const { return hasCard_; }

 private:
  bool hasCard_ = false;
  bool ended_ = false;
};
