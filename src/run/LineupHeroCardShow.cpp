/*
 * Shows a hero's card with a row of skill slots and a text area that follows the selected slot.
 * Show copies the hero's config, builds new slots and clears the selection; a tap on a slot goes
 * through its panel to CurrentItem, which swaps the text and moves the cursor. The copied config
 * is what lets the background text be shown without the card at hand.
 */
#include "run/LineupHeroCardShow.h"

#include "core/GameLog.h"
#include "core/GlobalCard.h"
#include "engine/data/Template.h"
#include "engine/data/TextEscape.h"
#include "run/HeroSkillEntries.h"
#include "run/LineupContrl.h"
#include "run/LineupParts.h"
#include "widgets/CardBase.h"

namespace {
constexpr float kHeroCardScale = 0.7f;
}  // namespace

void LineupHeroSkillShow::Init(LineupHeroCardShow* panel, const std::string& name, const std::string& introduction,
                               const std::string& icon, int level) {
  belonger = panel;
  Name = name;
  // Unescaped once here, so CurrentItem can show the stored text as it is.
  Introduction = engine::Unescape(introduction);
  if (engine::Image* i = Icon.get()) i->sprite = icon;
  if (engine::Text* t = Label.get()) t->text = name;
  if (engine::Text* t = LvText.get()) {
    // Level 0 still shows as "Lv.0"; only a negative level hides the label.
    t->gameObject()->SetActive(level >= 0);
    t->text = "Lv." + std::to_string(level);
  }
  // Bound without a guard, which holds because Show calls Init once on each newly made slot. A
  // second Init on the same slot would subscribe again.
  lineup_parts::OnClick(gameObject(), this, [this] { Select(); });
}

void LineupHeroSkillShow::InitLocked(const std::string& lockSprite) {
  if (engine::Image* i = Icon.get()) i->sprite = lockSprite;
  if (engine::Text* t = Label.get()) t->text = "";
  if (engine::Text* t = LvText.get()) t->gameObject()->SetActive(false);
  if (auto* button = gameObject()->GetComponent<engine::Button>()) button->interactable = false;
}

void LineupHeroSkillShow::Select() {
  if (LineupHeroCardShow* panel = belonger.get()) panel->SelectItem(this);
}

void LineupHeroCardShow::Init(LineupContrl* belonger) {
  m_Belonger = belonger;
  lineup_parts::EmptyChildren(CardShowRoot.get());
  if (bound_) return;
  bound_ = true;
  lineup_parts::OnClick(CloseBtn ? CloseBtn->gameObject() : nullptr, this, [this] { Close(); });
}

// Returns null when the template is empty or lacks the slot component; in the latter case the
// instance is destroyed so no stray child stays in the row.
LineupHeroSkillShow* LineupHeroCardShow::NewSlot() {
  engine::GameObject* go =
      SelectHeroSkillShowPrefab.empty() ? nullptr : engine::Instantiate(SelectHeroSkillShowPrefab, SkillShowRoot.get());
  auto* slot = go ? go->GetComponent<LineupHeroSkillShow>() : nullptr;
  if (!slot) {
    GameLog("英雄技能格模板 " + SelectHeroSkillShowPrefab + " 缺失");
    if (go) engine::Destroy(go);
  }
  return slot;
}

void LineupHeroCardShow::Show(GlobalCard* card) {
  if (!card) return;
  gameObject()->SetActive(true);
  FigureConfig = card->FigureConfig;
  lineup_parts::EmptyChildren(CardShowRoot.get());
  CardBase::Create(FigureConfig, CardShowRoot ? CardShowRoot.get() : transform(), kHeroCardScale);
  lineup_parts::EmptyChildren(SkillShowRoot.get());
  int slots = 0;
  for (const HeroSkillEntry& skill : HeroSkillEntries(FigureConfig))
    if (LineupHeroSkillShow* slot = NewSlot()) {
      slot->Init(this, skill.name, skill.introduction, skill.icon, skill.level);
      ++slots;
    }
  // Locked slots fill the row up to kSkillSlots: two skills leave slots at 2 and add two locked
  // ones, while five skills add none and all five stay. The first failure stops the filling, as
  // the same template would fail again.
  for (; slots < kSkillSlots; ++slots)
    if (LineupHeroSkillShow* slot = NewSlot()) slot->InitLocked(LockImage);
    else break;
  // Must follow the rebuild, since currentItem may still refer to a slot that was just removed.
  CurrentItem(nullptr);
}

void LineupHeroCardShow::CurrentItem(LineupHeroSkillShow* item) {
  currentItem = item;
  engine::GameObject* cursor = SelectionCursor.get();
  if (!item) {
    if (cursor) cursor->SetActive(false);
    if (engine::Text* t = SkillName.get()) t->text = "英雄\n背景";
    if (engine::Text* t = SkillExplain.get()) t->text = engine::Unescape(FigureConfig.m_introduction);
    return;
  }
  if (cursor) {
    cursor->SetActive(true);
    cursor->transform()->SetPosition(item->transform()->position());
  }
  if (engine::Text* t = SkillName.get()) t->text = item->Name;
  if (engine::Text* t = SkillExplain.get()) t->text = item->Introduction;
}

void LineupHeroCardShow::Close() {
  gameObject()->SetActive(false);
  // The screen's selection ends with the panel, so no later action works on a card that is no
  // longer shown.
  if (LineupContrl* lineup = m_Belonger.get()) lineup->SelectCard = nullptr;
  lineup_parts::EmptyChildren(CardShowRoot.get());
}
