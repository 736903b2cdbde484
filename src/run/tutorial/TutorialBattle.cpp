/*
 * Connects the tutorial's steps to the live battle scene: it finds where a target is on screen,
 * shows or hides parts of the battle UI, and passes dialogue, reward, room and unlock requests on.
 * Nothing found is cached; each call starts again from the current BattleManager and walks down to
 * the object it needs. A missing link in that chain gives an empty position, false or no action,
 * in several places with a log line, so steps can be tried before the scene is complete.
 */
#include "run/tutorial/TutorialBattle.h"

#include "battle/AreaContrl.h"
#include "battle/BattleItemInfo.h"
#include "battle/BattleManager.h"
#include "battle/BattleTacticsList.h"
#include "battle/FigureCardList.h"
#include "battle/FigureCardBattle.h"
#include "battle/UIBattle.h"
#include "battle/UI_HeroSkillContrl.h"
#include "battle/UI_HeroSkillbotton.h"
#include "core/GameLog.h"
#include "core/GameRoot.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "run/BattleArticlesList.h"
#include "run/BattleArticlesListItem.h"
#include "run/SelectCardContrl.h"
#include "run/UIMap.h"
#include "run/UIPlayerArrow.h"
#include "run/tutorial/TutorialContrl.h"
#include "run/tutorial/TutorialSteps.h"

// The switch has no default, so a target added to the enum needs its own case here; until then it
// gets the fallback name after the switch.
const char* TutorialTargetName(TutorialTarget target) {
  switch (target) {
    case TutorialTarget::HandCard: return "手牌第一张";
    case TutorialTarget::StartButton: return "开始战斗按钮";
    case TutorialTarget::HeroSkill: return "第一个英雄技能";
    case TutorialTarget::FirstEnemy: return "第一个敌方单位";
    case TutorialTarget::OfferSecond: return "卡牌选择第二张";
    case TutorialTarget::OfferThird: return "卡牌选择第三张";
    case TutorialTarget::OfferConfirm: return "卡牌选择确认按钮";
    case TutorialTarget::OfferRefresh: return "卡牌选择刷新按钮";
    case TutorialTarget::FirstConsumable: return "消耗品栏第一个";
    case TutorialTarget::FirstRelic: return "圣物栏第一个";
    case TutorialTarget::ItemInfo: return "物品说明面板";
    case TutorialTarget::MapMarker: return "地图标记";
  }
  return "未知目标";
}

namespace {

BattleManager* Manager() { return BattleManager::Instance.get(); }

// The manager's UI reference is cast to the concrete screen, so the result is null both without a
// manager and when another kind of UI is attached. Callers treat the two alike.
UIBattle* Screen() {
  BattleManager* manager = Manager();
  return manager ? dynamic_cast<UIBattle*>(manager->BattleUI.get()) : nullptr;
}

SelectCardContrl* Offer() {
  BattleManager* manager = Manager();
  return manager ? dynamic_cast<SelectCardContrl*>(manager->SelectCardUI.get()) : nullptr;
}

// Null in, empty out: the callers can pass a looked-up pointer directly and need no check of their
// own.
std::optional<engine::Vector2> At(const engine::Transform* t) {
  return t ? std::optional<engine::Vector2>(tutorial_steps::ScreenPos(*t->gameObject())) : std::nullopt;
}

// For components, which are placed by the transform of their object; a null component gives no
// position, like a null transform.
template <class C>
std::optional<engine::Vector2> At(const C* c) {
  return c ? At(c->transform()) : std::nullopt;
}

// The index is zero-based and checked against the cards now on offer. With two cards, OfferThird
// asks for index 2, which is not below 2, and gets no position.
std::optional<engine::Vector2> OfferItem(std::size_t index) {
  SelectCardContrl* offer = Offer();
  if (!offer || index >= offer->ItemList.size()) return std::nullopt;
  return At(offer->ItemList[index].get());
}

BattleArticlesList* Consumables() {
  UIBattle* screen = Screen();
  return screen ? dynamic_cast<BattleArticlesList*>(screen->ArticlesList.get()) : nullptr;
}

BattleTacticsList* Relics() {
  UIBattle* screen = Screen();
  return screen ? dynamic_cast<BattleTacticsList*>(screen->TacticsList.get()) : nullptr;
}

// The two overloads let FirstOf walk lists that refer to game objects as well as lists that refer
// to components.
engine::GameObject* ObjectOf(engine::GameObject* go) { return go; }
template <class C>
engine::GameObject* ObjectOf(C* c) {
  return c ? c->gameObject() : nullptr;
}

// The first of the bar's items that still stands.
template <class Item, class Ref>
Item* FirstOf(const std::vector<Ref>& items) {
  // Entries whose object is gone are skipped, and so are objects without an Item component. If the
  // first entry is gone and the second is intact, the second is returned; an empty list gives
  // null.
  for (const Ref& ref : items)
    if (engine::GameObject* go = ObjectOf(ref.get()))
      if (Item* item = go->template GetComponent<Item>()) return item;
  return nullptr;
}

}  // namespace

// The owner is kept as a Ref and looked up again in OpenDialogue, the one method here that uses
// it.
SceneTutorialBattle::SceneTutorialBattle(TutorialContrl& owner) : owner_(&owner) {}

// An empty result means the target cannot be pointed at right now. UI targets go through At, while
// the enemy stands in the world and needs the camera.
std::optional<engine::Vector2> SceneTutorialBattle::ScreenPos(TutorialTarget target) {
  UIBattle* screen = Screen();
  switch (target) {
    case TutorialTarget::HandCard: {
      FigureCardList* hand = screen ? screen->FigureCardList.get() : nullptr;
      return hand ? At(FirstOf<FigureCardBattle>(hand->CardList)) : std::nullopt;
    }
    case TutorialTarget::StartButton:
      return screen ? At(screen->BattleStartBtnObj.get()) : std::nullopt;
    case TutorialTarget::HeroSkill: {
      UI_HeroSkillContrl* bar = screen ? screen->UI_HeroSkillContrl.get() : nullptr;
      return bar ? At(bar->GetComponentInChildren<UI_HeroSkillbotton>()) : std::nullopt;
    }
    case TutorialTarget::FirstEnemy: {
      BattleManager* manager = Manager();
      if (!manager) return std::nullopt;
      // List order decides which enemy is first, and dead ones still in the list are passed over.
      // With the first dead and the second alive, the second one's position is used.
      for (const BattleManager::FigureRef& ref : manager->EnemyList)
        if (const IFigure* enemy = ref.get(); enemy && !enemy->IsDead()) return WorldToScreen(enemy->Position());
      return std::nullopt;
    }
    case TutorialTarget::OfferSecond: return OfferItem(1);
    case TutorialTarget::OfferThird: return OfferItem(2);
    case TutorialTarget::OfferConfirm: {
      SelectCardContrl* offer = Offer();
      return offer ? At(offer->EnterBtn.get()) : std::nullopt;
    }
    case TutorialTarget::OfferRefresh: {
      SelectCardContrl* offer = Offer();
      return offer ? At(offer->UpdateCostBtn.get()) : std::nullopt;
    }
    case TutorialTarget::FirstConsumable: {
      BattleArticlesList* bar = Consumables();
      return bar ? At(FirstOf<BattleArticlesListItem>(bar->ItemList)) : std::nullopt;
    }
    case TutorialTarget::FirstRelic: {
      BattleTacticsList* bar = Relics();
      return bar ? At(FirstOf<BattleTacticListItem>(bar->ItemList)) : std::nullopt;
    }
    case TutorialTarget::ItemInfo: return screen ? At(screen->BattleItemInfo.get()) : std::nullopt;
    case TutorialTarget::MapMarker: {
      BattleManager* manager = Manager();
      auto* map = manager ? dynamic_cast<UIMap*>(manager->MapUI.get()) : nullptr;
      return map ? At(map->PlayerArrow.get()) : std::nullopt;
    }
  }
  return std::nullopt;
}

std::optional<engine::Vector2> SceneTutorialBattle::WorldToScreen(engine::Vector3 world) {
  const engine::Camera* cam = engine::Camera::main();
  if (!cam) return std::nullopt;
  const engine::Vector3 s = cam->WorldToScreenPoint(world);
  // Here z is the depth from the camera. With a near plane of 0.3, a point at depth 0.2 or behind
  // the camera at -5 gives no position, though its x and y may look usable.
  if (s.z <= cam->nearClipPlane) return std::nullopt;
  // The camera's pixels are the reference screen's; the canvas may be another size.
  return engine::Canvas::ReferenceToScreen({s.x, s.y});
}

// GameType is static, so the phase can be read even when no manager exists.
GAME_TYPE SceneTutorialBattle::Phase() const { return BattleManager::GameType; }

void SceneTutorialBattle::ShowCardHand() {
  UIBattle* screen = Screen();
  // Shown by activating the object, so repeated calls are harmless; the two methods below work the
  // same way.
  if (FigureCardList* hand = screen ? screen->FigureCardList.get() : nullptr) hand->gameObject()->SetActive(true);
  else GameLog("教程: 没有手牌");
}

void SceneTutorialBattle::ShowStartButton() {
  UIBattle* screen = Screen();
  if (engine::GameObject* button = screen ? screen->BattleStartBtnObj.get() : nullptr) button->SetActive(true);
  else GameLog("教程: 没有开始战斗按钮");
}

void SceneTutorialBattle::ShowHeroSkillBar() {
  UIBattle* screen = Screen();
  if (UI_HeroSkillContrl* bar = screen ? screen->UI_HeroSkillContrl.get() : nullptr) bar->gameObject()->SetActive(true);
  else GameLog("教程: 没有英雄技能栏");
}

// Unlike the other show methods this one goes both ways, so a step can take the confirm button
// away and give it back later.
void SceneTutorialBattle::ShowOfferConfirm(bool shown) {
  SelectCardContrl* offer = Offer();
  if (engine::Button* button = offer ? offer->EnterBtn.get() : nullptr) button->gameObject()->SetActive(shown);
  else GameLog("教程: 卡牌选择没有确认按钮");
}

// The result tells the caller whether a panel was asked for; false covers a missing screen as well
// as a bar with no usable item.
bool SceneTutorialBattle::ShowFirstRelicInfo() {
  UIBattle* screen = Screen();
  BattleTacticsList* bar = Relics();
  BattleTacticListItem* item = bar ? FirstOf<BattleTacticListItem>(bar->ItemList) : nullptr;
  if (!screen || !item) return false;
  screen->ShowIteminfo(item->Config);
  return true;
}

bool SceneTutorialBattle::ShowFirstConsumableInfo() {
  UIBattle* screen = Screen();
  BattleArticlesList* bar = Consumables();
  // The first item still present is used, which need not be the first entry of the list.
  BattleArticlesListItem* item = bar ? FirstOf<BattleArticlesListItem>(bar->ItemList) : nullptr;
  if (!screen || !item) return false;
  screen->ShowIteminfo(item->Config);
  return true;
}

void SceneTutorialBattle::HideItemInfo() {
  UIBattle* screen = Screen();
  // Only deactivates the panel object. CloseItemInfo below goes through the screen's own CloseInfo
  // instead, so the two are not interchangeable.
  if (::BattleItemInfo* panel = screen ? screen->BattleItemInfo.get() : nullptr) panel->gameObject()->SetActive(false);
}

void SceneTutorialBattle::CloseItemInfo() {
  if (UIBattle* screen = Screen()) screen->CloseInfo();
}

void SceneTutorialBattle::OpenDialogue(const std::string& dialogue, UI_CLOSE_EVENT closeEvent) {
  TutorialContrl* owner = owner_.get();
  ::DialogueContrl* player = owner ? owner->DialogueContrl.get() : nullptr;
  if (!player) {
    GameLog("教程: 没有对话界面，跳过对话 " + dialogue);
    return;
  }
  // The dialogue is set before the panel opens, so Open starts with the requested one. Without a
  // player the method has already returned, and closeEvent is not passed to anything.
  player->SetDialogue(dialogue);
  player->Open(closeEvent);
}

void SceneTutorialBattle::RewardSettlement() {
  // With no manager the request is dropped without a log line, as in GetRewardEnd.
  if (BattleManager* manager = Manager()) manager->RewardSettlement();
}

void SceneTutorialBattle::GetRewardEnd() {
  if (BattleManager* manager = Manager()) manager->GetRewardEnd();
}

void SceneTutorialBattle::SetCurrentRoom(const RoomData& room) {
  if (BattleManager* manager = Manager()) manager->currentRoomData = room;
  else GameLog("教程: 没有战斗管理器，房间未设置");
}

void SceneTutorialBattle::UnlockArea() {
  GameRoot* root = GameRoot::Instance.get();
  BattleManager* manager = Manager();
  ::AreaContrl* area = manager ? manager->AreaContrl.get() : nullptr;
  // Both are checked before either unlock call, so a missing root or area leaves figures and
  // sacred items alike untouched. The lists come from the manager's area and not from the root's
  // CurrentArea, which is -1 in a run begun by StartTutorialRun.
  if (!root || !area) {
    GameLog("教程: 没有区域配置，没有解锁");
    return;
  }
  root->CreateFigureUnlock(area->UnlockFigureList);
  root->CreateSacredUnlock(area->UnlockSacredList);
}
