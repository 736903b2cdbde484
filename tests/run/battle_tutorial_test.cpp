#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "../battle/support/BattleFixture.h"
#include "battle/FigureCardList.h"
#include "core/GlobalCard.h"
#include "engine/data/Files.h"
#include "engine/data/Json.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "run/tutorial/TutorialBattle.h"
#include "run/tutorial/TutorialContrl.h"
#include "run/tutorial/TutorialFingerContrl.h"

using engine::Vector2;

namespace {

using Calls = std::vector<std::string>;

// The battle as the tutorial sees it: targets at fixed screen points, world points mapped by a
// plain rule, and every call recorded.
class FakeBattle : public ITutorialBattle {
 public:
  Calls calls;
  std::map<TutorialTarget, Vector2> targets;
  bool camera = true;
  bool barItems = true;
  GAME_TYPE phase = GAME_TYPE::WAIT_START;

  static Vector2 World(float x, float z) { return {600.f + 40.f * x, 300.f + 40.f * z}; }

  std::optional<Vector2> ScreenPos(TutorialTarget target) override {
    auto it = targets.find(target);
    return it == targets.end() ? std::nullopt : std::optional<Vector2>(it->second);
  }
  std::optional<Vector2> WorldToScreen(engine::Vector3 w) override {
    return camera ? std::optional<Vector2>(World(w.x, w.z)) : std::nullopt;
  }
  GAME_TYPE Phase() const override { return phase; }
  void ShowCardHand() override { calls.push_back("ShowCardHand"); }
  void ShowStartButton() override { calls.push_back("ShowStartButton"); }
  void ShowHeroSkillBar() override { calls.push_back("ShowHeroSkillBar"); }
  void ShowOfferConfirm(bool shown) override { calls.push_back(shown ? "ShowOfferConfirm" : "HideOfferConfirm"); }
  bool ShowFirstRelicInfo() override {
    calls.push_back("ShowFirstRelicInfo");
    return barItems;
  }
  bool ShowFirstConsumableInfo() override {
    calls.push_back("ShowFirstConsumableInfo");
    return barItems;
  }
  void HideItemInfo() override { calls.push_back("HideItemInfo"); }
  void CloseItemInfo() override { calls.push_back("CloseItemInfo"); }
  void OpenDialogue(const std::string& dialogue, UI_CLOSE_EVENT closeEvent) override {
    calls.push_back("OpenDialogue " + dialogue + (closeEvent == UI_CLOSE_EVENT::无行动 ? " 无行动" : " ?"));
  }
  void RewardSettlement() override { calls.push_back("RewardSettlement"); }
  void GetRewardEnd() override { calls.push_back("GetRewardEnd"); }
  void SetCurrentRoom(const RoomData&) override { calls.push_back("SetCurrentRoom"); }
  void UnlockArea() override { calls.push_back("UnlockArea"); }
};

constexpr float kScale = 1.5f;

// A tutorial on its own with the fake battle, its texts 0-12 (5 has no object, as in the
// scene), the hand, the tile box and the full-screen button; the screen is 1.5 times the
// reference height.
class BattleTutorialTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    root->ScreenScale = {kScale, kScale};
    root->GameMode = GAME_MODE::TUTORIAL;
    hand = engine::NewObject("Finger")->AddComponent<TutorialFingerContrl>();
    hand->gameObject()->SetActive(false);
    box = engine::NewObject("Box")->AddComponent<IndicatorBox>([](IndicatorBox& b) {
      b.Normal = engine::NewObject("Normal");
      b.Big = engine::NewObject("Big");
    });
    trigger = engine::NewObject("ScreenTrigger")->AddComponent<engine::Button>();
    trigger->gameObject()->SetActive(false);
    std::vector<engine::Ref<engine::GameObject>> texts;
    for (int i = 0; i <= 12; ++i) {
      engine::GameObject* text = i == 5 ? nullptr : engine::NewObject("Text" + std::to_string(i));
      if (text) {
        text->transform()->SetPosition({-1.f, -1.f, 0.f});
        text->SetActive(false);
      }
      texts.emplace_back(text);
    }
    tutorial = engine::NewObject("Tutorial")->AddComponent<TutorialContrl>([&](TutorialContrl& t) {
      t.TutorialObjList = texts;
      t.Finger = hand;
      t.IndicatorBox = box;
      t.ScreenTriggerButton = trigger;
      t.Step5ShowRoot = engine::NewObject("Step5ShowRoot");
      t.Dialogues = {"教程0", "教程1", "教程2", "教程3"};
    });
    auto owned = std::make_unique<FakeBattle>();
    fake = owned.get();
    tutorial->SetBattle(std::move(owned));
    fake->targets = {{TutorialTarget::HandCard, {300.f, 60.f}},        {TutorialTarget::StartButton, {1100.f, 80.f}},
                     {TutorialTarget::HeroSkill, {200.f, 100.f}},      {TutorialTarget::FirstEnemy, {800.f, 450.f}},
                     {TutorialTarget::OfferSecond, {500.f, 360.f}},    {TutorialTarget::OfferThird, {700.f, 360.f}},
                     {TutorialTarget::OfferConfirm, {640.f, 120.f}},   {TutorialTarget::OfferRefresh, {900.f, 120.f}},
                     {TutorialTarget::FirstConsumable, {150.f, 650.f}}, {TutorialTarget::FirstRelic, {1000.f, 650.f}},
                     {TutorialTarget::ItemInfo, {640.f, 500.f}},      {TutorialTarget::MapMarker, {400.f, 300.f}}};
    world.Step();
  }
  void TearDown() override {
    GameRoot::GlobalSpeed = 1.f;
    engine::Time::SetTimeScale(1.f);
    BattleFixture::TearDown();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step();
  }
  static void Unpause() {
    GameRoot::GlobalSpeed = 1.f;
    engine::Time::SetTimeScale(1.f);
  }
  // Runs step n and its waits (the hand's and the text's).
  void Run(int step, int frames = 3) {
    tutorial->Step = step;
    tutorial->StepAction();
    Frames(frames);
  }
  engine::GameObject* Text(int i) const {
    const auto& texts = tutorial->TutorialObjList;
    return i < static_cast<int>(texts.size()) ? texts[static_cast<std::size_t>(i)].get() : nullptr;
  }
  Vector2 TextAt(int i) const {
    const engine::Vector3 p = Text(i)->transform()->position();
    return {p.x, p.y};
  }
  // The texts shown, by number.
  std::vector<int> ShownTexts() const {
    std::vector<int> shown;
    for (int i = 0; i <= 12; ++i)
      if (Text(i) && Text(i)->activeSelf()) shown.push_back(i);
    return shown;
  }
  bool HandShown() const { return hand->gameObject()->activeSelf(); }

  TutorialFingerContrl* hand = nullptr;
  IndicatorBox* box = nullptr;
  engine::Button* trigger = nullptr;
  TutorialContrl* tutorial = nullptr;
  FakeBattle* fake = nullptr;
};

void ExpectNear(Vector2 got, Vector2 want) {
  EXPECT_NEAR(got.x, want.x, 1e-3f);
  EXPECT_NEAR(got.y, want.y, 1e-3f);
}

TEST_F(BattleTutorialTest, StepSevenWaitsForTheRewardChoiceAndSettlesAWinThatCameDuringItsDialogue) {
  struct Case {
    GAME_TYPE phase;
    int stepAfter;
    Calls calls;
    bool textAndTrigger;
  };
  for (const Case& c : {Case{GAME_TYPE::BATTLE, 7, {}, false}, Case{GAME_TYPE::WIN, 7, {"RewardSettlement"}, false},
                        Case{GAME_TYPE::SELECT, 8, {}, true}}) {
    SCOPED_TRACE(static_cast<int>(c.phase));
    fake->calls.clear();
    fake->phase = c.phase;
    trigger->gameObject()->SetActive(false);
    Text(3)->SetActive(false);
    Run(7);
    EXPECT_EQ(tutorial->Step, c.stepAfter);
    EXPECT_EQ(fake->calls, c.calls);
    EXPECT_EQ(Text(3)->activeSelf(), c.textAndTrigger);
    EXPECT_EQ(trigger->gameObject()->activeSelf(), c.textAndTrigger);
  }
}

TEST_F(BattleTutorialTest, TheHeroSkillEndsThePauseOnceAndUnknownActionsAreIgnored) {
  Run(5);
  ASSERT_EQ(GameRoot::GlobalSpeed, 0.f);
  ASSERT_EQ(tutorial->Step, 6);
  tutorial->ActionReceiver(2);
  EXPECT_EQ(tutorial->Step, 7);
  EXPECT_TRUE(tutorial->StepEndAt(2));
  EXPECT_EQ(GameRoot::GlobalSpeed, 1.f);
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
  EXPECT_FALSE(HandShown());
  EXPECT_FALSE(hand->moving);
  EXPECT_FALSE(Text(2)->activeSelf());
  // A second use is no second step 6: no dialogue again, and step 7 is not run either.
  tutorial->ActionReceiver(2);
  EXPECT_EQ(tutorial->Step, 7);
  const Calls once = {"ShowHeroSkillBar", "OpenDialogue 教程1 无行动"};
  EXPECT_EQ(fake->calls, once);

  engine::Log::Capture log;
  for (int action : {-1, 11}) tutorial->ActionReceiver(action);
  EXPECT_EQ(tutorial->Step, 7);
  EXPECT_TRUE(log.Contains("未知的行动 -1"));
  EXPECT_TRUE(log.Contains("未知的行动 11"));
  EXPECT_EQ(fake->calls, once);
}

TEST_F(BattleTutorialTest, TheStepsAfterAStartOrAConfirmOnlyHideTheHand) {
  for (int step : {13, 20, 28, 37}) {
    SCOPED_TRACE(step);
    fake->calls.clear();
    hand->gameObject()->SetActive(true);
    hand->MoveToPos(10.f, 10.f, 400.f, 400.f);
    Text(0)->SetActive(true);
    box->Normal->SetActive(true);
    Run(step, 10);
    EXPECT_EQ(tutorial->Step, step + 1);
    EXPECT_FALSE(HandShown());
    EXPECT_TRUE(fake->calls.empty());
    EXPECT_EQ(ShownTexts(), std::vector<int>{0});
    EXPECT_TRUE(box->Normal->activeSelf());
  }
}

TEST_F(BattleTutorialTest, TheLastStepSavesTheFinishedTutorialAndOpensTheHallInChapterMode) {
  bool hallBuilt = false;
  world.scenes().Register("GameHall", [&] { hallBuilt = true; });
  Run(41, 0);
  EXPECT_EQ(tutorial->Step, 42);
  Frames(1);  // the scene changes at the frame's end; the tutorial goes with its scene
  EXPECT_EQ(root->GameMode, GAME_MODE::CHAPTER);
  EXPECT_TRUE(hallBuilt);
  EXPECT_EQ(world.scenes().activeSceneName(), "GameHall");
  const std::optional<std::string> saved = engine::Files::ReadText(sl->GlobalGameDataPath);
  ASSERT_TRUE(saved);
  const std::optional<engine::ordered_json> json = engine::JsonParse(*saved);
  ASSERT_TRUE(json);
  EXPECT_EQ((*json)["BaseTutorial"], true);
}

TEST_F(BattleTutorialTest, EachTextIsPlacedByItsTargetScaledByTheScreen) {
  const Vector2 handAt{320.f, 200.f};
  struct Case {
    int text;
    Vector2 anchor;
    Vector2 offset;
  };
  const auto& t = fake->targets;
  const std::vector<Case> cases = {
      {0, handAt, {280.f, 33.f}},
      {9, handAt, {280.f, 33.f}},
      {1, handAt, {0.f, 80.f}},
      {8, handAt, {0.f, 80.f}},
      {2, handAt, {200.f, 33.f}},
      {3, t.at(TutorialTarget::FirstRelic), {100.f, -126.f}},
      {4, t.at(TutorialTarget::ItemInfo), {0.f, -230.f}},
      {6, t.at(TutorialTarget::MapMarker), {410.f, 10.f}},
      {7, handAt, {0.f, -80.f}},
      {10, t.at(TutorialTarget::FirstConsumable), {129.f, -126.f}},
      {11, t.at(TutorialTarget::ItemInfo), {-130.f, -230.f}},
      {12, handAt, {230.f, 1.f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    for (int i = 0; i <= 12; ++i)
      if (Text(i)) Text(i)->SetActive(i == 0 || i == 1 || i == 12);
    hand->StandAt(handAt.x, handAt.y);
    tutorial->IETutorialTextSet(c.text);
    Frames(1);
    EXPECT_EQ(ShownTexts(), (std::vector<int>{0, 1, 12})) << "it waits 0.03 s";
    Frames(1);
    EXPECT_EQ(ShownTexts(), std::vector<int>{c.text});
    ExpectNear(TextAt(c.text), c.anchor + c.offset * kScale);
    Unpause();  // text 2's pause
  }
  // Text 5 is never asked for; any text without a place only counts: the others stay as they are.
  tutorial->IETutorialTextSet(5);
  tutorial->IETutorialTextSet(13);
  Frames(2);
  EXPECT_EQ(ShownTexts(), std::vector<int>{12});
}

TEST_F(BattleTutorialTest, TheHandGoesBeforeTheTextAndTheSkillTextPausesTheGameButNotTheScreens) {
  Run(5, 1);
  EXPECT_EQ(fake->calls, Calls{"ShowHeroSkillBar"});
  EXPECT_FALSE(HandShown());
  Frames(1);  // both waits end in this frame: the hand's 0.02 s, then the text's 0.03 s
  ASSERT_TRUE(HandShown());
  const Vector2 skill = fake->targets.at(TutorialTarget::HeroSkill);
  EXPECT_TRUE(hand->moving);
  ExpectNear(hand->TargetPos, fake->targets.at(TutorialTarget::FirstEnemy));
  ExpectNear(TextAt(2), skill + Vector2{200.f, 33.f} * kScale);
  EXPECT_EQ(GameRoot::GlobalSpeed, 0.f);
  EXPECT_EQ(engine::Time::timeScale(), 0.f);

  // Paused: game time stands, yet the hand slides.
  const double gameTime = engine::Time::time();
  Frames(5);
  EXPECT_EQ(engine::Time::time(), gameTime);
  EXPECT_GT(hand->Position().x, skill.x);
  EXPECT_EQ(tutorial->Step, 6);
  tutorial->ActionReceiver(2);
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
  Frames(1);
  EXPECT_GT(engine::Time::time(), gameTime);

  // Steps waiting on game time run in deadline order: 6 s after step 4, step 5.
  Run(4, 1);
  EXPECT_EQ(tutorial->Step, 5);
  Frames(358);
  EXPECT_EQ(tutorial->Step, 5);
  Frames(2);
  EXPECT_EQ(tutorial->Step, 6);
}

TEST_F(BattleTutorialTest, AMissingTargetLeavesTheHandOrTheTextWhereItIsAndTheTutorialGoesOn) {
  struct Case {
    const char* name;
    int step;
    std::vector<TutorialTarget> missing;
    bool noCamera;
    bool noBarItem;
    std::string logged;
    bool textMoves;  // the step's text still finds its place
    int text;        // -1: the step shows none
  };
  const std::vector<Case> cases = {
      {"no hand card", 2, {TutorialTarget::HandCard}, false, false, "手牌第一张", true, 0},
      {"no enemy", 5, {TutorialTarget::FirstEnemy}, false, false, "第一个敌方单位", true, 2},
      {"no hero skill", 5, {TutorialTarget::HeroSkill}, false, false, "第一个英雄技能", true, 2},
      {"empty consumables bar", 34, {TutorialTarget::FirstConsumable}, false, false, "消耗品栏第一个", true, 12},
      {"no camera", 18, {}, true, false, "场景点 (1.5, -2.598076)", true, 7},
      {"empty relic bar", 7, {TutorialTarget::FirstRelic}, false, false, "圣物栏第一个", false, 3},
      {"no item info of an empty bar", 30, {}, false, true, "没有消耗品栏第一个", true, 11},
      {"no offer item", 11, {TutorialTarget::OfferThird}, false, false, "卡牌选择第三张", true, -1},
      {"no map marker", 14, {TutorialTarget::MapMarker}, false, false, "地图标记", false, 6},
  };
  const auto all = fake->targets;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fake->targets = all;
    for (TutorialTarget t : c.missing) fake->targets.erase(t);
    fake->camera = !c.noCamera;
    fake->barItems = !c.noBarItem;
    fake->phase = GAME_TYPE::SELECT;
    Unpause();
    hand->StandAt(55.f, 66.f);
    if (c.text >= 0) Text(c.text)->transform()->SetPosition({-1.f, -1.f, 0.f});
    engine::Log::Capture log;
    Run(c.step);
    EXPECT_EQ(tutorial->Step, c.step + 1);
    EXPECT_TRUE(log.Contains(c.logged));
    EXPECT_FALSE(hand->moving);
    ExpectNear(hand->Position(), {55.f, 66.f});
    if (c.text >= 0) {
      EXPECT_TRUE(Text(c.text)->activeSelf());
      EXPECT_EQ(!(TextAt(c.text) == Vector2{-1.f, -1.f}), c.textMoves);
    }
  }
  fake->targets = all;
  fake->camera = true;
  Unpause();

  // A text without an object: all hidden, a line naming it, the step done.
  tutorial->TutorialObjList.resize(3);
  engine::Log::Capture log;
  Text(0)->SetActive(true);
  Run(29);
  EXPECT_EQ(tutorial->Step, 30);
  EXPECT_TRUE(ShownTexts().empty());
  EXPECT_TRUE(log.Contains("没有引导文字 10"));
  tutorial->Finger = nullptr;
  Run(3);
  EXPECT_EQ(tutorial->Step, 4);
  EXPECT_TRUE(log.Contains("没有引导手指"));
}

// A step that comes within the hand's or the text's wait (a press right as its button shows) is the
// one that stands: the late hand, text, box and pause of the step before it never come.
TEST_F(BattleTutorialTest, ALaterStepWithinTheWaitOutrunsTheHandAndTheTextOfTheStepBefore) {
  struct Case {
    int step;
    std::function<void()> next;
    std::vector<int> texts;
    bool handShown;
    bool boxShown;
  };
  const std::vector<Case> cases = {
      {5, [&] { tutorial->ActionReceiver(2); }, {}, false, false},  // the skill used at once: no pause
      {3, [&] { tutorial->StepAction(); }, {}, false, false},       // start pressed as it shows
      {17, [&] { tutorial->StepAction(); }, {7}, true, false},      // the card dropped at once
      {32, [&] { tutorial->StepAction(); }, {}, false, false},      // refreshed as the offer opens
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    box->Hide();
    for (int i = 0; i <= 12; ++i)
      if (Text(i)) Text(i)->SetActive(false);
    Run(c.step, 0);
    c.next();
    Frames(3);
    EXPECT_EQ(tutorial->Step, c.step + 2);
    EXPECT_EQ(ShownTexts(), c.texts);
    EXPECT_EQ(HandShown(), c.handShown);
    EXPECT_EQ(box->Normal->activeSelf(), c.boxShown);
    EXPECT_EQ(GameRoot::GlobalSpeed, 1.f);
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    Unpause();
    tutorial->StepEnd.assign(TutorialContrl::kActions, false);
  }
  // Step 18's own hand stands on the archer.
  ExpectNear(hand->Position(), FakeBattle::World(1.5f, -2.598076f));
}

// Step 19 without a start button: the hand the step shows stands where it is, no longer sliding.
TEST_F(BattleTutorialTest, StepNineteenStopsTheHandWhenTheStartButtonIsMissing) {
  fake->targets.erase(TutorialTarget::StartButton);
  hand->gameObject()->SetActive(true);
  hand->MoveToPos(100.f, 100.f, 400.f, 400.f);
  engine::Log::Capture log;
  Run(19, 1);
  EXPECT_EQ(tutorial->Step, 20);
  EXPECT_TRUE(HandShown());
  EXPECT_FALSE(hand->moving);
  const Vector2 at = hand->Position();
  Frames(5);
  ExpectNear(hand->Position(), at);
  EXPECT_TRUE(log.Contains("开始战斗按钮"));
}

// A screen whose scale was never set (0) places the texts at their reference offsets.
TEST_F(BattleTutorialTest, AZeroScreenScaleCountsAsTheReferenceScreen) {
  root->ScreenScale = {0.f, 0.f};
  hand->StandAt(320.f, 200.f);
  tutorial->IETutorialTextSet(0);
  Frames(2);
  ExpectNear(TextAt(0), Vector2{320.f, 200.f} + Vector2{280.f, 33.f});
}

// The touch layer closes the item info through the screen, once a tap.
TEST_F(BattleTutorialTest, ATapOnTheTouchLayerClosesTheItemInfoOnce) {
  trigger->gameObject()->SetActive(true);
  trigger->onClick.Invoke();
  EXPECT_EQ(fake->calls, Calls{"CloseItemInfo"});
}

// The chapter scene's own tutorial, in preparation, with the real battle behind it.
class BattleTutorialHooksTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    root->IsTestMode = true;  // into a preparation without the tutorial's start
    StartScene();
    root->IsTestMode = false;
    root->GameMode = GAME_MODE::TUTORIAL;
    room.Type = ROOM_TYPE::BATTLE_CUSTOM;
  }
  void TearDown() override {
    GameRoot::GlobalSpeed = 1.f;
    engine::Time::SetTimeScale(1.f);
    BattleFixture::TearDown();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step();
  }
  bool Shown(engine::GameObject* go) const { return go && go->activeSelf(); }

  RoomData room;
};

// Each hook runs the step it waits for, and that step's own wait leads on to the next one.
TEST_F(BattleTutorialHooksTest, ThePreparationStartAndBattleEndHooksRunTheirSteps) {
  UIBattle* ui = Ui();
  ASSERT_NE(ui, nullptr);
  engine::GameObject* hand = ui->FigureCardList->gameObject();
  struct Case {
    int step;
    std::function<void()> hook;
    int framesAfter;  // the step's wait
    int stepAfterWait;
  };
  const std::vector<Case> cases = {
      {16, [&] { manager->ToBattle(room); }, 31, 18},
      {25, [&] { manager->ToBattle(room); }, 31, 27},
      {34, [&] { manager->ToBattle(room); }, 3, 35},
      {4, [&] { manager->PushBattleBtn(); }, 361, 6},
      {20, [&] { manager->PushBattleBtn(); }, 3, 21},
      {37, [&] { manager->PushBattleBtn(); }, 3, 38},
      {38, [&] { BattleManager::GameType = GAME_TYPE::WIN; manager->IEBattleEnd(); }, 80, 41},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    BattleManager::GameType = GAME_TYPE::WAIT_START;
    tutorial->Step = c.step;
    c.hook();
    const bool resets = c.step == 16 || c.step == 25;
    if (c.step != 38) {
      EXPECT_EQ(tutorial->Step, c.step + 1);
    }
    if (resets) {
      EXPECT_FALSE(Shown(hand)) << "the hand comes with the next step";
    }
    if (resets || c.step == 34) {
      EXPECT_FALSE(Shown(ui->BattleStartBtnObj.get()));
    }
    Frames(c.framesAfter);
    EXPECT_EQ(tutorial->Step, c.stepAfterWait);
    if (resets) {
      EXPECT_TRUE(Shown(hand));
    }
    GameRoot::GlobalSpeed = 1.f;  // step 5's pause
    engine::Time::SetTimeScale(1.f);
  }
  EXPECT_TRUE(StandInScreen::Calls.empty()) << "the tutorial's win opens no reward panel";
}

TEST_F(BattleTutorialHooksTest, AWinAtStepSevenIsSettledOnce) {
  tutorial->Step = 7;
  BattleManager::GameType = GAME_TYPE::WIN;
  engine::Log::Capture log;
  tutorial->StepAction();
  EXPECT_TRUE(manager->BattleSettled());
  tutorial->StepAction();
  EXPECT_EQ(tutorial->Step, 7);
  EXPECT_TRUE(log.Contains("本场战斗已结算"));
}

// The preparations of battles 2 and 3 lay out the script's cards first, so the hand's first card
// is the one the hand points at; what else the player holds, the first offer's recruit among it,
// goes back to the hand behind them.
TEST_F(BattleTutorialHooksTest, APreparationResetKeepsTheCardsThePlayerTookBehindTheScriptsOnes) {
  root->FigureLibConfig.dic[0] = Unit(0, RANK::NORMAL);
  root->HeroLibConfig.dic[1000] = Unit(1000, RANK::HERO_FOREST);
  ILineupCards* lineup = manager->LineupCards.get();
  ASSERT_NE(lineup, nullptr);
  auto give = [&](int id, UNIT_TYPE type) {
    if (GlobalCard* card = lineup->AddItem(*root->GetFigureConfig(id))) card->UnitType = type;
  };
  using Cards = std::vector<std::pair<int, UNIT_TYPE>>;
  auto cards = [&] {
    Cards out;
    for (GlobalCard* card : lineup->Cards()) out.emplace_back(card->FigureConfig.ID, card->UnitType);
    return out;
  };
  constexpr UNIT_TYPE F = UNIT_TYPE::FIGURE, C = UNIT_TYPE::CARD;
  // After battle 1: the hero and the script's recruit placed, the offer's recruit taken.
  lineup->Clear();
  give(1000, F);
  give(0, F);
  give(0, C);
  tutorial->Step = 16;
  manager->ToBattle(room);
  EXPECT_EQ(cards(), (Cards{{1000, F}, {3, C}, {0, C}, {0, C}}));
  // After battle 2: its card placed and the offer's pick taken; the script's copy is that pick.
  lineup->Cards()[1]->UnitType = F;
  give(5, C);
  tutorial->Step = 25;
  manager->ToBattle(room);
  EXPECT_EQ(cards(), (Cards{{1000, F}, {3, F}, {5, C}, {0, C}, {0, C}}));
}

}  // namespace
