/*
 * Runs the unit guide: a screen with a plane of slots, tabs that move the plane and a panel with
 * one unit's details. Showing the screen writes the unlock counter and has the plane rebuild each
 * slot as a unit card or an empty one. A click on a card goes from its slot to the screen, which
 * shows the detail panel and then fills it. Slots and tabs find the screen through the static
 * Instance, so its Awake must run before a slot's Init or a tab's Start.
 */
#include "run/FigureIllustratedGuide.h"

#include <set>

#include "core/GameLog.h"
#include "core/GameRoot.h"
#include "core/SystemPlaySE.h"
#include "engine/core/World.h"
#include "engine/data/Format.h"
#include "engine/data/Template.h"
#include "engine/data/TextEscape.h"
#include "widgets/CardBase.h"
#include "widgets/EmptyChildren.h"
#include "widgets/WidgetFactory.h"

namespace {

GameRoot* Root() { return GameRoot::Instance.get(); }

// A missing text part is skipped without a log line.
void SetText(const engine::Ref<engine::Text>& part, std::string text) {
  if (engine::Text* t = part.get()) t->text = std::move(text);
}

// The value is taken as a percentage already and is not scaled: 25 becomes 25%, not 2500%.
std::string Percent(float v) { return engine::Format::General(v) + "%"; }

}  // namespace

// ---- card ----

IllustratedGuideCardBase* IllustratedGuideCardBase::Create(const ::FigureConfig& config, engine::Transform* parent) {
  GameRoot* root = Root();
  const std::string name = widget_factory::RankTemplate(root ? &root->IllustratedGuideCardRankSprite : nullptr,
                                                        config.Rank, "IllustratedGuideCardRankSprite");
  IllustratedGuideCardBase* card =
      widget_factory::BuildAs<IllustratedGuideCardBase>(name, "IllustratedGuideCardBase", parent, 1.f);
  if (card) card->CardBaseSet(config);
  return card;
}

void IllustratedGuideCardBase::CardBaseSet(const ::FigureConfig& config) {
  // Clears the old portrait first, so that filling a card a second time does not leave two in it.
  EmptyChildren(AnimationRoot ? AnimationRoot->transform() : nullptr);
  // Kept as a copy, so the card does not depend on how long the caller's config lives.
  FigureConfig = config;
  // The portrait draws with the canvas's own material (the root's MaterialUIDefault).
  engine::GameObject* view =
      CreateSkeletonPortrait(AnimationRoot ? AnimationRoot->transform() : nullptr, config.skeletonDataAsset);
  // Set to null when no portrait was made, so the card does not keep pointing at the view it had
  // before.
  AnimationView = view ? view->GetComponent<engine::SkeletonGraphic>() : nullptr;
  SetText(NameText, config.Name);
}

// ---- slot ----

void IllustratedGuideItem::Init() {
  GameLog("图鉴人物初始化");
  // Init runs again on each show of the screen, so it starts by removing the card or empty slot
  // built last time.
  EmptyChildren(transform());
  // Set before the first possible ShowEmpty, which reads the name of the empty template from the
  // screen.
  belonger = FigureIllustratedGuideContrl::Instance;
  GameRoot* root = Root();
  // A locked unit ends here, before its config is looked up or a card is built.
  if (!root || !root->FigurePoolGlobal.Contains(FigureID)) {
    ShowEmpty();
    return;
  }
  const ::FigureConfig* config = root->GetFigureConfig(FigureID);
  IllustratedGuideCardBase* card = config ? IllustratedGuideCardBase::Create(*config, transform()) : nullptr;
  if (!card) {
    GameLog("图鉴: 单位 " + std::to_string(FigureID) + " 没有配置或卡牌模板，显示空位");
    ShowEmpty();
    return;
  }
  // The button is part of the card just built, so a rebuild subscribes on a new button and does
  // not add a second handler to an old one.
  if (auto* button = card->gameObject()->GetComponent<engine::Button>())
    button->onClick.Subscribe(this, [this] { Select(); });
  else
    GameLog("图鉴: 卡牌模板没有按钮");
}

void IllustratedGuideItem::ShowEmpty() {
  FigureIllustratedGuideContrl* guide = belonger.get();
  // A missing screen and a template that cannot be built give the same log line, and the slot then
  // stays bare.
  if (!guide || !widget_factory::Build(guide->emptyObj, transform(), 1.f)) GameLog("图鉴: 没有空位模板");
}

void IllustratedGuideItem::Select() {
  if (FigureIllustratedGuideContrl* guide = belonger.get()) guide->Select(this);
}

// ---- plane ----

std::vector<IllustratedGuideItem*> IllustratedGuidePlane::Slots() const {
  std::vector<IllustratedGuideItem*> slots;
  engine::RectTransform* content = plane.get();
  if (!content) return slots;
  for (engine::Transform* child : content->transform()->children()) {
    if (auto* item = child->gameObject()->GetComponent<IllustratedGuideItem>()) {
      slots.push_back(item);
      continue;
    }
    // A child that is not a slot itself is treated as a row, and only its direct children are
    // looked at.
    for (engine::Transform* inner : child->children())
      if (auto* item = inner->gameObject()->GetComponent<IllustratedGuideItem>()) slots.push_back(item);
  }
  return slots;
}

void IllustratedGuidePlane::UpdateItem() {
  // Slots() returns an empty list when there is no plane, so without this check the missing part
  // would not show up in the log.
  if (!plane) {
    GameLog("图鉴: 没有滚动面板");
    return;
  }
  for (IllustratedGuideItem* item : Slots()) item->Init();
}

void IllustratedGuidePlane::SetPlanePos(float y) {
  // Sets x to 0 as well, so a jump also undoes any sideways offset.
  if (engine::RectTransform* content = plane.get()) content->SetAnchoredPosition({0.f, y});
}

// ---- detail panel ----

void IllustratedGuideInfo::ShowRows(bool shown) {
  // Switches the rows one by one; the object that holds them keeps its own state.
  if (engine::Transform* rows = AttribiteRoot.get())
    for (engine::Transform* row : rows->children()) row->gameObject()->SetActive(shown);
}

// Puts the panel in its blank state, with question marks, no card, no icon and no rows, so nothing
// of the last unit shows before ShowInfo fills it.
void IllustratedGuideInfo::OnEnable() {
  EmptyChildren(CardRoot.get());
  if (engine::Image* icon = TagIcon.get()) icon->gameObject()->SetActive(false);
  SetText(RankText, "?");
  SetText(ExplainText, "?");
  ShowRows(false);
}

void IllustratedGuideInfo::ShowInfo(IllustratedGuideItem* item) {
  GameRoot* root = Root();
  if (!item || !root) return;
  EmptyChildren(CardRoot.get());
  const ::FigureConfig* config = root->GetFigureConfig(item->FigureID);
  if (!config) return;  // the lookup logged it
  IllustratedGuideCardBase::Create(*config, CardRoot.get());

  // No bond, or a bond without an icon: no icon rather than a stale or blank one.
  const std::string* bondIcon = config->Trammels.empty() ? nullptr : root->TrammelsIcon.Get(config->Trammels.front());
  // Only the first of the unit's Trammels picks the icon. A null from the table and an empty name
  // both hide it.
  if (engine::Image* icon = TagIcon.get()) {
    const bool shown = bondIcon && !bondIcon->empty();
    if (shown) icon->sprite = *bondIcon;
    icon->gameObject()->SetActive(shown);
  }
  const std::string* rank = root->CardRankString.Get(config->Rank);
  SetText(RankText, rank ? *rank : "?");
  // Escape sequences in the stored introduction are turned into real characters before it is
  // shown.
  SetText(ExplainText, engine::Unescape(config->m_introduction));

  ShowRows(true);
  // CRT, DODGE, CRT_D and VAMPIRE are written with a percent sign, the other four as plain
  // numbers.
  const auto& a = config->attributeBase;
  SetText(HP, engine::Format::General(a.MHP));
  SetText(ATK, engine::Format::General(a.ATK));
  SetText(CRT, Percent(a.CRT));
  SetText(ASPEED, engine::Format::General(a.ASPEED));
  SetText(DODGE, Percent(a.DODGE));
  SetText(CRT_D, Percent(a.CRT_D));
  SetText(VAMPIRE, Percent(a.VAMPIRE));
  SetText(MSPEED, engine::Format::General(a.MSPEED));
}

// ---- tab ----

void IllustratedGuideTagBtn::Start() {
  // Replaces whatever reference the template carried with the running screen.
  belonger = FigureIllustratedGuideContrl::Instance;
  if (auto* button = gameObject()->GetComponent<engine::Button>())
    button->onClick.Subscribe(this, [this] { SetPlanePos(); });
}

void IllustratedGuideTagBtn::SetPlanePos() {
  // The sound plays even when there is no screen or plane to move.
  SystemPlaySE::PlayAny("NormalButton");
  FigureIllustratedGuideContrl* guide = belonger.get();
  if (::IllustratedGuidePlane* plane = guide ? guide->IllustratedGuidePlane.get() : nullptr)
    plane->SetPlanePos(static_cast<float>(PlanePos));
}

// ---- screen ----

FigureIllustratedGuideContrl* FigureIllustratedGuideContrl::Create(engine::Transform* parent) {
  engine::GameObject* go = engine::Instantiate(kTemplate, parent);
  auto* guide = go ? go->GetComponent<FigureIllustratedGuideContrl>() : nullptr;
  if (!guide) {
    GameLog(std::string("图鉴: 没有图鉴模板 ") + kTemplate);
    // The template was built but lacks the screen component, so the copy is removed and does not
    // stay under the parent.
    if (go) HideAndDestroy(go);
    return nullptr;
  }
  return guide;
}

void FigureIllustratedGuideContrl::Open() {
  // Activating a hidden screen leads to OnEnable, which is where the counter and slots are
  // refreshed.
  if (FigureIllustratedGuideContrl* guide = Instance.get()) guide->gameObject()->SetActive(true);
  else GameLog("图鉴: 图鉴界面不存在");
}

void FigureIllustratedGuideContrl::Awake() {
  Instance = this;
  // Counted from 0 over the whole library, so the total holds each non-enemy unit, whether or not
  // it has a slot.
  AllFigureNum = 0;
  if (const GameRoot* root = Root())
    for (const auto& [id, config] : root->FigureLibConfig.dic)
      if (!config.IsEnemy) ++AllFigureNum;
  if (engine::Button* b = CloseBtn.get()) b->onClick.Subscribe(this, [this] { Close(); });
}

std::string FigureIllustratedGuideContrl::UnlockCount() const {
  // Only ids that have a slot count, so an unlocked hero or a unit the guide leaves out cannot
  // push the count past the total.
  std::set<int> shown;
  const GameRoot* root = Root();
  // The leading :: names the class, because inside this screen the plain name means the member.
  if (const ::IllustratedGuidePlane* plane = IllustratedGuidePlane.get(); plane && root)
    for (const IllustratedGuideItem* item : plane->Slots())
      if (root->FigurePoolGlobal.Contains(item->FigureID)) shown.insert(item->FigureID);
  // The set counts a unit once however many slots it has: unlocked slots for units 3, 3 and 5 in a
  // library of 10 read 2/10.
  return "已解锁 " + std::to_string(shown.size()) + "/" + std::to_string(AllFigureNum);
}

void FigureIllustratedGuideContrl::OnEnable() {
  // The counter needs only the slots' ids and the unlocked pool, so it can be written before the
  // cards are rebuilt.
  SetText(UnlockText, UnlockCount());
  if (::IllustratedGuidePlane* plane = IllustratedGuidePlane.get()) plane->UpdateItem();
  else GameLog("图鉴: 没有图鉴面板");
}

void FigureIllustratedGuideContrl::Select(IllustratedGuideItem* item) {
  ::IllustratedGuideInfo* info = IllustratedGuideInfo.get();
  if (!info) {
    GameLog("图鉴: 没有详情面板");
    return;
  }
  // Showing the panel resets it, so it comes first.
  info->gameObject()->SetActive(true);
  info->ShowInfo(item);
}

void FigureIllustratedGuideContrl::Close() {
  SystemPlaySE::PlayAny("NormalButton");
  // Hidden rather than destroyed, so Instance stays valid and Open can show the screen again.
  gameObject()->SetActive(false);
}

void RegisterIllustratedGuide() {
  engine::ComponentRegistry::Register<FigureIllustratedGuideContrl>("FigureIllustratedGuideContrl");
  engine::ComponentRegistry::Register<IllustratedGuidePlane>("IllustratedGuidePlane");
  engine::ComponentRegistry::Register<IllustratedGuideItem>("IllustratedGuideItem");
  engine::ComponentRegistry::Register<IllustratedGuideCardBase>("IllustratedGuideCardBase");
  engine::ComponentRegistry::Register<IllustratedGuideInfo>("IllustratedGuideInfo");
  engine::ComponentRegistry::Register<IllustratedGuideTagBtn>("IllustratedGuideTagBtn");
}
