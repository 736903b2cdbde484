/*
 * Gives relics and consumables one shared detail panel, written once as a template over the config
 * and its widget. Init links the panel to the screen and binds the close button, Show replaces the
 * widget and text, and Close hides the panel and empties it.
 */
#pragma once
#include <string>

#include "core/ItemConfigs.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/TextEscape.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "run/LineupParts.h"
#include "widgets/EvolutionItemBase.h"
#include "widgets/SacredBase.h"

class LineupContrl;

// A detail panel of one relic or consumable of the lineup: the item's widget, large, and its text.
template <class Config, class Widget>
class LineupItemShow : public engine::Component {
 public:
  static constexpr float kShownScale = 1.5f;

  engine::Ref<LineupContrl> m_Belonger;
  engine::Ref<engine::Transform> CardShowRoot;
  engine::Ref<engine::Text> ExplainText;
  engine::Ref<engine::Button> CloseBtn;

  // m_Belonger is left out because Init supplies it at run time.
  template <class V>
  void Visit(V& v) {
    v("CardShowRoot", CardShowRoot);
    v("ExplainText", ExplainText);
    v("CloseBtn", CloseBtn);
  }

  void Init(LineupContrl* belonger) {
    m_Belonger = belonger;
    lineup_parts::EmptyChildren(CardShowRoot.get());
    if (bound_) return;
    bound_ = true;
    lineup_parts::OnClick(CloseBtn ? CloseBtn->gameObject() : nullptr, this, [this] { Close(); });
  }
  // Config needs an Introduction text, and Widget a static Create taking config, parent and scale.
  // Without a CardShowRoot the widget hangs on the panel itself.
  void Show(const Config& config) {
    gameObject()->SetActive(true);
    lineup_parts::EmptyChildren(CardShowRoot.get());
    Widget::Create(config, CardShowRoot ? CardShowRoot.get() : transform(), kShownScale);
    if (engine::Text* t = ExplainText.get()) t->text = engine::Unescape(config.Introduction);
  }
  void Close() {
    gameObject()->SetActive(false);
    lineup_parts::EmptyChildren(CardShowRoot.get());
  }

 private:
  bool bound_ = false;
};

// Real classes rather than aliases, so that the screen's header can forward-declare them.
class LineupSacredShow : public LineupItemShow<SacredConfig, SacredBase> {};
class LineupEvolutionShow : public LineupItemShow<ConsumablesConfig, EvolutionItemBase> {};
