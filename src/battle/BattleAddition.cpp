#include <string>

#include "battle/BattleManager.h"
#include "battle/BonusCatalogue.h"
#include "battle/CatalogueSupport.h"
#include "core/GameLog.h"
#include "core/GameRoot.h"
#include "engine/data/Format.h"
#include "units/Figure.h"

// The bonus passes: every pre-battle bonus of a side is recomputed from the unit's own values, in a
// fixed order, so that running a pass again gives the same attributes.

namespace {

constexpr int kConsumableHpSlot = 8;

// Developer aid: what a pass left each unit with.
void LogBonus(const Figure& f) {
  const AttributeCurrent& a = f.PlayerAttribute.attributeCurrent;
  GameLog(f.FigureConfig.Name + " MHP " + engine::Format::General(a.MHP) + " ATK " + engine::Format::General(a.ATK) +
          " ASPEED " + engine::Format::General(a.ASPEED) + " DMG_ADD " + engine::Format::General(a.DMG_ADD));
}

engine::Routine EnemyAdditionAfter(BattleManager* manager, float seconds, std::function<void()> onCompleted) {
  co_await engine::Wait(seconds);
  manager->UpdateEnemyAddition();
  if (onCompleted) onCompleted();
}

bool InTower() {
  const GameRoot* root = GameRoot::Instance.get();
  return root && root->GameMode == GAME_MODE::TOWER;
}

// The repeat slot comes from the run save; a wild value must not stall the pass.
constexpr float kMaxWarcryRuns = 64.f;

float WarcryRepeats(const std::vector<BuffData>& teamTable) {
  const float r = teamTable.size() > 1 ? teamTable[1].arg1 : 0.f;
  if (1.f + r > kMaxWarcryRuns) {
    GameLog("战吼重复次数 " + std::to_string(r) + " 过大，按 " + std::to_string(static_cast<int>(kMaxWarcryRuns)) + " 次");
    return kMaxWarcryRuns - 1.f;
  }
  return r;
}

}  // namespace

BonusCatalogue& BattleManager::Catalogue() {
  if (!catalogue_) catalogue_ = std::make_shared<BonusCatalogue>();
  return *catalogue_;
}

void BattleManager::StartUpdataFriendAddition() {
  if (GameType != GAME_TYPE::WAIT_START) return;
  // Quick changes in a row make one pass, after the last.
  StopRoutine(UpdataFigureStep);
  UpdataFigureStep = Invoke(0.2f, [this] {
    UpdataFigureStep = {};
    updateFriendAddition();
  });
}

void BattleManager::RunPendingFriendAddition() {
  if (!UpdataFigureStep) return;
  StopRoutine(UpdataFigureStep);
  UpdataFigureStep = {};
  updateFriendAddition();
}

void BattleManager::Warcries(const std::vector<Figure*>& units, float repeats, bool clearMoveTarget) {
  const float times = 1.f + repeats;
  for (Figure* f : units) {
    for (const SkillData& skill : f->FigureConfig.PassiveSkill) {
      const PassiveSkillConfig* config = passiveSkillData.Get(skill.ID);
      if (!config || config->type != SKILL_TYPE::WARCRY) continue;
      // A fractional repeat count rounds up: 0.5 extra repeats cast twice.
      for (int runs = 0; static_cast<float>(runs) < times; ++runs) Catalogue().WarcryActive(*this, *f, skill);
    }
    if (clearMoveTarget) f->IsMoveTarget = false;
  }
}

void BattleManager::updateFriendAddition() {
  if (GameType != GAME_TYPE::WAIT_START) return;
  const std::vector<Figure*> units = Figures(FriendList);
  BonusCatalogue& catalogue = Catalogue();
  for (Figure* f : units) f->Attributes().ResetAttributeData();
  catalogue.SacredReadyBattlePart_1Action(*this, TEAM::FRIEND);
  catalogue.SacredReadyBattlePart_2Action(*this, TEAM::FRIEND);
  // The player's battle-start engravings belong to the start button.
  if (InTower()) catalogue.EngravingBattleReadyPart_2Action(*this, TEAM::FRIEND);
  // Team slot 8 is maximum HP for every consumable used on the unit; given here, after the pass's
  // reset, so that it lasts as long as the consumables do.
  const float hpPerConsumable = catalogue::TeamArg(PlayerBuff, kConsumableHpSlot);
  for (Figure* f : units) {
    for (const SkillData& skill : std::vector<SkillData>(f->ArticlePassiveSkill)) catalogue.ArticleActive(*this, *f, skill);
    f->PlayerAttribute.attributeAddValue.MHP += hpPerConsumable * static_cast<float>(f->ArticleID.size());
  }
  Warcries(units, WarcryRepeats(PlayerBuff), true);
  ::AreaContrl* area = ::AreaContrl::Instance.get();
  if (area && !area->FriendAttributeBuff.empty())
    for (Figure* f : units) catalogue.FigureAttributeChange(*this, *f, area->FriendAttributeBuff);
  for (Figure* f : units) {
    f->AttributeUpdate(ATTRIBUTE::ALL);
    f->ResetPassive();
    f->CreateGainEf();
    f->UpdataBuffIcon();
    LogBonus(*f);
  }
  if (BattleUI) {
    // A unit destroyed since it was shown reads as none here and is not shown again.
    if (Figure* shown = BattleUI->ShownFigure()) BattleUI->ShowFigureInfo(*shown);
    BattleUI->SetBattleStartBtnType(!FriendList.empty());
  }
}

void BattleManager::UpdateEnemyAddition() {
  // The one-versus enemies keep what their creation gave them.
  if (currentRoomData.Type == ROOM_TYPE::UNKNOWN && UnknownRoomType == UNKNOWN_ROOM_TYPE::BATTLE_ONE) return;
  // The list as it stands now: units summoned inside the pass get no second round of passives.
  const std::vector<Figure*> units = Figures(EnemyList);
  BonusCatalogue& catalogue = Catalogue();
  const bool tower = InTower();
  for (Figure* f : units) f->Attributes().ResetAttributeData();
  catalogue.SacredReadyBattlePart_1Action(*this, TEAM::ENEMY);
  catalogue.SacredReadyBattlePart_2Action(*this, TEAM::ENEMY);
  if (tower) {
    catalogue.EngravingBattleReadyPart_2Action(*this, TEAM::ENEMY);
    catalogue.EngravingBattleStartAction(*this, TEAM::ENEMY);
  }
  for (Figure* f : units)
    for (const SkillData& skill : std::vector<SkillData>(f->ArticlePassiveSkill)) catalogue.ArticleActive(*this, *f, skill);
  Warcries(units, WarcryRepeats(EnemyBuff), false);
  if (currentRoomData.Type == ROOM_TYPE::UNKNOWN && UnknownRoomType == UNKNOWN_ROOM_TYPE::BATTLE_IMAGE) {
    for (Figure* f : units) {
      f->PlayerAttribute.attributeAddValue.ASPEED_P += 100.f;
      f->PlayerAttribute.attributeAddValue.MCOOL_P += 100.f;
    }
  }
  ::AreaContrl* area = ::AreaContrl::Instance.get();
  if (tower) {
    ITowerContrl* towerContrl = ITowerContrl::Instance.get();
    if (area && towerContrl) {
      // The tower's strengthening replaces whatever the area gave the enemy.
      area->EnemyAttributeBuff.clear();
      const float level = static_cast<float>(towerContrl->GetCurrentLevel());
      for (const AttributeData& buff : towerContrl->GetEnemyTowerBuff())
        area->EnemyAttributeBuff.push_back({buff.AttributeType, buff.Value * level});
    } else {
      GameLog("塔的敌方强化没有区域或塔控制器，跳过");
    }
  }
  if (area && !area->EnemyAttributeBuff.empty())
    for (Figure* f : units) catalogue.FigureAttributeChange(*this, *f, area->EnemyAttributeBuff);
  for (Figure* f : units) {
    f->AttributeUpdate(ATTRIBUTE::ALL);
    f->ResetPassive();
    f->CreateGainEf();
    LogBonus(*f);
  }
}

void BattleManager::IEupdateEnemyAddition(std::function<void()> onCompleted) {
  StartRoutine(EnemyAdditionAfter(this, 2.f, std::move(onCompleted)));
}
