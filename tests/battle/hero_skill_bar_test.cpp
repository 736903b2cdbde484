/*
 * Plays the hero skill bar as a player would, by sending pointer events to its buttons and setting
 * the engine's pointer position. The fixture builds a hero with six active skills and one passive,
 * starts the test scene and finds the panel the bar made for that hero. A tap goes through Tap(),
 * a drag through Aim(), and the results are read from the hero's own skill data, its buff slots,
 * the game log and the time scale. Input, time scale and game speed are global, so they are put
 * back after use.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/UI_HeroSkillContrl.h"
#include "battle/UI_HeroSkillbotton.h"
#include "buffs/BuffsRegistration.h"
#include "buffs/HeroActiveSkills.h"
#include "core/GameLog.h"
#include "engine/core/World.h"
#include "engine/data/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "support/BattleFixture.h"
#include "units/Figure.h"
#include "units/SustainSlots.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// Library ids of the hero and its passive, which SetUp writes into the configuration.
constexpr int kHero = 1001;
constexpr int kPassive = 13;

// The hero's skills, by button index.
enum Button { kTap, kTile, kUnit, kNoObject, kFriendUnit, kTapNoCooling, kCount };

// Fills one skill entry. The team is the side whose units a drag may pick, the enemy unless stated
// otherwise.
ActiveSkillConfig Record(const char* name, ACTIVE_TYPE type, ACTIVE_TARGET_TYPE target, const char* templ, int cooling,
                        TEAM team = TEAM::ENEMY) {
  ActiveSkillConfig s;
  s.Name = name;
  s.Icon = "emoji/✨";
  s.ActiveType = type;
  s.TargetType = target;
  s.ActivePrefab = templ;
  s.Cooling = cooling;
  s.TargetTeam = team;
  s.skillRange = 1;
  return s;
}

// The test scene in preparation with one friendly hero on the field, seen by a camera, and the
// hero's panel on the battle screen's hero skill bar.
class HeroSkillBarTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    RegisterBuffs();  // the skills' objects
    engine::Input::Reset();
    using A = ACTIVE_TYPE;
    using T = ACTIVE_TARGET_TYPE;
    const std::vector<ActiveSkillConfig> skills = {
        Record("巨力挥舞", A::CLICK, T::NOONE, "", 15),
        Record("岩崩", A::DRAG, T::TILE, "skills/ActiveSkill_1", 25),
        Record("藤蔓缠绕", A::DRAG, T::UNIT, "skills/ActiveSkillBullet_2", 20),
        Record("空技能", A::DRAG, T::TILE, "effects/Effect_Vine", 10),
        Record("友方技能", A::DRAG, T::UNIT, "skills/ActiveSkillBullet_2", 10, TEAM::FRIEND),
        Record("无冷却", A::CLICK, T::NOONE, "", 0),
    };
    // The hero's entry must be complete before CreateFigure is called with it below, since the
    // unit's skills and the panel's buttons come from it.
    FigureConfig& hero = root->HeroLibConfig.dic[kHero];
    hero.IsHero = true;
    hero.Name = "森林守护者";
    hero.attributeBase.ATK = 10.f;
    hero.attributeBase.MHP = 500.f;
    // Skill ids start at 1 and button indices at 0, so button b carries id b + 1; the log checks
    // rely on this. The 150 given to skill 1 is the value its tap later writes to the AreaStrike
    // slot.
    for (int id = 1; id <= static_cast<int>(skills.size()); ++id) {
      root->AcitveSkillLibConfig.Dic.insert_or_assign(id, skills[static_cast<std::size_t>(id - 1)]);
      hero.ActiveSkill.push_back(SkillData{id, id == 1 ? 150.f : 1.f, 0.f, 0.f, 0.f, 0.f});
    }
    PassiveSkillConfig passive;
    passive.Name = "森林号令";
    passive.Introduction = "友方攻击力+3";
    root->PassiveSkillLibConfig.Dic.insert_or_assign(kPassive, passive);
    hero.PassiveSkill.push_back(SkillData{kPassive, 3.f, 30.f, 0.f, 0.f, 0.f});
    // Gives every library unit the same skeleton, so the foe and the ally created below have one
    // to show as well as the hero.
    for (auto& [id, config] : root->FigureLibConfig.dic) config.skeletonDataAsset = "guardian";
    hero.skeletonDataAsset = "guardian";
    root->IsTestMode = true;

    CreateBattleCamera();

    StartScene("scenes/Battle_Test");
    bar = Ui()->UI_HeroSkillContrl.get();
    ASSERT_NE(bar, nullptr);
    bar->gameObject()->SetActive(true);  // shown, as in the fight
    ASSERT_NE(bar->Arrow.get(), nullptr);  // the screen's one drag arrow
    arrow = bar->Arrow->gameObject();
    unit = manager->CreateFigure(TEAM::FRIEND, Tile(manager->FriendTileList, 0)->WorldPos, hero);
    ASSERT_NE(unit, nullptr);
    foe = manager->CreateFigure(TEAM::ENEMY, Tile(manager->EnemyTileList, 0)->WorldPos, *root->GetFigureConfig(6));
    ally = manager->CreateFigure(TEAM::FRIEND, Tile(manager->FriendTileList, 1)->WorldPos, *root->GetFigureConfig(1));
    ASSERT_TRUE(foe && ally);
    // The bar makes the hero's panel while frames run, so it can be looked up only after these.
    Frames(2);
    plane = Plane();
    ASSERT_NE(plane, nullptr);
    // One button per active skill, followed by one for the passive. Skill() relies on this order.
    ASSERT_EQ(plane->SkillGround->children().size(), static_cast<std::size_t>(kCount) + 1);
  }
  void TearDown() override {
    engine::Input::Reset();
    // A test that fails in the middle of an aim would otherwise leave its slowed time to the tests
    // after it.
    engine::Time::SetTimeScale(1.f);
    BattleFixture::TearDown();
  }

 public:  // the case tables call these

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step();
  }
  // A visible tile of the side, the nth from the middle row.
  tilemap::TileEntity* Tile(const std::vector<tilemap::TileEntity*>& tiles, int n) const {
    // Counts from 0, in list order, the tiles that lie within the camera's view. If there are
    // fewer than n + 1 of them, the first tile of the list is returned, visible or not.
    int seen = 0;
    for (tilemap::TileEntity* t : tiles)
      if (std::abs(t->WorldPos.z) < 2.f && std::abs(t->WorldPos.x) < 6.5f && seen++ == n) return t;
    return tiles.front();
  }
  UI_HeroSkillPlane* Plane() const {
    engine::Transform* planes = bar->SkillPlaneRoot.get();
    // Other heroes could have panels under the same root, so the match is on the unit and not on
    // the position.
    for (engine::Transform* t : planes->children())
      if (auto* p = t->gameObject()->GetComponent<UI_HeroSkillPlane>(); p && p->m_Figure.get() == unit) return p;
    return nullptr;
  }
  UI_HeroSkillbotton* Skill(Button b) const {
    return plane->SkillGround->children()[static_cast<std::size_t>(b)]->gameObject()->GetComponent<UI_HeroSkillbotton>();
  }
  // A reference to the hero's own entry, so a test can set the Timer through it and the button
  // sees the change.
  ActiveSkillData& Data(Button b) const { return unit->m_ActiveSkillList[static_cast<std::size_t>(b)]; }
  Vector2 ScreenOf(Vector3 world) const {
    Vector3 p = engine::Camera::main()->WorldToScreenPoint(world);
    return {p.x, p.y};
  }
  // Where the pointer goes for the unit aim's ray, shifted by the drag offset, to meet the unit's body.
  Vector2 PointerAt(const Figure& f) const {
    // The unit aim adds DargOffset to the pointer before it casts its ray, so the offset is taken
    // off here. The point 0.6 above the unit's position lies in its body rather than at its feet.
    return ScreenOf(f.Position() + Vector3{0.f, 0.6f, 0.f}) - Vector2{root->DargOffset.x, root->DargOffset.y};
  }
  void Tap(Button b, int heldFrames) {
    engine::PointerEventData e;
    Skill(b)->OnPointerDown(e);
    // Frames passing between press and release are what the button measures as the length of the
    // hold, at 60 frames a second.
    Frames(heldFrames);
    Skill(b)->OnPointerUp(e);
  }
  // One drag of the button through the points; the release waits for done between the last move
  // and the end (a unit dying, say).
  void Aim(Button b, const std::vector<Vector2>& points, const std::function<void()>& beforeRelease = nullptr) {
    UI_HeroSkillbotton* button = Skill(b);
    engine::PointerEventData e;
    button->OnPointerDown(e);
    button->OnBeginDrag(e);
    // Both are read while the drag is on, because the release restores the speed and hides the
    // arrow before a test could look.
    aimSpeed = engine::Time::timeScale();
    arrowShown = arrow->activeSelf();
    for (Vector2 p : points) {
      // The event data stays empty: the button takes the pointer from Input, so the position is
      // set and a frame run before each OnDrag.
      engine::Input::SetPointer(p);
      Frames(1);
      button->OnDrag(e);
    }
    if (beforeRelease) beforeRelease();
    // The pointer-up arrives before the end of the drag, so the button must not mistake it for a
    // tap.
    button->OnPointerUp(e);
    button->OnEndDrag(e);
  }

  UI_HeroSkillContrl* bar = nullptr;
  UI_HeroSkillPlane* plane = nullptr;
  engine::GameObject* arrow = nullptr;
  Figure* unit = nullptr;
  Figure* foe = nullptr;
  Figure* ally = nullptr;
  float aimSpeed = 0.f;
  bool arrowShown = false;
};

TEST_F(HeroSkillBarTest, ThePanelShowsTheHeroItsSkillsAndPassivesAndGoesWithTheHero) {
  EXPECT_EQ(plane->Name->text, "森林守护者");
  EXPECT_EQ(Skill(kTile)->gameObject()->name(), "岩崩");
  EXPECT_EQ(Skill(kTile)->Name->text, "岩崩");
  EXPECT_EQ(Skill(kTile)->m_IconImage->sprite, "emoji/✨");
  // Comparing addresses shows that the button works on the hero's entry and not on a copy, whose
  // cool-down would drift away from the hero's.
  EXPECT_EQ(&Skill(kTile)->m_skillData()->SkillConfig, &Data(kTile).SkillConfig);  // the hero's own entry
  auto* passive = plane->SkillGround->children().back()->gameObject()->GetComponent<UI_HeroPassiveSkillbotton>();
  ASSERT_NE(passive, nullptr);
  EXPECT_EQ(passive->Name->text, "森林号令");
  ASSERT_EQ(plane->PortraitRoot->children().size(), 1u);

  // The passive's text toggles; pressing an active skill hides it.
  passive->Select();
  EXPECT_TRUE(bar->skillInfo->activeSelf());
  EXPECT_EQ(bar->skillInfoText->text, "森林号令:友方攻击力+3");
  passive->Select();
  EXPECT_FALSE(bar->skillInfo->activeSelf());
  passive->Select();
  Tap(kTile, 1);
  EXPECT_FALSE(bar->skillInfo->activeSelf());

  // ClearSelf takes the panel away with the hero, after which the raw pointer is stale; the Ref
  // turns false and can still be asked.
  const engine::Ref<UI_HeroSkillPlane> kept(plane);
  unit->ClearSelf();
  Frames(2);
  EXPECT_FALSE(kept);
}

TEST_F(HeroSkillBarTest, TheDialAndSecondsFollowTheHerosCoolDown) {
  struct Case {
    Button button;
    float timer;
    float fill;
    const char* text;
  };
  // The dial is the time left over the skill's cooling time: 12.5 / 25 = 0.5 and 2.5 / 25 = 0.1.
  for (const Case& c : std::vector<Case>{{kTile, 12.5f, 0.5f, "12.5s"},
                                         {kTile, 2.5f, 0.1f, "2.5s"},
                                         {kTile, 0.f, 0.f, ""},
                                         {kTapNoCooling, 0.f, 0.f, ""},  // no cool-down: an empty dial, no 0/0
                                         {kTapNoCooling, 1.f, 0.f, "1.0s"}}) {
    Data(c.button).Timer = c.timer;
    Frames(1);
    // The exact match also shows that the frame before it did not run the timer down, as the scene
    // is still in preparation.
    EXPECT_FLOAT_EQ(Skill(c.button)->m_Cooling->fillAmount, c.fill) << c.timer;
    EXPECT_EQ(Skill(c.button)->coolingText->text, c.text) << c.timer;
  }
}

TEST_F(HeroSkillBarTest, ATapUnderHalfASecondUsesTheClickSkillAndALongerHoldOrADragDoesNot) {
  engine::Log::Capture game{kGameLogSource};
  Tap(kTap, 29);  // 0.48 s
  EXPECT_EQ(unit->m_BuffList[Slot::AreaStrike].arg1, 150.f);
  EXPECT_EQ(unit->m_BuffList[Slot::AreaStrike].arg2, 1.f);
  // Read straight after the release with no frame between, so the full 15 is still there.
  EXPECT_EQ(Data(kTap).Timer, 15.f);
  EXPECT_EQ(game.Count("英雄技能 1 "), 1u);
  // Cooling: a second tap does nothing and logs nothing.
  Tap(kTap, 1);
  EXPECT_EQ(unit->m_BuffList[Slot::AreaStrike].arg1, 150.f);
  EXPECT_EQ(game.Count("英雄技能 1 "), 1u);

  // Cleared by hand so that the long press and the drag below fail for their own reasons and not
  // because the skill is cooling.
  Data(kTap).Timer = 0.f;
  Tap(kTap, 31);  // 0.52 s: a long press shows the text instead
  EXPECT_TRUE(game.Contains("显示技能说明"));
  // The drag holds the button for a single frame, far under half a second, and still must not
  // count as a tap.
  Aim(kTap, {{640.f, 400.f}});
  EXPECT_EQ(unit->m_BuffList[Slot::AreaStrike].arg1, 150.f);
  EXPECT_EQ(Data(kTap).Timer, 0.f);
  EXPECT_EQ(engine::Time::timeScale(), 1.f);  // a CLICK skill never slows the game
  EXPECT_FALSE(arrowShown);

  // Another tap id only starts its cool-down.
  Tap(kTapNoCooling, 1);
  EXPECT_EQ(unit->m_BuffList[Slot::AreaStrike].arg1, 150.f);
  EXPECT_EQ(game.Count("英雄技能 6 "), 1u);
}

TEST_F(HeroSkillBarTest, AimedSkillsLaunchOnTheirTargetOnlyWhenTheAimHolds) {
  // A speed other than 1 tells a return to the game's own speed apart from a plain return to 1.
  GameRoot::GlobalSpeed = 2.f;
  struct Case {
    const char* name;
    Button button;
    std::function<std::vector<Vector2>(HeroSkillBarTest&)> points;
    std::function<void(HeroSkillBarTest&)> beforeRelease;
    bool launched;
  };
  auto tileOf = [](const Figure* f) { return [f](HeroSkillBarTest& t) { return std::vector<Vector2>{t.ScreenOf(f->Position())}; }; };
  // Takes a pointer to the fixture's member, so the unit's place on screen is worked out when the
  // case runs and not when the table is built.
  auto onto = [](Figure* HeroSkillBarTest::*who) {
    return [who](HeroSkillBarTest& t) { return std::vector<Vector2>{t.PointerAt(*(t.*who))}; };
  };
  const std::vector<Case> cases = {
      {"tile under the pointer", kTile, tileOf(foe), nullptr, true},
      {"tile off the field", kTile, [](HeroSkillBarTest&) { return std::vector<Vector2>{{5.f, 5.f}}; }, nullptr, false},
      {"enemy under the ray", kUnit, onto(&HeroSkillBarTest::foe), nullptr, true},
      {"enemy aimed, then a miss", kUnit,
       [](HeroSkillBarTest& t) { return std::vector<Vector2>{t.PointerAt(*t.foe), {5.f, 5.f}}; }, nullptr, false},
      {"an enemy skill ignores a friend", kUnit, onto(&HeroSkillBarTest::ally), nullptr, false},
      {"a friend skill takes a friend", kFriendUnit, onto(&HeroSkillBarTest::ally), nullptr, true},
      {"the aimed enemy dies before the release", kUnit, onto(&HeroSkillBarTest::foe),
       [](HeroSkillBarTest& t) { t.foe->Dead = true; }, false},
      {"a template without a skill object", kNoObject, tileOf(foe), nullptr, false},
      {"still cooling", kTile, tileOf(foe), [](HeroSkillBarTest&) {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A launched skill goes on cooling, and most cases share buttons, so a leftover timer would
    // block the next case.
    for (int b = 0; b < kCount; ++b) Data(static_cast<Button>(b)).Timer = 0.f;
    foe->Dead = false;
    if (std::string(c.name) == "still cooling") Data(c.button).Timer = 3.f;
    const float before = Data(c.button).Timer;
    engine::Log::Capture game{kGameLogSource};
    Aim(c.button, c.points(*this), c.beforeRelease ? [&] { c.beforeRelease(*this); } : std::function<void()>());
    const bool cooling = std::string(c.name) == "still cooling";
    EXPECT_EQ(arrowShown, !cooling);
    // The factor applies to the current game speed: 2 * 0.1 = 0.2. A cooling skill never enters
    // the aim and leaves the speed at 2.
    EXPECT_FLOAT_EQ(aimSpeed, cooling ? 2.f : 0.2f);  // a tenth of the game's speed while aiming
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2.f);  // and the game's speed back on release
    EXPECT_FALSE(arrow->activeSelf());
    EXPECT_FALSE(foe->IsSelect());
    EXPECT_FALSE(ally->IsSelect());
    EXPECT_EQ(Skill(c.button)->SelectFigure.get(), nullptr);
    // The space after the number keeps the id from matching a longer one that begins with the same
    // digit.
    const std::string launch = "英雄技能 " + std::to_string(static_cast<int>(c.button) + 1) + " ";
    if (c.launched) {
      EXPECT_EQ(game.Count(launch), 1u);
      // The whole cool-down is charged at the release, and only when an object was launched.
      EXPECT_EQ(Data(c.button).Timer, Data(c.button).CoolingTime);
    } else {
      EXPECT_EQ(game.Count(launch), 0u);
      EXPECT_EQ(Data(c.button).Timer, before);  // nothing launched, nothing spent
    }
    Frames(1);
  }
  GameRoot::GlobalSpeed = 1.f;
}

TEST_F(HeroSkillBarTest, TheReleaseMakesTheSkillUnderTheEffectRootAimedAtTheTileAndTellsTheTutorial) {
  root->GameMode = GAME_MODE::TUTORIAL;
  tutorial->Step = 6;
  // The tile aim uses the pointer as it is, without DargOffset, so the plain screen position of
  // the foe hits its tile.
  Aim(kTile, {ScreenOf(foe->Position())});
  const std::vector<ActiveSkill_1*> blasts = engine::FindObjectsOfType<ActiveSkill_1>();
  ASSERT_EQ(blasts.size(), 1u);
  // The skill object hangs under the shared effect root and not under the button, so it does not
  // go away with the panel.
  EXPECT_EQ(blasts[0]->transform()->parent(), manager->AttackEffectRoot.get());
  EXPECT_EQ(blasts[0]->m_Belonger.get(), unit);
  EXPECT_EQ(blasts[0]->TargetTile, manager->Map()->Tile(foe->Position()));
  // The release itself ends the tutorial step, which moves Step from 6 to 7.
  EXPECT_TRUE(tutorial->StepEndAt(2));
  EXPECT_EQ(tutorial->Step, 7);
  root->GameMode = GAME_MODE::CHAPTER;
}

TEST_F(HeroSkillBarTest, TheUnitAimReachesAnEnemyOnEveryTileOfTheField) {
  // Every other unit out of the ray's way.
  for (const auto* side : {&manager->FriendList, &manager->EnemyList})
    for (Figure* f : BattleManager::Figures(*side))
      if (f != foe) f->transform()->SetPosition({100.f, 0.f, 100.f});
  UI_HeroSkillbotton* button = Skill(kUnit);
  engine::PointerEventData e;
  // The button is driven by hand without Aim(), because the aim has to stay open while the foe is
  // moved from tile to tile.
  button->OnBeginDrag(e);
  for (const auto& [pos, tile] : manager->Map()->Tiles) {
    foe->transform()->SetPosition(tile->WorldPos);
    for (float height : {0.2f, 0.6f, 1.f}) {
      // Cleared before each probe, since a hit left over from the last position would let a miss
      // pass.
      button->SelectFigure = nullptr;
      engine::Input::SetPointer(ScreenOf(tile->WorldPos + Vector3{0.f, height, 0.f}) -
                                Vector2{root->DargOffset.x, root->DargOffset.y});
      button->OnDrag(e);
      EXPECT_EQ(button->SelectFigure.get(), foe) << "tile at " << tile->WorldPos.x << ", " << tile->WorldPos.z
                                                 << ", height " << height;
    }
  }
  button->OnEndDrag(e);
}

TEST_F(HeroSkillBarTest, TheHeroLeavingMidAimRestoresTheSpeedAndClearsTheAim) {
  UI_HeroSkillbotton* button = Skill(kUnit);
  const engine::Ref<UI_HeroSkillbotton> kept(button);
  engine::PointerEventData e;
  button->OnBeginDrag(e);
  engine::Input::SetPointer(PointerAt(*foe));
  Frames(1);
  button->OnDrag(e);
  ASSERT_TRUE(foe->IsSelect());
  ASSERT_FLOAT_EQ(engine::Time::timeScale(), 0.1f);
  // No end-of-drag event follows. The button has to undo the slow time, the arrow and the foe's
  // selection on its own while it is being removed.
  unit->ClearSelf();
  Frames(2);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
  EXPECT_FALSE(arrow->activeSelf());
  EXPECT_FALSE(foe->IsSelect());
  // Checked through the Ref because the button is gone by now and the raw pointer must not be
  // used.
  EXPECT_FALSE(kept);
}

}  // namespace
