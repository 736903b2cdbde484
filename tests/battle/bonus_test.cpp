/*
 * Pins down the bonus pass over a side's units: which relic, engraving, article, warcry and area
 * steps run, in what order and how often. The fixture swaps the battle manager's catalogue for one
 * that records its calls, gives units 1 and 6 a warcry plus a passive of another type, and starts
 * with empty area buffs. Tests then change the inputs and run a pass directly, by a delayed
 * request or by pressing start. Recorded calls pile up across passes, so they are cleared before a
 * new measurement.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleScreenParts.h"
#include "battle/BonusCatalogue.h"
#include "support/FlowFixture.h"

namespace {

// Records every entry point in call order ("phase team" or "phase team id"); a warcry also gives
// its target ATK += 5 and notes the ASPEED_P it found, so tests can see what runs before and after.
class RecordingCatalogue : public BonusCatalogue {
 public:
  std::vector<std::string> calls;
  std::vector<float> aspeedAtWarcry;

  static std::string Side(TEAM team) { return team == TEAM::FRIEND ? "F" : "E"; }
  // Apart from the area step, the overrides do not call the base class, so relics, engravings and
  // articles leave the units unchanged and a test can account for ATK by counting warcries.
  void SacredReadyBattlePart_1Action(BattleManager&, TEAM team) override { calls.push_back("relic1 " + Side(team)); }
  void SacredReadyBattlePart_2Action(BattleManager&, TEAM team) override { calls.push_back("relic2 " + Side(team)); }
  void EngravingBattleReadyPart_2Action(BattleManager&, TEAM team) override {
    calls.push_back("engraving2 " + Side(team));
  }
  void EngravingBattleStartAction(BattleManager&, TEAM team) override { calls.push_back("engravingStart " + Side(team)); }
  void ArticleActive(BattleManager&, Figure& f, const SkillData& s) override {
    calls.push_back("article " + Side(f.m_Team) + " " + std::to_string(s.ID));
  }
  void WarcryActive(BattleManager&, Figure& f, const SkillData& s) override {
    calls.push_back("warcry " + Side(f.m_Team) + " " + std::to_string(s.ID));
    aspeedAtWarcry.push_back(f.PlayerAttribute.attributeAddValue.ASPEED_P);
    f.PlayerAttribute.attributeAddValue.ATK += 5.f;
  }
  void FigureAttributeChange(BattleManager& m, Figure& f, const std::vector<AttributeData>& buffs) override {
    calls.push_back("area " + Side(f.m_Team));
    BonusCatalogue::FigureAttributeChange(m, f, buffs);
  }
  int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
};

// An info panel that remembers its unit by reference, as the battle screen's panel does.
class FakeInfoPanel : public engine::Component, public IBattleFigureInfo {
 public:
  // The Ref reads as null once the unit is destroyed, so CurrentItem then returns null rather than
  // a dangling pointer.
  engine::Ref<Figure> current;
  int shows = 0;
  void Show(Figure& figure) override {
    current = &figure;
    ++shows;
  }
  Figure* CurrentItem() const override { return current.get(); }
};

constexpr int kWarcry = 50;
constexpr int kSustain = 51;

}  // namespace

class BonusTest : public FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    PassiveSkillConfig warcry;
    warcry.type = SKILL_TYPE::WARCRY;
    manager->passiveSkillData.insert_or_assign(kWarcry, warcry);
    manager->passiveSkillData.insert_or_assign(kSustain, PassiveSkillConfig{});
    // Friend() places unit 1 and Enemy() places unit 6, so both sides carry the same two passives
    // and differ only in the team they report.
    for (int id : {1, 6}) root->FigureLibConfig.dic[id].PassiveSkill = {SkillData{kWarcry}, SkillData{kSustain}};
    area->FriendAttributeBuff.clear();
    area->EnemyAttributeBuff.clear();
    catalogue = std::make_shared<RecordingCatalogue>();
    manager->SetCatalogue(catalogue);
  }
  // Clears the records after placing the card, so whatever the placement itself triggered does not
  // count towards the test's own passes.
  Figure* Friend() {
    Card(1, UNIT_TYPE::FIGURE, kFriendA);
    manager->UpdataBattlefield();
    catalogue->calls.clear();
    catalogue->aspeedAtWarcry.clear();
    return Side(TEAM::FRIEND).at(0);
  }
  // Creates the unit directly on the first enemy tile. No bonus pass is started here; a test calls
  // UpdateEnemyAddition itself when its inputs are ready.
  Figure* Enemy() {
    return manager->CreateFigure(TEAM::ENEMY, manager->EnemyTileList.at(0)->WorldPos, *root->GetFigureConfig(6));
  }
  std::shared_ptr<RecordingCatalogue> catalogue;
};

TEST_F(BonusTest, PhaseListsHoldOneEntryPerCopyAndOnlyTheirOwnTypes) {
  // Each entry is a relic id followed by its number of copies.
  manager->PlayerSacredList = {{1.f, 3.f}, {2.f, 1.f}, {3.f, 2.f}, {404.f, 1.f}};
  engine::Log::Capture log;
  manager->SacredListUpdata(TEAM::FRIEND);
  EXPECT_TRUE(log.Contains("遗物 404"));
  // The three copies of relic 1. Had relic 3 been let into this list, its two copies would make it
  // five.
  EXPECT_EQ(manager->PlayerSacredBattleReadyPart_1.size(), 3u);
  ASSERT_EQ(manager->PlayerSacredBattleReadyPart_2.size(), 1u);
  EXPECT_EQ(manager->PlayerSacredBattleReadyPart_2[0].ID, 2);
  EXPECT_TRUE(manager->EnemySacredBattleReadyPart_1.empty());

  // Rebuilding replaces, never appends.
  manager->PlayerSacredList = {{2.f, 2.f}};
  manager->SacredListUpdata(TEAM::FRIEND);
  EXPECT_TRUE(manager->PlayerSacredBattleReadyPart_1.empty());
  EXPECT_EQ(manager->PlayerSacredBattleReadyPart_2.size(), 2u);
  // A count from a damaged save is held to what a run can hold.
  for (float count : {1e9f, std::numeric_limits<float>::quiet_NaN(), -3.f}) {
    // Huge, NaN and negative counts all have to be dealt with before they can set the number of
    // entries; the list may never pass 99.
    manager->PlayerSacredList = {{2.f, count}};
    manager->SacredListUpdata(TEAM::FRIEND);
    EXPECT_LE(manager->PlayerSacredBattleReadyPart_2.size(), 99u);
  }

  tower->EngravingPlayerList = {2, 2, 1};
  manager->EngravingListUpdata(TEAM::FRIEND);
  // Engravings are listed once per copy, so the two 2s fill this list and the single 1 goes to the
  // battle-start list.
  EXPECT_EQ(manager->PlayerEngravingBattleReadyPart_2.size(), 2u);
  EXPECT_EQ(manager->PlayerEngravingBattleStart.size(), 1u);
}

TEST_F(BonusTest, WarcriesRepeatOnePlusTheTeamSlotTimes) {
  Figure* unit = Friend();
  struct Case {
    float r;
    int runs;
  };
  // The runs are the whole steps 0, 1, 2 and so on that lie below 1 + r: 0.5 gives 1.5 and so two
  // runs, -1 gives 0 and so none. 1e9 is held at 64, which keeps a damaged value from stalling the
  // pass.
  for (Case c : {Case{0.f, 1}, Case{0.5f, 2}, Case{2.f, 3}, Case{-1.f, 0}, Case{1e9f, 64}}) {
    SCOPED_TRACE(c.r);
    manager->PlayerBuff[1].arg1 = c.r;
    catalogue->calls.clear();
    unit->IsMoveTarget = true;
    manager->updateFriendAddition();
    // Only the passive of type WARCRY is cast.
    EXPECT_EQ(catalogue->Count("warcry F " + std::to_string(kWarcry)), c.runs);
    // The 2 stands for the two relic phases. The unit has no articles, the area buffs are empty
    // and no engraving phase runs, so any further call, such as a cast of the sustain passive,
    // would break the sum.
    EXPECT_EQ(catalogue->calls.size(), static_cast<std::size_t>(2 + c.runs));
    EXPECT_FALSE(unit->IsMoveTarget);
  }
  // The enemy reads its own slot and keeps its move mark.
  Figure* enemy = Enemy();
  manager->EnemyBuff[1].arg1 = 1.f;
  enemy->IsMoveTarget = true;
  catalogue->calls.clear();
  manager->UpdateEnemyAddition();
  EXPECT_EQ(catalogue->Count("warcry E " + std::to_string(kWarcry)), 2);
  EXPECT_TRUE(enemy->IsMoveTarget);
}

TEST_F(BonusTest, PassesRunTheirPhasesInTheFixedOrder) {
  root->GameMode = GAME_MODE::TOWER;
  Figure* unit = Friend();
  unit->ArticlePassiveSkill = {SkillData{7}, SkillData{8}};
  // An area buff is needed for the last phase to show up, since an empty list records no area
  // call.
  area->FriendAttributeBuff = {{ATTRIBUTE::DMG_ADD, 1.f}};
  manager->updateFriendAddition();
  EXPECT_EQ(catalogue->calls, (std::vector<std::string>{"relic1 F", "relic2 F", "engraving2 F", "article F 7",
                                                        "article F 8", "warcry F 50", "area F"}));
  // The attributes are updated after every bonus has written.
  EXPECT_EQ(unit->PlayerAttribute.attributeCurrent.ATK, root->GetFigureConfig(1)->attributeBase.ATK + 5.f);

  Figure* enemy = Enemy();
  enemy->ArticlePassiveSkill = {SkillData{9}};
  tower->EnemyTowerBuff = {{ATTRIBUTE::DMG_ADD, 1.f}};
  tower->CurrentLevel = 1;
  catalogue->calls.clear();
  manager->UpdateEnemyAddition();
  EXPECT_EQ(catalogue->calls, (std::vector<std::string>{"relic1 E", "relic2 E", "engraving2 E", "engravingStart E",
                                                        "article E 9", "warcry E 50", "area E"}));

  // Outside the tower no engraving phase runs.
  root->GameMode = GAME_MODE::CHAPTER;
  catalogue->calls.clear();
  manager->updateFriendAddition();
  manager->UpdateEnemyAddition();
  EXPECT_EQ(catalogue->Count("engraving2 F") + catalogue->Count("engraving2 E") + catalogue->Count("engravingStart E"),
            0);
}

TEST_F(BonusTest, EventBattlesAndTheMirrorBonus) {
  Friend();
  Figure* enemy = Enemy();
  manager->currentRoomData.Type = ROOM_TYPE::UNKNOWN;
  manager->UnknownRoomType = UNKNOWN_ROOM_TYPE::BATTLE_ONE;
  enemy->PlayerAttribute.attributeAddValue.ATK = 7.f;
  manager->UpdateEnemyAddition();
  // In BATTLE_ONE the enemy pass is skipped as a whole. Not even the reset of the added values
  // takes place, so the 7 written by hand survives.
  EXPECT_TRUE(catalogue->calls.empty());
  EXPECT_EQ(enemy->PlayerAttribute.attributeAddValue.ATK, 7.f);

  // The mirror's speed comes after the warcries, which see none of it.
  manager->UnknownRoomType = UNKNOWN_ROOM_TYPE::BATTLE_IMAGE;
  manager->UpdateEnemyAddition();
  ASSERT_EQ(catalogue->aspeedAtWarcry.size(), 1u);
  EXPECT_EQ(catalogue->aspeedAtWarcry[0], 0.f);
  EXPECT_EQ(enemy->PlayerAttribute.attributeAddValue.ASPEED_P, 100.f);
  EXPECT_EQ(enemy->PlayerAttribute.attributeAddValue.MCOOL_P, 100.f);
}

TEST_F(BonusTest, TowerStrengtheningScalesWithTheLevelAndReplacesTheAreaBuffs) {
  manager->SetCatalogue(std::make_shared<BonusCatalogue>());
  root->GameMode = GAME_MODE::TOWER;
  Figure* enemy = Enemy();
  tower->EnemyTowerBuff = {{ATTRIBUTE::DMG_ADD, 5.f}, {ATTRIBUTE::MHP_P, 10.f}, {ATTRIBUTE::ATK, 3.f}};
  // Level 2 comes before level 0 so that anything left over from the first pass would show: 5 * 2
  // = 10, then 5 * 0 = 0. The 100 put back each time must be replaced, not added to.
  for (int level : {2, 0}) {
    SCOPED_TRACE(level);
    area->EnemyAttributeBuff = {{ATTRIBUTE::DMG_ADD, 100.f}};
    tower->CurrentLevel = level;
    manager->UpdateEnemyAddition();
    ASSERT_EQ(area->EnemyAttributeBuff.size(), 3u);
    EXPECT_EQ(area->EnemyAttributeBuff[0].Value, 5.f * level);
    EXPECT_EQ(area->EnemyAttributeBuff[1].AttributeType, ATTRIBUTE::MHP_P);
    EXPECT_EQ(area->EnemyAttributeBuff[1].Value, 10.f * level);
    const AttributeAddValue& add = enemy->PlayerAttribute.attributeAddValue;
    EXPECT_EQ(add.DMG_ADD, 5.f * level);
    EXPECT_EQ(add.MHP_P, 10.f * level);
    EXPECT_EQ(add.ATK, 0.f);  // area buffs know DMG_ADD and MHP_P only
    // The MHP_P bonus moves the maximum, and the pass brings current health to the new maximum
    // with it.
    EXPECT_EQ(enemy->CurrentHealth(), enemy->PlayerAttribute.attributeCurrent.MHP);
  }
}

TEST_F(BonusTest, TwoPassesGiveTheAttributesOfOne) {
  Figure* unit = Friend();
  area->FriendAttributeBuff = {{ATTRIBUTE::MHP_P, 50.f}, {ATTRIBUTE::DMG_ADD, 10.f}};
  manager->PlayerBuff[1].arg1 = 1.f;
  manager->updateFriendAddition();
  const AttributeCurrent once = unit->PlayerAttribute.attributeCurrent;
  const float hpOnce = unit->CurrentHealth();
  manager->updateFriendAddition();
  EXPECT_EQ(unit->PlayerAttribute.attributeCurrent.ATK, once.ATK);
  EXPECT_EQ(unit->PlayerAttribute.attributeCurrent.MHP, once.MHP);
  EXPECT_EQ(unit->PlayerAttribute.attributeCurrent.DMG_ADD, once.DMG_ADD);
  EXPECT_EQ(unit->CurrentHealth(), hpOnce);
  // With 1 in the team slot the warcry runs twice, 2 * 5 = 10. A second pass that built on the
  // first instead of starting from cleared values would reach 20.
  EXPECT_EQ(once.ATK, root->GetFigureConfig(1)->attributeBase.ATK + 10.f);
}

TEST_F(BonusTest, RequestsWithinTheWaitMakeOnePassAndNoneOutsidePreparation) {
  Friend();
  // Four requests three steps apart span 12 steps, or 0.2 s at 60 steps a second, and no pass has
  // run by then.
  for (int i = 0; i < 4; ++i) {
    manager->StartUpdataFriendAddition();
    Steps(3);
  }
  EXPECT_EQ(catalogue->Count("relic1 F"), 0);
  Steps(12);
  EXPECT_EQ(catalogue->Count("relic1 F"), 1);

  for (GAME_TYPE phase : {GAME_TYPE::BATTLE, GAME_TYPE::BATTLE_READY, GAME_TYPE::MAP, GAME_TYPE::SELECT}) {
    catalogue->calls.clear();
    BattleManager::GameType = phase;
    manager->StartUpdataFriendAddition();
    // The direct call is tried as well as the request, because the phase check has to hold for
    // both ways in.
    manager->updateFriendAddition();
    Steps(15);
    EXPECT_TRUE(catalogue->calls.empty());
  }
}

TEST_F(BonusTest, ACardPlacedJustBeforeTheStartIsBonused) {
  Figure* unit = Friend();
  manager->StartUpdataFriendAddition();  // the drop of a card
  Steps(6);                              // 0.1 s later the player presses start
  root->GameMode = GAME_MODE::TOWER;
  // The start button has to run the outstanding pass while the phase is still preparation, because
  // updateFriendAddition does nothing once the phase has moved on.
  manager->PushBattleBtn();
  EXPECT_EQ(BattleManager::GameType, GAME_TYPE::BATTLE_READY);
  ASSERT_EQ(catalogue->Count("warcry F 50"), 1);
  EXPECT_EQ(unit->PlayerAttribute.attributeCurrent.ATK, root->GetFigureConfig(1)->attributeBase.ATK + 5.f);
  // The player's battle-start engravings come after that pass, and the stopped wait adds none.
  EXPECT_EQ(catalogue->calls.back(), "engravingStart F");
  Steps(20);
  EXPECT_EQ(catalogue->Count("relic1 F"), 1);
}

TEST_F(BonusTest, TheInfoPanelIsShownAgainOnlyWhileItsUnitLives) {
  Figure* unit = Friend();
  auto* panel = engine::NewObject("InfoPanel")->AddComponent<FakeInfoPanel>();
  Ui()->BattleFigureInfo = panel;
  panel->current = unit;
  manager->updateFriendAddition();
  Steps(8);
  EXPECT_EQ(panel->shows, 1);

  engine::Destroy(unit->gameObject());
  Steps(1);
  // The step after Destroy has emptied the panel's reference, so the next pass finds no unit to
  // show and the count stays at 1.
  ASSERT_EQ(panel->CurrentItem(), nullptr);
  manager->updateFriendAddition();
  Steps(8);
  EXPECT_EQ(panel->shows, 1);
}
