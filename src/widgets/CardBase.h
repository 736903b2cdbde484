#pragma once
#include <string>
#include <vector>

#include "core/FigureConfig.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
class Transform;
}

// A unit card: the unit's preview, attack and max HP, its name and bonds, an explanation panel
// and the two promotion frames. Made from the game root's card template for the unit's rank.
class CardBase : public engine::Component {
 public:
  // How far the preview moves up when the explanation shows (and down when it hides).
  static constexpr float kPreviewShift = 26.f;

  engine::Ref<engine::RectTransform> PreviewRoot;  // parent of the preview, moved with the explanation
  engine::Ref<engine::GameObject> Preview;         // the current preview
  engine::Ref<engine::Text> ATKText;
  engine::Ref<engine::Text> HPText;
  engine::Ref<engine::GameObject> normal;  // the compact face, shown while the explanation is hidden
  engine::Ref<engine::Text> NameText;
  engine::Ref<engine::GameObject> explain;
  engine::Ref<engine::Text> explainNameText;
  engine::Ref<engine::Text> explainText;
  engine::Ref<engine::Text> TrammelsText;
  engine::Ref<engine::GameObject> PromotionFrameBig;    // the card would merge now
  engine::Ref<engine::GameObject> PromotionFrameSmall;  // two or more copies could merge
  engine::Ref<engine::Text> PromotionPromptText;        // optional, shown with the big frame

  template <class V>
  void Visit(V& v) {
    v("PreviewRoot", PreviewRoot);
    v("Preview", Preview);
    v("ATKText", ATKText);
    v("HPText", HPText);
    v("normal", normal);
    v("NameText", NameText);
    v("explain", explain);
    v("explainNameText", explainNameText);
    v("explainText", explainText);
    v("TrammelsText", TrammelsText);
    v("PromotionFrameBig", PromotionFrameBig);
    v("PromotionFrameSmall", PromotionFrameSmall);
    v("PromotionPromptText", PromotionPromptText);
  }

  // The card template of the unit's rank under `parent`, filled by CardBaseSet, its scale
  // multiplied by `scale`. None (logged) without a template for the rank.
  static CardBase* Create(const FigureConfig& config, engine::Transform* parent, float scale = 1.f);
  // The same inside a holder of the card's shown size, for rows that lay out rectangles rather
  // than their scale. None, and no holder, without a template.
  static CardBase* CreateHeld(const FigureConfig& config, engine::Transform* parent, float scale,
                              const std::string& holderName);

  void CardBaseSet(const FigureConfig& config);
  // The explanation instead of the compact face (or back). The preview sits kPreviewShift above
  // the template's layout while the explanation shows and on it otherwise, however the calls come.
  void ShowExplain(bool show);

 private:
  void CreatePreview(const FigureConfig& config);
  bool previewRestKnown_ = false;
  engine::Vector2 previewRest_;  // the preview's place in the template's layout
};

// The name of a bond as the enumeration spells it ("士兵").
const char* TrammelsName(TRAMMELS t);
// The bonds' names in order, separated by "，".
std::string TrammelsNames(const std::vector<TRAMMELS>& bonds);
// A looping "idle" canvas skeleton filling root, taking no taps; none without a root.
engine::GameObject* CreateSkeletonPortrait(engine::Transform* root, const std::string& skeleton);
