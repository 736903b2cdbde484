/*
 * Takes a room from preparation into the fight. ToBattle resets the state, plays the tutorial or
 * boss opening, then builds both sides; PushBattleBtn sets up the unknown rooms and passes
 * BattleStart on as a callback, and BattleStart wakes the units. GameType carries the phase
 * through WAIT_START, BATTLE_READY and BATTLE, and a press of the start button begins a fight only
 * in the first. MousePosShow drives the tile indicator and the keys that start a battle or drop in
 * units.
 */
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "battle/BattleManager.h"
#include "battle/FigureCardList.h"
#include "battle/GlobalUI.h"
#include "battle/UIBattle.h"
#include "core/SystemPlayBgm.h"
#include "battle/BonusCatalogue.h"
#include "core/GameLog.h"
#include "core/GameModel.h"
#include "core/GameRoot.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/ui/EventSystem.h"
#include "core/GlobalCard.h"
#include "units/Figure.h"

namespace {

constexpr engine::Vector3 kChestPos{3.f, 0.f, -2.6f};
// The hero and the tutorial's cards.
constexpr int kTutorialHero = 1000;
constexpr engine::Vector3 kTutorialHeroPos{-7.5f, 0.f, -2.598f};

// False when there is no GameRoot, so mode-specific steps are then skipped.
bool InMode(GAME_MODE mode) {
  const GameRoot* root = GameRoot::Instance.get();
  return root && root->GameMode == mode;
}

// A tutorial card: placed at the position, or in the hand without one.
void AddTutorialCard(ILineupCards& lineup, int id, const engine::Vector3* placedAt) {
  const GameRoot* root = GameRoot::Instance.get();
  const FigureConfig* config = root ? root->GetFigureConfig(id) : nullptr;
  if (!config) {
    GameLog("教程单位 " + std::to_string(id) + " 未知");
    return;
  }
  GlobalCard* card = lineup.AddItem(*config);
  if (!card) return;
  // The type decides where the card ends up: UpdataBattlefield makes units from FIGURE cards and
  // passes over the rest.
  card->UnitType = placedAt ? UNIT_TYPE::FIGURE : UNIT_TYPE::CARD;
  if (placedAt) card->FigurePos = *placedAt;
}

// Does nothing unless the tutorial stands at exactly this step, so it can be called whenever the
// matching action happens.
void AdvanceTutorialAt(ITutorialContrl* tutorial, int step) {
  if (tutorial && tutorial->GetStep() == step) tutorial->StepAction();
}

void ShowObject(engine::GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}

// The tutorial brings the preparation's controls in as it teaches them; the bars and the hand
// only at the preparations that reset the cards.
void HideTutorialControls(BattleManager& manager, bool bars) {
  // BattleUI is held through an interface, while these controls belong to UIBattle; with another
  // kind of screen this part is skipped.
  if (auto* screen = dynamic_cast<UIBattle*>(manager.BattleUI.get())) {
    if (bars) {
      ShowObject(screen->ArticlesList.gameObject(), false);
      ShowObject(screen->TacticsList.gameObject(), false);
      ShowObject(screen->EnemyTacticsList.gameObject(), false);
      if (FigureCardList* hand = screen->FigureCardList.get()) ShowObject(hand->gameObject(), false);
    }
    ShowObject(screen->BattleStartBtnObj.get(), false);
  }
  if (GlobalUI* bar = manager.GlobalDataUI.get()) ShowObject(bar->MenuBtn.get(), false);
}

}  // namespace

// The order matters. backToBattle restores the waiting phase first, the tutorial changes the
// lineup before UpdataBattlefield turns its cards into units, and the enemy additions come last,
// when the enemies exist.
void BattleManager::ToBattle(const RoomData& room) {
  // Its own stream: the music draw leaves the run's seeded draws as they were.
  static engine::Rng musicDraw;
  SystemPlayBgm::PlayNamedOr(musicDraw.Pick(room.SelectRoomData.Bgm), "BgmBattle");
  BattleType = BATTLE_TYPE::NORMAL;
  backToBattle();
  ClearEnemy();
  GameModel::isPause = false;
  if (BattleUI) BattleUI->ReadyBattle();

  if (InMode(GAME_MODE::TUTORIAL)) {
    ITutorialContrl* tutorial = ITutorialContrl::Instance.get();
    ILineupCards* lineup = LineupCards.get();
    const engine::Vector3 second{-6.f, 0.f, -3.4641f};
    // The script's cards come first, placed or in the hand where its steps point; every other card
    // the player holds (the first offer's pick among them) goes back to the hand after them, so a
    // reset never takes a card away.
    auto reset = [&](std::initializer_list<std::pair<int, const engine::Vector3*>> cards) {
      if (!lineup) return;
      // Configs are copied out because the Clear below drops the cards themselves.
      std::vector<FigureConfig> kept;
      for (GlobalCard* card : lineup->Cards())
        if (card) kept.push_back(card->FigureConfig);
      for (const auto& card : cards) {
        const int id = card.first;
        auto same = std::find_if(kept.begin(), kept.end(), [id](const FigureConfig& c) { return c.ID == id; });
        // Takes out one held copy per scripted card, so that card is not added twice while further
        // copies survive. With 1000, 3, 3 and 7 held and 1000 and 3 scripted, 3 and 7 are kept and
        // the lineup ends as 1000, 3, 3, 7.
        if (same != kept.end()) kept.erase(same);
      }
      lineup->Clear();
      for (const auto& card : cards) AddTutorialCard(*lineup, card.first, card.second);
      for (const FigureConfig& config : kept) lineup->AddItem(config);
    };
    // Step 0 rebuilds the lineup without advancing the tutorial. The blocks for 16, 25 and 34 do
    // advance it, and the one for 34 leaves the lineup and the bars alone.
    if (tutorial && tutorial->GetStep() == 0) {
      reset({{kTutorialHero, &kTutorialHeroPos}, {0, nullptr}});
      HideTutorialControls(*this, true);
    }
    if (tutorial && tutorial->GetStep() == 16) {
      reset({{kTutorialHero, &kTutorialHeroPos}, {3, nullptr}});
      HideTutorialControls(*this, true);
      AdvanceTutorialAt(tutorial, 16);
    }
    if (tutorial && tutorial->GetStep() == 25) {
      reset({{kTutorialHero, &kTutorialHeroPos}, {3, &second}, {5, nullptr}});
      HideTutorialControls(*this, true);
      AdvanceTutorialAt(tutorial, 25);
    }
    if (tutorial && tutorial->GetStep() == 34) {
      HideTutorialControls(*this, false);
      AdvanceTutorialAt(tutorial, 34);
    }
  } else if (::AreaContrl* area = AreaContrl.get();
             room.RoomIcon == ROOM_TYPE::BATTLE_FINAL_BOSS && area && !area->BossBattleDialogue.empty()) {
    // The boss's dialogue shows once per scene.
    if (dialogueContrl) dialogueContrl->SetDialogue(area->BossBattleDialogue);
    area->BossBattleDialogue.clear();
    openDialogue();
  } else {
    StageTextSet("准备战斗");
  }

  // Has to follow the lineup resets above, since friendly units are made from the cards as they
  // stand now. It also comes before the enemies, whose placement looks at the tiles already taken.
  UpdataBattlefield();
  switch (room.Type) {
    case ROOM_TYPE::UNKNOWN: break;  // set up by the start button
    case ROOM_TYPE::BATTLE_CUSTOM: CreateCustomEnemy(room.SelectRoomData); break;
    default:
      // The count grows before it is used and keeps its value: starting from 3 with an increment
      // of 1, this battle asks for 4 enemies and the next level battle for 5. Custom and unknown
      // rooms do not raise it.
      EnemyNumber += EnemyAddNumber;
      CreateLevelEnemy(EnemyNumber);
      break;
  }
  UpdateEnemyAddition();
}

// Reopens the preparation: the start button is accepted again, the settled flag is cleared, and a
// JudgmentStep routine left from the last fight is stopped so that it does not run on. The cards
// drop their item attribute data here, before ToBattle makes units from them.
void BattleManager::backToBattle() {
  if (engine::GameObject* screen = BattleUI.gameObject()) screen->SetActive(true);
  else GameLog("场景没有 BattleUI");
  GameType = GAME_TYPE::WAIT_START;
  battleSettled_ = false;
  StopRoutine(JudgmentStep);
  if (IBattleScreen* screen = BattleUI.get()) screen->UpdateArticles();
  if (ILineupCards* lineup = LineupCards.get())
    for (GlobalCard* card : lineup->Cards())
      if (card) card->ClearArticleAttributeData();
}

// Starts the fight from the preparation. The press is refused outside WAIT_START or with no
// friendly unit listed. Pending friendly additions are applied before the tower's engravings, and
// the enemies of an unknown room are made before the phase changes.
void BattleManager::PushBattleBtn() {
  if (InMode(GAME_MODE::TUTORIAL)) {
    ITutorialContrl* tutorial = ITutorialContrl::Instance.get();
    for (int step : {4, 20, 28, 37}) AdvanceTutorialAt(tutorial, step);
  }
  // Checked before anything acts, so a press mid-fight fires nothing again.
  if (GameType != GAME_TYPE::WAIT_START) return;
  if (FriendList.empty()) return;
  // A change in the last 0.2 s still counts, and its pass must not wipe the engravings below.
  RunPendingFriendAddition();
  if (InMode(GAME_MODE::TOWER)) Catalogue().EngravingBattleStartAction(*this, TEAM::FRIEND);
  if (BattleUI) BattleUI->SetBattleStartBtnType(false);

  // ToBattle made no enemies for an unknown room, so they are created here according to its kind.
  if (currentRoomData.Type == ROOM_TYPE::UNKNOWN) {
    switch (UnknownRoomType) {
      case UNKNOWN_ROOM_TYPE::TREASURE_CHEST: {
        BattleType = BATTLE_TYPE::COUNTDOWN;
        if (BattleUI) BattleUI->SetCountdown(20.f);
        // With no chest to place, only the switch is left: the countdown is already set and the
        // battle still starts.
        if (boxPool.empty()) {
          GameLog("宝箱池为空，没有宝箱");
          break;
        }
        if (Figure* chest = CreateFigure(TEAM::ENEMY, kChestPos, boxPool.front())) {
          const std::size_t cards = LineupCards ? LineupCards->Cards().size() : 0;
          // Scales with the whole lineup, cards in the hand included: five cards give 1600. It is
          // set on the created unit, so the pool's config keeps its own value.
          chest->PlayerAttribute.attributeBase.MHP = 320.f * static_cast<float>(cards);
        }
        break;
      }
      case UNKNOWN_ROOM_TYPE::BATTLE_IMAGE: {
        ClearEnemy();
        for (Figure* f : Figures(FriendList)) {
          const engine::Vector3 p = f->Position();
          // Mirrors x and keeps y and z: a friend at x -7.5 gets its double at 1.5. The double is
          // built from the unit's own battle config, which CreateFigure copies again.
          CreateFigure(TEAM::ENEMY, {-(p.x + 6.f), p.y, p.z}, f->FigureConfig);
        }
        break;
      }
      case UNKNOWN_ROOM_TYPE::BATTLE_ONE: {
        ClearEnemy();
        std::vector<tilemap::TileEntity*> freeTiles = EnemyTileList;
        // One enemy more than the friends, as far as tiles allow: four friends meet five enemies,
        // or three if only three tiles exist. The limit also keeps the tile draw below from
        // running on an empty list.
        const std::size_t n = std::min(FriendList.size() + 1, freeTiles.size());
        GameRoot* root = GameRoot::Instance.get();
        for (std::size_t k = 0; k < n; ++k) {
          // Range gives 0 or 1 here, so each of the two ids is equally likely, drawn anew for
          // every enemy.
          const int id = engine::Random::Range(0, 2) == 0 ? 77 : 78;
          const std::size_t i = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(freeTiles.size())));
          tilemap::TileEntity* tile = freeTiles[i];
          freeTiles.erase(freeTiles.begin() + static_cast<std::ptrdiff_t>(i));
          const FigureConfig* config = root ? root->GetFigureConfig(id) : nullptr;
          if (config) CreateFigure(TEAM::ENEMY, tile->WorldPos, *config);
          else GameLog("影子单位 " + std::to_string(id) + " 未知");
        }
        break;
      }
      default: break;
    }
  }

  // Set before the callback is handed over, so a second press while the start is pending is turned
  // away by the phase check.
  GameType = GAME_TYPE::BATTLE_READY;
  if (BattleStartEffect) BattleStartEffect->play();
  IEupdateEnemyAddition([this] { BattleStart(); });
}

// Runs as the callback from PushBattleBtn. Positions are stored on the cards before any unit is
// woken, so what is kept is the arrangement and not a place reached in the fight.
void BattleManager::BattleStart() {
  GameType = GAME_TYPE::BATTLE;
  const GameRoot* root = GameRoot::Instance.get();
  const std::vector<Figure*> friends = Figures(FriendList);
  if (!(root && root->IsTestMode)) {
    // The arrangement carries into the next battle and the run save.
    for (Figure* f : friends)
      if (auto* card = dynamic_cast<GlobalCard*>(f->m_GlobalCard.get())) card->FigurePos = f->Position();
  }
  GameModel::isPause = false;
  if (BattleUI) BattleUI->StartBattle();
  if (engine::GameObject* bar = GlobalDataUI.gameObject()) bar->SetActive(false);

  auto wake = [](Figure* f, bool friendly) {
    if (f->UnSelect()) f->UnSelect(false);
    if (friendly && f->m_buffIconRoot) f->m_buffIconRoot->gameObject()->SetActive(false);
    if (f->Hpbar) f->Hpbar->SkillBarShow(true);
    // Chests and statues stay idle.
    if (f->FigureConfig.attributeBase.ARANGE > 0) f->EnterChase(0.f);
  };
  // The friends come from the list taken at the top; the enemies are read only now.
  for (Figure* f : friends) wake(f, true);
  for (Figure* f : Figures(EnemyList)) wake(f, false);
}

void BattleManager::MouseTest() {
  // The gold key (F5) waits for function keys in the input layer.
}

void BattleManager::MousePosShow() {
  MouseTest();
  // Checked before the pointer tests, so the key works over the interface too.
  if (engine::Input::GetKeyDown(engine::KeyCode::Space)) PushBattleBtn();
  if (const engine::EventSystem* events = engine::EventSystem::current(); events && events->IsPointerOverGameObject()) {
    HideIndicatorBox();
    return;
  }
  if (areaShowType != AREA_SHOW_TYPE::NORMAL) return;
  tilemap::TileEntity* tile = GetTileForMousePos();
  if (!tile) {
    HideIndicatorBox();
    return;
  }
  std::optional<engine::Vector3> ground;
  // The ground point under the pointer is optional; without it the box falls back to the tile's
  // own position.
  if (GroundPosition && MapSettings) ground = GroundPosition(MapSettings->Plane());
  ShowIndicatorBox(GetFigureSetPos(ground.value_or(tile->WorldPos), BoxShape), BoxShape);
  // The box is still shown over a marked tile, but the keys below place nothing there.
  if (tile->occupied || tile->currentFigure) return;
  // F works on friendly tiles and E on enemy ones, each drawing from its own pool. A friend made
  // this way has no card, so the next UpdataBattlefield removes it and does not bring it back.
  if (engine::Input::GetKeyDown(engine::KeyCode::F) && tile->Team == TEAM::FRIEND && !figurePool.empty())
    CreateFigure(TEAM::FRIEND, tile->WorldPos, engine::Random::Shared().Pick(figurePool));
  else if (engine::Input::GetKeyDown(engine::KeyCode::E) && tile->Team == TEAM::ENEMY && !EnemyPool.empty())
    CreateFigure(TEAM::ENEMY, tile->WorldPos, engine::Random::Shared().Pick(EnemyPool));
}
