#pragma once
#include "core/FigureConfig.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

class SelectCardContrl;

// An offered card: a tap selects it on the card offer while it may be chosen.
class SelectCard : public engine::Component, public engine::IPointerClickHandler {
 public:
  engine::Ref<SelectCardContrl> m_Belonger;
  ::FigureConfig FigureConfig;
  bool CanSelect = true;

  void OnPointerClick(engine::PointerEventData& e) override;
};

// A promote button bound to an offered card.
class PromotionBtn : public engine::Component {
 public:
  engine::Ref<::SelectCard> selectCard;

  void Init(::SelectCard* card) { selectCard = card; }
};
