/*
 * Carries out the rewards behind dialogue options, one execute per action class. Apart from a
 * fixed relic for the player, each action first needs the shared battle manager and gives up with
 * a log line without it. Random actions then draw a rank and look for a relic, consumable or card
 * of it. Relics and consumables for the player go through GiveOne into the lineup's grids; the
 * rest goes through the manager. Nothing is returned, so a skipped action shows only in the log.
 */
#include "run/DialogueOptionActions.h"

#include <algorithm>
#include <string>
#include <vector>

#include "battle/BattleManager.h"
#include "battle/BattleManagerLink.h"
#include "core/GameLog.h"
#include "core/GameRoot.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "run/GlobalSacredList.h"
#include "run/LineupContrl.h"

namespace {

BattleManager* Manager(const char* action) {
  BattleManager* manager = BattleManager::Instance.get();
  if (!manager) GameLog(std::string("对话选项 ") + action + ": 没有战斗管理器，跳过");
  return manager;
}

// Without a context the sound is dropped silently; the reward already given stands.
void PlaySound(BattleManager& manager, const std::string& clip) {
  if (auto context = manager.Context()) context->PlaySound(clip);
}

// The player's relic or consumable grid takes one of the id; it logs an unknown id itself.
template <class Grid>
void GiveOne(Grid* (*grid)(LineupContrl&), int id, const char* kind) {
  LineupContrl* lineup = LineupContrl::Current();
  // The grid arrives as an accessor function, so one body serves relics and consumables, and it is
  // called only once a lineup exists.
  Grid* target = lineup ? grid(*lineup) : nullptr;
  if (!target) {
    GameLog(std::string("对话选项: 场景没有") + kind + "栏，" + kind + " " + std::to_string(id) + " 未给出");
    return;
  }
  if (target->AddItem({static_cast<float>(id), 1.f})) GameLog(std::string("对话选项: 获得") + kind + " " + std::to_string(id));
}

GlobalSacredList* RelicGrid(LineupContrl& lineup) { return lineup.GlobalSacredList.get(); }
GlobalConsumablesList* ConsumableGrid(LineupContrl& lineup) { return lineup.GlobalConsumablesList.get(); }

}  // namespace

void GetGlobalBuff::execute() {
  BattleManager* manager = Manager("GetGlobalBuff");
  if (!manager) return;
  const int slot = _SkillData.ID;
  // The ID comes from content and becomes an index below, so it must lie inside both the constant
  // size and the table's actual size.
  if (slot < 0 || slot >= GlobalBuffSize || slot >= static_cast<int>(manager->PlayerBuff.size())) {
    GameLog("对话选项 GetGlobalBuff: 没有第 " + std::to_string(slot) + " 项团队效果，跳过");
    return;
  }
  BuffData& entry = manager->PlayerBuff[static_cast<std::size_t>(slot)];
  // The amounts add to what the entry already holds, so repeated choices accumulate; an argument
  // of 2.9 adds 2.
  entry.arg1 += static_cast<float>(engine::Mathf::TruncToInt(_SkillData.arg1));
  entry.arg2 += static_cast<float>(engine::Mathf::TruncToInt(_SkillData.arg2));
  entry.arg3 += static_cast<float>(engine::Mathf::TruncToInt(_SkillData.arg3));
}

void GetGold::execute() {
  BattleManager* manager = Manager("GetGold");
  if (!manager) return;
  manager->GetGold(Num);
  PlaySound(*manager, "ShopBuy");
}

void GetLife::execute() {
  BattleManager* manager = Manager("GetLife");
  if (!manager) return;
  // The maximum rises first: at 5 of 5 hearts with Num 2 it is already 7 when the current value is
  // set to 7.
  manager->PlayerHpMax += Num;
  manager->SetPlayerHpValue(BattleManager::PlayerCurrentHp.Value() + Num);
  PlaySound(*manager, "AddHP");
}

void GetSacred::execute() {
  // The player's relic needs no battle manager. Any other team, the default NOONE included, falls
  // through to the enemy.
  if (Team == TEAM::FRIEND) {
    GiveOne(RelicGrid, ID, "圣物");
    return;
  }
  BattleManager* manager = Manager("GetSacred");
  if (!manager) return;
  const GameRoot* root = GameRoot::Instance.get();
  if (!root || !root->SacredLibConfig.Get(ID)) {
    GameLog("对话选项 GetSacred: 圣物 " + std::to_string(ID) + " 未知，跳过");
    return;
  }
  manager->SacredAdd(TEAM::ENEMY, static_cast<float>(ID), 1.f);
  GameLog("对话选项: 敌方获得圣物 " + std::to_string(ID));
}

RANK RandomRankDraw::Draw() {
  // Each draw overwrites _rank, so a value loaded from content has no influence on the result.
  _rank = UseProbability ? static_cast<RANK>(BattleManager::GetRank(_data)) : Rank;
  return _rank;
}

void GetRandomSacred::execute() {
  BattleManager* manager = Manager("GetRandomSacred");
  if (!manager) return;
  const SacredConfig* relic = manager->GetSacredConfig(static_cast<int>(Draw()));
  if (!relic) {
    GameLog("对话选项 GetRandomSacred: 没有可给的圣物");
    return;
  }
  GiveOne(RelicGrid, relic->SacredData.ID, "圣物");
}

void GetRandomConsumables::execute() {
  BattleManager* manager = Manager("GetRandomConsumables");
  if (!manager) return;
  const ConsumablesConfig* item = manager->GetConsumablesConfig(static_cast<int>(Draw()));
  if (!item) {
    GameLog("对话选项 GetRandomConsumables: 没有可给的消耗品");
    return;
  }
  GiveOne(ConsumableGrid, item->ID, "消耗品");
}

void GetRandomFigure::execute() {
  BattleManager* manager = Manager("GetRandomFigure");
  if (!manager) return;
  // Drawn once before the loop, so that all units are compared with the same rank.
  const RANK rank = Draw();
  std::vector<const FigureConfig*> candidates;
  for (const FigureConfig& config : manager->figurePool) {
    if (config.Rank != rank) continue;
    // A unit may list several bonds; one match is enough.
    if (Trammel != TRAMMELS::NULL_ &&
        std::find(config.Trammels.begin(), config.Trammels.end(), Trammel) == config.Trammels.end())
      continue;
    candidates.push_back(&config);
  }
  if (candidates.empty()) {
    GameLog("对话选项 GetRandomFigure: 没有符合的随从，不给卡牌");
    return;
  }
  ILineupCards* cards = manager->LineupCards.get();
  if (!cards) {
    GameLog("对话选项 GetRandomFigure: 场景没有卡牌栏，跳过");
    return;
  }
  // The candidates point into figurePool, which must stay unchanged until the card is added. The
  // empty list was ruled out above, so there is an element to pick.
  const FigureConfig& chosen = *engine::Random::Shared().Pick(candidates);
  cards->AddItem(chosen);
  GameLog("对话选项: 获得卡牌 " + std::to_string(chosen.ID));
}
