/*
 * Starts a run and drives it from one step to the next. Start calls Init, which restores a saved
 * run and fills the reward pools, then GameReady, which sets up the screens, picks or restores the
 * room configuration and queues the opening steps. executeEvent takes one queued step at a time
 * and opens its screen, or enters the battle or the next room. The relic and engraving lists hold
 * what a side owns; SacredListUpdata and EngravingListUpdata derive the phase lists from them and
 * have to run again after a change.
 */
#include "battle/BattleManager.h"
#include "core/SystemPlayBgm.h"

#include <algorithm>

#include "battle/RoomConfigs.h"
#include "battle/UI_HpGrid.h"
#include "core/GameLog.h"
#include "core/GameModel.h"
#include "core/GameRoot.h"
#include "core/SystemSL.h"
#include "core/GlobalCard.h"
#include "units/Figure.h"
#include "engine/core/World.h"
#include "engine/data/Files.h"
#include "engine/data/Format.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/time/Routine.h"

namespace {

constexpr const char* kChapterSelectScene = "ChapterSelect";

// Copies the entry into the list of its rank. A rank outside the four named ones joins no list, so
// the draws by rank cannot return that entry.
template <class Config>
void SortByRank(const Config& c, std::vector<Config>& normal, std::vector<Config>& rare, std::vector<Config>& epic,
                std::vector<Config>& legend) {
  switch (c.Rank) {
    case RANK::NORMAL: normal.push_back(c); break;
    case RANK::RARE: rare.push_back(c); break;
    case RANK::EPIC: epic.push_back(c); break;
    case RANK::LEGEND: legend.push_back(c); break;
    default: break;
  }
}

// The two phase lists an item of this type joins; null for types that join none.
std::vector<SacredData>* PhaseList(SACRED_EXECUTE_TYPE type, std::vector<SacredData>& ready1,
                                   std::vector<SacredData>& ready2) {
  if (type == SACRED_EXECUTE_TYPE::BATTLE_READY_2) return &ready2;
  if (type == SACRED_EXECUTE_TYPE::BATTLE_READY_1) return &ready1;
  return nullptr;
}

}  // namespace

// Instance is set first so that code run during the set-up can already find the manager. Init has
// to come before GameReady, which relies on the restored lists and the filled pools.
void BattleManager::Start() {
  Instance = this;
  if (GameRoot* root = GameRoot::Instance.get())
    root->UnlockPopupRequested.Subscribe(this, [this](int type, std::vector<int> ids) { ShowUnlockPopup(type, ids); });
  GameModel::isPause = true;
  Init();
  GameReady();
}

void BattleManager::OnDestroy() {
  // Another manager may have taken Instance over by now; clearing it unconditionally would drop
  // that one.
  if (Instance.get() == this) Instance.reset();
}

void BattleManager::Init() {
  ManagerBase::Init();
  if (AreaContrl) AreaContrl->Init();
  else GameLog("场景没有区域控制器，奖池未更新");
  // The buff tables get their full size before the restore, because RestoreRun copies no more
  // slots than they have; with empty tables the saved buffs would be lost.
  PlayerBuff.assign(static_cast<std::size_t>(GlobalBuffSize), BuffData{});
  EnemyBuff.assign(static_cast<std::size_t>(GlobalBuffSize), BuffData{});

  if (ContinuesRun()) RestoreRun(CurrentSave()->playerLevelData);

  // The restore writes only the plain Set fields. Copying them over here serves both cases: a new
  // run takes the values the fields already had, a continued one those of the save.
  Gold.SetValue(GoldSet);
  Exp.SetValue(ExpSet);
  PlayerCurrentHp.SetValue(PlayerCurrentHpSet);
  FillPools();
}

// Loads the saved run into the manager, the tower and the offer screens. Lists are cleared before
// they are refilled, so nothing of the scene's own set-up mixes with the save.
void BattleManager::RestoreRun(const PlayerLevelData& data) {
  GameRoot* root = GameRoot::Instance.get();
  // The save is outside input: ids the libraries do not hold are dropped here as well.
  auto knownUnit = [root](int id) { return root && root->FigureLibraryFor(id).dic.contains(id); };
  auto knownRelic = [root](int id) { return root && root->SacredLibConfig.dic.contains(id); };
  auto knownConsumable = [root](int id) { return root && root->ConsumablesLibConfig.dic.contains(id); };
  auto copyPairs = [](const std::vector<engine::Vector2>& from, std::vector<engine::Vector2>& to, const char* name,
                      auto&& known) {
    to.clear();
    for (const engine::Vector2& p : from) {
      // A pair is an id and its count, and both must be whole numbers: (12, 2) is kept if id 12 is
      // known, (12.5, 2) and (12, 1.5) are dropped.
      const std::optional<int> id = WholeId(p.x);
      if (id && WholeId(p.y) && known(*id)) to.push_back(p);
      else GameLog(std::string(name) + ": 未知 id " + engine::Format::General(p.x) + "，已忽略");
    }
  };

  GoldSet = data.GoldSet;
  ExpSet = data.ExpSet;
  PlayerCurrentHpSet = data.PlayerCurrentHpSet;
  PlayerHpMax = data.PlayerHpMax;
  PlayerHeroID = data.PlayerHeroID;
  PlayerCardList.clear();
  for (int id : data.PlayerCardList) {
    if (knownUnit(id)) PlayerCardList.push_back(id);
    else GameLog("PlayerCardList: 未知 id " + std::to_string(id) + "，已忽略");
  }
  copyPairs(data.PlayerSacredList, PlayerSacredList, "PlayerSacredList", knownRelic);
  copyPairs(data.PlayerConsumablesList, PlayerConsumablesList, "PlayerConsumablesList", knownConsumable);
  copyPairs(data.EnemySacredList, EnemySacredList, "EnemySacredList", knownRelic);
  // The relics' team-table effects come back with the saved team tables, so only the phase
  // lists are rebuilt.
  SacredListUpdata(TEAM::FRIEND);
  SacredListUpdata(TEAM::ENEMY);

  if (data.GameMode == GAME_MODE::TOWER) {
    if (ITowerContrl* tower = ITowerContrl::Instance.get()) {
      auto known = [root](int id) { return root && root->EngravingLibConfig.dic.contains(id); };
      // The targets are the tower's own lists, taken by reference, so the refill changes the tower
      // directly.
      auto refill = [&](const std::vector<int>& from, std::vector<int>& to, const char* name) {
        to.clear();
        for (int id : from) {
          if (known(id)) to.push_back(id);
          else GameLog(std::string(name) + ": 未知 id " + std::to_string(id) + "，已忽略");
        }
      };
      refill(data.EngravingPlayerList, tower->GetEngravingPlayerList(), "EngravingPlayerList");
      refill(data.EngravingEnemyList, tower->GetEngravingEnemyList(), "EngravingEnemyList");
    } else {
      GameLog("没有塔控制器，刻印未恢复");
    }
  }

  auto copyTable = [](const std::vector<BuffData>& from, std::vector<BuffData>& to, const char* name) {
    if (from.size() > to.size())
      GameLog(std::string(name) + ": " + std::to_string(from.size()) + " 格，只取 " + std::to_string(to.size()));
    // A size difference is harmless either way: 40 saved slots into a table of 50 leave the last
    // 10 at their defaults, and 60 into 50 lose the last 10 with a log line.
    const std::size_t n = std::min(from.size(), to.size());
    for (std::size_t i = 0; i < n; ++i) to[i] = from[i];
  };
  copyTable(data.PlayerBuff, PlayerBuff, "PlayerBuff");
  copyTable(data.EnemyBuff, EnemyBuff, "EnemyBuff");

  // A counter selects one of the offer's weight tables, so it stays inside them.
  auto restoreCounter = [](IOfferScreen* offer, int saved, const char* name) {
    if (!offer) return;
    // The max keeps the upper bound at 0 for an offer without tables, since clamp needs low <=
    // high. With 3 tables the range is 0 to 2, so a saved 7 becomes 2.
    const int last = std::max(offer->EnterTimeTableCount() - 1, 0);
    const int value = std::clamp(saved, 0, last);
    if (value != saved) GameLog(std::string(name) + ": " + std::to_string(saved) + " 超出范围，取 " + std::to_string(value));
    offer->SetEnterTime(value);
  };
  restoreCounter(SelectCardUI.get(), data.SelectCardEnterTime, "SelectCardEnterTime");
  restoreCounter(SelectSacredUI.get(), data.SelectSacredEnterTime, "SelectSacredEnterTime");
  restoreCounter(SelectConsumablesUI.get(), data.SelectConsumablesEnterTime, "SelectConsumablesEnterTime");
}

// Copies the root's libraries into the manager's pools, then sorts units, relics and consumables
// into the rank lists. It appends without clearing, so a second call would double the entries and
// shift no weights but grow each list. The draws hand out pointers into the rank lists, which
// therefore should not change while such a pointer is in use.
void BattleManager::FillPools() {
  GameRoot* root = GameRoot::Instance.get();
  if (!root) {
    GameLog("没有 GameRoot，奖池为空");
    return;
  }
  for (const auto& [id, c] : root->HeroLibConfig.dic) heroPool.push_back(c);
  for (const auto& [id, c] : root->BossLibConfig.dic) bossPool.push_back(c);
  for (const FigureConfig& c : root->figurePoolBase) figurePool.push_back(c);
  for (const SacredConfig& c : root->SacredPoolBase) SacredPool.push_back(c);
  // Enemies come from the whole unit library, while the units offered by rank come from the root's
  // base pool.
  for (const auto& [id, c] : root->FigureLibConfig.dic)
    if (c.IsEnemy) EnemyPool.push_back(c);
  for (const auto& [id, c] : root->BoxLibConfig.dic) boxPool.push_back(c);
  passiveSkillData = root->PassiveSkillLibConfig.Dic;
  for (const FigureConfig& c : figurePool)
    SortByRank(c, ListFigureNormal, ListFigureRare, ListFigureEpic, ListFigureLegend);
  for (const SacredConfig& c : SacredPool)
    SortByRank(c, ListSacredNormal, ListSacredRare, ListSacredEpic, ListSacredLegend);
  for (const auto& [id, c] : root->ConsumablesLibConfig.dic) SortByRank(c, ListNormal, ListRare, ListEpic, ListLegend);
}

void BattleManager::StartingRelics() {
  if (PlayerSacredList.empty()) return;
  // Scene data is outside input: only whole ids of known relics with a whole count are held.
  const GameRoot* root = GameRoot::Instance.get();
  std::vector<engine::Vector2> held;
  for (const engine::Vector2& relic : PlayerSacredList) {
    const std::optional<int> id = WholeId(relic.x);
    const std::optional<int> count = WholeId(relic.y);
    // The order of the tests matters: count is read only once it is known to hold a value, and id
    // only before the library lookup.
    if (id && count && *count > 0 && root && root->SacredLibConfig.dic.contains(*id)) held.push_back(relic);
    else GameLog("起始遗物 (" + engine::Format::General(relic.x) + ", " + engine::Format::General(relic.y) + ") 无效，已忽略");
  }
  // The checked list replaces the scene's before the effects run, and the loop walks the local
  // copy, so an effect that changed the member list could not disturb it.
  PlayerSacredList = held;
  // As if just gained: the gain effects, then the phase lists and the bar.
  for (const engine::Vector2& relic : held) SacredGetActive(TEAM::FRIEND, relic.x, relic.y);
  SacredListUpdata(TEAM::FRIEND);
}

void BattleManager::StartingEngravings(ITowerContrl& tower) {
  // The tower's scene may give the player engravings from the start; those that act when gained do now.
  const GameRoot* root = GameRoot::Instance.get();
  // Engravings of other execute types are not acted on here; EngravingListUpdata sorts those for
  // battle into the phase lists.
  for (int id : tower.GetEngravingPlayerList())
    if (const EngravingConfig* config = root ? root->EngravingLibConfig.Get(id) : nullptr;
        config && config->ExecuteType == SACRED_EXECUTE_TYPE::GET)
      EngravingGetActive(config->SacredData);
}

// Prepares the screens, settles the room configuration and the starting gains, then queues the
// first steps and runs one of them. A continued run skips the relic and engraving gains, as their
// effects are already in the saved tables, and goes straight to the next room. Three paths leave
// early: an unknown saved room configuration, a test battle and the tutorial.
void BattleManager::GameReady() {
  GameRoot* root = GameRoot::Instance.get();
  SystemSL* save = root ? root->SystemSl.get() : nullptr;
  const bool continued = ContinuesRun();
  const GAME_MODE mode = root ? root->GameMode : GAME_MODE::CHAPTER;
  ITowerContrl* tower = ITowerContrl::Instance.get();
  const bool towerMode = mode == GAME_MODE::TOWER;
  if (towerMode && !tower) GameLog("塔模式但场景没有塔控制器");

  // The screens are initialised before anything is restored into them, such as the auto-upgrade
  // setting further down.
  if (GlobalDataUI) GlobalDataUI->Init();
  if (SelectCardUI) SelectCardUI->Init();
  if (SelectSacredUI) SelectSacredUI->Init();
  if (SelectConsumablesUI) SelectConsumablesUI->Init();
  if (ShopUI) ShopUI->Init();
  if (SelectHeroUI) SelectHeroUI->Init();
  if (SelectEngravingUI) SelectEngravingUI->Init();

  if (continued) {
    const PlayerLevelData& data = save->playerLevelData;
    currentRoomConfig = LoadRoomConfig(data.currentRoomConfig);
    if (!currentRoomConfig) {
      // Returning here leaves the event queue untouched, so no step starts while the scene is
      // being left.
      AbandonSave("存档的地图配置未知: " + data.currentRoomConfig);
      return;
    }
    currentRoomConfigName = data.currentRoomConfig;
    if (SelectCardUI) SelectCardUI->SetAutoUpgrade(data.autoUpgrade);
    if (towerMode && tower) {
      tower->ShowEngravingBar();
      // The save was checked against the root's level count; the scene's controller may hold fewer.
      int level = data.CurrentLevel;
      // Levels count from 0: in a tower of 10 the last is 9, so a saved 10 restarts at level 0.
      if (level < 0 || level >= tower->LevelCount()) {
        GameLog("存档的塔层 " + std::to_string(level) + " 不在塔内，从第 0 层继续");
        level = 0;
      }
      // The level is set before the number and the enemy buff text are refreshed, so both are
      // updated for the restored level.
      tower->SetCurrentLevel(level);
      tower->UpdateNumber();
      tower->UpdateEnemyBuffText();
    }
  } else {
    if (towerMode) {
      currentRoomConfigName = tower ? tower->GetAreaConfig() : std::string();
    } else if (!RoomLibConfigs.empty()) {
      // The upper end of the range is exclusive for integers, so the size itself is never drawn as
      // an index.
      currentRoomConfigName = RoomLibConfigs[static_cast<std::size_t>(
          engine::Random::Range(0, static_cast<int>(RoomLibConfigs.size())))];
    }
    currentRoomConfig = LoadRoomConfig(currentRoomConfigName);
    if (!currentRoomConfig) GameLog("没有地图配置");
    // SacredAdd appends, so the list is emptied first; the enemy then starts with just the relics
    // of the room configuration.
    EnemySacredList.clear();
    if (currentRoomConfig)
      for (const engine::Vector2& relic : currentRoomConfig->EnemySacredList) SacredAdd(TEAM::ENEMY, relic.x, relic.y);
    StartingRelics();
    if (towerMode && tower) StartingEngravings(*tower);
  }

  // These screens are set up only now, when the room configuration and the relics of the run are
  // settled.
  if (MapUI) MapUI->Init();
  if (selectTransactionRoomUI) selectTransactionRoomUI->Init();
  if (LineupContrl) LineupContrl->Init();
  if (BattleUI) BattleUI->Init();

  if (towerMode && tower) {
    tower->Init();
    // The phase lists are built after the tower's own Init, so they reflect the engravings it
    // holds at that point.
    EngravingListUpdata(TEAM::FRIEND);
    EngravingListUpdata(TEAM::ENEMY);
  }

  // A battle from the room editor: both test teams on the field, no queue.
  if (root && root->IsTestMode) {
    SystemPlayBgm::PlayNamedOr("", "BgmBattle");
    // A test battle takes its teams from the root and returns before anything is queued, so no
    // hero choice or next room follows it.
    backToBattle();
    CreateTestFigure(TEAM::FRIEND, root->TestFriendTeam);
    CreateTestFigure(TEAM::ENEMY, root->TestEnemyTeam);
    if (BattleUI) BattleUI->ReadyBattle();
    StartUpdataFriendAddition();
    UpdateEnemyAddition();
    return;
  }

  // Only a new run gets opening steps. In the tower the queue becomes hero, dialogue, engraving,
  // next room; in a chapter it is hero, dialogue if there is one, next room.
  if (!continued) {
    switch (mode) {
      case GAME_MODE::TOWER:
        addEvent(SYS_EVENT_TYPE::SELECT_HERO);
        if (dialogueContrl && tower) dialogueContrl->SetDialogue(tower->GetDialogue());
        addEvent(SYS_EVENT_TYPE::DIALOGUE);
        addEvent(SYS_EVENT_TYPE::ENGRAVING_SELECT);
        break;
      case GAME_MODE::TUTORIAL:
        if (ITutorialContrl* tutorial = ITutorialContrl::Instance.get()) {
          tutorial->SetStep(0);
          tutorial->Init();
        } else {
          GameLog("教程模式但场景没有教程控制器");
        }
        addEvent(SYS_EVENT_TYPE::TO_BATTLE);
        executeEvent();
        // The tutorial goes directly into its battle; returning keeps ENTER_NEXT_ROOM out of the
        // queue.
        return;
      case GAME_MODE::CHAPTER:
        addEvent(SYS_EVENT_TYPE::SELECT_HERO);
        // The dialogue step is queued only when the area has a text, so an area without one moves
        // from the hero choice to the next room.
        if (AreaContrl && !AreaContrl->StartDialogue.empty()) {
          if (dialogueContrl) dialogueContrl->SetDialogue(AreaContrl->StartDialogue);
          addEvent(SYS_EVENT_TYPE::DIALOGUE);
        }
        break;
    }
  }
  addEvent(SYS_EVENT_TYPE::ENTER_NEXT_ROOM);
  // Runs just the first step; the others stay queued until executeEvent is called again.
  executeEvent();
}

void BattleManager::AbandonSave(const std::string& reason) {
  GameLog(reason + "，存档无法继续，已删除");
  // The save is deleted before the scene changes, so the broken run cannot be picked up again from
  // it.
  DeleteRunSave();
  engine::SceneManager& scenes = engine::World::Current().scenes();
  // Without a chapter selection scene the first registered scene is loaded; with no scene at all
  // the current one stays.
  if (scenes.Has(kChapterSelectScene)) engine::LoadScene(kChapterSelectScene);
  else if (!scenes.Names().empty()) engine::LoadScene(scenes.Names().front());
}

void BattleManager::addEvent(SYS_EVENT_TYPE eventType) { EventsQueue.push_back({eventType}); }

// Takes the oldest step off the queue and starts it. An empty queue makes the call do nothing, and
// one call starts one step.
void BattleManager::executeEvent() {
  if (EventsQueue.empty()) return;
  // The step is copied and removed before it runs: a reference would dangle after pop_front, and a
  // handler that queues or runs further steps must not meet this one again.
  const sysEvent step = EventsQueue.front();
  EventsQueue.pop_front();
  switch (step.EventType) {
    case SYS_EVENT_TYPE::GET_RANDOM_CARD: openSelectCardUI(); break;
    case SYS_EVENT_TYPE::GET_RANDOM_SACRED: openSelectSacredUI(); break;
    case SYS_EVENT_TYPE::TO_BATTLE: ToBattle(currentRoomData); break;
    case SYS_EVENT_TYPE::ENTER_ALTAR: openAltar(); break;
    case SYS_EVENT_TYPE::SACRIFICE: openLineup(true); break;
    case SYS_EVENT_TYPE::ENTER_SHOP: openShop(); break;
    case SYS_EVENT_TYPE::SELECT_HERO: openSelectHeroUI(); break;
    case SYS_EVENT_TYPE::ENTER_NEXT_ROOM: EnterNextRoom(); break;
    case SYS_EVENT_TYPE::ENTER_UNKNOWN: openUnkown(); break;
    case SYS_EVENT_TYPE::ENTER_SELECTSHOP: openShop(); break;
    case SYS_EVENT_TYPE::WORLD_SELECT: break;
    case SYS_EVENT_TYPE::GET_RANDOM_CONSUMABLES: openSelectConsumablesUI(); break;
    case SYS_EVENT_TYPE::ENGRAVING_SELECT: openEngraving(); break;
    case SYS_EVENT_TYPE::DIALOGUE: openDialogue(); break;
  }
}

namespace {
// A queued step whose screen the scene lacks ends the chain there; say so.
template <class Screen>
Screen* Need(const engine::InterfaceRef<Screen>& ref, const char* name) {
  Screen* s = ref.get();
  if (!s) GameLog(std::string("场景没有 ") + name + "，该步骤跳过");
  return s;
}
}  // namespace

void BattleManager::openSelectCardUI() {
  if (auto* s = Need(SelectCardUI, "SelectCardUI")) s->Open(UI_CLOSE_EVENT::关闭);
}

void BattleManager::openSelectSacredUI() {
  if (auto* s = Need(SelectSacredUI, "SelectSacredUI")) s->Open(UI_CLOSE_EVENT::关闭);
}

void BattleManager::openSelectConsumablesUI() {
  if (auto* s = Need(SelectConsumablesUI, "SelectConsumablesUI")) s->Open(UI_CLOSE_EVENT::关闭);
}

void BattleManager::openEngraving() {
  if (auto* s = Need(SelectEngravingUI, "SelectEngravingUI")) s->Open(UI_CLOSE_EVENT::关闭);
}

void BattleManager::openSelectHeroUI() {
  // The hero choice hides the whole status bar, whereas the altar hides only its hearts.
  if (engine::GameObject* bar = GlobalDataUI.gameObject()) bar->SetActive(false);
  GameType = GAME_TYPE::SELECT;
  if (auto* s = Need(SelectHeroUI, "SelectHeroUI")) s->Open(UI_CLOSE_EVENT::关闭);
}

void BattleManager::openAltar() {
  SystemPlayBgm::PlayNamedOr("", "BgmAltar");
  if (GlobalUI* bar = GlobalDataUI.get())
    if (UI_HpGrid* hearts = bar->UiHpGrid.get()) hearts->gameObject()->SetActive(false);
  GameType = GAME_TYPE::SELECT;
  if (auto* s = Need(AltarUI, "AltarUI")) s->Open(UI_CLOSE_EVENT::关闭);
}

void BattleManager::openShop() {
  SystemPlayBgm::PlayNamedOr("", "BgmShop");
  GameType = GAME_TYPE::SELECT;
  if (auto* s = Need(ShopUI, "ShopUI")) {
    // The screen is opened first and its goods are rolled afterwards, on every visit.
    s->Open(UI_CLOSE_EVENT::关闭);
    s->RandomItem();
  }
}

void BattleManager::openUnkown() {
  GameType = GAME_TYPE::SELECT;
  if (auto* s = Need(SelectUnknownRoomUI, "SelectUnknownRoomUI")) s->Open(UI_CLOSE_EVENT::关闭);
}

void BattleManager::openSelectShop() {
  GameType = GAME_TYPE::SELECT;
  if (auto* s = Need(selectTransactionRoomUI, "selectTransactionRoomUI")) s->Open(UI_CLOSE_EVENT::关闭);
}

void BattleManager::openSystemMenu() {
  if (auto* s = Need(SystemMenuUI, "SystemMenuUI")) s->Open(UI_CLOSE_EVENT::关闭);
}

// Opens the team screen, either as a plain view or for the altar's sacrifice. A test battle has
// none, so the call ends there.
void BattleManager::openLineup(bool isAltar) {
  GameRoot* root = GameRoot::Instance.get();
  if (root && root->IsTestMode) return;
  // Remembered for closeLineup, which uses it to tell a sacrifice from a plain visit.
  IsAltar = isAltar;
  // Only while waiting for the battle to start are the units on the field written back; in other
  // states the cards are left as they are.
  if (GameType == GAME_TYPE::WAIT_START) {
    // The lineup screen works on the cards: what the units carry goes back onto them, as when a
    // unit is dragged back to the hand, so a rebuilt side keeps its consumables.
    for (Figure* f : Figures(FriendList)) {
      auto* card = dynamic_cast<GlobalCard*>(f->m_GlobalCard.get());
      // A unit whose card is missing or of another type is skipped, as there is nothing to write
      // back to.
      if (!card) continue;
      card->FigurePos = f->Position();
      card->ClearArticleAttributeData();
      card->ArticleID = f->ArticleID;
      card->ArticlePassiveSkill = f->ArticlePassiveSkill;
    }
  }
  ILineupScreen* lineup = Need(LineupContrl, "LineupContrl");
  if (!lineup) return;
  lineup->Open(UI_CLOSE_EVENT::关闭);
  if (GlobalUI* bar = GlobalDataUI.get()) bar->Hide();
  lineup->SetIsAltar(isAltar);
}

// Hides the team screen and brings the status bar back. After a sacrifice it stops there; after a
// plain visit it rebuilds the field if the team was changed.
void BattleManager::closeLineup() {
  ILineupScreen* lineup = LineupContrl.get();
  if (engine::GameObject* go = LineupContrl.gameObject()) go->SetActive(false);
  if (GlobalUI* bar = GlobalDataUI.get()) bar->SetEnable();
  if (IsAltar) {
    IsAltar = false;
    return;
  }
  if (lineup && lineup->GetChanged()) {
    // The flag is cleared even when no rebuild follows, so the same change is not acted on at a
    // later close.
    lineup->SetChanged(false);
    // The rebuild is limited to the wait before battle, so a fight in progress keeps its units.
    if (GameType == GAME_TYPE::WAIT_START) UpdataBattlefield();
  }
}

void BattleManager::openDialogue() {
  if (auto* s = Need(dialogueContrl, "dialogueContrl")) s->Open(UI_CLOSE_EVENT::关闭);
}

void BattleManager::friendlyReleaseSpell(IFigure* figure) {
  if (!onfigureReleaseSpell.empty()) onfigureReleaseSpell.Invoke(figure);
}

void BattleManager::figureDie(IFigure* figure) {
  if (onFigureDie.empty()) return;
  // With both sides already empty a death is not passed on, so listeners do not react to units
  // that go when no side is left on the field.
  if (FriendList.empty() && EnemyList.empty()) return;
  onFigureDie.Invoke(figure);
}

// Rebuilds a side's two phase lists from its relics. They are cleared before the root is looked
// up, so without a root they end up empty and not outdated.
void BattleManager::SacredListUpdata(TEAM team) {
  // Every change of a side's relics comes through here: the grid's and the enemy's gains.
  if (IBattleScreen* screen = BattleUI.get()) screen->UpdateTacticsList(team);
  const bool friendly = team == TEAM::FRIEND;
  std::vector<SacredData>& ready1 = friendly ? PlayerSacredBattleReadyPart_1 : EnemySacredBattleReadyPart_1;
  std::vector<SacredData>& ready2 = friendly ? PlayerSacredBattleReadyPart_2 : EnemySacredBattleReadyPart_2;
  ready1.clear();
  ready2.clear();
  GameRoot* root = GameRoot::Instance.get();
  if (!root) return;
  // Each entry is a relic id and its count.
  for (const engine::Vector2& entry : friendly ? PlayerSacredList : EnemySacredList) {
    // Saves and room configurations are outside input: an id that is no whole number is skipped.
    const std::optional<int> id = WholeId(entry.x);
    const SacredConfig* config = id ? root->SacredLibConfig.Get(*id) : nullptr;
    if (!config) {
      GameLog("遗物 " + engine::Format::General(entry.x) + " 未知，跳过");
      continue;
    }
    std::vector<SacredData>* list = PhaseList(config->ExecuteType, ready1, ready2);
    // Relics that act at other times are left out of both lists, and their count is not looked at.
    if (!list) continue;
    // Counts come from the run save; no run holds more copies than this.
    constexpr int kMaxCopies = 99;
    int copies = kMaxCopies;
    // The comparison comes before the cast, because converting a float too large for int is
    // undefined. A count of 2.7 gives 2 copies, -1 gives 0, and 250 gives 99 with a log line.
    if (entry.y <= static_cast<float>(kMaxCopies)) copies = entry.y > 0.f ? static_cast<int>(entry.y) : 0;
    else GameLog("遗物 " + std::to_string(config->SacredData.ID) + " 的数量过大，按 " + std::to_string(kMaxCopies));
    // A count becomes repeated entries: a relic held three times stands in the list three times in
    // a row.
    for (int i = 0; i < copies; ++i) list->push_back(config->SacredData);
  }
}

// Rebuilds a side's engraving lists for the start and the second ready phase. Engravings have no
// count, so an id listed twice is added twice. Unknown ids and other execute types are passed
// over, and without a root or tower both lists stay empty.
void BattleManager::EngravingListUpdata(TEAM team) {
  GameRoot* root = GameRoot::Instance.get();
  ITowerContrl* tower = ITowerContrl::Instance.get();
  const bool friendly = team == TEAM::FRIEND;
  std::vector<SacredData>& start = friendly ? PlayerEngravingBattleStart : EnemyEngravingBattleStart;
  std::vector<SacredData>& ready2 = friendly ? PlayerEngravingBattleReadyPart_2 : EnemyEngravingBattleReadyPart_2;
  start.clear();
  ready2.clear();
  if (!root || !tower) return;
  for (int id : friendly ? tower->GetEngravingPlayerList() : tower->GetEngravingEnemyList()) {
    const EngravingConfig* config = root->EngravingLibConfig.Get(id);
    if (!config) continue;
    if (config->ExecuteType == SACRED_EXECUTE_TYPE::BATTLE_READY_2) ready2.push_back(config->SacredData);
    else if (config->ExecuteType == SACRED_EXECUTE_TYPE::BATTLE_START) start.push_back(config->SacredData);
  }
}

// Gives the enemy side a relic; a call for the player's side is ignored. The pair is added as a
// new entry even if the id is already held. It goes into the list before the gain effects and the
// rebuild, since SacredListUpdata reads that list.
void BattleManager::SacredAdd(TEAM team, float id, float count) {
  if (team != TEAM::ENEMY) return;
  EnemySacredList.push_back({id, count});
  SacredGetActive(TEAM::ENEMY, id, count);
  SacredListUpdata(TEAM::ENEMY);
}

void BattleManager::Update() {
  // Developer key: one deadly hit on every enemy; it acts only in the fight, as every hit does.
  if (!engine::Input::GetKeyUp(engine::KeyCode::A)) return;
  GameLog("死吧！");
  // The loop walks a copy because a deadly hit may take a unit out of EnemyList, which would
  // invalidate the iteration.
  const std::vector<FigureRef> enemies = EnemyList;
  for (const FigureRef& enemy : enemies)
    if (IFigure* f = enemy.get()) f->TakeMagicHit(10000.f);
}
