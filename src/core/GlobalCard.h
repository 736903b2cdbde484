#pragma once
#include <vector>

#include "core/Enums.h"
#include "core/FigureConfig.h"
#include "core/ValueRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

class GlobalCard;

// What holds lineup cards (the lineup's card grid): it is told when one of them is tapped.
class IGlobalCardHolder {
 public:
  virtual ~IGlobalCardHolder() = default;
  virtual void SelectCard(GlobalCard& card) = 0;
};

// One card of the player's lineup: the unit it stands for, whether it is in the hand or placed,
// where its unit last stood, and the consumables used on it this battle.
class GlobalCard : public engine::Component {
 public:
  engine::Ref<engine::Component> m_Belonger;  // the GlobalCardList, an IGlobalCardHolder
  ::FigureConfig FigureConfig;
  UNIT_TYPE UnitType = UNIT_TYPE::CARD;
  engine::Vector3 FigurePos{};
  std::vector<int> ArticleID;
  std::vector<SkillData> ArticlePassiveSkill;

  template <class V>
  void Visit(V& v) {
    v("UnitType", UnitType);
    v("FigurePos", FigurePos);
  }

  // Binds the card's button: a tap selects it on the lineup screen.
  void init();
  // Its holder learns of the tap.
  void Select();

  // Consumables used in an earlier battle no longer apply.
  void ClearArticleAttributeData() {
    ArticleID.clear();
    ArticlePassiveSkill.clear();
  }
};
