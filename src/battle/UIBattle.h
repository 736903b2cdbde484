#pragma once
#include "battle/BattleItemInfo.h"
#include "battle/BattleScreenParts.h"
#include "battle/RunScreens.h"
#include "engine/core/GameObject.h"
#include "engine/core/InterfaceRef.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "battle/UIBase.h"
#include "core/ItemConfigs.h"

class BattleManager;
class FigureCardList;
class UI_HeroSkillContrl;

// The battle screen: in preparation the card hand, the consumables and relic bars and the start
// button; in the fight the hero skill bar, the boss HP bar and the countdown of a timed battle,
// which it ends when time runs out. It opens the unit info panel.
class UIBattle : public UIBase, public IBattleScreen {
 public:
  engine::Ref<BattleManager> belonger;
  engine::Ref<::UI_HeroSkillContrl> UI_HeroSkillContrl;
  engine::Ref<::FigureCardList> FigureCardList;
  engine::Ref<engine::Button> BattleStartBtn;
  engine::Ref<engine::GameObject> BattleStartBtnObj;
  engine::Ref<engine::GameObject> BattleStartBtnEffectUp;
  engine::Ref<engine::GameObject> BattleStartBtnEffectDown;
  engine::Ref<engine::GameObject> ExitTestBtn;  // back to the room editor, in test mode only
  engine::Ref<engine::GameObject> UpBack;
  engine::InterfaceRef<IBattleTacticsList> TacticsList;
  engine::InterfaceRef<IBattleArticlesList> ArticlesList;
  engine::InterfaceRef<IBattleTacticsList> EnemyTacticsList;
  engine::Ref<engine::GameObject> InfoCloseTouch;
  engine::InterfaceRef<IBattleFigureInfo> BattleFigureInfo;
  engine::Ref<::BattleItemInfo> BattleItemInfo;
  engine::Ref<engine::Transform> bossHpBarRoot;
  engine::Ref<engine::Text> CountdownText;
  float countdown = 0.f;
  int countdownText = 0;

  template <class V>
  void Visit(V& v) {
    UIBase::Visit(v);
    v("UI_HeroSkillContrl", UI_HeroSkillContrl);
    v("FigureCardList", FigureCardList);
    v("BattleStartBtn", BattleStartBtn);
    v("BattleStartBtnObj", BattleStartBtnObj);
    v("BattleStartBtnEffectUp", BattleStartBtnEffectUp);
    v("BattleStartBtnEffectDown", BattleStartBtnEffectDown);
    v("ExitTestBtn", ExitTestBtn);
    v("UpBack", UpBack);
    v("TacticsList", TacticsList);
    v("ArticlesList", ArticlesList);
    v("EnemyTacticsList", EnemyTacticsList);
    v("InfoCloseTouch", InfoCloseTouch);
    v("BattleFigureInfo", BattleFigureInfo);
    v("BattleItemInfo", BattleItemInfo);
    v("BossHpBarRoot", bossHpBarRoot);
    v("CountdownText", CountdownText);
  }

  void Awake() override;
  void Update() override;

  // From the scene's battle manager.
  void Init() override;
  void Init(BattleManager& manager);
  void Open(UI_CLOSE_EVENT closeEvent) override;

  void ReadyBattle() override;
  void StartBattle() override;
  void SetBattleStartBtnType(bool canPush) override;

  float Countdown() const { return countdown; }
  // Stores the seconds left; the label is rewritten only when the whole seconds change.
  void Countdown(float seconds);
  float GetCountdown() const override { return countdown; }
  void SetCountdown(float seconds) override { Countdown(seconds); }

  void UpdateHandCard() override;
  void CreateCard(const FigureConfig& config, GlobalCard* card) override;
  void CloseInfo() override;
  // The unit's info panel and attack range, 0.1 s later.
  void ShowFigureInfo(Figure& figure) override;
  Figure* ShownFigure() override;
  engine::Transform* BossHpBarRoot() override { return bossHpBarRoot.get(); }
  void UpdateArticles() override;
  void AddHeroSkillPlane(Figure& hero) override;
  void HideSkillInfo() override;
  bool PopArticle(int id) override;
  bool PopSacred(int id) override;
  // The item info panel for the consumable, in place of the unit info panel.
  void ShowIteminfo(const ConsumablesConfig& config);
  // The same for a relic of the relic bars and for the tower's engravings.
  void ShowIteminfo(const SacredConfig& config);
  void ShowIteminfo(const EngravingConfig& config);
  void UpdateTacticsList(TEAM team) override;
  void BackToTest();

 private:
  void CountdownEnd();
  void FigureInfoNow(Figure& figure);
  template <class Config>
  void ItemInfoNow(const Config& config);
};
