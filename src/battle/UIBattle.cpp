/*
 * Switches the battle screen between preparation and fight, and relays calls between the battle
 * manager and the bars, hand and panels it references. Init stores the manager in belonger, which
 * the click handlers, the countdown and the info panels read later. ReadyBattle and StartBattle
 * set largely the same objects to opposite states. The unit and item panels share InfoCloseTouch:
 * opening one hides the other, and CloseInfo clears both. Update runs the clock of a timed battle
 * and hands its end to the manager.
 */
#include "battle/UIBattle.h"

#include <algorithm>

#include "battle/BattleItemInfo.h"
#include "battle/BattleManager.h"
#include "battle/FigureCardList.h"
#include "battle/UI_HeroSkillContrl.h"
#include "core/GameLog.h"
#include "core/GameRoot.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "units/Figure.h"

namespace {

constexpr const char* kRoomEditorScene = "RoomEditor";
constexpr float kFigureInfoDelay = 0.1f;

// Without a game root the mode reads as CHAPTER, so the tutorial and tower branches stay off.
GAME_MODE Mode() {
  const GameRoot* root = GameRoot::Instance.get();
  return root ? root->GameMode : GAME_MODE::CHAPTER;
}

// Null outside tutorial mode even if a controller exists, so callers can use the pointer itself as
// the mode test.
ITutorialContrl* Tutorial() { return Mode() == GAME_MODE::TUTORIAL ? ITutorialContrl::Instance.get() : nullptr; }

void Show(engine::GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}

template <class I>
void Show(const engine::InterfaceRef<I>& part, bool shown) {
  Show(part.gameObject(), shown);
}

void Show(const engine::Ref<UI_HeroSkillContrl>& bar, bool shown) {
  if (bar) Show(bar->gameObject(), shown);
}

}  // namespace

void UIBattle::Awake() {
  // The manager is looked up at click time, not captured here, so this subscription may be made
  // before Init has set belonger.
  if (engine::Button* button = BattleStartBtn.get())
    button->onClick.Subscribe(this, [this] {
      if (BattleManager* manager = belonger.get()) manager->PushBattleBtn();
    });
  if (ExitTestBtn)
    if (auto* button = ExitTestBtn->GetComponent<engine::Button>()) button->onClick.Subscribe(this, [this] { BackToTest(); });
  if (InfoCloseTouch)
    if (auto* button = InfoCloseTouch->GetComponent<engine::Button>())
      button->onClick.Subscribe(this, [this] { CloseInfo(); });
}

void UIBattle::Init() {
  if (BattleManager* manager = BattleManager::Instance.get()) Init(*manager);
  else GameLog("战斗界面: 没有战斗管理器");
}

void UIBattle::Init(BattleManager& manager) {
  belonger = &manager;
  // Inside the class the plain name FigureCardList is the member, which hides the type of the same
  // name; the leading :: reaches the type. The other parts named after their type need the same.
  if (::FigureCardList* hand = FigureCardList.get()) hand->Init(manager);
  else GameLog("战斗界面: 没有手牌");
  if (IBattleTacticsList* bar = TacticsList.get()) {
    bar->SetOwner(*this);
    bar->UpdateItem(TEAM::FRIEND);
  }
  if (IBattleArticlesList* bar = ArticlesList.get()) bar->Init(*this);
  // Both relic bars share one interface; the team passed to UpdateItem is what tells the enemy's
  // bar from the player's.
  if (IBattleTacticsList* bar = EnemyTacticsList.get()) {
    bar->SetOwner(*this);
    bar->UpdateItem(TEAM::ENEMY);
  }
}

void UIBattle::Open(UI_CLOSE_EVENT closeEvent) {
  SetCloseData(closeEvent);
  gameObject()->SetActive(true);
}

void UIBattle::ReadyBattle() {
  BattleManager* manager = belonger.get();
  const GameRoot* root = GameRoot::Instance.get();
  Show(UpBack.get(), true);
  Show(ArticlesList, true);
  Show(TacticsList, true);
  const IBattleTacticsList* enemyBar = EnemyTacticsList.get();
  // The enemy's relic bar appears only when it holds something; a missing bar counts as empty.
  Show(EnemyTacticsList, enemyBar && enemyBar->ItemCount() > 0);
  if (::FigureCardList* hand = FigureCardList.get()) Show(hand->gameObject(), true);
  Show(UI_HeroSkillContrl, false);
  if (engine::Transform* bar = bossHpBarRoot.get()) bar->gameObject()->SetActive(false);
  Show(BattleStartBtnObj.get(), true);
  // FriendList can hold empty references, so its size proves nothing: a list of one null and one
  // unit enables the start button, while an empty list or one of nulls alone disables it.
  const bool anyFriend = manager && std::any_of(manager->FriendList.begin(), manager->FriendList.end(),
                                                [](const BattleManager::FigureRef& f) { return f.get() != nullptr; });
  SetBattleStartBtnType(anyFriend);
  Show(ExitTestBtn.get(), root && root->IsTestMode);
  if (CountdownText) CountdownText->gameObject()->SetActive(manager && manager->BattleType == BATTLE_TYPE::COUNTDOWN);
  if (Mode() == GAME_MODE::TOWER)
    if (ITowerContrl* tower = ITowerContrl::Instance.get()) tower->ShowEngravingBar();
}

void UIBattle::StartBattle() {
  BattleManager* manager = belonger.get();
  Show(UpBack.get(), false);
  Show(ArticlesList, false);
  Show(TacticsList, false);
  Show(EnemyTacticsList, false);
  if (::FigureCardList* hand = FigureCardList.get()) Show(hand->gameObject(), false);
  Show(BattleStartBtnObj.get(), false);
  Show(UI_HeroSkillContrl, true);
  if (engine::Transform* bar = bossHpBarRoot.get()) bar->gameObject()->SetActive(true);
  // In the tutorial this call can also advance a step, and it does so before StepEndAt is asked
  // below.
  CloseInfo();
  if (manager) manager->HideAttackRangeInfoObj();
  if (CountdownText) CountdownText->gameObject()->SetActive(manager && manager->BattleType == BATTLE_TYPE::COUNTDOWN);
  // The tutorial brings the hero skill bar in only once it has been taught.
  if (ITutorialContrl* tutorial = Tutorial(); tutorial && !tutorial->StepEndAt(2)) Show(UI_HeroSkillContrl, false);
  if (Mode() == GAME_MODE::TOWER)
    if (ITowerContrl* tower = ITowerContrl::Instance.get()) tower->HideEngravingBar();
}

// The button's clickability and its two effects change together, so the look never disagrees with
// what a click does.
void UIBattle::SetBattleStartBtnType(bool canPush) {
  if (engine::Button* button = BattleStartBtn.get()) button->interactable = canPush;
  Show(BattleStartBtnEffectUp.get(), canPush);
  Show(BattleStartBtnEffectDown.get(), canPush);
}

// The exact seconds are stored before the early return, so fractions keep adding up while the
// label rests. Going from 9.9 to 9.2 leaves 9 on the label; reaching 8.98 rewrites it to 8.
void UIBattle::Countdown(float seconds) {
  countdown = seconds;
  const int whole = engine::Mathf::TruncToInt(seconds);
  if (whole == countdownText) return;
  countdownText = whole;
  if (engine::Text* label = CountdownText.get()) label->text = std::to_string(whole);
}

void UIBattle::Update() {
  const BattleManager* manager = belonger.get();
  if (!manager || BattleManager::GameType != GAME_TYPE::BATTLE || manager->BattleType != BATTLE_TYPE::COUNTDOWN)
    return;
  Countdown(countdown - engine::Time::deltaTime());
  // Nothing here marks the end as reported: while the time stays at or below 0 and the test above
  // still passes, the manager is called again on the next Update.
  if (countdown <= 0.f) CountdownEnd();
}

void UIBattle::CountdownEnd() {
  if (BattleManager* manager = belonger.get()) manager->CountdownEnd();
}

void UIBattle::UpdateArticles() {
  if (IBattleArticlesList* bar = ArticlesList.get()) bar->UpdateItem();
}

void UIBattle::AddHeroSkillPlane(Figure& hero) {
  if (::UI_HeroSkillContrl* bar = UI_HeroSkillContrl.get()) bar->AddSkillPlane(hero);
  else GameLog("战斗界面: 没有英雄技能栏");
}

void UIBattle::HideSkillInfo() {
  if (::UI_HeroSkillContrl* bar = UI_HeroSkillContrl.get()) bar->HideSkillInfo();
}

bool UIBattle::PopArticle(int id) {
  IBattleArticlesList* bar = ArticlesList.get();
  return bar && bar->PopItem(id);
}

// Takes from the player's relic bar alone, never the enemy's. False means that there is no bar or
// that the bar did not give the item up.
bool UIBattle::PopSacred(int id) {
  IBattleTacticsList* bar = TacticsList.get();
  return bar && bar->PopItem(id);
}

// One body for the three config types; the panel's Show is picked by the type. The unit panel is
// hidden first because both panels share one close area.
template <class Config>
void UIBattle::ItemInfoNow(const Config& config) {
  Show(BattleFigureInfo, false);
  if (::BattleItemInfo* panel = BattleItemInfo.get()) {
    panel->gameObject()->SetActive(true);
    panel->Show(config);
  } else {
    GameLog("战斗界面: 没有物品说明面板");
  }
  // Shown even when the panel is missing; a tap on it runs CloseInfo, which hides it again.
  Show(InfoCloseTouch.get(), true);
}

// The template's body lives in this file, so these plain overloads are what code elsewhere can
// call.
void UIBattle::ShowIteminfo(const ConsumablesConfig& config) { ItemInfoNow(config); }
void UIBattle::ShowIteminfo(const SacredConfig& config) { ItemInfoNow(config); }
void UIBattle::ShowIteminfo(const EngravingConfig& config) { ItemInfoNow(config); }

void UIBattle::UpdateTacticsList(TEAM team) {
  // Any team other than FRIEND goes to the enemy's bar.
  if (IBattleTacticsList* bar = team == TEAM::FRIEND ? TacticsList.get() : EnemyTacticsList.get()) bar->UpdateItem(team);
}

void UIBattle::UpdateHandCard() {
  if (::FigureCardList* hand = FigureCardList.get()) hand->UpdateHandCard();
}

void UIBattle::CreateCard(const FigureConfig& config, GlobalCard* card) {
  if (::FigureCardList* hand = FigureCardList.get()) hand->CreateCard(config, card);
}

// Reached from a tap on the close area, from StartBattle and from FigureInfoNow. Tutorial steps 9
// and 31 advance here whichever of these callers closed the panels.
void UIBattle::CloseInfo() {
  Show(BattleFigureInfo, false);
  if (BattleItemInfo) Show(BattleItemInfo->gameObject(), false);
  Show(InfoCloseTouch.get(), false);
  if (BattleManager* manager = belonger.get()) manager->HideAttackRangeInfoObj();
  if (ITutorialContrl* tutorial = Tutorial(); tutorial && (tutorial->GetStep() == 31 || tutorial->GetStep() == 9))
    tutorial->StepAction();
}

void UIBattle::ShowFigureInfo(Figure& figure) {
  // The lambda holds a reference rather than a raw pointer, so a unit that is gone when the delay
  // ends gives null and no panel opens.
  Invoke(kFigureInfoDelay, [this, unit = engine::Ref<Figure>(&figure)] {
    if (Figure* f = unit.get()) FigureInfoNow(*f);
  });
}

Figure* UIBattle::ShownFigure() {
  // Only an open panel is redrawn: a closed one keeps its last unit, which must not bring it back.
  IBattleFigureInfo* panel = BattleFigureInfo.get();
  const engine::GameObject* go = BattleFigureInfo.gameObject();
  return panel && go && go->activeSelf() ? panel->CurrentItem() : nullptr;
}

void UIBattle::FigureInfoNow(Figure& figure) {
  if (ITutorialContrl* tutorial = Tutorial()) {
    // Before tutorial step 19 a unit's panel does not open at all. At step 19 a unit with ConfigID
    // 7 advances the tutorial; another unit still gets its panel but leaves the step as it is.
    if (tutorial->GetStep() < 19) return;
    if (tutorial->GetStep() == 19 && figure.ConfigID() == 7) tutorial->StepAction();
    if (tutorial->GetStep() == 36 && figure.ConfigID() == 1000) tutorial->StepAction();
  }
  // Comes before the new panel and range are shown, since it hides both of them. During tutorial
  // step 31, opening a unit's panel therefore also counts as closing the previous one.
  CloseInfo();
  if (IBattleFigureInfo* panel = BattleFigureInfo.get()) {
    Show(BattleFigureInfo, true);
    panel->Show(figure);
  }
  if (BattleManager* manager = belonger.get()) manager->ShowAttackRange(&figure);
  Show(InfoCloseTouch.get(), true);
}

void UIBattle::BackToTest() {
  if (!engine::LoadScene(kRoomEditorScene)) GameLog(std::string("没有场景 ") + kRoomEditorScene);
}
