#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "battle/AreaEndPanels.h"
#include "battle/GlobalUI.h"
#include "battle/RewardInterface.h"
#include "battle/UI_HpGrid.h"
#include "engine/anim/AnimSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/HomingEmitter.h"
#include "engine/data/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "widgets/CardBase.h"
#include "support/FlowFixture.h"

namespace {

// The real result panels of the Chapter1 scene, driven frame by frame (1/60 s of game time each).
class RewardPanelTest : public FlowFixture {
 protected:
  RewardPanelTest() { realResultPanels = true; }
  ~RewardPanelTest() override { world.RemoveSystem(&flights); }
  void SetUp() override {
    // The reward particles fly and land, as in the game.
    world.AddSystem(&flights);
    FlowFixture::SetUp();
    world.scenes().Register("RoomEditor", [this] { loaded = "RoomEditor"; });
    world.scenes().Register("ChapterSelect", [this] { loaded = "ChapterSelect"; });
    manager->PlayerHpMax = 3;
    manager->currentRoomConfig = std::make_shared<RoomLibConfig>();
  }
  RewardInterface* Panel(const char* name) const {
    engine::Transform* t = sceneRoot->transform()->Find(std::string("Screens/") + name);
    return t ? t->gameObject()->GetComponent<RewardInterface>() : nullptr;
  }
  GlobalUI* TopBar() const { return manager->GlobalDataUI.get(); }
  engine::RectTransform* VictoryBack() const {
    return sceneRoot->transform()->Find("Screens/Victory/Back")->gameObject()->GetComponent<engine::RectTransform>();
  }
  bool Shown(const std::string& path) const {
    engine::Transform* t = sceneRoot->transform()->Find(path);
    return t && t->gameObject()->activeInHierarchy();
  }
  // The panel of the result with the rewards, as the battle end opens it.
  RewardInterface* Show(GAME_TYPE result, std::vector<RewardData> rewards) {
    BattleManager::GameType = result;
    RewardInterface* panel = Panel(result == GAME_TYPE::WIN ? "Victory" : "Lose");
    panel->Open(UI_CLOSE_EVENT::关闭);
    panel->GetData(rewards);
    return panel;
  }
  // Steps until the time (seconds since the call's start) has passed.
  void Seconds(float s) { Steps(static_cast<int>(s * 60.f + 0.5f)); }
  void Room(ROOM_TYPE type, bool boss = false, UNKNOWN_ROOM_TYPE unknown = UNKNOWN_ROOM_TYPE::NULL_) {
    manager->currentRoomData = RoomData{};
    manager->currentRoomData.Type = type;
    manager->currentRoomData.IsBossBattle = boss;
    manager->IsBossBattle = boss;
    manager->UnknownRoomType = unknown;
  }

  std::string loaded;
  engine::AnimSystem flights;
};

}  // namespace

// Gold 10 then experience 5 after a win, with the relic bonus of team slot 4 at 2: nothing moves
// before the button; 0.2 s after it 12 gold particles leave the item for the top bar's gold counter,
// each crediting one as it lands; the gold item ends 0.8 s later and the experience item sends its
// 5 to the experience counter 0.2 s after that; 0.8 s later the settlement ends and the run goes to
// the map.
TEST_F(RewardPanelTest, AWinFliesGoldThenExperienceToTheTopBarOnTheClockAndEndsTheSettlement) {
  manager->PlayerBuff[4].arg1 = 2.f;
  BattleManager::Gold.SetValue(100);
  RewardInterface* panel = Show(GAME_TYPE::WIN, {R(REWARD::金币, 10), R(REWARD::经验值, 5)});
  ASSERT_EQ(panel->ItemList.size(), 2u);
  EXPECT_FALSE(Shown("Screens/Victory/继续"));
  Seconds(0.45f);  // the items pop in, then the button
  ASSERT_TRUE(Shown("Screens/Victory/继续"));
  EXPECT_EQ(BattleManager::Gold.Value(), 100);
  auto* gold = manager->MoneyEmitterRoot ? manager->MoneyEmitterRoot->GetComponent<engine::HomingEmitter>() : nullptr;
  auto* exp = manager->ExpEmitterRoot ? manager->ExpEmitterRoot->GetComponent<engine::HomingEmitter>() : nullptr;
  ASSERT_TRUE(gold && exp) << "the scene's reward emitters";
  auto onScreen = [](engine::Transform* t) {
    const engine::Vector2 p = engine::Canvas::ScreenToReference({t->position().x, t->position().y});
    return engine::Vector3{p.x, p.y, 0.f};
  };
  engine::Ref<RewardItem> first = panel->ItemList[0];
  const engine::Vector3 counterAt = onScreen(TopBar()->GoldText->transform()->parent()->Find("Icon"));

  panel->GetReward(0);
  EXPECT_FALSE(Shown("Screens/Victory/继续"));
  EXPECT_TRUE(Shown("Screens/GlobalUI"));
  Seconds(0.15f);
  EXPECT_EQ(gold->inFlight(), 0);
  Seconds(0.1f);  // 0.25 s
  EXPECT_EQ(gold->inFlight(), 12);
  ASSERT_FALSE(gold->flyingPositions().empty());
  ASSERT_TRUE(first);
  const engine::Vector3 itemAt = onScreen(first->transform());
  EXPECT_LT((gold->flyingPositions()[0] - itemAt).magnitude(), 5.f) << "they leave from the item";
  EXPECT_EQ(BattleManager::Gold.Value(), 100) << "credited as they land, not at once";
  float nearest = 1e9f;
  for (int frame = 0; frame < 45; ++frame) {  // to 1.0 s
    Steps(1);
    for (const engine::Vector3& p : gold->flyingPositions()) nearest = std::min(nearest, (p - counterAt).magnitude());
  }
  EXPECT_LT(nearest, 50.f) << "they fly to the gold counter";
  EXPECT_GT((itemAt - counterAt).magnitude(), 200.f);
  EXPECT_EQ(gold->inFlight(), 0);
  EXPECT_EQ(BattleManager::Gold.Value(), 112);
  EXPECT_EQ(TopBar()->GoldText->text, "112");
  Seconds(0.15f);  // 1.15 s
  EXPECT_EQ(exp->inFlight(), 0);
  Seconds(0.1f);  // 1.25 s
  EXPECT_EQ(exp->inFlight(), 5);
  EXPECT_EQ(BattleManager::Exp.Value(), 0);
  Seconds(0.7f);  // 1.95 s
  EXPECT_EQ(BattleManager::Exp.Value(), 5);
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  EXPECT_FALSE(MapShown());
  Seconds(0.15f);  // 2.1 s: each wait may end a frame late
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  EXPECT_TRUE(MapShown());
  EXPECT_TRUE(manager->rewardList.empty());
  EXPECT_EQ(BattleManager::Gold.Value(), 112) << "one press pays once";
}

// A reward bigger than the item's wait can land keeps the panel until its last particle has landed,
// so the settlement never ends (and the map never saves) with gold still in flight.
TEST_F(RewardPanelTest, ABigGoldRewardEndsItsItemOnlyOnceEveryParticleHasLanded) {
  BattleManager::Gold.SetValue(0);
  RewardInterface* panel = Show(GAME_TYPE::WIN, {R(REWARD::金币, 60)});
  Seconds(0.45f);
  panel->GetReward(0);
  Seconds(1.1f);  // past the 0.8 s wait, 60 particles 0.02 s apart still landing
  EXPECT_LT(BattleManager::Gold.Value(), 60);
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  EXPECT_FALSE(MapShown());
  Seconds(0.85f);  // the last lands at 0.2 + 1.18 + 0.5 s
  EXPECT_EQ(BattleManager::Gold.Value(), 60);
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  EXPECT_TRUE(MapShown());
}

// After a loss: the hearts taken and the buttons shown by room (0 fight again, 1 continue).
TEST_F(RewardPanelTest, ALossTakesOneHeartExceptInTheChestAndShowsTheRoomsButtons) {
  struct Case {
    const char* label;
    ROOM_TYPE type;
    bool boss;
    UNKNOWN_ROOM_TYPE unknown;
    int heartsAfter;
    bool again, on;
  };
  for (const Case& c : {Case{"chest", ROOM_TYPE::UNKNOWN, false, UNKNOWN_ROOM_TYPE::TREASURE_CHEST, 3, false, true},
                        Case{"unknown", ROOM_TYPE::UNKNOWN, false, UNKNOWN_ROOM_TYPE::BATTLE_ONE, 2, false, true},
                        Case{"boss", ROOM_TYPE::BATTLE_SMALL_BOSS, true, UNKNOWN_ROOM_TYPE::NULL_, 2, true, false},
                        Case{"other", ROOM_TYPE::BATTLE_NORMAL, false, UNKNOWN_ROOM_TYPE::NULL_, 2, true, true}}) {
    SCOPED_TRACE(c.label);
    Room(c.type, c.boss, c.unknown);
    manager->SetPlayerHpValue(3);
    engine::Log::Capture log;
    RewardInterface* panel = Show(GAME_TYPE::LOSE, {R(REWARD::金币, 5)});
    Seconds(1.25f);  // the item shown, the heart not yet taken
    EXPECT_EQ(panel->UiHpGrid->CurrentHp(), 3);
    Seconds(0.1f);
    EXPECT_EQ(panel->UiHpGrid->CurrentHp(), c.heartsAfter);
    EXPECT_EQ(BattleManager::PlayerCurrentHp.Value(), 3) << "the run's hearts follow after the shake";
    Seconds(0.4f);
    EXPECT_EQ(BattleManager::PlayerCurrentHp.Value(), c.heartsAfter);
    EXPECT_EQ(TopBar()->UiHpGrid->CurrentHp(), c.heartsAfter);
    EXPECT_EQ(Shown("Screens/Lose/再战"), c.again);
    EXPECT_EQ(Shown("Screens/Lose/继续"), c.on);
    EXPECT_EQ(log.Contains("是boss战"), c.boss);
    panel->gameObject()->SetActive(false);
  }
}

// The last heart: taken, the run save deleted, the game-over panel instead of any button, and its
// button leaves for chapter selection.
TEST_F(RewardPanelTest, LosingTheLastHeartDeletesTheSaveAndEndsTheRunOnTheGameOverPanel) {
  Room(ROOM_TYPE::BATTLE_NORMAL);
  manager->SetPlayerHpValue(1);
  const int gold = BattleManager::Gold.Value();
  std::filesystem::create_directories(dataDir + "/storyLevelGameSave");
  std::ofstream(SavePath()) << "{}";
  sl->currrentGameSavePath = SavePath();
  sl->IsLoad = true;
  RewardInterface* panel = Show(GAME_TYPE::LOSE, {R(REWARD::金币, 5), R(REWARD::随机圣物, 1)});
  Seconds(1.8f);
  EXPECT_EQ(BattleManager::PlayerCurrentHp.Value(), 0);
  EXPECT_TRUE(std::filesystem::exists(SavePath())) << "the save goes a second after the heart";
  Seconds(1.f);
  EXPECT_FALSE(std::filesystem::exists(SavePath()));
  EXPECT_FALSE(sl->IsLoad) << "no later battle restores the ended run";
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  ASSERT_TRUE(manager->GameOver && manager->GameOver->activeSelf());
  EXPECT_FALSE(Shown("Screens/Lose/继续"));
  EXPECT_FALSE(Shown("Screens/Lose/再战"));
  EXPECT_EQ(BattleManager::Gold.Value(), gold) << "the items are never performed";
  engine::Transform* leave = manager->GameOver->transform()->Find("返回章节");
  ASSERT_TRUE(leave && leave->gameObject()->activeInHierarchy());
  leave->gameObject()->GetComponent<engine::Button>()->onClick.Invoke();
  Steps(1);
  EXPECT_EQ(loaded, "ChapterSelect");
}

// A test battle lost at the last heart takes no heart, keeps the chapter's run save and ends on no
// game over.
TEST_F(RewardPanelTest, ATestBattleLostAtTheLastHeartKeepsTheRunSave) {
  Room(ROOM_TYPE::BATTLE_NORMAL);
  root->IsTestMode = true;
  manager->SetPlayerHpValue(1);
  std::filesystem::create_directories(dataDir + "/storyLevelGameSave");
  std::ofstream(SavePath()) << "{}";
  sl->currrentGameSavePath = SavePath();
  Show(GAME_TYPE::LOSE, {R(REWARD::金币, 5)});
  Seconds(3.f);
  EXPECT_EQ(BattleManager::PlayerCurrentHp.Value(), 1);
  EXPECT_TRUE(std::filesystem::exists(SavePath()));
  EXPECT_FALSE(manager->GameOver && manager->GameOver->activeSelf());
}

// Two items keep the background's width; three fit the background to them. Without a widget for
// its kind an item shows its amount on the bare frame.
TEST_F(RewardPanelTest, LayoutAndBareFramesFollowTheRewards) {
  root->GetItemPrefab.insert_or_assign(REWARD::金币, "widgets/RewardItem_1");
  auto* back = VictoryBack();
  const float width = back->size().x;
  RewardInterface* panel = Show(GAME_TYPE::WIN, {R(REWARD::金币, 10), R(REWARD::钻石, 2)});
  EXPECT_EQ(panel->BackFitter->horizontalFit, engine::ContentSizeFitter::FitMode::Unconstrained);
  Steps(1);
  EXPECT_FLOAT_EQ(back->size().x, width);
  ASSERT_EQ(panel->ItemList.size(), 2u);
  EXPECT_NE(panel->ItemList[0]->gameObject(), panel->ItemList[0]->Frame()) << "the gold widget sits in its frame";
  EXPECT_EQ(panel->ItemList[0]->TextLabel->text, "x10");
  EXPECT_EQ(panel->ItemList[1]->gameObject(), panel->ItemList[1]->Frame()) << "a bare frame";
  EXPECT_EQ(panel->ItemList[1]->TextLabel->text, "x2");
  EXPECT_TRUE(panel->ItemList[1]->TextLabel->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(panel->ItemList[0]->Frame()->transform()->localScale().x, 0.f) << "it pops in later";

  panel = Show(GAME_TYPE::WIN, {R(REWARD::金币, 1), R(REWARD::经验值, 1), R(REWARD::复制随从, 1)});
  EXPECT_EQ(panel->BackFitter->horizontalFit, engine::ContentSizeFitter::FitMode::PreferredSize);
  Steps(1);
  EXPECT_EQ(panel->GetItemRoot->transform()->children().size(), 3u) << "the last show's frames are gone";
  EXPECT_GT(back->size().x, width) << "three frames and their gaps are wider than the two-item background";
}

// Kinds without an action, a copy with and without a candidate, and a pick the scene lacks all let
// the chain go on to the end of the settlement.
TEST_F(RewardPanelTest, EveryKindEndsAndACopyAddsACardOfAPlacedNonHeroUnit) {
  struct Case {
    const char* label;
    std::vector<std::pair<int, UNIT_TYPE>> lineup;
    int copied;  // 0: none
  };
  for (const Case& c : {Case{"placed first", {{1001, UNIT_TYPE::FIGURE}, {1, UNIT_TYPE::CARD}, {2, UNIT_TYPE::FIGURE}}, 2},
                        Case{"else from the hand", {{1001, UNIT_TYPE::FIGURE}, {1, UNIT_TYPE::CARD}}, 1},
                        Case{"heroes are never copied", {{1001, UNIT_TYPE::FIGURE}}, 0}}) {
    SCOPED_TRACE(c.label);
    manager->LineupCards->Clear();
    for (auto [id, type] : c.lineup) {
      FigureConfig config = *root->GetFigureConfig(id);
      config.IsHero = id > 1000;
      manager->LineupCards->AddItem(config)->UnitType = type;
    }
    HideMap();
    manager->SelectSacredUI = nullptr;
    RewardInterface* panel =
        Show(GAME_TYPE::WIN, {R(REWARD::钻石, 1), R(REWARD::复制随从, 1), R(REWARD::贪婪药剂, 1), R(REWARD::随机圣物, 1)});
    Seconds(0.6f);
    panel->GetReward(0);
    Seconds(3.f);
    std::vector<int> ids;
    for (GlobalCard* card : manager->LineupCards->Cards()) ids.push_back(card->FigureConfig.ID);
    const std::size_t before = c.lineup.size();
    ASSERT_EQ(ids.size(), before + (c.copied ? 1 : 0));
    if (c.copied) {
      EXPECT_EQ(ids.back(), c.copied);
    }
    EXPECT_TRUE(MapShown()) << "the settlement ended";
  }
}

// A second press, or a press of the other button, does nothing more; in test mode the button
// leaves for the room editor and pays nothing.
TEST_F(RewardPanelTest, APanelTakesOnePressAndTestModeLeavesForTheRoomEditor) {
  Room(ROOM_TYPE::BATTLE_NORMAL);
  manager->SetPlayerHpValue(3);
  const int gold = BattleManager::Gold.Value();
  RewardInterface* panel = Show(GAME_TYPE::LOSE, {R(REWARD::金币, 4)});
  Seconds(1.8f);
  panel->GetReward(1);
  panel->GetReward(2);
  EXPECT_EQ(manager->BattleResult, 1);
  Seconds(1.5f);
  EXPECT_EQ(BattleManager::Gold.Value(), gold + 4);

  root->IsTestMode = true;
  panel = Show(GAME_TYPE::WIN, {R(REWARD::金币, 4)});
  Seconds(0.5f);
  panel->GetReward(0);
  Seconds(1.f);
  EXPECT_EQ(loaded, "RoomEditor");
}

// The top bar follows gold and experience; a hidden counter changes without its pop.
TEST_F(RewardPanelTest, TheTopBarCountersFollowTheRunAndPopOnlyWhenShown) {
  GlobalUI* bar = TopBar();
  ASSERT_TRUE(bar && bar->GoldText && bar->ExpText);
  bar->Hide();
  BattleManager::Gold.SetValue(37);
  EXPECT_EQ(bar->GoldText->text, "37");
  EXPECT_EQ(bar->GoldText->GetComponent<engine::Animator>(), nullptr);
  bar->SetEnable();
  EXPECT_TRUE(bar->MenuBtn->activeSelf());
  BattleManager::Exp.SetValue(8);
  EXPECT_EQ(bar->ExpText->text, "8");
  auto* pop = bar->ExpText->GetComponent<engine::Animator>();
  ASSERT_NE(pop, nullptr);
  EXPECT_EQ(pop->currentState(), "UIamplification");
  // Its lineup button opens the lineup, which hides the bar and its menu button.
  bar->LineupBtn->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_FALSE(bar->gameObject()->activeSelf());
  EXPECT_FALSE(bar->MenuBtn->activeSelf());
  manager->closeLineup();
  EXPECT_TRUE(bar->gameObject()->activeSelf());
}

// The hearts row: a loss never goes below none, a gain never above the maximum (redrawn first, so a
// raised maximum has its hearts), a lower maximum leaves that many hearts, and no count does nothing.
TEST_F(RewardPanelTest, TheHeartsRowClampsLossesAndGainsAndFollowsTheMaximum) {
  TopBar()->SetEnable();
  UI_HpGrid* hearts = TopBar()->UiHpGrid.get();
  struct Case {
    const char* name;
    int max, hp;
    std::function<void()> act;
    int wantHp;
    std::size_t wantHearts;
    std::vector<int> shaking, popped;
  };
  const std::vector<Case> cases = {
      {"loss past the filled", 5, 2, [&] { hearts->LostHp(3); }, 0, 5, {0, 1}, {}},
      {"gain past the maximum", 5, 4, [&] { hearts->AddHp(2); }, 5, 5, {}, {4}},
      {"gain after the maximum rose", 3, 3, [&] { manager->PlayerHpMax = 5; hearts->AddHp(1); }, 4, 5, {}, {3}},
      {"lower maximum", 5, 5, [&] { manager->PlayerHpMax = 3; hearts->HpSliderUpdata(); }, 3, 3, {}, {}},
      {"no loss, no gain", 5, 3, [&] { hearts->LostHp(0); hearts->AddHp(-2); }, 3, 5, {}, {}},
      {"set above the maximum", 5, 0, [&] { hearts->CurrentHp(9); }, 5, 5, {}, {}},
      {"set below none", 5, 2, [&] { hearts->CurrentHp(-1); }, 0, 5, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    manager->PlayerHpMax = c.max;
    hearts->CurrentHp(c.hp);
    Steps(60);  // the last case's shakes end
    for (auto& item : hearts->hpItemList)
      if (auto* pop = item->m_Sprite->GetComponent<engine::Animator>()) pop->Stop();
    c.act();
    EXPECT_EQ(hearts->CurrentHp(), c.wantHp);
    ASSERT_EQ(hearts->hpItemList.size(), c.wantHearts);
    for (std::size_t i = 0; i < hearts->hpItemList.size(); ++i) {
      UI_PlayerHpItem* item = hearts->hpItemList[i].get();
      const bool shakes = std::ranges::count(c.shaking, static_cast<int>(i)) > 0;
      const bool pops = std::ranges::count(c.popped, static_cast<int>(i)) > 0;
      EXPECT_EQ(item->shakeTime > 0.f, shakes) << i;
      auto* pop = item->m_Sprite->GetComponent<engine::Animator>();
      EXPECT_EQ(pop && pop->isPlaying() && pop->currentState() == "UIamplification", pops) << i;
      EXPECT_EQ(item->m_Sprite->sprite, hearts->hpSpriteArray[static_cast<int>(i) < c.wantHp ? 0 : 1]) << i;
    }
    Steps(1);
    EXPECT_EQ(hearts->transform()->children().size(), c.wantHearts);
  }
}

// A lost heart shakes on game time, at most ShakeDis each way, and is back at rest after half a second.
TEST_F(RewardPanelTest, ALostHeartShakesForHalfASecondOfGameTimeAndComesToRest) {
  TopBar()->SetEnable();
  UI_HpGrid* hearts = TopBar()->UiHpGrid.get();
  manager->PlayerHpMax = 3;
  hearts->CurrentHp(3);
  UI_PlayerHpItem* heart = hearts->hpItemList[2].get();
  auto* root = heart->SpriteRoot.get();
  ASSERT_NE(root, nullptr);
  world.clock().timeScale = 0.f;  // no game time, no shake
  hearts->LostHp(1);
  Steps(30);
  EXPECT_FLOAT_EQ(heart->shakeTime, 0.5f);
  // Frames of 0.02 s of game time, one shake step each.
  world.clock().timeScale = static_cast<float>(0.02 / engine::Clock::kFrameSeconds);
  bool moved = false;
  for (int frame = 0; frame < 20; ++frame) {
    Steps(1);
    const engine::Vector2 at = root->anchoredPosition();
    EXPECT_LE(std::abs(at.x), heart->ShakeDis);
    EXPECT_LE(std::abs(at.y), heart->ShakeDis);
    moved = moved || at.x != 0.f || at.y != 0.f;
  }
  EXPECT_TRUE(moved);
  EXPECT_GT(heart->shakeTime, 0.f);
  Steps(6);  // 0.52 s of game time
  EXPECT_LE(heart->shakeTime, 0.f);
  EXPECT_EQ(root->anchoredPosition().x, 0.f);
  EXPECT_EQ(root->anchoredPosition().y, 0.f);
  EXPECT_EQ(heart->SpriteShakeOffset.x, 0.f);
}

// The area-cleared panel shows one button by the area's end; the unlock popup shows the unlocked
// cards one by one, then its button, which ends the chapter (or moves the tutorial on).
TEST_F(RewardPanelTest, AreaClearedAndUnlockPopupButtonsEndTheArea) {
  auto* cleared = dynamic_cast<CongratulationInterface*>(manager->Congratulation.get());
  ASSERT_NE(cleared, nullptr);
  cleared->Set(false);
  EXPECT_FALSE(cleared->EndLevel->gameObject()->activeSelf());
  ASSERT_TRUE(cleared->GoNext->gameObject()->activeSelf());
  const int level = tower->GetCurrentLevel();
  cleared->GoNext->onClick.Invoke();
  EXPECT_EQ(tower->GetCurrentLevel(), level + 1);
  EXPECT_FALSE(cleared->gameObject()->activeSelf());

  for (RANK rank : {RANK::NORMAL, RANK::RARE})
    root->FigureRankSprite.insert_or_assign(rank, std::string("widgets/CardBase_") + (rank == RANK::NORMAL ? "NORMAL" : "RARE"));
  root->UnLockInterfacePrefab = "screens/UnLockInterface";
  root->CurrentArea = -1;
  area->UnlockFigureList = {1, 2};
  cleared->Set(true);
  cleared->EndLevel->onClick.Invoke();
  Steps(1);
  EXPECT_EQ(loaded, "") << "the popup shows first";
  auto* popup = sceneRoot->GetComponentInChildren<UnLockInterface>();
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->ItemList.size(), 2u);
  EXPECT_FALSE(popup->ItemList[0]->activeSelf());
  EXPECT_FALSE(popup->Button->gameObject()->activeSelf());
  Seconds(0.55f);
  EXPECT_TRUE(popup->ItemList[0]->activeSelf());
  EXPECT_FALSE(popup->ItemList[1]->activeSelf());
  Seconds(0.2f);
  EXPECT_TRUE(popup->ItemList[1]->activeSelf());
  // The row places the cards by their shown (scaled) size, side by side with the row's spacing.
  const auto shown = [&](int i) { return popup->ItemList[i]->GetComponent<engine::RectTransform>()->CanvasRect(); };
  EXPECT_NEAR(shown(0).width, 0.4f * popup->ItemList[0]->GetComponentInChildren<CardBase>()->GetComponent<engine::RectTransform>()->sizeDelta().x, 0.5f);
  EXPECT_NEAR(shown(1).x - (shown(0).x + shown(0).width), 20.f, 0.5f);
  ASSERT_TRUE(popup->Button->gameObject()->activeSelf());
  popup->Button->onClick.Invoke();
  Steps(1);
  EXPECT_EQ(loaded, "ChapterSelect");
}

// The fight hid the player's bars; the panel's button brings back the consumables bar and the relic
// bar, where the items it hands out land (and where the tutorial points next), but not the enemy's.
TEST_F(RewardPanelTest, TheButtonShowsThePlayersConsumableAndRelicBarsAgain) {
  for (const char* bar : {"Screens/Battle/ArticlesBar", "Screens/Battle/RelicBar", "Screens/Battle/EnemyRelicBar"}) {
    engine::Transform* t = sceneRoot->transform()->Find(bar);
    ASSERT_TRUE(t) << bar;
    t->gameObject()->SetActive(false);
  }
  Show(GAME_TYPE::WIN, {})->GetReward(0);
  EXPECT_TRUE(sceneRoot->transform()->Find("Screens/Battle/ArticlesBar")->gameObject()->activeSelf());
  EXPECT_TRUE(sceneRoot->transform()->Find("Screens/Battle/RelicBar")->gameObject()->activeSelf());
  EXPECT_FALSE(sceneRoot->transform()->Find("Screens/Battle/EnemyRelicBar")->gameObject()->activeSelf());
}
