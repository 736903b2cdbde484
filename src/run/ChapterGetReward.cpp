/*
 * Shows one chapter's rewards and units in a panel and pays them out once. GetData takes a
 * WorldIcon, switches the panel on, rebuilds its reward items and cards and sets the claim button
 * from StateOf. A press on that button runs GetReward, which asks StateOf again, sets the claimed
 * flag, pays, starts the card effects, saves and hides the panel. The claimed flag and the
 * chapter's state live in the save's playerGlobaldata, indexed by sceneID, so the panel keeps no
 * claim state of its own.
 */
#include "run/ChapterGetReward.h"

#include <string>

#include "core/GameLog.h"
#include "core/GameRoot.h"
#include "core/SystemSL.h"
#include "core/SystemPlaySE.h"
#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "widgets/CardBase.h"
#include "widgets/EmptyChildren.h"
#include "widgets/RewardPopups.h"
#include "widgets/WidgetFactory.h"

namespace {

template <class T>
bool Holds(const std::vector<T>& list, int index) {
  // For a list of six entries, 5 holds, while 6 and -1 do not.
  return index >= 0 && static_cast<std::size_t>(index) < list.size();
}

}  // namespace

// A type without an icon leaves the image as the template set it and is logged; the amount is
// written either way, so 50 reads "x50".
void GlobalRewardItem::Init(const RewardData& data) {
  rewardData = data;
  const GameRoot* root = GameRoot::Instance.get();
  const std::string* icon = root ? root->GeneralRewardIconDic.Get(data.type) : nullptr;
  if (icon) {
    if (engine::Image* i = Image.get()) i->sprite = *icon;
  } else {
    GameLog("章节奖励: 奖励种类 " + std::to_string(static_cast<int>(data.type)) + " 没有图标");
  }
  if (engine::Text* n = Number.get()) n->text = "x" + std::to_string(data.number);
}

void GlobalRewardItem::Action() { Pay(rewardData); }

// Other reward types fall through without effect, so the claim can pass its whole list unfiltered.
void GlobalRewardItem::Pay(const RewardData& data) {
  // The chapter's units were unlocked when it was cleared; only diamonds are paid here.
  if (data.type == REWARD::钻石) GameRoot::Diamond.SetValue(GameRoot::Diamond.Value() + data.number);
}

// Two cards give 246; three give (159 * 3 + 80) / 2 = 278.5.
float ChapterGetReward::BackHalfWidth(int cards) {
  if (cards < 3) return kNarrowHalf;
  return (kCardStep * static_cast<float>(cards) + kCardMargin) / 2.f;
}

// The claimed flag is tested before CLEAR, because a claimed chapter is still cleared and would
// otherwise read as Ready again. Both lists must hold the index, which lets GetReward write to
// ChapterReward without a range check once it has seen Ready.
ChapterGetReward::ClaimState ChapterGetReward::StateOf(int sceneID) {
  const SystemSL* save = CurrentSave();
  if (!save) return ClaimState::Locked;
  const PlayerGlobalData& g = save->playerGlobalData;
  if (!Holds(g.ChapterReward, sceneID) || !Holds(g.ChapterTypes, sceneID)) return ClaimState::Locked;
  if (g.ChapterReward[static_cast<std::size_t>(sceneID)]) return ClaimState::Claimed;
  if (g.ChapterTypes[static_cast<std::size_t>(sceneID)] == CHAPTER_TYPE::CLEAR) return ClaimState::Ready;
  return ClaimState::Locked;
}

void ChapterGetReward::Awake() {
  if (engine::Button* b = Btn.get()) b->onClick.Subscribe(this, [this] { GetReward(); });
  if (engine::Button* b = CloseBtn.get()) b->onClick.Subscribe(this, [this] { End(); });
}

void ChapterGetReward::GetData(WorldIcon* icon) {
  if (!icon) {
    GameLog("章节奖励: 没有章节");
    return;
  }
  gameObject()->SetActive(true);
  worldIcon = icon;
  const int n = static_cast<int>(icon->CardList.size());
  if (engine::RectTransform* back = Back.get()) {
    const float half = BackHalfWidth(n);
    // Only the left and right edges move; the vertical offsets stay as they were.
    back->SetOffsetMin({-half, back->offsetMin().y});
    back->SetOffsetMax({half, back->offsetMax().y});
  }
  // The panel is reused between openings, so the previous chapter's items and cards go before new
  // ones are built.
  EmptyList(ItemList);
  EmptyChildren(GetItemRoot ? GetItemRoot->transform() : nullptr);
  EmptyChildren(GetCardRoot ? GetCardRoot->transform() : nullptr);
  CardList = icon->CardList;

  for (const RewardData& reward : icon->ItemList) {
    auto* item = widget_factory::BuildAs<GlobalRewardItem>(ItemPrefab, "GlobalRewardItem",
                                                           GetItemRoot ? GetItemRoot->transform() : transform(), 1.f);
    if (!item) continue;
    item->Init(reward);
    ItemList.emplace_back(item);
  }
  GameRoot* root = GameRoot::Instance.get();
  for (int id : CardList) {
    const FigureConfig* config = root ? root->GetFigureConfig(id) : nullptr;
    if (!config || !GetCardRoot) {
      GameLog("章节奖励: 没有单位 " + std::to_string(id) + " 的卡面，跳过");
      continue;
    }
    CardBase::CreateHeld(*config, GetCardRoot->transform(), kCardScale, "Card" + std::to_string(id));
  }
  ShowButton(StateOf(icon->sceneID));
}

void ChapterGetReward::ShowButton(ClaimState state) {
  if (engine::Button* b = Btn.get()) b->interactable = state == ClaimState::Ready;
  if (engine::Text* t = BtnText.get())
    t->text = state == ClaimState::Claimed ? "已领取奖励" : state == ClaimState::Ready ? "领取奖励" : "通关后领取";
}

void ChapterGetReward::GetReward() {
  WorldIcon* icon = worldIcon.get();
  SystemSL* save = CurrentSave();
  if (!icon || !save) {
    GameLog("章节奖励: 没有章节或存档，无法领取");
    return;
  }
  const int id = icon->sceneID;
  // The flag blocks a second claim, however the call comes.
  if (StateOf(id) != ClaimState::Ready) {
    GameLog("章节奖励: 第" + std::to_string(id + 1) + "章不可领取");
    return;
  }
  // Flagged before anything is paid: the payments and the point check may each write the global
  // file, and a quit between writes must not leave the reward claimable again.
  save->playerGlobalData.ChapterReward[static_cast<std::size_t>(id)] = true;
  // Paid from the chapter's list, so a reward whose widget failed to build is still paid.
  for (const RewardData& reward : icon->ItemList) GlobalRewardItem::Pay(reward);

  // The effects hang beside the panel, not under it, since End switches the panel's object off in
  // this same call.
  engine::Transform* parent = transform()->parent();
  if (GetCardRoot)
    for (engine::Transform* card : std::vector<engine::Transform*>(GetCardRoot->transform()->children())) {
      // A card already marked for destruction can still be among the children; it gets no effect.
      if (card->gameObject()->destroyRequested()) continue;
      auto* effect = widget_factory::BuildAs<GetRewardEffect>(GetItemEffectPrefab, "GetRewardEffect", parent, 1.f);
      // A failed build ends the effects but not the claim: the rewards are already paid and the
      // save below still runs.
      if (!effect) break;
      const float x = static_cast<float>(engine::Random::Range(-kEffectScatter, kEffectScatter));
      const float y = static_cast<float>(engine::Random::Range(-kEffectScatter, kEffectScatter));
      effect->transform()->SetPosition(card->position() + engine::Vector3{x, y, 0.f});
      effect->MoveTo(FigureIllustratedGuideBtn.get());
    }

  if (id != kNoPointScene)
    save->PointCheckAdd(analytics_points::ChapterReward(id), POINT_CHECK_TYPE::FIRST);
  save->SaveGlobalData();
  icon->UpdateRewardType();
  PlaySound("ShopBuy");
  End();
}

void ChapterGetReward::End() { gameObject()->SetActive(false); }

void ChapterGetReward::PlaySound(const char* clip) { SystemPlaySE::PlayAny(clip); }
