/*
 * Shows one hero in detail: name and base attributes, an animated figure, a row of skill slots and
 * a text area. Init rebuilds these from a configuration and ends with no slot selected, which puts
 * the hero's background into the text area. A tap on a filled slot reaches the pane's SelectItem,
 * which moves cursor and text through CurrentItem and plays an attack on the figure. The slots are
 * not kept in a list but read back from the children of SkillShowRoot.
 */
#include "run/SelectHeroInfo.h"

#include "core/GameLog.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/data/Format.h"
#include "engine/data/Template.h"
#include "engine/data/TextEscape.h"
#include "run/HeroSkillEntries.h"
#include "run/LineupParts.h"
#include "run/OfferSupport.h"
#include "run/SelectHeroContrl.h"
#include "widgets/CardBase.h"

namespace {
// Slots sit this far apart when their row has no width of its own.
constexpr float kSlotStep = 110.f;

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.get()) t->text = value;
}
}  // namespace

void SelectHeroSkillShow::Init(SelectHeroInfo* pane, const std::string& name, const std::string& introduction,
                               const std::string& icon, bool active) {
  belonger = pane;
  Name = name;
  // Unescaped once here, so CurrentItem can show it as it stands; the hero's background is
  // unescaped only when it is shown.
  Introduction = engine::Unescape(introduction);
  if (engine::Image* i = Icon.get()) i->sprite = icon;
  if (engine::Text* t = LvText.get()) {
    t->gameObject()->SetActive(true);
    t->text = active ? "主动" : "被动";
  }
  lineup_parts::OnClick(gameObject(), this, [this] { Select(); });
}

// Sets neither a click handler nor a pane, so Select on a locked slot finds no belonger and does
// nothing.
void SelectHeroSkillShow::InitLocked(const std::string& lockSprite) {
  if (engine::Image* i = Icon.get()) i->sprite = lockSprite;
  if (engine::Text* t = LvText.get()) t->gameObject()->SetActive(false);
  if (auto* button = gameObject()->GetComponent<engine::Button>()) button->interactable = false;
}

void SelectHeroSkillShow::Select() {
  if (SelectHeroInfo* pane = belonger.get()) pane->SelectItem(this);
}

SelectHeroSkillShow* SelectHeroInfo::NewSlot() {
  engine::GameObject* go = SelectHeroSkillShowPrefab.empty()
                               ? nullptr
                               : engine::Instantiate(SelectHeroSkillShowPrefab, SkillShowRoot ? SkillShowRoot->transform() : transform());
  auto* slot = go ? go->GetComponent<SelectHeroSkillShow>() : nullptr;
  if (!slot) {
    GameLog("英雄技能格模板 " + SelectHeroSkillShowPrefab + " 缺失");
    if (go) engine::Destroy(go);
    return nullptr;
  }
  // An active new slot is already among the children when they are counted, hence the minus one:
  // the first slot gives size 1 and the name HeroSkill0.
  go->SetName("HeroSkill" + std::to_string(Slots().size() - 1));
  return slot;
}

std::vector<SelectHeroSkillShow*> SelectHeroInfo::Slots() const {
  std::vector<SelectHeroSkillShow*> out;
  // Only active children count, so a slot that is switched off but still attached stays out of the
  // numbering and the row.
  if (const engine::RectTransform* root = SkillShowRoot.get())
    for (engine::Transform* child : root->transform()->children())
      if (child->gameObject()->activeSelf())
        if (auto* slot = child->gameObject()->GetComponent<SelectHeroSkillShow>()) out.push_back(slot);
  return out;
}

void SelectHeroInfo::Init(const ::FigureConfig& config) {
  // Stored first because CurrentItem(nullptr) at the end reads the background text from this copy.
  FigureConfig = config;
  SetText(HeroName, config.Name);
  SetText(HP, engine::Format::General(config.attributeBase.MHP));
  SetText(ATK, engine::Format::General(config.attributeBase.ATK));
  SetText(CRT, engine::Format::General(config.attributeBase.CRT) + "%");
  SetText(ASPEED, engine::Format::General(config.attributeBase.ASPEED));

  // Hidden before it is destroyed, so the old figure cannot show beside the new one should the
  // destruction take effect later.
  if (engine::GameObject* old = skeletonGraphic.get()) {
    old->SetActive(false);
    engine::Destroy(old);
  }
  skeletonGraphic = CreateSkeletonPortrait(SkeletonRoot.get(), config.skeletonDataAsset);

  lineup_parts::EmptyChildren(SkillShowRoot ? SkillShowRoot->transform() : nullptr);
  int slots = 0;
  for (const HeroSkillEntry& skill : HeroSkillEntries(config))
    if (SelectHeroSkillShow* slot = NewSlot()) {
      slot->Init(this, skill.name, skill.introduction, skill.icon, skill.active);
      ++slots;
    }
  // Only the shortfall is filled with locked slots: two skills are followed by two locked ones,
  // while four or more get none. If the template fails, the loop stops, since it would fail again
  // without slots ever increasing.
  for (; slots < kSkillSlots; ++slots)
    if (SelectHeroSkillShow* slot = NewSlot()) slot->InitLocked(LockImage);
    else break;
  std::vector<engine::Ref<engine::Transform>> placed;
  for (SelectHeroSkillShow* slot : Slots()) placed.emplace_back(slot->transform());
  offer_support::ArrangeRow(placed, SkillShowRoot.get(), static_cast<int>(placed.size()), kSlotStep);
  CurrentItem(nullptr);
}

void SelectHeroInfo::CurrentItem(SelectHeroSkillShow* item) {
  currentItem = item;
  offer_support::ShowFrame(SelectionCursor.get(), item);
  if (!item) {
    SetText(SkillName, "英雄\n背景");
    SetText(SkillExplain, engine::Unescape(FigureConfig.m_introduction));
    return;
  }
  SetText(SkillName, item->Name);
  SetText(SkillExplain, item->Introduction);
}

void SelectHeroInfo::SelectItem(SelectHeroSkillShow* item) {
  // The tutorial step is reported for slot taps only; Init calls CurrentItem directly and leaves
  // the tutorial alone.
  if (ITutorialSelectHero* tutorial = select_hero::TutorialAt(2)) tutorial->StepAction();
  CurrentItem(item);
  if (engine::GameObject* go = skeletonGraphic.get())
    if (auto* view = go->GetComponent<engine::SkeletonGraphic>()) {
      // The attack plays once on track 0, and idle is queued behind it on the same track and loops
      // from then on.
      view->state().SetAnimation(0, "attack", false);
      view->state().AddAnimation(0, "idle", true, 0.f);
    }
}
