#pragma once
#include <array>
#include <string>

#include "battle/BattleScreenParts.h"
#include "core/Attributes.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

// The bonus bracket after an attribute: green "+d" when it rose, red "d" when it fell, nothing
// when it stayed; closing ends the colour (with "%" where the bonus is a percentage).
std::string AttributeBonus(float d, const char* closing);
// The panel's seven attribute texts, HP, ATK, CRT, ASPEED, DODGE, CRT_D, VAMPIRE, each the
// effective value and its bracket against the base (ASPEED against the added percentage).
std::array<std::string, 7> FigureAttributeTexts(const PlayerAttribute& attribute);

// The unit info panel: portrait, name, description, bonds and attributes of the unit pressed in
// preparation. The unit shown wears its info marker until another takes its place.
class BattleFigureInfo : public engine::Component, public IBattleFigureInfo {
 public:
  engine::Ref<engine::Text> TrammelsText;
  engine::Ref<engine::Transform> PortraitRoot;
  engine::Ref<engine::GameObject> Portrait;
  engine::Ref<engine::Text> Name;
  engine::Ref<engine::Text> Explain;
  engine::Ref<engine::GameObject> AttributeRoot;
  engine::Ref<engine::Text> HP, ATK, CRT, ASPEED, DODGE, CRT_D, VAMPIRE;

  template <class V>
  void Visit(V& v) {
    v("TrammelsText", TrammelsText);
    v("PortraitRoot", PortraitRoot);
    v("Name", Name);
    v("Explain", Explain);
    v("AttributeRoot", AttributeRoot);
    v("HP", HP);
    v("ATK", ATK);
    v("CRT", CRT);
    v("ASPEED", ASPEED);
    v("DODGE", DODGE);
    v("CRT_D", CRT_D);
    v("VAMPIRE", VAMPIRE);
  }

  void Show(Figure& figure) override;
  Figure* CurrentItem() const override;

 private:
  engine::Ref<Figure> currentItem_;
};
