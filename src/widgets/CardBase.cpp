/*
 * Builds unit cards from a config and switches them between the compact face and the explanation.
 * Create picks the template by rank and hands the new card to CardBaseSet, which writes the texts
 * and has CreatePreview replace the picture; CreateHeld wraps the same steps in a sized holder.
 * CardBaseSet can be called again on a living card, since it resets the marks and swaps the old
 * preview.
 */
#include "widgets/CardBase.h"

#include "core/GameRoot.h"
#include "engine/core/World.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/data/Format.h"
#include "engine/data/TextEscape.h"
#include "widgets/EmptyChildren.h"
#include "widgets/WidgetFactory.h"
#include "widgets/WidgetParts.h"

// The literals live as long as the program, so callers may keep the pointer. A value outside the
// enumeration gives an empty string, not null.
const char* TrammelsName(TRAMMELS t) {
  switch (t) {
    case TRAMMELS::NULL_: return "NULL";
    case TRAMMELS::士兵: return "士兵";
    case TRAMMELS::射手: return "射手";
    case TRAMMELS::魔法师: return "魔法师";
    case TRAMMELS::平民: return "平民";
    case TRAMMELS::罪犯: return "罪犯";
    case TRAMMELS::野兽: return "野兽";
    case TRAMMELS::龙: return "龙";
    case TRAMMELS::机械: return "机械";
    case TRAMMELS::学者: return "学者";
    case TRAMMELS::恶魔: return "恶魔";
  }
  return "";
}

CardBase* CardBase::Create(const FigureConfig& config, engine::Transform* parent, float scale) {
  // Without a game root a null table goes to RankTemplate, so the missing case is handled there
  // together with an unknown rank.
  GameRoot* root = GameRoot::Instance.get();
  const std::string name =
      widget_factory::RankTemplate(root ? &root->FigureRankSprite : nullptr, config.Rank, "FigureRankSprite");
  CardBase* card = widget_factory::BuildAs<CardBase>(name, "CardBase", parent, scale);
  if (card) card->CardBaseSet(config);
  return card;
}

CardBase* CardBase::CreateHeld(const FigureConfig& config, engine::Transform* parent, float scale,
                               const std::string& holderName) {
  engine::GameObject* holder = engine::NewObject(holderName, parent);
  auto* place = holder->AddComponent<engine::RectTransform>();
  CardBase* card = Create(config, holder->transform(), scale);
  auto* rect = card ? card->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
  // Covers both a card that was not built and one without a rectangle. The card is a child of the
  // holder, so destroying the holder takes it along.
  if (!rect) {
    HideAndDestroy(holder);
    return nullptr;
  }
  // A layout reads the rectangle and not the scale, so the scale is worked into the size: a card
  // 200 wide shown at 0.5 gives a holder 100 wide.
  place->SetSizeDelta(rect->sizeDelta() * scale);
  return card;
}

void CardBase::CardBaseSet(const FigureConfig& config) {
  using namespace widget_parts;
  // Not every template has the promotion marks.
  if (PromotionFrameBig) PromotionFrameBig->SetActive(false);
  if (PromotionFrameSmall) PromotionFrameSmall->SetActive(false);
  if (PromotionPromptText) PromotionPromptText->gameObject()->SetActive(false);

  SetText(ATKText, engine::Format::General(config.attributeBase.ATK), *this, "ATKText");
  SetText(HPText, engine::Format::General(config.attributeBase.MHP), *this, "HPText");

  CreatePreview(config);

  SetText(NameText, config.Name, *this, "NameText");
  // The explanation panel gets the name with its escapes resolved; the compact face above takes it
  // as written in the config.
  SetText(explainNameText, engine::Unescape(config.Name), *this, "explainNameText");
  SetText(explainText, engine::Unescape(config.m_introduction), *this, "explainText");

  SetText(TrammelsText, TrammelsNames(config.Trammels), *this, "TrammelsText");
}

std::string TrammelsNames(const std::vector<TRAMMELS>& bonds) {
  std::string out;
  for (TRAMMELS t : bonds) {
    // The separator goes before each name but the first, so two bonds give "士兵，射手" and no bonds an
    // empty text.
    if (!out.empty()) out += "，";
    out += TrammelsName(t);
  }
  return out;
}

engine::GameObject* CreateSkeletonPortrait(engine::Transform* root, const std::string& skeleton) {
  if (!root) return nullptr;
  engine::GameObject* go = engine::NewObject("Preview", root);
  // Stretched over the root, so the picture follows the root's size.
  engine::EnsureRect(go)->Stretch();
  go->AddComponent<engine::SkeletonGraphic>([&](engine::SkeletonGraphic& view) {
    view.skeletonName = skeleton;
    view.startingAnimation = "idle";
    view.startingLoop = true;
    view.raycastTarget = false;  // taps go to what holds the picture
  });
  return go;
}

void CardBase::CreatePreview(const FigureConfig& config) {
  if (engine::GameObject* old = Preview.get()) {
    old->SetActive(false);  // gone from this frame's drawing already
    engine::Destroy(old);
  }
  // Cleared before the root check, so that a card without a PreviewRoot does not keep pointing at
  // the old picture.
  Preview = nullptr;
  if (!PreviewRoot) {
    widget_parts::ReportMissing(*this, "PreviewRoot");
    return;
  }
  Preview = CreateSkeletonPortrait(PreviewRoot->transform(), config.skeletonDataAsset);
}

void CardBase::ShowExplain(bool show) {
  widget_parts::SetShown(explain, show, *this, "explain");
  widget_parts::SetShown(normal, !show, *this, "normal");
  if (engine::RectTransform* root = PreviewRoot.get()) {
    // Absolute, not relative: a fresh card hidden twice must not drift off its frame.
    if (!previewRestKnown_) {
      // Read once, on the first call and before any shift. Reading it later could take the raised
      // position for the template's own.
      previewRest_ = root->anchoredPosition();
      previewRestKnown_ = true;
    }
    // Worked out from the rest place each time: with a rest y of 10, showing gives 36, showing
    // again still 36, and hiding 10.
    engine::Vector2 p = previewRest_;
    if (show) p.y += kPreviewShift;
    root->SetAnchoredPosition(p);
  }
}
