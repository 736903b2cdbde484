// Map visits: the next-room step with its autosave, the end of an area by mode, the tower's next
// level, and the two captions.
#include <algorithm>

#include "battle/BattleManager.h"
#include "core/SystemPlayBgm.h"
#include "battle/AreaEndPanels.h"
#include "battle/RoomConfigs.h"
#include "core/GameLog.h"
#include "core/GameRoot.h"
#include "core/SystemSL.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/data/Files.h"
#include "engine/data/Template.h"
#include "core/GlobalCard.h"
#include "units/Figure.h"

namespace {

constexpr const char* kChapterSelectScene = "ChapterSelect";
constexpr const char* kCaptionState = "StageTextAnimation";

// Without a game root the battle counts as a chapter run, so a scene started on its own takes the
// chapter branches below.
GAME_MODE Mode() {
  GameRoot* root = GameRoot::Instance.get();
  return root ? root->GameMode : GAME_MODE::CHAPTER;
}

// Shows the caption with its text and plays its slide-in; the clip's end hides it (StageText).
void ShowCaption(engine::Text* label, const std::string& text, const char* which) {
  if (!label) {
    GameLog(std::string("场景没有 ") + which + ": " + text);
    return;
  }
  engine::GameObject* go = label->gameObject();
  // The end of an earlier clip left the object hidden, so it is switched on again before the text
  // and the clip.
  if (!go->activeSelf()) go->SetActive(true);
  label->text = text;
  auto* animator = go->GetComponent<engine::Animator>();
  // The text is already set at this point, so a label without the state still shows it and only
  // the slide-in is lost.
  if (animator && animator->HasState(kCaptionState)) animator->Play(kCaptionState);
  else GameLog(std::string(which) + " 没有动画 " + kCaptionState + ": " + text);
}

}  // namespace

void BattleManager::StageTextSet(const std::string& text) { ShowCaption(StageText.get(), text, "StageText"); }

void BattleManager::TipTextSet(const std::string& text) { ShowCaption(TipText.get(), text, "TipText"); }

// Copies the run's state out of the manager, the tower, the lineup, the offer screens and the map.
// Each source is optional: when one is absent, its fields keep their defaults and the rest is
// still filled. Nothing is changed here, so the values are those at the moment of the call, and a
// caller must finish its own changes first.
RunSnapshot BattleManager::Snapshot() const {
  RunSnapshot snap;
  PlayerLevelData& d = snap.level;
  d.GameMode = Mode();
  ITowerContrl* tower = ITowerContrl::Instance.get();
  if (d.GameMode == GAME_MODE::TOWER && tower) {
    d.CurrentLevel = tower->GetCurrentLevel();
    d.EngravingPlayerList = tower->GetEngravingPlayerList();
    d.EngravingEnemyList = tower->GetEngravingEnemyList();
  }
  d.GoldSet = Gold.Value();
  d.ExpSet = Exp.Value();
  d.PlayerCurrentHpSet = PlayerCurrentHp.Value();
  d.PlayerHpMax = PlayerHpMax;
  d.PlayerHeroID = PlayerHeroID;
  // Only the config ID of a card is kept, in lineup order; null entries are skipped, so the saved
  // list can be shorter than the lineup.
  if (ILineupCards* cards = LineupCards.get())
    for (GlobalCard* card : cards->Cards())
      if (card) d.PlayerCardList.push_back(card->FigureConfig.ID);
  d.PlayerSacredList = PlayerSacredList;
  d.PlayerConsumablesList = PlayerConsumablesList;
  d.EnemySacredList = EnemySacredList;
  d.PlayerBuff = PlayerBuff;
  d.EnemyBuff = EnemyBuff;
  if (SelectCardUI) {
    d.SelectCardEnterTime = SelectCardUI->GetEnterTime();
    d.autoUpgrade = SelectCardUI->GetAutoUpgrade();
  }
  if (SelectSacredUI) d.SelectSacredEnterTime = SelectSacredUI->GetEnterTime();
  if (SelectConsumablesUI) d.SelectConsumablesEnterTime = SelectConsumablesUI->GetEnterTime();
  d.currentRoomConfig = currentRoomConfigName;
  // The layer count goes beside the level data, not into it; openMap passes both on in one
  // snapshot.
  if (IRunMap* map = MapUI.get()) {
    d.IconRootNum = map->GetIconRootNum();
    d.StartPoint = map->GetStartPoint();
    d.currentRoomPos = map->CurrentRoomPos();
    snap.MapLayerCount = map->LayerCount();
  }
  return snap;
}

// Leaves the battle for the map: the field is emptied, the map replaces the battle screen,
// GameType becomes MAP, and the run is saved at the very end so that the save holds the state
// after all of this.
void BattleManager::openMap() {
  SystemPlayBgm::PlayNamedOr(currentRoomConfig ? currentRoomConfig->Bgm : std::string(), "BgmMap");
  if (GlobalUI* bar = GlobalDataUI.get()) {
    bar->SetEnable();
    bar->ShowHpBar();
  }
  // The units clear themselves before the list is emptied; the other way round the loop would find
  // none of them.
  for (Figure* f : Figures(FriendList)) f->ClearSelf();
  FriendList.clear();
  ClearEnemy();

  IRunMap* map = MapUI.get();
  if (map) map->Open(UI_CLOSE_EVENT::关闭);
  else GameLog("场景没有 MapUI");
  if (engine::GameObject* battle = BattleUI.gameObject()) battle->SetActive(false);
  GameType = GAME_TYPE::MAP;
  const GAME_MODE mode = Mode();
  ITowerContrl* tower = ITowerContrl::Instance.get();
  if (mode == GAME_MODE::TOWER && tower) tower->ShowEngravingBar();

  SystemSL* save = CurrentSave();
  GameRoot* root = GameRoot::Instance.get();
  // The layer the player stands on. Without a map it is -1, which the test below treats like a
  // position before the first layer: no progress point is counted.
  const int x = map ? static_cast<int>(map->CurrentRoomPos().x) : -1;
  if (mode == GAME_MODE::CHAPTER && x > -1 && save && root) {
    const int a = save->playerLevelData.Area;
    // The negative test comes before the cast, since -1 as size_t would be a huge number. With
    // five entries, areas 0 to 4 pass and 5 is logged.
    if (a < 0 || static_cast<std::size_t>(a) >= root->ChapterpointIndex.size()) {
      GameLog("章节 " + std::to_string(a) + " 不在章节之内，不计进度点");
    } else {
      // The map needs no null check here: x is -1 without one, and the branch requires x above -1.
      const int layers = map->LayerCount();
      save->PointCheckAdd(
          analytics_points::ChapterLayer(root->ChapterpointIndex[static_cast<std::size_t>(a)], a, layers, x),
          POINT_CHECK_TYPE::FIRST);
    }
  }
  // EnterNextRoom moves on only after this call, so the saved position is that of the room just
  // finished, not of the next one.
  if (save) save->SaveLevelData(Snapshot());
  else GameLog("没有存档系统，未保存");
}

// Goes back to the map and compares the current layer with the last. With 10 layers, a position of
// 8 differs from 9 and moves on, while 9 ends the area.
void BattleManager::EnterNextRoom() {
  // Reset before openMap, so that the autosave made there already holds the zero. The size test
  // ensures that index 7 exists.
  if (PlayerBuff.size() > 7) PlayerBuff[7].arg1 = 0.f;
  openMap();
  IRunMap* map = MapUI.get();
  if (!map) return;
  const int layers = map->LayerCount();
  // With no layers the last index would be -1, and a position of -1 would match it and end the
  // area at once.
  if (layers == 0) {
    GameLog("地图没有房间，无法前进");
    return;
  }
  if (static_cast<int>(map->CurrentRoomPos().x) != layers - 1) {
    map->goNextRoom();
    return;
  }
  AreaEnd();
}

void BattleManager::DeleteRunSave() {
  SystemSL* save = CurrentSave();
  if (!save) return;
  // The ended run must not be restored by the next battle either.
  save->IsLoad = false;
  const std::string& path = save->currrentGameSavePath;
  // An empty path or a file that is not there passes quietly; only a failed delete of an existing
  // file is logged.
  if (!path.empty() && engine::Files::Exists(path) && !engine::Files::DeleteFile(path))
    GameLog("无法删除存档：" + path);
}

// Hands the area's unlocks to the game root and empties each list, so a repeated call grants
// nothing twice. It returns false only when units were just unlocked with no chapter chosen; the
// relics then wait in their list for the next call, which finds no units left and goes on to them.
bool BattleManager::GrantAreaUnlocks() {
  ::AreaContrl* area = AreaContrl.get();
  GameRoot* root = GameRoot::Instance.get();
  if (!area || !root) return true;
  if (!area->UnlockFigureList.empty()) {
    root->CreateFigureUnlock(area->UnlockFigureList);
    area->UnlockFigureList.clear();
    // Without a chosen chapter the unlock popup shows; its end comes back to the area end.
    if (root->CurrentArea == -1) return false;
  }
  if (!area->UnlockSacredList.empty()) {
    root->CreateSacredUnlock(area->UnlockSacredList);
    area->UnlockSacredList.clear();
  }
  return true;
}

// The popup is created on first use and kept in unlockPopup_; later calls only fill it with new
// data.
void BattleManager::ShowUnlockPopup(int type, const std::vector<int>& ids) {
  GameRoot* root = GameRoot::Instance.get();
  if (!unlockPopup_) {
    engine::GameObject* screen = BattleUI.gameObject();
    // At the area end the battle screen may be hidden; the popup then goes beside it, so that
    // it shows and its button can end the area.
    engine::Transform* parent = screen ? screen->transform() : nullptr;
    if (screen && !screen->activeInHierarchy()) parent = screen->transform()->parent();
    engine::GameObject* popup = root ? engine::Instantiate(root->UnLockInterfacePrefab, parent) : nullptr;
    // A popup without the component is destroyed and not stored, which is why the last line can
    // use the component unchecked.
    if (popup && !popup->GetComponent<UnLockInterface>()) {
      engine::Destroy(popup);
      popup = nullptr;
    }
    if (!popup) {
      // Nothing lost: the unlocks are saved; the area ends without the popup.
      GameLog("解锁弹窗模板缺失或无效");
      return;
    }
    unlockPopup_ = popup;
  }
  unlockPopup_->GetComponent<UnLockInterface>()->GetData(type, ids);
}

void BattleManager::AreaEnd() {
  SystemSL* save = CurrentSave();
  GameRoot* root = GameRoot::Instance.get();
  ICongratulation* panel = Congratulation.get();
  if (!panel) GameLog("场景没有 Congratulation");
  switch (Mode()) {
    case GAME_MODE::TOWER: {
      ITowerContrl* tower = ITowerContrl::Instance.get();
      // Levels count from zero. With a LevelCount of 10, level 9 gives 10 >= 10 and ends the run;
      // level 8 shows the panel with false and keeps the save.
      const int level = tower ? tower->GetCurrentLevel() : 0;
      if (save) save->PointCheckAdd(analytics_points::TowerLevel(level), POINT_CHECK_TYPE::FIRST);
      // A level beyond the last one also ends the tower rather than reading past the levels.
      if (!tower || level + 1 >= tower->LevelCount()) {
        DeleteRunSave();
        gameObject()->SetActive(false);
        if (panel) panel->Set(true);
      } else if (panel) {
        panel->Set(false);
      }
      break;
    }
    case GAME_MODE::CHAPTER: {
      DeleteRunSave();
      gameObject()->SetActive(false);
      if (panel) panel->Set(true);
      // Without a save the area is -1, and without a root the chapter count is 0; the range check
      // below turns both away.
      const int a = save ? save->playerLevelData.Area : -1;
      const int chapters = root ? root->ChapterNumber : 0;
      auto* types = save ? &save->playerGlobalData.ChapterTypes : nullptr;
      if (!types || a < 0 || a >= chapters || static_cast<std::size_t>(a) >= types->size()) {
        GameLog("章节 " + std::to_string(a) + " 不在章节之内，不改章节状态");
      } else {
        const auto next = static_cast<std::size_t>(a + 1);
        // Only a locked chapter is opened, so replaying an earlier one leaves a cleared successor
        // as it is. With 5 chapters, area 1 opens chapter 2, and area 4 has no successor.
        if (a + 1 < chapters && next < types->size() && (*types)[next] == CHAPTER_TYPE::LOCK)
          (*types)[next] = CHAPTER_TYPE::UNLOCK;
        if ((*types)[static_cast<std::size_t>(a)] != CHAPTER_TYPE::CLEAR)
          (*types)[static_cast<std::size_t>(a)] = CHAPTER_TYPE::CLEAR;
        save->PointCheckAdd(analytics_points::ChapterClear(a), POINT_CHECK_TYPE::FIRST);
      }
      // Granted here, so that quitting at the panel loses nothing; the panel's end then only
      // leaves the scene.
      GrantAreaUnlocks();
      // Follows the changes to the chapter states so that they are part of the write. It also runs
      // when the area was out of range.
      if (save) save->SaveGlobalData();
      break;
    }
    case GAME_MODE::TUTORIAL:
      break;
  }
}

// Raises the level first, because the config name, the relics and the dialogue are all read after
// it and belong to the new level.
void BattleManager::GoTowerNextArea() {
  ITowerContrl* tower = ITowerContrl::Instance.get();
  if (!tower) {
    GameLog("没有塔控制器，无法进入下一层");
    return;
  }
  tower->SetCurrentLevel(tower->GetCurrentLevel() + 1);
  currentRoomConfigName = tower->GetAreaConfig();
  currentRoomConfig = LoadRoomConfig(currentRoomConfigName);
  if (!currentRoomConfig) GameLog("塔的这一层没有地图配置: " + currentRoomConfigName);
  if (IRunMap* map = MapUI.get()) map->SetNewMap(currentRoomConfig);
  // The enemy table keeps the earlier levels' relic effects; only the list starts again.
  EnemySacredList.clear();
  if (currentRoomConfig)
    for (const engine::Vector2& relic : currentRoomConfig->EnemySacredList) SacredAdd(TEAM::ENEMY, relic.x, relic.y);
  // A level without enemy relics adds none, so the bar would keep the last level's.
  if (IBattleScreen* screen = BattleUI.get()) screen->UpdateTacticsList(TEAM::ENEMY);
  tower->UpdateEnemyBuffText();
  if (dialogueContrl) dialogueContrl->SetDialogue(tower->GetDialogue());
  // All three steps are added before executeEvent is called, the dialogue first and the move to
  // the next room last.
  addEvent(SYS_EVENT_TYPE::DIALOGUE);
  addEvent(SYS_EVENT_TYPE::ENGRAVING_SELECT);
  addEvent(SYS_EVENT_TYPE::ENTER_NEXT_ROOM);
  executeEvent();
}

// In a chapter run a false result keeps the scene open for the unlock popup. Calling this again
// finds the unit list empty, grants any relics left and then loads the chapter selection.
void BattleManager::UnlockAndBack() {
  if (Mode() == GAME_MODE::CHAPTER && !GrantAreaUnlocks()) return;
  engine::LoadScene(kChapterSelectScene);
}
