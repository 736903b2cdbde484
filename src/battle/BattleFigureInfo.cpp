/*
 * Turns a unit's configuration and current attributes into the texts and portrait of the info
 * panel. Show moves the marker from the previous unit to the new one, rebuilds the portrait, and
 * hands the seven strings of FigureAttributeTexts to the labels; AttributeBonus supplies the
 * coloured difference behind each value.
 */
#include "battle/BattleFigureInfo.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/data/Format.h"
#include "engine/data/TextEscape.h"
#include "units/Figure.h"
#include "widgets/CardBase.h"
#include "widgets/WidgetParts.h"

using engine::Format;

std::string AttributeBonus(float d, const char* closing) {
  if (d > 0.f) return "(<color=#00FF03>+" + Format::General(d) + closing;
  // A negative number brings its own minus sign, so only the branch for a rise writes a sign by
  // hand: 3 shows as +3, -3 as -3.
  if (d < 0.f) return "(<color=#FF0000>" + Format::General(d) + closing;
  return {};
}

std::array<std::string, 7> FigureAttributeTexts(const PlayerAttribute& attribute) {
  const AttributeValues& now = attribute.attributeCurrent;
  const AttributeValues& base = attribute.attributeBase;
  const auto plain = [](float v) { return Format::General(v); };
  // Show reads the strings by position, so the order matters. The dodge bonus is floored to the
  // lower whole number: 2.5 shows as +2, -0.5 as -1.
  return {
      plain(now.MHP) + AttributeBonus(now.MHP - base.MHP, "</color>)"),
      plain(now.ATK) + AttributeBonus(now.ATK - base.ATK, "</color>)"),
      plain(now.CRT) + "%" + AttributeBonus(now.CRT - base.CRT, "%</color>)"),
      Format::Fixed(now.ASPEED, 2) + AttributeBonus(attribute.attributeAddValue.ASPEED_P, "%</color>)"),
      plain(now.DODGE) + AttributeBonus(std::floor(now.DODGE - base.DODGE), "%</color>)"),
      plain(now.CRT_D) + "%" + AttributeBonus(now.CRT_D - base.CRT_D, "</color>)"),
      plain(now.VAMPIRE) + AttributeBonus(now.VAMPIRE - base.VAMPIRE, "</color>)"),
  };
}

Figure* BattleFigureInfo::CurrentItem() const { return currentItem_.get(); }

void BattleFigureInfo::Show(Figure& figure) {
  using widget_parts::SetText;
  // A unit destroyed since it was shown reads as none and keeps no marker to clear.
  if (Figure* shown = currentItem_.get()) shown->UnSelect(false);
  // Showing the same unit again clears its marker and sets it anew, so it ends up marked.
  currentItem_ = &figure;
  figure.UnSelect(true);
  const FigureConfig& config = figure.FigureConfig;
  SetText(TrammelsText, TrammelsNames(config.Trammels), *this, "TrammelsText");
  if (engine::GameObject* old = Portrait.get()) {
    old->SetActive(false);
    engine::Destroy(old);
  }
  Portrait = CreateSkeletonPortrait(PortraitRoot.get(), config.skeletonDataAsset);
  if (!Portrait) widget_parts::ReportMissing(*this, "PortraitRoot");
  SetText(Name, engine::Unescape(config.Name), *this, "Name");
  SetText(Explain, engine::Unescape(config.m_introduction), *this, "Explain");
  widget_parts::SetShown(AttributeRoot, true, *this, "AttributeRoot");
  const std::array<std::string, 7> texts = FigureAttributeTexts(figure.PlayerAttribute);
  // labels and names run parallel to texts; an attribute added or moved in one has to change in
  // all three.
  const engine::Ref<engine::Text>* labels[] = {&HP, &ATK, &CRT, &ASPEED, &DODGE, &CRT_D, &VAMPIRE};
  const char* names[] = {"HP", "ATK", "CRT", "ASPEED", "DODGE", "CRT_D", "VAMPIRE"};
  for (std::size_t i = 0; i < texts.size(); ++i) SetText(*labels[i], texts[i], *this, names[i]);
}
