/*
 * Runs a timed dig from a fresh start to the fade that hands control back to the panel. Init
 * resets a visit, GameStart lays out the first zones, and Update moves the shovel and later the
 * fade. A press counts a dig and arms the shovel, which answers through GetRewardItem on a hit or
 * ExploreFalse on a miss; both stop the sweep and meet in ExploreCheck. After a pause, that either
 * lays out new zones or collects the rewards and sets PlayEnd. gameStart gates both the sweep and
 * the presses.
 */
#include "run/SelectRoomRemainsExploreContrl.h"

#include <algorithm>

#include "battle/BattleManager.h"
#include "core/GameLog.h"
#include "core/GameRoot.h"
#include "engine/core/World.h"
#include "engine/data/Template.h"
#include "engine/math/Random.h"
#include "engine/time/Time.h"
#include "run/GetItemShowPrefab.h"
#include "run/GlobalSacredList.h"
#include "run/LineupContrl.h"
#include "run/SelectRoomRemains.h"
#include "run/SelectRoomRemainsGetItemPrefab.h"
#include "run/SelectRoomRemainsShovel.h"
#include "run/SelectRoomRemainsTriggerItemPrefab.h"
#include "widgets/CardBase.h"

namespace {

// How far above the shovel the popup of dug gold and of a dug item starts.
constexpr float kGoldPopupAbove = 30.f;
constexpr float kItemPopupAbove = 50.f;

// Skips references that no longer resolve and objects already marked for destruction, keeping the
// order of the rest. The result holds raw pointers, so use it at once rather than storing it.
template <class T>
std::vector<T*> Alive(const std::vector<engine::Ref<T>>& refs) {
  std::vector<T*> out;
  for (const engine::Ref<T>& r : refs)
    if (T* t = r.get(); t && !t->gameObject()->destroyRequested()) out.push_back(t);
  return out;
}

template <class T>
void DestroyAll(std::vector<engine::Ref<T>>& refs) {
  for (T* t : Alive(refs)) {
    t->gameObject()->SetActive(false);  // out of this frame's drawing and contacts at once
    engine::Destroy(t->gameObject());
  }
  refs.clear();
}

// A missing root or an unlisted kind yields an empty icon name, so the caller needs no check of
// its own.
std::string RewardIcon(REWARD kind) {
  const GameRoot* root = GameRoot::Instance.get();
  if (!root) return {};
  const auto it = root->GeneralRewardIconDic.find(kind);
  return it != root->GeneralRewardIconDic.end() ? it->second : std::string();
}

void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (engine::GameObject* g = go.get()) g->SetActive(shown);
}

}  // namespace

// startButton refers to a whole object, so its Button must be looked up first, while ExploreBtn
// refers to the Button itself.
void SelectRoomRemainsExploreContrl::Awake() {
  if (engine::GameObject* start = startButton.get())
    if (auto* b = start->GetComponent<engine::Button>()) b->onClick.Subscribe(this, [this] { GameStart(); });
  if (engine::Button* b = ExploreBtn.get()) b->onClick.Subscribe(this, [this] { PushExploreBtn(); });
  if (engine::GameObject* shovel = ShovelObj.get()) ShovelRect = shovel->GetComponent<engine::RectTransform>();
}

// Runs at each enabling of the panel, so whatever a visit changes has to be put back here,
// including a visit that was cut short.
void SelectRoomRemainsExploreContrl::Init(SelectRoomRemains* panel) {
  belonger = panel;
  PlayEnd = false;
  gameStart = false;
  // A wait left from an earlier visit would otherwise turn the sweep on or set PlayEnd in the
  // middle of this one.
  StopAllRoutines();
  // Update counts opacity_ down and copies it to the fader, so both go back to 1 together.
  opacity_ = 1.f;
  if (engine::CanvasGroup* fader = GroupFader.get()) fader->alpha = 1.f;

  // Each visit builds a new portrait under HeroImageRoot; without this the old ones would pile up
  // there.
  if (engine::SkeletonGraphic* old = HeroAnimationView.get()) {
    old->gameObject()->SetActive(false);
    engine::Destroy(old->gameObject());
  }
  // Cleared first, so the reference stays empty if no portrait can be built below.
  HeroAnimationView = nullptr;
  const BattleManager* manager = BattleManager::Instance.get();
  const GameRoot* root = GameRoot::Instance.get();
  const FigureConfig* hero = manager && root ? root->GetFigureConfig(manager->PlayerHeroID) : nullptr;
  if (!hero) GameLog("遗迹: 没有英雄 " + std::to_string(manager ? manager->PlayerHeroID : 0) + "，不显示英雄");
  else if (engine::GameObject* go = CreateSkeletonPortrait(HeroImageRoot.get(), hero->skeletonDataAsset))
    if (auto* view = go->GetComponent<engine::SkeletonGraphic>()) {
      view->startingAnimation = "run";
      view->state().SetAnimation(0, "run", true);
      HeroAnimationView = view;
    }

  ExploreTime(0);
  SetShown(startButton, true);
  SetShown(TipText, false);
  SetShown(ShovelObj, false);
  ClearZones();
  // Rewards of an earlier visit, in the row or still flying.
  DestroyAll(rewards_);
}

// The first bar is built while exploreTime is still 0. The speed restarts from ShovelMoveSpeed, as
// the last visit may have left it negative; the shovel itself starts from wherever it stands.
void SelectRoomRemainsExploreContrl::GameStart() {
  gameStart = true;
  CreateTriggerBar();
  ShovelCurrentMoveSpeed = ShovelMoveSpeed;
  SetShown(startButton, false);
  SetShown(TipText, true);
  SetShown(ShovelObj, true);
  if (SelectRoomRemainsShovel* shovel = Shovel.get()) shovel->Init(this);
  else GameLog("遗迹: 没有铲子");
}

void SelectRoomRemainsExploreContrl::Update() {
  if (gameStart)
    if (engine::GameObject* shovel = ShovelObj.get()) {
      engine::Transform* t = shovel->transform();
      engine::Vector3 p = t->localPosition();
      p.x += ShovelCurrentMoveSpeed;  // per frame, as the sweep is tuned
      // Positions are measured from the bar's middle, so a width of 600 gives edges at -300 and
      // 300. From 0 at 8 a frame, the 38th step reaches 304, is set back to 300 and turns the
      // speed to -8.
      const float edge = TriggerBarBaseWidth / 2.f;
      // The direction is tested along with the edge, so only a shovel heading outwards turns
      // round. One already on its way back is left alone and cannot flip again on the next frame.
      if (ShovelCurrentMoveSpeed > 0.f && p.x > edge) {
        p.x = edge;
        ShovelCurrentMoveSpeed = -ShovelCurrentMoveSpeed;
      } else if (ShovelCurrentMoveSpeed < 0.f && p.x < -edge) {
        p.x = -edge;
        ShovelCurrentMoveSpeed = -ShovelCurrentMoveSpeed;
      }
      t->SetLocalPosition(p);
    }
  if (PlayEnd) {
    // Starting from 1, the fade takes one second of delta time. The last step may go below 0, so
    // only the alpha is clamped.
    opacity_ -= engine::Time::deltaTime();
    if (engine::CanvasGroup* fader = GroupFader.get()) fader->alpha = std::max(opacity_, 0.f);
    if (opacity_ <= 0.f) {
      if (SelectRoomRemains* panel = belonger.get()) {
        panel->Exit();
      } else {
        // With a panel, Exit clears PlayEnd. Without one it has to be cleared here, or this branch
        // would run and log on each later frame.
        PlayEnd = false;
        GameLog("遗迹: 探索没有面板");
      }
    }
  }
}

// Takes the digs done but displays the digs left: with a maximum of 3, a value of 1 shows "x2".
void SelectRoomRemainsExploreContrl::ExploreTime(int value) {
  exploreTime = value;
  if (engine::Text* t = ExploreTimeText.get()) t->text = "x" + std::to_string(ExploreTimeMax - exploreTime);
}

void SelectRoomRemainsExploreContrl::PushExploreBtn() {
  if (!gameStart) return;
  // Counted before the outcome is known, so hits and misses both use up a dig and ExploreCheck
  // already sees the new count.
  ExploreTime(exploreTime + 1);
  if (SelectRoomRemainsShovel* shovel = Shovel.get()) {
    shovel->Touch();
  } else {
    GameLog("遗迹: 没有铲子，算作未中");
    // No shovel means no callback will come, so the miss is reported directly; otherwise the count
    // would rise with no check to follow it.
    ExploreFalse();
  }
}

void SelectRoomRemainsExploreContrl::ExploreFalse() {
  ShowSystemUI("Error");
  gameStart = false;
  ExploreCheck();
}

// Both callers clear gameStart first, so presses are ignored during the wait and the shovel stands
// still. With a maximum of 3, the checks after digs 1 and 2 build a new bar, and the one after dig
// 3 starts the collection.
void SelectRoomRemainsExploreContrl::ExploreCheck() {
  Invoke(kCheckWait, [this] {
    if (exploreTime >= ExploreTimeMax) {
      GameLog("探索结束");
      GetRewardAction();
      return;
    }
    gameStart = true;
    CreateTriggerBar();
  });
}

void SelectRoomRemainsExploreContrl::ClearZones() { DestroyAll(zones_); }

// Plain gold is on offer at each dig, and the digs already done choose the zone beside it: large
// gold at 0, a consumable at 1, a relic at 2. If ExploreTimeMax is raised above 3, the later bars
// hold plain gold alone.
void SelectRoomRemainsExploreContrl::CreateTriggerBar() {
  ClearZones();
  SetTriggerBar(kGold, {REWARD::金币, 1});
  switch (exploreTime) {
    case 0: SetTriggerBar(kBigGold, {REWARD::金币, engine::Random::Range(3, 5)}); break;
    case 1: SetTriggerBar(kConsumable, {REWARD::随机消耗品, 1}); break;
    case 2: SetTriggerBar(kRelic, {REWARD::随机圣物, 1}); break;
    default: break;
  }
}

void SelectRoomRemainsExploreContrl::SetTriggerBar(const std::string& name, const RewardData& reward) {
  const auto prefab = TriggerBarPrefab.find(name);
  const auto width = TriggerBarWidth.find(name);
  // A zone needs an entry under the same name in both maps. Lacking either, it is left out and the
  // rest of the bar is still built.
  if (prefab == TriggerBarPrefab.end() || width == TriggerBarWidth.end()) {
    GameLog("遗迹: 区域 " + name + " 没有模板或宽度，跳过");
    return;
  }
  engine::Transform* root = TriggerBarBaseRoot ? TriggerBarBaseRoot.get() : transform();
  engine::GameObject* go = prefab->second.empty() ? nullptr : engine::Instantiate(prefab->second, root);
  auto* zone = go ? go->GetComponent<SelectRoomRemainsTriggerItemPrefab>() : nullptr;
  if (!zone) {
    GameLog("遗迹: 区域模板 " + prefab->second + " 缺失，跳过");
    if (go) engine::Destroy(go);
    return;
  }
  zone->RewardData = reward;
  // Everything but plain gold counts as great, which later selects the "GreatSuccess" popup over
  // "Success".
  zone->GreateReward = name != kGold;
  if (engine::RectTransform* bar = zone->Bar.get()) {
    engine::Vector3 s = bar->transform()->localScale();
    // The width is turned into a scale at 100 to 1, so 120 gives 1.2. Width and bar share one unit
    // only if the template's Bar is 100 wide at scale 1.
    s.x = width->second * 0.01f;
    bar->transform()->SetLocalScale(s);
  }
  // Inside the bar; a zone wider than the bar sits in its middle.
  const float room = std::max(0.f, (TriggerBarBaseWidth - width->second) / 2.f);
  engine::Vector3 p = go->transform()->localPosition();
  // For a 600 bar and a 120 zone, room is 240: the centre lands between -240 and 240 and the
  // zone's ends stay within 300. Zones are placed independently and may overlap; the shovel then
  // takes the first one it meets.
  p.x = engine::Random::Range(-room, room);
  go->transform()->SetLocalPosition(p);
  // The shovel keeps drawing over the zones.
  if (engine::GameObject* shovel = ShovelObj.get())
    if (shovel->transform()->parent() == root) shovel->transform()->SetAsLastSibling();
  zones_.emplace_back(zone);
}

// The shovel calls this with copies of the zone's data, once per hit. Gold is only noted here and
// paid at collection, while relics and consumables are handed over at once.
void SelectRoomRemainsExploreContrl::GetRewardItem(const RewardData& reward, bool great) {
  ShowSystemUI(great ? "GreatSuccess" : "Success");
  switch (reward.type) {
    case REWARD::金币: {
      const std::string icon = RewardIcon(REWARD::金币);
      SelectRoomRemainsGetItemPrefab* held = nullptr;
      for (SelectRoomRemainsGetItemPrefab* r : Rewards())
        if (r->RewardData.type == REWARD::金币) held = r;
      // Gold shares one tile. After 4 and then 1, the tile reads "x5" while the popup shows just
      // this dig's "x1". The stored number must move with the text, since it is the amount paid
      // out.
      if (held) {
        held->RewardData.number += reward.number;
        if (engine::Text* t = held->Text.get()) t->text = "x" + std::to_string(held->RewardData.number);
      } else {
        AddReward(reward, icon, "x" + std::to_string(reward.number));
      }
      ShowGot(icon, "x" + std::to_string(reward.number), kGoldPopupAbove);
      break;
    }
    case REWARD::随机圣物: GetRelics(reward.number); break;
    case REWARD::随机消耗品: GetConsumables(reward.number); break;
    default: GameLog("遗迹: 不认识的奖励 " + std::to_string(static_cast<int>(reward.type)) + "，跳过"); break;
  }
  // Reached for an unknown kind as well, so the dig still ends and the game moves on.
  gameStart = false;
  ExploreCheck();
}

// Each round draws a rank, then a config of that rank, then shows it and adds it to the grid. The
// first draw that finds nothing ends the loop, dropping the rounds still to come.
template <class Config, class Draw, class IdOf, class Grid>
void SelectRoomRemainsExploreContrl::GetItems(int count, REWARD kind, const char* what,
                                             const optionProbabilityData& weights, Draw draw, IdOf idOf,
                                             Grid* grid) {
  for (int i = 0; i < count; ++i) {
    const Config* item = draw(BattleManager::GetRank(weights.probability));
    if (!item) {
      GameLog(std::string("遗迹: 没有可挖到的") + what + "，跳过");
      return;
    }
    const Config got = *item;  // adding it may run effects that change the library's lists
    const int id = idOf(got);
    AddReward({kind, 1}, got.Icon, got.Name);
    ShowGot(got.Icon, got.Name, kItemPopupAbove);
    if (!grid || !grid->AddItem({static_cast<float>(id), 1.f}))
      GameLog(std::string("遗迹: ") + what + " " + std::to_string(id) + " 无法加入" + what + "栏");
  }
}

// Without a manager the draw returns null, so GetItems logs and stops. The lambda may hold the
// bare manager pointer because GetItems calls it before returning.
void SelectRoomRemainsExploreContrl::GetRelics(int count) {
  BattleManager* manager = BattleManager::Instance.get();
  LineupContrl* lineup = LineupContrl::Current();
  GetItems<SacredConfig>(
      count, REWARD::随机圣物, "圣物", SacredProbabilityDatas,
      [manager](int rank) { return manager ? manager->GetSacredConfig(rank) : nullptr; },
      [](const SacredConfig& c) { return c.SacredData.ID; }, lineup ? lineup->GlobalSacredList.get() : nullptr);
}

void SelectRoomRemainsExploreContrl::GetConsumables(int count) {
  BattleManager* manager = BattleManager::Instance.get();
  LineupContrl* lineup = LineupContrl::Current();
  GetItems<ConsumablesConfig>(
      count, REWARD::随机消耗品, "消耗品", ConsumablesProbabilityDatas,
      [manager](int rank) { return manager ? manager->GetConsumablesConfig(rank) : nullptr; },
      [](const ConsumablesConfig& c) { return c.ID; }, lineup ? lineup->GlobalConsumablesList.get() : nullptr);
}

// The text comes from the caller because gold shows an amount and items show a name. The reward is
// stored on the tile, where its kind later decides how it is collected. Returns null if the
// template is unusable.
SelectRoomRemainsGetItemPrefab* SelectRoomRemainsExploreContrl::AddReward(const RewardData& reward,
                                                                          const std::string& icon,
                                                                          const std::string& text) {
  engine::Transform* row = getItemRoot ? getItemRoot.get() : transform();
  engine::GameObject* go = GetItemPrefab.empty() ? nullptr : engine::Instantiate(GetItemPrefab, row);
  auto* item = go ? go->GetComponent<SelectRoomRemainsGetItemPrefab>() : nullptr;
  if (!item) {
    GameLog("遗迹: 奖励模板 " + GetItemPrefab + " 缺失");
    if (go) engine::Destroy(go);
    return nullptr;
  }
  item->Init(this, reward);
  if (engine::Image* i = item->Icon.get()) i->sprite = icon;
  if (engine::Text* t = item->Text.get()) t->text = text;
  rewards_.emplace_back(item);
  return item;
}

// A local position, so it fits popups under TriggerBarBaseRoot only while the shovel shares that
// parent. Without a shovel it is the origin.
engine::Vector3 SelectRoomRemainsExploreContrl::ShovelPlace() const {
  if (const engine::GameObject* shovel = ShovelObj.get()) return shovel->transform()->localPosition();
  return {};
}

void SelectRoomRemainsExploreContrl::ShowSystemUI(const std::string& name) {
  std::string prefab;
  if (const GameRoot* root = GameRoot::Instance.get())
    if (const auto it = root->SystemUIPrefab.find(name); it != root->SystemUIPrefab.end()) prefab = it->second;
  if (prefab.empty()) {
    GameLog("遗迹: 没有提示 " + name);
    return;
  }
  engine::Transform* parent = TriggerBarBaseRoot ? TriggerBarBaseRoot.get() : transform();
  if (engine::GameObject* go = engine::Instantiate(prefab, parent)) go->transform()->SetLocalPosition(ShovelPlace());
  else GameLog("遗迹: 提示模板 " + prefab + " 缺失");
}

void SelectRoomRemainsExploreContrl::ShowGot(const std::string& icon, const std::string& text, float above) {
  engine::Transform* parent = TriggerBarBaseRoot ? TriggerBarBaseRoot.get() : transform();
  engine::GameObject* go = GetItemShowPrefab.empty() ? nullptr : engine::Instantiate(GetItemShowPrefab, parent);
  // The leading :: is needed: inside this class the plain name means the string member holding the
  // template, not the component type.
  auto* popup = go ? go->GetComponent<::GetItemShowPrefab>() : nullptr;
  if (!popup) {
    GameLog("遗迹: 弹出模板 " + GetItemShowPrefab + " 缺失");
    if (go) engine::Destroy(go);
    return;
  }
  if (engine::Image* i = popup->Icon.get()) i->sprite = icon;
  if (engine::Text* t = popup->Text.get()) t->text = text;
  go->transform()->SetLocalPosition(ShovelPlace() + engine::Vector3{0.f, above, 0.f});
}

// Tiles leave one after another: three of them start at 0, 0.6 and 1.2 seconds, and the fade
// begins at 1.8. An empty row gives a delay of 0. One snapshot of the row serves both loop and
// wait, so their counts agree.
void SelectRoomRemainsExploreContrl::GetRewardAction() {
  const std::vector<SelectRoomRemainsGetItemPrefab*> row = Rewards();
  for (std::size_t k = 0; k < row.size(); ++k) row[k]->GetAction(static_cast<float>(k) * kCollectStep);
  Invoke(static_cast<float>(row.size()) * kCollectStep, [this] {
    GameLog("界面消失");
    PlayEnd = true;
  });
}

std::vector<SelectRoomRemainsTriggerItemPrefab*> SelectRoomRemainsExploreContrl::Zones() const { return Alive(zones_); }

std::vector<SelectRoomRemainsGetItemPrefab*> SelectRoomRemainsExploreContrl::Rewards() const {
  return Alive(rewards_);
}
