/*
 * Decides how a battle ended, works out what it pays and starts the next step of the run. Judgment
 * sets the result after a short delay, while CountdownEnd sets a loss directly; both lead to
 * RewardSettlement, which pays once per battle thanks to battleSettled_. The rewards gather in
 * rewardList and the owed card picks in BattleEndGetFigureNum, and a delayed routine then opens
 * the victory or defeat panel, after a dialogue for some bosses. GetRewardEnd works off the picks,
 * clears the list and queues the next event.
 */
#include <algorithm>
#include <string>

#include "battle/AreaContrl.h"
#include "battle/BattleManager.h"
#include "battle/BattleManagerLink.h"
#include "battle/CatalogueSupport.h"
#include "core/GameLog.h"
#include "core/GameRoot.h"
#include "engine/math/Mathf.h"
#include "units/Figure.h"
#include "units/SustainSlots.h"

// Judgment and settlement.

using catalogue::AddTeamArg;
using catalogue::TeamArg;

namespace {

// Slots of the player's team effect table that the settlement reads and writes.
constexpr int kWinGold = 11;
constexpr int kLoseGold = 12;
constexpr int kShadowCardOffers = 15;
constexpr int kShadowRelicOffers = 16;
constexpr int kGreedOffers = 17;

engine::Routine JudgmentAfter(BattleManager* manager, float seconds) {
  co_await engine::Wait(seconds);
  // The enemy side is tested first, so when both sides are empty the battle is won; the next line
  // leaves a win alone.
  if (manager->EnemyList.empty()) BattleManager::GameType = GAME_TYPE::WIN;
  if (manager->FriendList.empty() && BattleManager::GameType != GAME_TYPE::WIN) BattleManager::GameType = GAME_TYPE::LOSE;
  // At step 7 of the tutorial its own dialogue settles the battle.
  if (const GameRoot* root = GameRoot::Instance.get(); root && root->GameMode == GAME_MODE::TUTORIAL) {
    ITutorialContrl* tutorial = ITutorialContrl::Instance.get();
    engine::GameObject* dialogue = manager->dialogueContrl.gameObject();
    // The result is already in GameType; only the settlement is left out here.
    if (tutorial && tutorial->GetStep() == 7 && dialogue && dialogue->activeInHierarchy()) co_return;
  }
  // With units left on both sides GameType is still BATTLE, and RewardSettlement returns at once,
  // so the fight goes on.
  manager->RewardSettlement();
}

engine::Routine BattleEndAfter(BattleManager* manager, float seconds) {
  co_await engine::Wait(seconds);
  const bool won = BattleManager::GameType == GAME_TYPE::WIN;
  if (won) {
    if (ITutorialContrl* tutorial = ITutorialContrl::Instance.get();
        tutorial && tutorial->GetStep() == 38 && GameRoot::Instance && GameRoot::Instance->GameMode == GAME_MODE::TUTORIAL) {
      tutorial->StepAction();  // the tutorial ends the run itself
      co_return;
    }
  }
  IRewardPanel* panel = won ? manager->VictoryInterface.get() : manager->LoseInterface.get();
  if (!panel) {
    GameLog("没有结算面板");
    co_return;
  }
  panel->Open(UI_CLOSE_EVENT::关闭);
  panel->GetData(manager->rewardList);
}

engine::Routine BattleEndDialogueAfter(BattleManager* manager, float seconds) {
  co_await engine::Wait(seconds);
  IDialogueScreen* dialogue = manager->dialogueContrl.get();
  ::AreaContrl* area = manager->AreaContrl.get();
  if (!dialogue || !area) {
    // Without the dialogue the panel still comes.
    GameLog("没有对话界面，直接结算");
    // This starts a second wait of 1.2 seconds, so the panel comes about 2.4 seconds after the
    // settlement.
    manager->IEBattleEnd();
    co_return;
  }
  dialogue->SetDialogue(area->BossEndDialogue);
  // No reward panel is opened on this path; what follows depends on the close event handed over
  // here.
  dialogue->Open(UI_CLOSE_EVENT::击败Boss对话结束);
}

}  // namespace

void BattleManager::Judgment() {
  // A chain of deaths is judged once, after the last.
  StopRoutine(JudgmentStep);
  JudgmentStep = StartRoutine(JudgmentAfter(this, 0.05f));
}

void BattleManager::CountdownEnd() {
  // Only a running fight has a countdown; a battle already judged keeps its result.
  if (battleSettled_ || GameType != GAME_TYPE::BATTLE) return;
  GameType = GAME_TYPE::LOSE;
  GameLog("时间到");
  for (Figure* f : Figures(FriendList)) {
    f->StopAttack();
    if (f->m_MoveContrl) f->m_MoveContrl->StopMove();
  }
  // A check still waiting could turn the loss into a win if the enemy list is empty.
  // BattleEndAfter reads GameType only after its own wait and would then open the victory panel.
  StopRoutine(JudgmentStep);
  RewardSettlement();
}

void BattleManager::AddReword(std::vector<RewardData>& reward, REWARD type, int num) {
  RewardData entry;
  entry.type = type;
  entry.number = num;
  reward.push_back(entry);
}

// Pays for the player's units still standing, also after a countdown loss. The gold goes straight
// to GetGold, not through the reward list, and is cut to whole numbers: 2.9 pays 2.
void BattleManager::SurvivalAction() {
  for (Figure* f : Figures(FriendList)) {
    if (const float gold = f->m_BuffList[Slot::SurvivalGold].arg1; gold > 0.f) GetGold(engine::Mathf::TruncToInt(gold));
    if (f->m_BuffList[Slot::CopyCardAtSettlement].arg1 > 0.f) {
      GameLog("存活单位成为卡牌: " + f->FigureConfig.Name);
      if (LineupCards) LineupCards->AddItem(f->FigureConfig);
      else GameLog("场景没有阵容卡牌，复制卡牌未加入");
    }
  }
}

void BattleManager::RewardSettlement() {
  if (GameType == GAME_TYPE::BATTLE) return;
  // A death and the countdown may both reach here; one battle pays once.
  if (battleSettled_) {
    GameLog("本场战斗已结算");
    return;
  }
  // Set before anything is paid, so a call that arrives during the settlement stops at the check
  // above.
  battleSettled_ = true;
  if (IBattleScreen* screen = BattleUI.get()) screen->HideSkillInfo();
  SurvivalAction();

  const bool won = GameType == GAME_TYPE::WIN;
  const ROOM_TYPE type = currentRoomData.Type;
  const bool bossRoom = type == ROOM_TYPE::BATTLE_SMALL_BOSS || type == ROOM_TYPE::BATTLE_FINAL_BOSS;
  // Takes a pointer to one of the config's lists and returns a copy of it, or an empty list
  // without a config.
  auto roomList = [&](std::vector<RewardData> RoomLibConfig::*list) {
    if (currentRoomConfig) return (*currentRoomConfig).*list;
    GameLog("没有地图配置，没有奖励");
    return std::vector<RewardData>{};
  };
  // Every battle works on its own list; the configured ones never change.
  std::vector<RewardData> rewards;
  if (type == ROOM_TYPE::BATTLE_CUSTOM) {
    GameLog(won ? "使用自定义胜利奖励设置" : "使用自定义失败奖励设置");
    rewards = won ? currentRoomData.SelectRoomData.rewardList : currentRoomData.SelectRoomData.falseRewardList;
    if (won) IsBossBattle = currentRoomData.IsBossBattle;
  } else {
    GameLog(won ? "使用房间默认胜利奖励设置" : "使用房间默认失败奖励设置");
    if (bossRoom) {
      rewards = roomList(won ? &RoomLibConfig::rewardListBoss : &RoomLibConfig::falserewardListBoss);
      IsBossBattle = true;
    } else if (type == ROOM_TYPE::UNKNOWN) {
      // An unknown room gives one card whether won or lost; a win adds more below, by the kind of
      // room.
      AddReword(rewards, REWARD::随机卡牌, 1);
      IsBossBattle = false;
    } else {
      rewards = roomList(won ? &RoomLibConfig::rewardListNormal : &RoomLibConfig::falseRewardListNormal);
      IsBossBattle = false;
    }
  }
  if (auto context = Context()) context->PlaySound(won ? "Win" : "Lose");
  if (won && type == ROOM_TYPE::UNKNOWN) {
    switch (UnknownRoomType) {
      case UNKNOWN_ROOM_TYPE::TREASURE_CHEST:
        GameLog("宝箱房间奖励");
        AddReword(rewards, REWARD::金币, 3);
        // Unlike a reward entry this stays in the player's team table after the battle, and
        // Snapshot saves it with the run.
        AddTeamArg(PlayerBuff, kGreedOffers, 1.f);
        AddReword(rewards, REWARD::随机消耗品, 1);
        break;
      case UNKNOWN_ROOM_TYPE::BATTLE_ONE:
        GameLog("影子房间奖励");
        AddTeamArg(PlayerBuff, kShadowCardOffers, 1.f);
        AddTeamArg(PlayerBuff, kShadowRelicOffers, 1.f);
        AddReword(rewards, REWARD::随机圣物, 1);
        break;
      case UNKNOWN_ROOM_TYPE::BATTLE_IMAGE:
        GameLog("镜像房间奖励");
        AddReword(rewards, REWARD::随机圣物, 1);
        AddReword(rewards, REWARD::随机圣物, 1);
        break;
      default: break;
    }
  }
  // Added before the merge below so that it joins the room's gold. The value is cut to a whole
  // number: 2.7 adds 2, and 0.6 adds no entry.
  if (const int bonus = engine::Mathf::TruncToInt(TeamArg(PlayerBuff, won ? kWinGold : kLoseGold)); bonus > 0)
    AddReword(rewards, REWARD::金币, bonus);

  // Moves the battle's rewards into the shared list. Cards only raise the count of owed picks,
  // gold and experience add up in one entry each, and other types stay separate. A chest win with
  // a bonus of 2 holds one card, 3 gold, one consumable and 2 gold: one pick is owed, and an empty
  // rewardList ends with 5 gold and one consumable.
  for (const RewardData& entry : rewards) {
    if (entry.type == REWARD::随机卡牌) {
      BattleEndGetFigureNum += entry.number;
      continue;
    }
    if (entry.type == REWARD::经验值 || entry.type == REWARD::金币) {
      auto same = std::find_if(rewardList.begin(), rewardList.end(), [&](const RewardData& r) { return r.type == entry.type; });
      if (same != rewardList.end()) {
        same->number += entry.number;
        continue;
      }
    }
    AddReword(rewardList, entry.type, entry.number);
  }
  SacredBattleEndAction();

  const ::AreaContrl* area = AreaContrl.get();
  // This looks at RoomIcon, not Type, so a custom room with the final boss icon gets the dialogue
  // as well.
  if (won && currentRoomData.RoomIcon == ROOM_TYPE::BATTLE_FINAL_BOSS && area && !area->BossEndDialogue.empty())
    IEBattleEndDialogue();
  else
    IEBattleEnd();
}

void BattleManager::IEBattleEnd() { StartRoutine(BattleEndAfter(this, 1.2f)); }

void BattleManager::IEBattleEndDialogue() { StartRoutine(BattleEndDialogueAfter(this, 1.2f)); }

// Each call handles one owed pick, and only a call that finds none left finishes the settlement.
// With two picks owed, two calls open the offer and the third clears the rewards and moves on.
void BattleManager::GetRewardEnd() {
  if (BattleEndGetFigureNum > 0) {
    Invoke(0.5f, [this] {
      // Lowered before the offer opens, so that the next call already sees the remaining count.
      BattleEndGetFigureNum -= 1;
      if (ICardOfferScreen* offer = SelectCardUI.get()) {
        offer->Open(UI_CLOSE_EVENT::回到战斗结算);
      } else {
        // Without the offer the owed picks are dropped, so the run goes on.
        GameLog("场景没有 SelectCardUI，欠下的卡牌跳过");
        BattleEndGetFigureNum = 0;
        // The count is now 0, so this call skips the branch and cannot repeat itself.
        GetRewardEnd();
      }
    });
    return;
  }
  rewardList.clear();
  auto hide = [](const engine::InterfaceRef<IRewardPanel>& panel) {
    if (engine::GameObject* go = panel.gameObject()) go->SetActive(false);
  };
  // Results 0 and 2 both stamp the room and go on to the next, with different panels and stamps.
  // Result 1 queues TO_BATTLE and leaves the room unstamped; another value adds no event.
  switch (BattleResult) {
    case 0:
      hide(VictoryInterface);
      if (IRunMap* map = MapUI.get()) map->StampCurrentRoom(0);
      addEvent(SYS_EVENT_TYPE::ENTER_NEXT_ROOM);
      break;
    case 2:
      hide(LoseInterface);
      if (IRunMap* map = MapUI.get()) map->StampCurrentRoom(1);
      addEvent(SYS_EVENT_TYPE::ENTER_NEXT_ROOM);
      break;
    case 1:
      hide(LoseInterface);
      addEvent(SYS_EVENT_TYPE::TO_BATTLE);
      break;
    default:
      break;
  }
  executeEvent();
}

void BattleManager::BackToRewardPanel() {
  IRewardPanel* panel = BattleResult == 0 ? VictoryInterface.get() : LoseInterface.get();
  if (panel) panel->GetRewardAction();
  else GameLog("没有结算面板");
}
