/*
 * Writes item data into the parts a widget's template refers to; an absent part is logged and
 * skipped, so the others are still filled. FillStack hides the badge after filling, so a caller
 * that wants the count seen must call ShowBadge afterwards.
 */
#include "widgets/ItemInfoWidget.h"

#include "widgets/WidgetParts.h"

void ItemInfoWidget::ShowExplain() { widget_parts::SetShown(explain, true, *this, "explain"); }

void ItemInfoWidget::FillInfo(const std::string& name, const std::string& icon, const std::string& introduction) {
  using namespace widget_parts;
  SetText(NameText, name, *this, "NameText");
  SetSprite(Image, icon, *this, "Image");
  SetText(explainText, introduction, *this, "explainText");
}

void ItemStackWidget::FillStack(const std::string& name, const std::string& icon, const std::string& introduction) {
  FillInfo(name, icon, introduction);
  ShowBadge(false);
}

void ItemStackWidget::WriteCount(int count) {
  itemNum = count;
  widget_parts::SetText(itemNumText, "x" + std::to_string(count), *this, "itemNumText");
}

void ItemStackWidget::ShowBadge(bool shown) { widget_parts::SetShown(itemNumRoot, shown, *this, "itemNumRoot"); }
