/*
 * Keeps the player's cards in the lineup grid, one object per card, with ItemList holding them in
 * order and each new card going into the slot of the same index. Init fills the grid from the
 * battle manager's PlayerCardList; AddItem, Remove and Replace change it afterwards. A card counts
 * through its GlobalCard component, not its visible widget, so the count and the pair frames are
 * worked out from Cards().
 */
#include "run/GlobalCardList.h"

#include <algorithm>
#include <map>
#include <string>

#include "battle/BattleManager.h"
#include "core/GameLog.h"
#include "core/GameRoot.h"
#include "core/SystemSL.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "widgets/CardBase.h"
#include "core/GlobalCard.h"
#include "run/LineupContrl.h"

namespace {

constexpr float kGridCardScale = 0.3f;
constexpr int kFreeRefreshPassive = 28;

CardBase* Widget(GlobalCard* card) { return card ? card->gameObject()->GetComponent<CardBase>() : nullptr; }

}  // namespace

void GlobalCardList::Init(LineupContrl* belonger) {
  m_Belonger = belonger;
  BattleManager* manager = BattleManager::Instance.get();
  GameRoot* root = GameRoot::Instance.get();
  if (!manager || !root) return;
  // A copy, so the loop is not disturbed if the manager's list changes while cards are added.
  const std::vector<int> ids = manager->PlayerCardList;
  // Asks for a slot per card but no fewer than InitialSlots(): 3 cards with an initial 8 ask for
  // 8.
  UpdateItemBackGround(std::max(static_cast<int>(ids.size()), InitialSlots()));
  const bool continued = ContinuesRun();
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const FigureConfig* config = root->GetFigureConfig(ids[i]);
    if (!config) {
      GameLog("阵容: 未知单位 " + std::to_string(ids[i]) + "，已忽略");
      continue;
    }
    // A continued run places its cards directly, so their passive skills are not applied here;
    // otherwise AddItem applies them.
    if (continued) CreateItem(*config, Slot(ItemList.size()));
    else AddItem(*config);
  }
  // CreateItem refreshes neither the count nor the frames, so the continued path relies on these
  // two calls.
  updateTitleText();
  UpdateCardUpState();
}

GlobalCard* GlobalCardList::CreateItem(const FigureConfig& config, engine::Transform* slot) {
  // Without a slot the card goes straight under the grid.
  engine::Transform* parent = slot ? slot : transform();
  engine::GameObject* go = nullptr;
  if (CardBase* widget = CardBase::Create(config, parent, kGridCardScale)) go = widget->gameObject();
  // Without the rank's template the card still counts: the run's data matters more than its face.
  if (!go) go = engine::NewObject("Card", parent);
  GlobalCard* card = go->AddComponent<GlobalCard>([&](GlobalCard& c) {
    c.FigureConfig = config;
    c.m_Belonger = this;
  });
  card->init();
  ItemList.push_back(go->transform());
  return card;
}

GlobalCard* GlobalCardList::AddItem(const FigureConfig& config) {
  // Drops dead entries first, since both the slot count and the new card's index come from the
  // list's size.
  PruneItems();
  const int cards = static_cast<int>(ItemList.size());
  // With 8 cards and 8 backgrounds, 8 is less than 9, so the grid is grown before the card asks
  // for its slot.
  if (static_cast<int>(BackList.size()) < cards + 1) UpdateItemBackGround(cards + 1);
  GlobalCard* card = CreateItem(config, Slot(ItemList.size()));
  updateTitleText();
  const GameRoot* root = GameRoot::Instance.get();
  for (const SkillData& skill : config.PassiveSkill) {
    if (root && root->PassiveSkillLibConfig.Dic.Get(skill.ID)) GetActive(skill);
    else GameLog("被动技能 " + std::to_string(skill.ID) + " 未知，跳过");
  }
  UpdateCardUpState();
  return card;
}

std::vector<GlobalCard*> GlobalCardList::Cards() {
  // The loop below uses each entry without a null check, so it depends on this call.
  PruneItems();
  std::vector<GlobalCard*> out;
  for (const engine::Ref<engine::Transform>& t : ItemList)
    if (GlobalCard* card = t->gameObject()->GetComponent<GlobalCard>()) out.push_back(card);
  return out;
}

void GlobalCardList::Clear() {
  for (const engine::Ref<engine::Transform>& t : ItemList)
    if (t) engine::Destroy(t->gameObject());
  // Emptied at once, so the count written next is 0 even if the objects are still waiting to be
  // destroyed.
  ItemList.clear();
  updateTitleText();
}

void GlobalCardList::GetActive(const SkillData& skill) {
  // Only this one passive has an effect here; the others are let through without one.
  if (skill.ID != kFreeRefreshPassive) return;
  GameLog("下次刷新，不消耗金币");
  BattleManager* manager = BattleManager::Instance.get();
  // The inner cast drops the fraction before adding: an arg1 of 1.9 adds 1.
  if (manager && !manager->PlayerBuff.empty()) manager->PlayerBuff[0].arg1 += static_cast<float>(static_cast<int>(skill.arg1));
}

void GlobalCardList::updateTitleText() {
  if (engine::Text* t = Number.get()) t->text = "x" + std::to_string(Cards().size());
}

int GlobalCardList::CountOf(int unitId) {
  int n = 0;
  for (GlobalCard* card : Cards()) n += card->FigureConfig.ID == unitId ? 1 : 0;
  return n;
}

void GlobalCardList::UpdateCardUpState() {
  const std::vector<GlobalCard*> cards = Cards();
  std::map<int, int> copies;
  // All copies are counted before a frame is set, so both cards of a pair are marked. With units
  // 5, 5 and 7, both 5s get the small frame if they have an evolution, and 7 does not.
  for (GlobalCard* card : cards) ++copies[card->FigureConfig.ID];
  for (GlobalCard* card : cards) {
    CardBase* widget = Widget(card);
    if (!widget) continue;
    if (widget->PromotionFrameBig) widget->PromotionFrameBig->SetActive(false);
    // Locked targets count here: the frame says a pair exists, the panel says what it can become.
    const bool pair = !card->FigureConfig.evolution.empty() && copies[card->FigureConfig.ID] >= 2;
    if (widget->PromotionFrameSmall) widget->PromotionFrameSmall->SetActive(pair);
  }
}

void GlobalCardList::Remove(GlobalCard* card) {
  if (!card) return;
  // Taken out of the list before the refreshes below, so the removed card no longer counts towards
  // a pair or the total.
  std::erase_if(ItemList, [card](const engine::Ref<engine::Transform>& t) { return t.get() == card->transform(); });
  engine::Destroy(card->gameObject());
  UpdateItemPos();
  updateTitleText();
  UpdateCardUpState();
}

void GlobalCardList::Replace(GlobalCard* old, GlobalCard* card) {
  if (!old || !card) return;
  // The new card leaves its own place before it takes the old one's, so it is not listed twice. In
  // A, B, C, replacing A with C gives C, B.
  std::erase_if(ItemList, [card](const engine::Ref<engine::Transform>& t) { return t.get() == card->transform(); });
  for (engine::Ref<engine::Transform>& t : ItemList)
    if (t.get() == old->transform()) t = card->transform();
  engine::Destroy(old->gameObject());
  UpdateItemPos();
}

void GlobalCardList::SelectCard(GlobalCard& card) {
  if (auto* lineup = dynamic_cast<LineupContrl*>(m_Belonger.get())) lineup->ShowCard(&card);
}
