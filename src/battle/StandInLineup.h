#pragma once
#include <vector>

#include "battle/RunScreens.h"
#include "core/Enums.h"
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

// One starting card of the stand-in lineup.
struct StandInCardEntry {
  int ID = 0;
  UNIT_TYPE UnitType = UNIT_TYPE::CARD;
  engine::Vector3 FigurePos{};

  template <class V>
  void Visit(V& v) {
    v("ID", ID);
    v("UnitType", UnitType);
    v("FigurePos", FigurePos);
  }
};

// Stands in for the lineup's card grid until the lineup screen exists: the scene lists the
// starting cards, each becomes a lineup card on a child object; AddItem appends one.
class StandInLineup : public engine::Component, public ILineupCards {
 public:
  std::vector<StandInCardEntry> StartCards;

  template <class V>
  void Visit(V& v) {
    v("StartCards", StartCards);
  }

  void Awake() override { Build(); }
  std::vector<GlobalCard*> Cards() override;
  GlobalCard* AddItem(const FigureConfig& config) override;
  void Clear() override;

 private:
  // The starting cards, made once (also when asked before this object woke).
  void Build();
  bool built_ = false;
};
