#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../battle/support/FlowFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "run/GlobalSacredList.h"
#include "run/LineupContrl.h"

namespace {

using Names = std::vector<std::string>;

// The chapter scene's victory stand-in over the real lineup grids. Relic 1 pays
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
    // A fatal failure in SetUp keeps googletest from running the test body, so the helpers below
    // may dereference Lineup() and TipText unchecked.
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
};

}  // namespace

TEST_F(ItemStandIns, VictoryOpensEachRelicAndConsumablePickInTurnBeforeTheRunGoesOn) {
  BattleManager::Gold.SetValue(100);
  BattleManager::GameType = GAME_TYPE::WIN;
  StandInScreen* victory = Screen("Victory");
  victory->Open(UI_CLOSE_EVENT::关闭);
  // The consumable stands between two relics, so the picks have to follow the reward order and
  // cannot be grouped by kind.
  victory->GetData({R(REWARD::金币, 20), R(REWARD::随机圣物, 1), R(REWARD::随机消耗品, 1), R(REWARD::随机圣物, 1)});
  StandInScreen::Calls.clear();
  victory->Continue();
  // The gold is paid before the relic arrives, so it has no bonus.
  EXPECT_EQ(BattleManager::Gold.Value(), 120);
  for (const char* pick : {"SelectSacred", "SelectConsumables", "SelectSacred"}) {
    // Closing the wrong screen would make the later checks meaningless, so a mismatch here ends
    // the test.
    ASSERT_EQ(StandInScreen::Calls.back(), pick);
    EXPECT_EQ(Screen(pick)->Opens.back(), UI_CLOSE_EVENT::回到战斗结算);
    EXPECT_FALSE(MapShown());
    Screen(pick)->UICloseEvent();
  }
  // The loop saw only the last call each time; the whole list shows that no pick opened twice or
  // in between.
  EXPECT_EQ(StandInScreen::Calls, (Names{"SelectSacred", "SelectConsumables", "SelectSacred"}));
  EXPECT_TRUE(MapShown());
  EXPECT_FALSE(victory->gameObject()->activeSelf());
}

TEST_F(ItemStandIns, APickTheSceneLacksIsSkippedAndThePanelEnds) {
  manager->SelectConsumablesUI = {};
  BattleManager::GameType = GAME_TYPE::WIN;
  StandInScreen* victory = Screen("Victory");
  victory->Open(UI_CLOSE_EVENT::关闭);
  // The missing pick comes first, so the panel must get past it to reach the end and show the map.
  victory->GetData({R(REWARD::随机消耗品, 1), R(REWARD::金币, 5)});
  StandInScreen::Calls.clear();
  victory->Continue();
  EXPECT_TRUE(StandInScreen::Calls.empty());
  EXPECT_TRUE(MapShown());
}
