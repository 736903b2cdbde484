#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../battle/support/BattleFixture.h"
#include "core/GlobalCard.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/ui/Image.h"
#include "run/SelectHeroContrl.h"
#include "run/SelectHeroInfo.h"
#include "run/tutorial/TutorialSelectHero.h"
#include "core/GameLog.h"

namespace {

constexpr int kTutorialHero = 1000, kForest = 1001, kStone = 1002, kLocked = 1003;

// Counts its step actions; the gates only ask for the step.
class FakeHeroTutorial : public engine::Component, public ITutorialSelectHero {
 public:
  int Step = 0;
  int Actions = 0;
  int GetStep() const override { return Step; }
  void StepAction() override {
    ++Actions;
    ++Step;
  }
};

SkillData Skill(int id) {
  SkillData s;
  s.ID = id;
  s.arg1 = 1.f;
  return s;
}

}  // namespace

// The chapter scene's real hero selection over a pool of four heroes: 1000 (one active and two
// passive skills), 1001 (two of each), 1002 (no image record) and a locked 1003.
class SelectHeroTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    realHeroSelect = true;
    for (int id : {1, 2}) {
      ActiveSkillConfig a;
      a.Name = "主动" + std::to_string(id);
      a.Introduction = "第一行\\n第二行";
      a.Icon = "emoji/✨";
      root->AcitveSkillLibConfig.Dic[id] = a;
    }
    for (int id : {11, 12, 13}) {
      PassiveSkillConfig p;
      p.Name = "被动" + std::to_string(id);
      p.Icon = "emoji/🔥";
      root->PassiveSkillLibConfig.Dic[id] = p;
    }
    root->FigureRankSprite.insert_or_assign(RANK::HERO_FOREST, "widgets/CardBase_HERO_FOREST");
    root->FeatureIcon.insert_or_assign(FIGURE_TAG::TANK, "widgets/FeatureIcon_TANK");
    root->FeatureIcon.insert_or_assign(FIGURE_TAG::SHOOTER, "widgets/FeatureIcon_SHOOTER");
    root->HeroLibConfig.dic.clear();
    Hero(kTutorialHero, {1}, {11, 12});
    Hero(kForest, {1, 2}, {11, 12});
    Hero(kStone, {}, {});
    Hero(kLocked, {2}, {});
    root->HeroImageLibConfig.Dic[kTutorialHero] = Image(false, {FIGURE_TAG::TANK, FIGURE_TAG::SHOOTER});
    root->HeroImageLibConfig.Dic[kForest] = Image(false, {FIGURE_TAG::SHOOTER});
    root->HeroImageLibConfig.Dic[kLocked] = Image(true, {});
    root->IsTestMode = true;  // a quiet scene: nothing queued
    StartScene();
    root->IsTestMode = false;
    heroes = sceneRoot->transform()->Find("Screens/SelectHero")->gameObject()->GetComponent<SelectHeroContrl>();
    ASSERT_NE(heroes, nullptr);
    ASSERT_EQ(manager->SelectHeroUI.get(), heroes);
    info = heroes->SelectHeroInfo.get();
    ASSERT_NE(info, nullptr);
    manager->heroPool.clear();
    for (const auto& [id, c] : root->HeroLibConfig.dic) manager->heroPool.push_back(c);
    heroes->Init();
  }
  void TearDown() override {
    ITutorialSelectHero::Instance = {};
    BattleFixture::TearDown();
  }

  void Hero(int id, std::vector<int> actives, std::vector<int> passives) {
    FigureConfig c = Unit(id, RANK::HERO_FOREST);
    c.Name = "英雄" + std::to_string(id);
    c.m_introduction = "背景一\\n背景二";
    c.skeletonDataAsset = "guardian";
    c.attributeBase.MHP = 400.f;
    c.attributeBase.ATK = 28.f;
    c.attributeBase.CRT = 15.f;
    c.attributeBase.ASPEED = 1.8f;
    for (int s : actives) c.ActiveSkill.push_back(Skill(s));
    for (int s : passives) c.PassiveSkill.push_back(Skill(s));
    root->HeroLibConfig.dic[id] = c;
  }
  static HeroImageConfig Image(bool lock, std::vector<FIGURE_TAG> tags) {
    HeroImageConfig h;
    h.Lock = lock;
    h.Icon = "emoji/🧝";
    h.Image = "emoji/🌲";
    h.Tags = std::move(tags);
    return h;
  }
  void Steps(int frames) {
    for (int i = 0; i < frames; ++i) world.Step();
  }
  SelectHero* Button(int id) const {
    for (SelectHero* b : heroes->Buttons())
      if (b->FigureConfig.ID == id) return b;
    return nullptr;
  }
  static bool Clickable(const engine::Component* c) {
    auto* b = c->gameObject()->GetComponent<engine::Button>();
    return b && b->interactable;
  }
  bool EnterOn() const { return heroes->EnterBtn && heroes->EnterBtn->interactable; }
  std::string Text(const engine::Ref<engine::Text>& t) const { return t ? t->text : "<none>"; }
  void Open() {
    manager->openSelectHeroUI();
    Steps(2);  // the first hero is taken after 0.01 s
  }
  FakeHeroTutorial* AddTutorial(int step) {
    auto* t = engine::NewObject("TutorialSelectHero")->AddComponent<FakeHeroTutorial>();
    t->Step = step;
    ITutorialSelectHero::Instance = engine::InterfaceRef<ITutorialSelectHero>(t);
    root->CurrentArea = 0;
    sl->playerGlobalData.FirstSelectHero = false;
    return t;
  }
  int Cards() const { return static_cast<int>(manager->LineupCards->Cards().size()); }
  PlayerGlobalData SavedGlobal() const {
    PlayerGlobalData g;
    EXPECT_EQ(engine::Files::LoadJsonFile(sl->GlobalGameDataPath, g), engine::LoadResult::Ok);
    return g;
  }

  SelectHeroContrl* heroes = nullptr;
  SelectHeroInfo* info = nullptr;
};

// Skills the libraries hold come first (actives, then passives); locked slots fill up to four.
TEST_F(SelectHeroTest, SkillSlotsFillUpToFourWithLockedOnes) {
  struct Case {
    std::vector<int> actives, passives;
    int slots, locked;
  };
  const std::vector<Case> cases = {
      {{1}, {11, 12}, 4, 1},
      {{1, 2}, {11, 12, 13}, 5, 0},
      {{}, {}, 4, 4},
      // Ids the libraries lack get no slot.
      {{1, 99}, {98}, 4, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.actives.size() << " actives, " << c.passives.size() << " passives");
    FigureConfig hero = *root->HeroLibConfig.Get(kForest);
    hero.ActiveSkill.clear();
    hero.PassiveSkill.clear();
    for (int s : c.actives) hero.ActiveSkill.push_back(Skill(s));
    for (int s : c.passives) hero.PassiveSkill.push_back(Skill(s));
    info->Init(hero);
    world.Step();  // the old slots are gone
    const std::vector<SelectHeroSkillShow*> slots = info->Slots();
    ASSERT_EQ(static_cast<int>(slots.size()), c.slots);
    int locked = 0;
    for (std::size_t i = 0; i < slots.size(); ++i) {
      const bool isLocked = !Clickable(slots[i]);
      locked += isLocked;
      if (isLocked) {
        EXPECT_EQ(slots[i]->Icon->sprite, "emoji/🔒");
      }
      // Locked slots come after every skill.
      if (i + 1 < slots.size() && isLocked) {
        EXPECT_FALSE(Clickable(slots[i + 1]));
      }
    }
    EXPECT_EQ(locked, c.locked);
    if (!c.actives.empty()) {
      EXPECT_EQ(slots[0]->Name, "主动" + std::to_string(c.actives[0]));
    }
  }
}

// The buttons in pool order; the locked hero shows its lock and takes no taps, a hero without an
// image record is unlocked and has no sprite. The first button is taken 0.01 s after opening.
TEST_F(SelectHeroTest, OpeningShowsButtonsAndTakesTheFirstHero) {
  const std::vector<SelectHero*> buttons = heroes->Buttons();
  ASSERT_EQ(buttons.size(), 4u);
  EXPECT_EQ(buttons[0]->FigureConfig.ID, kTutorialHero);
  EXPECT_EQ(buttons[3]->FigureConfig.ID, kLocked);
  EXPECT_EQ(buttons[1]->gameObject()->name(), "Hero1001");
  EXPECT_TRUE(buttons[3]->LockImage->activeSelf());
  EXPECT_FALSE(Clickable(buttons[3]));
  EXPECT_FALSE(buttons[0]->LockImage->activeSelf());
  EXPECT_TRUE(Clickable(buttons[0]));
  EXPECT_EQ(buttons[0]->gameObject()->GetComponent<engine::Image>()->sprite, "emoji/🧝");
  EXPECT_EQ(Button(kStone)->gameObject()->GetComponent<engine::Image>()->sprite, "");
  EXPECT_TRUE(Clickable(Button(kStone)));
  EXPECT_FALSE(EnterOn());

  manager->openSelectHeroUI();
  EXPECT_TRUE(heroes->gameObject()->activeSelf());
  EXPECT_EQ(BattleManager::GameType, GAME_TYPE::SELECT);
  EXPECT_EQ(heroes->GetCurrentCard(), nullptr);
  Steps(2);
  EXPECT_EQ(heroes->GetCurrentCard(), buttons[0]);
  EXPECT_TRUE(EnterOn());
  EXPECT_TRUE(heroes->EnterBtnEffect->activeSelf());
  EXPECT_TRUE(heroes->SelectCardBack->gameObject()->activeSelf());

  // A tap on the locked hero does nothing; Back does nothing either.
  buttons[3]->gameObject()->GetComponent<engine::Button>()->onClick.Invoke();
  heroes->BackBtn->onClick.Invoke();
  EXPECT_EQ(heroes->GetCurrentCard(), buttons[0]);
  EXPECT_TRUE(heroes->gameObject()->activeSelf());
}

// A locked first hero is still taken when the screen opens.
TEST_F(SelectHeroTest, ALockedFirstHeroIsTakenOnOpening) {
  root->HeroImageLibConfig.Dic[kTutorialHero].Lock = true;
  heroes->Init();
  Open();
  ASSERT_NE(heroes->GetCurrentCard(), nullptr);
  EXPECT_EQ(heroes->GetCurrentCard()->FigureConfig.ID, kTutorialHero);
  EXPECT_FALSE(Clickable(heroes->GetCurrentCard()));
  EXPECT_TRUE(EnterOn());
}

// The pane: stats, portrait, tags, the preview; the background until a slot is tapped, which
// shows the slot's unescaped text and plays the attack once; a hero tap brings the background back.
TEST_F(SelectHeroTest, PaneShowsTheHeroAndTheTappedSlot) {
  Open();
  EXPECT_EQ(Text(info->HeroName), "英雄1000");
  EXPECT_EQ(Text(info->HP), "400");
  EXPECT_EQ(Text(info->ATK), "28");
  EXPECT_EQ(Text(info->CRT), "15%");
  EXPECT_EQ(Text(info->ASPEED), "1.8");
  EXPECT_EQ(info->HeroDrawing->sprite, "emoji/🌲");
  ASSERT_EQ(info->FeatureRoot->children().size(), 2u);
  EXPECT_EQ(info->FeatureRoot->children()[0]->gameObject()->name(), "FeatureIcon_TANK");
  EXPECT_EQ(Text(info->SkillName), "英雄\n背景");
  EXPECT_EQ(Text(info->SkillExplain), "背景一\n背景二");
  EXPECT_FALSE(info->SelectionCursor->gameObject()->activeSelf());
  ASSERT_NE(info->skeletonGraphic.get(), nullptr);
  auto* view = info->skeletonGraphic->GetComponent<engine::SkeletonGraphic>();
  ASSERT_NE(view, nullptr);
  Steps(1);
  EXPECT_EQ(view->state().currentName(0), "idle");

  SelectHeroSkillShow* slot = info->Slots()[0];
  slot->gameObject()->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_EQ(info->currentItem.get(), slot);
  EXPECT_EQ(Text(info->SkillName), "主动1");
  EXPECT_EQ(Text(info->SkillExplain), "第一行\n第二行");
  EXPECT_EQ(Text(slot->LvText), "主动");
  EXPECT_EQ(Text(info->Slots()[1]->LvText), "被动");
  EXPECT_TRUE(info->SelectionCursor->gameObject()->activeSelf());
  EXPECT_EQ(info->SelectionCursor->anchoredPosition().x,
            slot->gameObject()->GetComponent<engine::RectTransform>()->anchoredPosition().x);
  EXPECT_EQ(view->state().currentName(0), "attack");
  ASSERT_NE(view->state().GetCurrent(0), nullptr);
  EXPECT_FALSE(view->state().GetCurrent(0)->loop);

  Button(kForest)->Select();
  world.Step();
  EXPECT_EQ(Text(info->HeroName), "英雄1001");
  EXPECT_EQ(Text(info->SkillName), "英雄\n背景");
  EXPECT_EQ(info->currentItem.get(), nullptr);
  ASSERT_EQ(info->FeatureRoot->children().size(), 1u);
}

// Enter: the run's hero, one card of it, the selection cleared, and the next queued step runs.
TEST_F(SelectHeroTest, EnterGivesTheRunItsHeroAndRunsTheNextStep) {
  Open();
  Button(kForest)->Select();
  const int before = Cards();
  manager->addEvent(SYS_EVENT_TYPE::GET_RANDOM_CARD);
  heroes->EnterBtn->onClick.Invoke();
  EXPECT_EQ(manager->PlayerHeroID, kForest);
  ASSERT_EQ(Cards(), before + 1);
  EXPECT_EQ(manager->LineupCards->Cards().back()->FigureConfig.ID, kForest);
  EXPECT_EQ(heroes->GetCurrentCard(), nullptr);
  EXPECT_FALSE(heroes->gameObject()->activeSelf());
  EXPECT_EQ(StandInScreen::Calls, std::vector<std::string>{"SelectCard"});
}

// An empty pool logs and closes, so the run goes on.
TEST_F(SelectHeroTest, EmptyPoolClosesAtOnce) {
  manager->heroPool.clear();
  heroes->Init();
  manager->addEvent(SYS_EVENT_TYPE::GET_RANDOM_CARD);
  manager->openSelectHeroUI();
  EXPECT_FALSE(heroes->gameObject()->activeSelf());
  EXPECT_EQ(StandInScreen::Calls, std::vector<std::string>{"SelectCard"});
  Steps(2);
  EXPECT_EQ(manager->PlayerHeroID, 0);
}

// The tutorial: step 0 runs when the first hero is taken, at step 1 only hero 1000 can be taken
// (and taking it advances), at step 2 a slot tap advances. Off after the first hero choice,
// outside the first chapter, and with no tutorial in the scene.
TEST_F(SelectHeroTest, TutorialGates) {
  FakeHeroTutorial* tutorial = AddTutorial(0);
  Open();
  EXPECT_EQ(tutorial->Actions, 1);
  EXPECT_EQ(tutorial->Step, 1);

  Button(kForest)->Select();
  EXPECT_EQ(heroes->GetCurrentCard()->FigureConfig.ID, kTutorialHero);
  EXPECT_EQ(tutorial->Actions, 1);
  Button(kTutorialHero)->Select();
  EXPECT_EQ(tutorial->Actions, 2);
  world.Step();
  info->Slots()[0]->Select();
  EXPECT_EQ(tutorial->Actions, 3);
  info->Slots()[1]->Select();  // step 3: nothing waits for it
  EXPECT_EQ(tutorial->Actions, 3);

  struct Off {
    const char* why;
    int area;
    bool firstDone;
    bool present;
  };
  for (const Off& off : {Off{"after the first choice", 0, true, true}, Off{"second chapter", 1, false, true},
                         Off{"no tutorial", 0, false, false}}) {
    SCOPED_TRACE(off.why);
    tutorial->Step = 1;
    tutorial->Actions = 0;
    root->CurrentArea = off.area;
    sl->playerGlobalData.FirstSelectHero = off.firstDone;
    if (!off.present) ITutorialSelectHero::Instance = {};
    Button(kForest)->Select();
    EXPECT_EQ(heroes->GetCurrentCard()->FigureConfig.ID, kForest);
    EXPECT_EQ(tutorial->Actions, 0);
    ITutorialSelectHero::Instance = engine::InterfaceRef<ITutorialSelectHero>(tutorial);
  }
}

// The scene's own guide, in the first chapter before the first hero choice: the hand on the first
// hero with Enter held back and text 0 beside it; at step 1 only hero 1000 is taken, and the hand
// and text 1 go to its first skill; a tapped skill gives Enter back and saves the guide done.
TEST_F(SelectHeroTest, TheSceneGuideWalksThroughHeroSkillAndEnter) {
  auto* guide = dynamic_cast<TutorialSelectHero*>(ITutorialSelectHero::Instance.get());
  ASSERT_NE(guide, nullptr);
  ASSERT_NE(guide->Finger.get(), nullptr);
  ASSERT_EQ(guide->TutorialObjList.size(), 2u);
  root->CurrentArea = 0;
  root->ScreenScale = {1.5f, 1.5f};
  const float s = 1.5f;
  auto at = [](const engine::GameObject* go) {
    const engine::Vector3 p = go->transform()->position();
    return engine::Vector2{p.x, p.y};
  };
  auto near = [](engine::Vector2 a, engine::Vector2 b) { return engine::Vector2::Distance(a, b) < 1e-3f; };
  engine::GameObject* hand = guide->Finger->gameObject();
  engine::GameObject* text0 = guide->TutorialObjList[0].get();
  engine::GameObject* text1 = guide->TutorialObjList[1].get();
  Open();
  EXPECT_EQ(guide->Step, 1);
  EXPECT_TRUE(hand->activeInHierarchy());
  EXPECT_TRUE(near(guide->Finger->Position(), at(Button(kTutorialHero)->gameObject())));
  EXPECT_FALSE(heroes->EnterBtn->gameObject()->activeSelf());
  EXPECT_TRUE(text0->activeSelf());
  EXPECT_FALSE(text1->activeSelf());
  EXPECT_TRUE(near(at(text0), at(Button(kTutorialHero)->gameObject()) + engine::Vector2{210.f * s, 0.f}));

  Button(kForest)->Select();
  EXPECT_EQ(guide->Step, 1);
  EXPECT_EQ(heroes->GetCurrentCard()->FigureConfig.ID, kTutorialHero);
  Button(kTutorialHero)->Select();
  EXPECT_EQ(guide->Step, 2);
  world.Step();
  const engine::GameObject* slot = info->Slots()[0]->gameObject();
  EXPECT_TRUE(near(guide->Finger->Position(), at(slot)));
  EXPECT_FALSE(text0->activeSelf());
  EXPECT_TRUE(text1->activeSelf());
  EXPECT_TRUE(near(at(text1), at(slot) + engine::Vector2{0.f, -80.f * s}));
  EXPECT_FALSE(SavedGlobal().FirstSelectHero);

  info->Slots()[0]->Select();
  EXPECT_EQ(guide->Step, 3);
  EXPECT_FALSE(text1->activeSelf());
  EXPECT_FALSE(hand->activeSelf());
  EXPECT_TRUE(heroes->EnterBtn->gameObject()->activeSelf());
  EXPECT_TRUE(SavedGlobal().FirstSelectHero);
  Button(kForest)->Select();  // the guide is done: any hero again
  EXPECT_EQ(heroes->GetCurrentCard()->FigureConfig.ID, kForest);
}

// No hero button and no skill slot: each step names what is missing, shows no text and goes on.
TEST_F(SelectHeroTest, TheGuideWithoutHeroesOrSlotsSaysSoAndGoesOn) {
  auto* guide = dynamic_cast<TutorialSelectHero*>(ITutorialSelectHero::Instance.get());
  ASSERT_NE(guide, nullptr);
  heroes->ItemList.clear();
  info->SkillShowRoot = nullptr;
  engine::Log::Capture log(kGameLogSource);
  guide->StepAction();
  guide->StepAction();
  EXPECT_EQ(log.Count("英雄选择引导: 没有手指目标"), 2u);
  EXPECT_EQ(guide->Step, 2);
  for (const auto& text : guide->TutorialObjList) EXPECT_FALSE(text->activeSelf());
  EXPECT_FALSE(guide->Finger->gameObject()->activeSelf());
  guide->StepAction();
  EXPECT_TRUE(SavedGlobal().FirstSelectHero);
}
