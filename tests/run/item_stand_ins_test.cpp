#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../battle/support/FlowFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "run/GlobalSacredList.h"
#include "run/LineupContrl.h"
#include "run/StandInArticlesBar.h"

namespace {

using Names = std::vector<std::string>;

// The chapter scene's victory stand-in and consumables bar over the real lineup grids. Relic 1 pays
// a0 more gold per gain; consumable 1 raises maximum HP by 100 (a dragged potion for friends).
class ItemStandIns : public FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    for (RANK r : {RANK::NORMAL, RANK::RARE, RANK::LEGEND})
      root->SacredRankSprite.insert_or_assign(r, "widgets/SacredBase_" + std::string(r == RANK::NORMAL ? "NORMAL" : r == RANK::RARE ? "RARE" : "LEGEND"));
    root->EvolutionItemRankSprite.insert_or_assign(RANK::NORMAL, "widgets/EvolutionItem_NORMAL");
    SacredConfig& gold = root->SacredLibConfig.dic[1];
    gold.Name = "幸运金币";
    gold.ExecuteType = SACRED_EXECUTE_TYPE::GET_GOLD;
    gold.SacredData.arg = {1.f};
    root->ConsumablesLibConfig.dic[1] = Potion(1, "生命药水", {Skill(68, 0.f, 100.f)});
    root->ConsumablesLibConfig.dic[2] = Potion(2, "力量药剂", {Skill(68, 1.f, 10.f)});
    EngravingConfig price;
    price.SacredData.ID = 3;
    price.SacredData.arg = {1.9f};
    price.Name = "商贾刻印";
    price.ExecuteType = SACRED_EXECUTE_TYPE::GET;
    root->EngravingLibConfig.dic[3] = price;
    ASSERT_TRUE(Lineup() && Lineup()->GlobalSacredList && Lineup()->GlobalConsumablesList);
    ASSERT_TRUE(manager->TipText);
  }
  static ConsumablesConfig Potion(int id, const std::string& name, std::vector<SkillData> effects) {
    ConsumablesConfig c;
    c.ID = id;
    c.Name = name;
    c.CanUse = true;
    c.ActiveType = ACTIVE_TYPE::DRAG;
    c.TargetTeam = TEAM::FRIEND;
    c.TargetType = ACTIVE_TARGET_TYPE::UNIT;
    c.EffectDataList = std::move(effects);
    return c;
  }
  std::string Tip() const { return manager->TipText->text; }
  std::vector<engine::Vector2> Relics() const { return Lineup()->GlobalSacredList->Items(); }
  std::vector<engine::Vector2> Consumables() const { return Lineup()->GlobalConsumablesList->Items(); }
  StandInArticlesBar* Bar() const {
    engine::Transform* t = sceneRoot->transform()->Find("Screens/Battle/ArticlesBar");
    return t ? t->gameObject()->GetComponent<StandInArticlesBar>() : nullptr;
  }
  // The bar's live button of the consumable (a rebuilt bar's old buttons linger until the frame ends).
  engine::GameObject* Article(int id) const {
    for (const engine::Ref<engine::GameObject>& item : Bar()->ItemList)
      if (item && !item->destroyRequested() && item->name() == "Article_" + std::to_string(id)) return item.get();
    return nullptr;
  }
  std::string ArticleText(int id) const {
    engine::GameObject* go = Article(id);
    engine::Transform* label = go ? go->transform()->Find("Text") : nullptr;
    return label ? label->gameObject()->GetComponent<engine::Text>()->text : "";
  }
  // A battle being prepared with one friendly unit on the field.
  Figure* Prepared() {
    Card(1, UNIT_TYPE::FIGURE, kFriendA);
    EnterRoom(ROOM_TYPE::BATTLE_NORMAL);
    EXPECT_EQ(BattleManager::GameType, GAME_TYPE::WAIT_START);
    std::vector<Figure*> friends = Side(TEAM::FRIEND);
    return friends.empty() ? nullptr : friends.front();
  }
};

}  // namespace

TEST_F(ItemStandIns, VictoryOpensEachRelicAndConsumablePickInTurnBeforeTheRunGoesOn) {
  BattleManager::Gold.SetValue(100);
  BattleManager::GameType = GAME_TYPE::WIN;
  StandInScreen* victory = Screen("Victory");
  victory->Open(UI_CLOSE_EVENT::关闭);
  victory->GetData({R(REWARD::金币, 20), R(REWARD::随机圣物, 1), R(REWARD::随机消耗品, 1), R(REWARD::随机圣物, 1)});
  StandInScreen::Calls.clear();
  victory->Continue();
  // The gold is paid before the relic arrives, so it has no bonus.
  EXPECT_EQ(BattleManager::Gold.Value(), 120);
  for (const char* pick : {"SelectSacred", "SelectConsumables", "SelectSacred"}) {
    ASSERT_EQ(StandInScreen::Calls.back(), pick);
    EXPECT_EQ(Screen(pick)->Opens.back(), UI_CLOSE_EVENT::回到战斗结算);
    EXPECT_FALSE(MapShown());
    Screen(pick)->UICloseEvent();
  }
  EXPECT_EQ(StandInScreen::Calls, (Names{"SelectSacred", "SelectConsumables", "SelectSacred"}));
  EXPECT_TRUE(MapShown());
  EXPECT_FALSE(victory->gameObject()->activeSelf());
}

TEST_F(ItemStandIns, APickTheSceneLacksIsSkippedAndThePanelEnds) {
  manager->SelectConsumablesUI = {};
  BattleManager::GameType = GAME_TYPE::WIN;
  StandInScreen* victory = Screen("Victory");
  victory->Open(UI_CLOSE_EVENT::关闭);
  victory->GetData({R(REWARD::随机消耗品, 1), R(REWARD::金币, 5)});
  StandInScreen::Calls.clear();
  victory->Continue();
  EXPECT_TRUE(StandInScreen::Calls.empty());
  EXPECT_TRUE(MapShown());
}

TEST_F(ItemStandIns, TheBarShowsAButtonPerUsableStackAndUsesItOnTheFirstFriend) {
  ConsumablesConfig shelf = Potion(5, "摆设", {Skill(68, 0.f, 1.f)});
  shelf.CanUse = false;
  root->ConsumablesLibConfig.dic[5] = shelf;
  Figure* unit = Prepared();
  ASSERT_NE(unit, nullptr);
  ASSERT_NE(Bar(), nullptr);
  Lineup()->GlobalConsumablesList->AddItem({1, 2});
  Lineup()->GlobalConsumablesList->AddItem({5, 1});
  ASSERT_NE(Article(1), nullptr);
  EXPECT_EQ(Article(5), nullptr);
  EXPECT_EQ(ArticleText(1), "x2");
  const float mhp = unit->PlayerAttribute.attributeCurrent.MHP;

  Article(1)->GetComponent<engine::Button>()->onClick();
  EXPECT_EQ(unit->ArticleID, std::vector<int>{1});
  ASSERT_EQ(unit->ArticlePassiveSkill.size(), 1u);
  EXPECT_EQ(unit->ArticlePassiveSkill[0].ID, 68);
  EXPECT_EQ(manager->PlayerConsumablesList, (std::vector<engine::Vector2>{{1, 1}, {5, 1}}));
  Steps(1);
  EXPECT_EQ(ArticleText(1), "x1");
  Steps(14);  // the friendly pass, 0.2 s later
  EXPECT_EQ(unit->PlayerAttribute.attributeCurrent.MHP, mhp + 100.f);

  // The same kind twice on one unit is refused with the tip, and the stack stays.
  Article(1)->GetComponent<engine::Button>()->onClick();
  EXPECT_EQ(Tip(), "同一种药水只能对同一个单位生效一次哦");
  EXPECT_EQ(unit->ArticleID, std::vector<int>{1});
  EXPECT_EQ(manager->PlayerConsumablesList, (std::vector<engine::Vector2>{{1, 1}, {5, 1}}));

  // The last one used, the stack leaves the grid and its button goes.
  unit->ArticleID.clear();
  Article(1)->GetComponent<engine::Button>()->onClick();
  Steps(1);
  EXPECT_EQ(Article(1), nullptr);
  EXPECT_EQ(Consumables(), (std::vector<engine::Vector2>{{5, 1}}));
  EXPECT_EQ(manager->PlayerConsumablesList, (std::vector<engine::Vector2>{{5, 1}}));
}

TEST_F(ItemStandIns, WhatTheBarUsesAndRefuses) {
  struct Case {
    const char* name;
    ConsumablesConfig config;
    GAME_TYPE phase;
    bool noFriend;
    std::vector<SkillData> stored;  // empty: nothing used
  };
  ConsumablesConfig click = Potion(1, "点击", {Skill(68, 0.f, 5.f)});
  click.ActiveType = ACTIVE_TYPE::CLICK;
  ConsumablesConfig tile = Potion(1, "地块", {Skill(68, 0.f, 5.f)});
  tile.TargetType = ACTIVE_TARGET_TYPE::TILE;
  ConsumablesConfig enemy = Potion(1, "敌方", {Skill(68, 0.f, 5.f)});
  enemy.TargetTeam = TEAM::ENEMY;
  ConsumablesConfig all = Potion(1, "全体", {Skill(160, 80.f)});
  all.TargetTeam = TEAM::ALL;
  const std::vector<Case> cases = {
      {"click", click, GAME_TYPE::WAIT_START, false, {}},
      {"tile", tile, GAME_TYPE::WAIT_START, false, {}},
      {"enemy only", enemy, GAME_TYPE::WAIT_START, false, {}},
      {"mid-fight", Potion(1, "战斗中", {Skill(68, 0.f, 5.f)}), GAME_TYPE::BATTLE, false, {}},
      {"no friend", Potion(1, "无人", {Skill(68, 0.f, 5.f)}), GAME_TYPE::WAIT_START, true, {}},
      {"either side", all, GAME_TYPE::WAIT_START, false, {Skill(160, 80.f)}},
      // 40 gold: 3 for every 20 gold is 6; a1 of 0 cannot scale and is left out.
      {"gold-scaled", Potion(1, "黄金", {Skill(183, 20.f, 3.f), Skill(183, 0.f, 3.f), Skill(66, 10.f)}),
       GAME_TYPE::WAIT_START, false, {Skill(161, 6.f), Skill(66, 10.f)}},
  };
  Figure* unit = Prepared();
  ASSERT_NE(unit, nullptr);
  BattleManager::Gold.SetValue(40);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    root->ConsumablesLibConfig.dic[1] = c.config;
    unit->ArticleID.clear();
    unit->ArticlePassiveSkill.clear();
    Lineup()->GlobalConsumablesList->AddItem({1, 1});
    const std::vector<BattleManager::FigureRef> friends = manager->FriendList;
    if (c.noFriend) manager->FriendList.clear();
    BattleManager::GameType = c.phase;
    const bool used = Bar()->Use(c.config);
    BattleManager::GameType = GAME_TYPE::WAIT_START;
    manager->FriendList = friends;
    EXPECT_EQ(used, !c.stored.empty());
    ASSERT_EQ(unit->ArticlePassiveSkill.size(), c.stored.size());
    for (std::size_t i = 0; i < c.stored.size(); ++i) {
      EXPECT_EQ(unit->ArticlePassiveSkill[i].ID, c.stored[i].ID);
      EXPECT_EQ(unit->ArticlePassiveSkill[i].arg1, c.stored[i].arg1);
    }
    EXPECT_EQ(Consumables().size(), used ? 0u : 1u);
    if (!used) Lineup()->GlobalConsumablesList->Spend(1);
  }
  // Nothing in the grid: nothing is used.
  unit->ArticleID.clear();
  EXPECT_FALSE(Bar()->Use(Potion(1, "空", {Skill(68, 0.f, 5.f)})));
  EXPECT_TRUE(unit->ArticleID.empty());
}
