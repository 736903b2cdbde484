/*
 * Fills the card detail panel and runs the merge animation, with the lineup screen as the owner of
 * every decision. Show rebuilds the panel for one card, in altar mode with the sacrifice button
 * and otherwise with one option per unlocked target. A tap on an option goes up through the panel
 * to the screen, which does the merging. The animation reports its end along the same path, so
 * Init must have set the back links before a tap or an ending can reach the screen.
 */
#include "run/LineupFigureCardShow.h"

#include "battle/BattleManager.h"
#include "battle/BattleManagerLink.h"
#include "core/GameLog.h"
#include "core/GameRoot.h"
#include "core/GlobalCard.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/data/Template.h"
#include "run/GlobalCardList.h"
#include "run/LineupContrl.h"
#include "run/LineupParts.h"
#include "widgets/CardBase.h"

namespace {

using lineup_parts::EmptyChildren;
using lineup_parts::OnClick;
using lineup_parts::SetShown;

constexpr float kPanelCardScale = 0.5f;

// May return null, since the widget may not be created; callers that keep the result must allow
// for that.
CardBase* ShownCard(const FigureConfig& config, engine::Transform* parent, float scale) {
  CardBase* card = CardBase::Create(config, parent, scale);
  if (card) card->ShowExplain(true);
  return card;
}

// Reads the merge hint from the small frame on the card's own widget instead of working it out
// again. A null card, a missing widget or a missing frame counts as not promotable.
bool ShowsSmallFrame(GlobalCard* card) {
  CardBase* widget = card ? card->gameObject()->GetComponent<CardBase>() : nullptr;
  return widget && widget->PromotionFrameSmall && widget->PromotionFrameSmall->activeSelf();
}

}  // namespace

// Can run again on the same option: the old card is cleared and the frame and button are set anew,
// while the click is bound once. The handler reads Config at the time of the tap, so it follows
// the latest target.
void EvolutionIRoot::Init(LineupFigureCardShow* belonger, const FigureConfig& config, bool promotable) {
  m_Belonger = belonger;
  Config = config;
  engine::Transform* root = cardRoot ? cardRoot.get() : transform();
  EmptyChildren(root);
  evoCard = ShownCard(config, root, kPanelCardScale);
  if (CardBase* card = evoCard.get(); card && card->PromotionFrameBig) card->PromotionFrameBig->SetActive(promotable);
  SetShown(PromotionBtn, promotable);
  if (!bound_) {
    bound_ = true;
    OnClick(PromotionBtn.get(), this, [this] { selectEvo(); });
  }
}

void EvolutionIRoot::selectEvo() {
  LineupFigureCardShow* panel = m_Belonger.get();
  LineupContrl* lineup = panel ? panel->m_Belonger.get() : nullptr;
  if (lineup) lineup->selectEvo(Config);
}

// Fills the places in order up to the shorter of the two lists: three places and two cards leave
// the last place empty. Cards that could not be created are dropped from CardList afterwards.
void PromotionAnimation::Init(LineupFigureCardShow* panel, const std::vector<FigureConfig>& cards) {
  belonger = panel;
  for (const engine::Ref<engine::Transform>& place : CardRoot) EmptyChildren(place.get());
  for (std::size_t i = 0; i < CardRoot.size() && i < cards.size(); ++i)
    if (engine::Transform* place = CardRoot[i].get()) CardList.push_back(ShownCard(cards[i], place, kPanelCardScale));
  std::erase_if(CardList, [](const engine::Ref<CardBase>& c) { return !c; });
  if (!EffectSound.empty())
    if (BattleManager* manager = BattleManager::Instance.get()) manager->Context()->PlaySound(EffectSound);
}

// The last place holds the result, so the animator sits there, or on this object when there is no
// such place. It is built on the first call only, which also keeps the end handler to one
// registration.
void PromotionAnimation::Play(const char* state) {
  // The result pops; the sources stay where they are.
  engine::GameObject* target = !CardRoot.empty() && CardRoot.back() ? CardRoot.back()->gameObject() : gameObject();
  auto* animator = target->GetComponent<engine::Animator>();
  if (!animator) {
    animator = target->AddComponent<engine::Animator>();
    animator->useUnscaledTime = true;  // the map and the preparation run paused
    for (const char* name : {kSelectState, kInventoryState})
      if (auto clip = engine::AnimationClip::Load(name)) animator->AddState(name, clip);
    // The end is taken up on the next frame: a merge it chains into plays the next animation,
    // which must not start from inside the old one's end.
    animator->OnEnd([this](const std::string&) { ended_ = true; });
  }
  // A clip that did not load was never added as a state. The end then runs before Play returns,
  // not on the next frame, so a caller must have its own state settled before calling.
  if (!animator->HasState(state)) {
    GameLog(std::string("合成动画 ") + state + " 缺失，直接结束");
    AnimationEnd();
    return;
  }
  animator->Play(state);
}

void PromotionAnimation::Update() {
  if (!ended_) return;
  // Cleared before the call, so that an end flagged while AnimationEnd runs is kept for the next
  // frame.
  ended_ = false;
  AnimationEnd();
}

void PromotionAnimation::AnimationEnd() {
  // Hidden before the screen is told: the screen may chain into another merge, and hiding
  // afterwards could switch off the animation it has just started.
  gameObject()->SetActive(false);
  LineupFigureCardShow* panel = belonger.get();
  LineupContrl* lineup = panel ? panel->m_Belonger.get() : nullptr;
  if (lineup) lineup->AnimationEnd();
}

void LineupFigureCardShow::Init(LineupContrl* belonger) {
  m_Belonger = belonger;
  EmptyChildren(CardShowRoot.get());
  EmptyChildren(EvolutionList.get());
  if (PromotionAnimation* animation = promotionAnimation.get()) animation->belonger = this;
  // The part above runs on each Init, the click bindings only on the first. The handlers look up
  // m_Belonger when tapped, so a later Init with another screen needs no new binding.
  if (bound_) return;
  bound_ = true;
  OnClick(SacrificeBtn.get(), this, [this] {
    if (LineupContrl* lineup = m_Belonger.get()) lineup->sacrificeCard();
  });
  OnClick(CloseBtn ? CloseBtn->gameObject() : nullptr, this, [this] { Close(); });
}

void LineupFigureCardShow::Show(GlobalCard* card, bool isAltar) {
  if (!card) {
    GameLog("卡牌面板: 没有卡牌");
    return;
  }
  gameObject()->SetActive(true);
  // Everything optional is reset first, because the altar and no-target cases return early and
  // would otherwise leave parts of the previous card showing.
  SetShown(SacrificeBtn, false);
  SetShown(ArrrowSingle, false);
  SetShown(ArrrowDouble, false);
  EmptyChildren(CardShowRoot.get());
  EmptyChildren(EvolutionList.get());
  ShownCard(card->FigureConfig, CardShowRoot ? CardShowRoot.get() : transform(), kPanelCardScale);
  if (isAltar) {
    SetShown(SacrificeBtn, true);
    return;
  }
  LineupContrl* lineup = m_Belonger.get();
  if (!lineup) return;
  const std::vector<const FigureConfig*> targets = lineup->UnlockedTargets(card->FigureConfig);
  if (targets.empty()) return;
  // One answer for all options: the pair either can merge or not, whichever target is picked.
  const bool promotable = ShowsSmallFrame(card);
  for (const FigureConfig* target : targets) {
    engine::GameObject* go = EvolutionItemPrefab.empty() ? nullptr
                                                         : engine::Instantiate(EvolutionItemPrefab, EvolutionList.get());
    auto* option = go ? go->GetComponent<EvolutionIRoot>() : nullptr;
    if (!option) {
      GameLog("进化选项模板 " + EvolutionItemPrefab + " 缺失");
      if (go) engine::Destroy(go);
      // All options use the same template, so one failure ends the loop with a single log line.
      break;
    }
    option->Init(this, *target, promotable);
  }
  SetShown(targets.size() == 1 ? ArrrowSingle : ArrrowDouble, true);
}

void LineupFigureCardShow::Hide() {
  gameObject()->SetActive(false);
  SetShown(SacrificeBtn, false);
  SetShown(ArrrowSingle, false);
  SetShown(ArrrowDouble, false);
  EmptyChildren(CardShowRoot.get());
  EmptyChildren(EvolutionList.get());
}

void LineupFigureCardShow::Close() {
  // Leaving a choice ends the chain, and a card offer waiting on it closes.
  if (LineupContrl* lineup = m_Belonger.get()) lineup->closeShowCard();
  else Hide();
}

void LineupFigureCardShow::AutoSynthesis(GlobalCard* card) {
  if (LineupContrl* lineup = m_Belonger.get()) lineup->AutoSynthesis(card);
}
