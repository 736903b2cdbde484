#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// What every item widget shows: a name, an icon and an explanation that can be opened.
class ItemInfoWidget : public engine::Component {
 public:
  engine::Ref<engine::Text> NameText;
  engine::Ref<engine::Image> Image;
  engine::Ref<engine::GameObject> explain;
  engine::Ref<engine::Text> explainText;

  template <class V>
  void Visit(V& v) {
    v("NameText", NameText);
    v("Image", Image);
    v("explain", explain);
    v("explainText", explainText);
  }

  void ShowExplain();

 protected:
  void FillInfo(const std::string& name, const std::string& icon, const std::string& introduction);
};

// An item widget for a stack of one item, with a count badge.
class ItemStackWidget : public ItemInfoWidget {
 public:
  engine::Ref<engine::GameObject> itemNumRoot;  // the count badge
  engine::Ref<engine::Text> itemNumText;
  int itemNum = 1;

  template <class V>
  void Visit(V& v) {
    ItemInfoWidget::Visit(v);
    v("itemNumRoot", itemNumRoot);
    v("itemNumText", itemNumText);
    v("itemNum", itemNum);
  }

  int ItemNum() const { return itemNum; }

 protected:
  // Name, icon and introduction; the badge hidden.
  void FillStack(const std::string& name, const std::string& icon, const std::string& introduction);
  // Stores the count and writes "x" and it into the badge; the badge's visibility is the caller's.
  void WriteCount(int count);
  void ShowBadge(bool shown);
};
