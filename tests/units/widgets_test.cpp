// What the player sees of a unit besides its animation: the HP bar with its lagging back bar,
// shield extension and skill bar, the tint, and the floating combat texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameModel.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/UI.h"
#include "support/UnitFixture.h"
#include "units/FigureColorContrl.h"
#include "units/FlyStringPool.h"
#include "units/Hpbar.h"

namespace {

// Runs units with the real HP bar widgets in place of the recording ones from the base fixture.
class WidgetsTest : public UnitFixture {
 protected:
  void SetUp() override {
    // Must come first: it creates the root and sets the test bar names that are replaced below.
    UnitFixture::SetUp();
    engine::Canvas::ResetScreenSize();
    root->HpbarPrefabNormal = "widgets/Hpbar_Normal";
    root->HpbarPrefabBoss = "widgets/Hpbar_Boss";
    engine::GameObject* screen = engine::NewObject("Screen");
    screen->AddComponent<engine::Canvas>();
    // Boss bars are parented here, under a screen canvas, and not under their unit.
    battle.bossRoot = engine::NewObject("BossHpBarRoot", screen->transform())->transform();
    engine::EnsureRect(battle.bossRoot->gameObject());
  }
  void TearDown() override {
    // The time scale is global, and a test that stops the clock would otherwise leave it stopped
    // for the next one.
    engine::Time::SetTimeScale(1.f);
    UnitFixture::TearDown();
  }

  static Hpbar* BarOf(const Figure& f) { return dynamic_cast<Hpbar*>(f.Hpbar.get()); }
  // A missing image gives -1, which no expected fill equals, so it can't pass for an empty bar.
  static float Fill(const engine::Ref<engine::Image>& image) { return image ? image->fillAmount : -1.f; }

  Figure* Unit(float mhp, float mshield = 0.f, TEAM team = TEAM::FRIEND, int id = 1) {
    FigureConfig c = PlainConfig(id);
    c.attributeBase.MHP = mhp;
    c.attributeBase.MSHIELD = mshield;
    return MakeUnit(c, team);
  }
};

// ---- HP bar ----

struct ShieldCase {
  const char* name;
  // The last two are the expected fills. The shield image is filled up to HP plus shield, so only
  // the part beyond the front shows as shield. The whole bar stands for MHP, or for HP plus shield
  // when that is more.
  float mhp, mshield, hp, shield, front, extension;
};

class HpbarShieldTest : public WidgetsTest, public ::testing::WithParamInterface<ShieldCase> {};

TEST_P(HpbarShieldTest, FrontAndShieldShareTheBar) {
  const ShieldCase& c = GetParam();
  Figure* u = Unit(c.mhp, c.mshield);
  ASSERT_TRUE(u);
  Hpbar* bar = BarOf(*u);
  ASSERT_TRUE(bar);
  // No frame runs between these setters and the checks, so the fills must follow the setters at
  // once.
  u->CurrentHealth(c.hp);
  u->CurrentShield(c.shield);
  EXPECT_NEAR(Fill(bar->hpBarFront), c.front, 1e-5f);
  EXPECT_NEAR(Fill(bar->shieldBar), c.extension, 1e-5f);
}

// In the first case 200 + 100 exceeds the MHP of 200, so the bar stands for 300: front 200/300,
// shield 300/300. In the second, 50 + 100 fits in 200: front 50/200, shield 150/200. A spent
// shield ends level with the front at 120/200, while a unit without the shield attribute has its
// shield image at 0, not at the front's 0.25.
INSTANTIATE_TEST_SUITE_P(
    Bars, HpbarShieldTest,
    ::testing::Values(ShieldCase{"FullHpHalfShield", 200, 100, 200, 100, 2.f / 3.f, 1.f},
                      ShieldCase{"ShieldWithinMhp", 200, 100, 50, 100, 0.25f, 0.75f},
                      ShieldCase{"ShieldSpent", 200, 100, 120, 0, 0.6f, 0.6f},
                      ShieldCase{"NoShieldAttribute", 200, 0, 50, 0, 0.25f, 0.f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WidgetsTest, TheBackBarWaitsInRealTimeThenClosesFivePercentAFrame) {
  Figure* u = Unit(200);
  Hpbar* bar = BarOf(*u);
  ASSERT_TRUE(bar);
  // The unit's HP arrives after the bar is bound, so the back bar first catches up with it.
  Frames(600);
  // An exact comparison: the back bar has to land on the value, not just come near it. The wait
  // measured below also needs this settled start.
  ASSERT_EQ(bar->oldHpVal, 200.f);
  EXPECT_FLOAT_EQ(Fill(bar->hpBarBack), 1.f);
  // Paused and with the game clock stopped, the lag still runs on real time.
  GameModel::isPause = true;
  engine::Time::SetTimeScale(0.f);
  u->CurrentHealth(100.f);
  EXPECT_FLOAT_EQ(Fill(bar->hpBarFront), 0.5f);
  Frames(22);  // 0.37 s
  EXPECT_FLOAT_EQ(bar->oldHpVal, 200.f);
  EXPECT_FLOAT_EQ(Fill(bar->hpBarBack), 1.f);
  int waited = 22;
  // Steps one frame at a time to catch the first move. The limit of 40 turns a bar that never
  // moves into a failed check instead of a hang.
  while (bar->oldHpVal == 200.f && waited < 40) {
    Frames(1);
    ++waited;
  }
  // At 60 frames a second, a wait of 0.4 s is 24 frames, with one more allowed for rounding.
  EXPECT_GE(waited, 24);
  EXPECT_LE(waited, 25);
  // Each frame closes 5 % of the remaining gap: 200 - 0.05 * 100 = 195, then 195 - 0.05 * 95 =
  // 190.25. The fill is 195/200 = 0.975.
  EXPECT_FLOAT_EQ(bar->oldHpVal, 195.f);
  EXPECT_FLOAT_EQ(Fill(bar->hpBarBack), 0.975f);
  Frames(1);
  EXPECT_FLOAT_EQ(bar->oldHpVal, 190.25f);
  // It settles on the front's value.
  Frames(600);
  EXPECT_EQ(bar->oldHpVal, 100.f);
  EXPECT_FLOAT_EQ(Fill(bar->hpBarBack), 0.5f);

  // A heal above the back bar makes it rise toward the front in the same way.
  u->CurrentHealth(180.f);
  EXPECT_FLOAT_EQ(Fill(bar->hpBarFront), 0.9f);
  // One frame more than the longest wait accepted above, so the rise has begun but is far from
  // done.
  Frames(26);
  EXPECT_GT(bar->oldHpVal, 100.f);
  EXPECT_LT(bar->oldHpVal, 180.f);
}

TEST_F(WidgetsTest, TheBossBarShowsNameAndHpAndGoesWithItsUnit) {
  FigureConfig c = PlainConfig(2500);
  c.Name = "石像领主";
  c.attributeBase.MHP = 1234.5f;  // MHP is the ceiling: 1235
  Figure* boss = MakeUnit(c, TEAM::ENEMY);
  Hpbar* bar = BarOf(*boss);
  ASSERT_TRUE(bar);
  EXPECT_TRUE(bar->IsBoss);
  EXPECT_EQ(bar->transform()->parent(), battle.bossRoot);
  ASSERT_TRUE(bar->Name && bar->HpVal);
  EXPECT_EQ(bar->Name->text, "石像领主");
  EXPECT_EQ(bar->HpVal->text, "1235/1235");
  boss->CurrentHealth(617.5f);
  // A fraction is kept in the text, while whole values are written without decimals.
  EXPECT_EQ(bar->HpVal->text, "617.5/1235");

  // The bar isn't a child of the unit, so destroying the unit's object doesn't take it along by
  // itself. The reference turns false once the bar is destroyed, where the raw pointer would
  // dangle.
  engine::Ref<Hpbar> ref(bar);
  engine::Destroy(boss->gameObject());
  Frames(3);
  EXPECT_FALSE(ref);
}

TEST_F(WidgetsTest, TheSkillBarFollowsTheAttachedBuffUntilDetached) {
  Figure* u = Unit(200);
  Hpbar* bar = BarOf(*u);
  ASSERT_TRUE(bar && bar->SkillBar);
  engine::GameObject* skillBar = bar->SkillBar->gameObject();
  // Nothing attached: showing keeps it hidden.
  bar->SkillBarShow(true);
  EXPECT_FALSE(skillBar->activeSelf());

  auto* buff = engine::NewObject("Buff")->AddComponent<TestBuff>();
  // Time is what remains of the interval, so the charge is 1 - 0.75 = 0.25.
  buff->Time = 0.75f;  // interval 1: a quarter charged
  // Attaching sets the fill straight away, but the bar is made visible only by the SkillBarShow
  // call that follows.
  bar->ShowSkill(*buff);
  EXPECT_EQ(bar->CurrentShowSkill(), buff);
  EXPECT_FLOAT_EQ(Fill(bar->SkillBar->BarFront), 0.25f);
  bar->SkillBarShow(true);
  EXPECT_TRUE(skillBar->activeSelf());
  // Raising the event by hand stands in for a tick and shows that the fill takes the event's value
  // as it is.
  buff->onChangeTime.Invoke(0.6f);
  EXPECT_FLOAT_EQ(Fill(bar->SkillBar->BarFront), 0.6f);

  // A bonus pass hides and detaches it.
  u->ClearSkill();
  EXPECT_FALSE(skillBar->activeSelf());
  EXPECT_EQ(bar->CurrentShowSkill(), nullptr);
  // The fill stays at 0.6, which shows that the bar has dropped its subscription and isn't merely
  // hidden.
  buff->onChangeTime.Invoke(0.9f);
  EXPECT_FLOAT_EQ(Fill(bar->SkillBar->BarFront), 0.6f);
}

TEST_F(WidgetsTest, TheCreatorColoursTheBarsBySide) {
  Figure* u = Unit(200);
  IHpbar* bar = u->Hpbar.get();
  ASSERT_TRUE(bar);
  // The unit is a friend but gets the enemy colours, so the check shows that the bar takes what it
  // is given and doesn't look at the team.
  bar->SetColors(root->EnemyHpBarFrontColor, root->EnemyHpBarBackColor, root->EnemyShieldBarColor);
  Hpbar* view = BarOf(*u);
  EXPECT_EQ(view->hpBarFront->color, root->EnemyHpBarFrontColor);
  EXPECT_EQ(view->hpBarBack->color, root->EnemyHpBarBackColor);
  EXPECT_EQ(view->shieldBar->color, root->EnemyShieldBarColor);
}

// ---- Tint ----

TEST_F(WidgetsTest, SelectionAndFlashTintTheSkeleton) {
  // An enemy, because the selection colour checked below is the one for enemies.
  Figure* u = Unit(200, 0.f, TEAM::ENEMY);
  auto* tint = dynamic_cast<FigureColorContrl*>(u->ColorContrl.get());
  ASSERT_TRUE(tint);
  EXPECT_EQ(tint->gameObject(), u->skeletonAnimation.get());
  // The unit's skeleton takes the colour.
  auto* skeleton = tint->gameObject()->GetComponent<engine::SkeletonAnimation>();
  ASSERT_TRUE(skeleton);
  // Init reads the resting colour from the skeleton, so the new colour is set first and Init is
  // run again.
  skeleton->SetBlack({0.1f, 0.1f, 0.1f, 1.f});
  tint->Init(*u);
  EXPECT_EQ(tint->CurrentColor, (GameColor{0.1f, 0.1f, 0.1f, 1.f}));

  u->IsSelect(true);
  EXPECT_EQ(skeleton->black(), root->EnemySelectColor);
  // Deselecting goes back to CurrentColor, the resting colour, which selection leaves unchanged.
  u->IsSelect(false);
  EXPECT_EQ(skeleton->black(), tint->CurrentColor);

  // Fixes the flash length for the two checks: after 0.05 s it is still on, and after a further
  // 0.1 s, about 0.15 s in all, it is over.
  root->interval = 0.1f;
  tint->Flash();
  EXPECT_EQ(skeleton->black(), root->flashColor);
  RunUntil(engine::Time::time() + 0.05f);
  EXPECT_EQ(skeleton->black(), root->flashColor);
  RunUntil(engine::Time::time() + 0.1f);
  EXPECT_EQ(skeleton->black(), tint->CurrentColor);
}

// The first flash runs from 0 to 0.1 s and the second from about 0.05 to 0.15 s. The check near
// 0.12 s falls between the two ends.
TEST_F(WidgetsTest, OverlappingFlashesEachRestoreTheRestingColour) {
  Figure* u = Unit(200);
  auto* tint = dynamic_cast<FigureColorContrl*>(u->ColorContrl.get());
  ASSERT_TRUE(tint);
  root->interval = 0.1f;
  const GameColor rest{0.f, 0.f, 1.f, 1.f};
  tint->SetCurrentColor(rest);
  tint->Flash();
  RunUntil(engine::Time::time() + 0.05f);
  tint->Flash();
  EXPECT_EQ(tint->AppliedColor(), root->flashColor);
  // The first flash ends while the second still runs: the resting colour, not the flash.
  RunUntil(engine::Time::time() + 0.07f);
  EXPECT_EQ(tint->AppliedColor(), rest);
  // Puts the flash colour back by hand without touching the resting colour. Otherwise the resting
  // colour would already be showing and the second flash's restore couldn't be seen.
  tint->ChangeColor(root->flashColor);
  RunUntil(engine::Time::time() + 0.07f);
  EXPECT_EQ(tint->AppliedColor(), rest);
  // Drops the resting colour set at the start of the test and returns to the base colour.
  tint->ResetCurrentColor();
  EXPECT_EQ(tint->CurrentColor, tint->BaseColor);
}

// ---- Floating texts ----

class FlyStringTest : public WidgetsTest {
 protected:
  void SetUp() override {
    WidgetsTest::SetUp();
    engine::GameObject* eye = engine::NewObject("Main Camera");
    eye->transform()->SetPosition({0, 10, -10});
    eye->transform()->SetEulerAngles({45, 0, 0});
    // The pool isn't handed this camera. It is marked as the main one, and the expected label
    // places are computed from it.
    camera = eye->AddComponent<engine::Camera>([](engine::Camera& c) { c.isMainCamera = true; });
    engine::GameObject* go = engine::NewObject("FlyStringPool");
    go->AddComponent<engine::Canvas>();
    pool = go->AddComponent<FlyStringPool>([](FlyStringPool& p) { p.m_Prefab = "widgets/FlyString"; });
  }

  // Where a world point's label sits before any offset: on the 1280 x 720 canvas, from its centre.
  engine::Vector2 Anchor(engine::Vector3 world) const {
    // The screen's centre (640, 360) becomes (0, 0), so a screen point of (700, 400) gives (60,
    // 40). This holds only at the screen size that WidgetsTest::SetUp resets.
    engine::Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x - 640.f, s.y - 360.f};
  }
  static engine::Vector2 Local(const FlyStringBase* item) {
    engine::Vector3 p = item->transform()->localPosition();
    return {p.x, p.y};
  }

  engine::Camera* camera = nullptr;
  FlyStringPool* pool = nullptr;
};

// What a damage type adds to a label: the icon tag before the number and the sideways shift from
// the anchor. The upward shift of 70 is the same for all the cases.
struct DamageCase {
  DAMAGE_TYPE type;
  const char* prefix;
  float dx;
};

TEST_F(FlyStringTest, DamageTypesChoosePrefixOffsetAndColour) {
  const DamageCase cases[] = {
      {DAMAGE_TYPE::NORMAL, "", 0},           {DAMAGE_TYPE::NORMAL_CRITICAL, "<sprite=13>", 40},
      {DAMAGE_TYPE::POISONING, "<sprite=18>", -40}, {DAMAGE_TYPE::POISONING_CRITICAL, "", 0},
      {DAMAGE_TYPE::HEALING, "<sprite=12>", 40},    {DAMAGE_TYPE::FIRE, "<sprite=16>", -40},
      {DAMAGE_TYPE::FIRE_CRI, "", 0},               {DAMAGE_TYPE::ICE, "<sprite=17>", -40},
      {DAMAGE_TYPE::ICE_CRI, "", 0},                {DAMAGE_TYPE::BLOOD, "<sprite=19>", -40},
      {DAMAGE_TYPE::BLOOD_CRI, "", 0},              {DAMAGE_TYPE::NORMAL_BLOCK, "<sprite=20>", 0},
  };
  const engine::Vector3 at{1.f, 0.f, 2.f};
  const engine::Vector2 anchor = Anchor(at);
  // No frame runs inside the loop, so each label is checked in its starting state, at scale 0 and
  // growing, and earlier labels have not yet gone back to the pool.
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    FlyStringBase* item = pool->DamageString("37", 1.f, c.type, at);
    ASSERT_TRUE(item && item->TextLabel);
    EXPECT_EQ(item->TextLabel->text, std::string(c.prefix) + "37");
    EXPECT_NEAR(Local(item).x, anchor.x + c.dx, 0.01f);
    EXPECT_NEAR(Local(item).y, anchor.y + 70.f, 0.01f);
    // The lookup's result is dereferenced, so the root's colour table needs an entry for each type
    // listed here.
    EXPECT_EQ(item->TextLabel->color, *root->damageColor.Get(c.type));
    EXPECT_EQ(item->transform()->localScale().x, 0.f);
    EXPECT_EQ(item->type, FlyStringBase::kGrowing);
  }
}

TEST_F(FlyStringTest, TheLabelsSpritesAreArtOfTheCatalogue) {
  FlyStringBase* item = pool->CreateItem("x", 1.f, GameColor::White(), {});
  ASSERT_TRUE(item && item->TextLabel);
  const std::vector<std::string>& sprites = item->TextLabel->sprites;
  // Every index a text can name has art: the damage prefixes and each attribute's icon.
  std::vector<int> used = {12, 13, 16, 17, 18, 19, 20};
  // The icon indices are stored as strings because they are pasted into sprite tags; here they
  // become positions in the label's sprite list.
  for (const auto& [attribute, index] : root->attributeIconString) used.push_back(std::stoi(index));
  for (int i : used) {
    // Stops the test before an index past the end is used below.
    ASSERT_LT(i, static_cast<int>(sprites.size()));
    EXPECT_FALSE(sprites[static_cast<std::size_t>(i)].empty()) << i;
  }
  // No attribute icon shares an index with a damage prefix.
  for (const auto& [attribute, index] : root->attributeIconString)
    for (int d : {12, 13, 16, 17, 18, 19, 20}) EXPECT_NE(std::stoi(index), d) << static_cast<int>(attribute);
}

TEST_F(FlyStringTest, PlainAndAttributeTextsAndTheirPlaces) {
  const engine::Vector3 at{-1.f, 0.f, 1.f};
  const engine::Vector2 anchor = Anchor(at);
  FlyStringBase* item = pool->CreateItem("超级强化", 1.f, GameColor{0.5f, 0.6f, 0.7f, 0.2f}, at);
  ASSERT_TRUE(item);
  EXPECT_EQ(item->TextLabel->text, "超级强化");
  // CreateItem places the text right on the anchor, without the rise of 70 that damage and
  // attribute texts get.
  EXPECT_NEAR(Local(item).x, anchor.x, 0.01f);
  EXPECT_NEAR(Local(item).y, anchor.y, 0.01f);
  // The caller's colour at full alpha.
  EXPECT_EQ(item->TextLabel->color, (GameColor{0.5f, 0.6f, 0.7f, 1.f}));
  EXPECT_EQ(item->m_Color, item->TextLabel->color);

  // The caller's offset comes on top of the usual rise: 70 + 26 = 96 above the anchor. The colour
  // tags in the text are passed through unchanged behind the icon.
  item = pool->AttributeChangeString("<color=#00FF03>+5</color>", 1.f, ATTRIBUTE::ATK, at, {0.f, 26.f});
  ASSERT_TRUE(item);
  EXPECT_EQ(item->TextLabel->text, "<sprite=" + *root->attributeIconString.Get(ATTRIBUTE::ATK) + "><color=#00FF03>+5</color>");
  EXPECT_NEAR(Local(item).x, anchor.x, 0.01f);
  EXPECT_NEAR(Local(item).y, anchor.y + 70.f + 26.f, 0.01f);
}

TEST_F(FlyStringTest, ATextPopsInRisesHoldsAndReturnsToThePoolAlsoWhilePaused) {
  GameModel::isPause = true;
  FlyStringBase* item = pool->DamageString("12", 1.f, DAMAGE_TYPE::NORMAL, {});
  ASSERT_TRUE(item);
  const float y0 = Local(item).y;
  // The scale grows by 0.5 a frame. It reaches 1 on the second frame, but the state changes to
  // holding only on the third.
  Frames(1);
  EXPECT_EQ(item->transform()->localScale().x, 0.5f);
  EXPECT_EQ(item->transform()->localScale().y, 0.5f);
  Frames(1);
  EXPECT_EQ(item->transform()->localScale().x, 1.f);
  EXPECT_EQ(item->type, FlyStringBase::kGrowing);
  Frames(1);
  EXPECT_EQ(item->type, FlyStringBase::kHolding);
  // Three frames have passed, so the label rises 1 unit a frame, already while it grows.
  EXPECT_NEAR(Local(item).y, y0 + 3.f, 1e-3f);
  const float holdStart = engine::Time::time();

  int frames = 0;
  // The limit keeps a label that never leaves the holding state from hanging the test; the check
  // after the loop then fails.
  while (item->type == FlyStringBase::kHolding && frames < 400) {
    Frames(1);
    ++frames;
  }
  EXPECT_EQ(item->type, FlyStringBase::kShrinking);
  // The hold is timed on the game clock, which isPause alone doesn't stop.
  EXPECT_NEAR(engine::Time::time() - holdStart, 2.f, 0.05f);
  const float top = Local(item).y;
  // Two seconds are about 120 frames at 1 unit each, on top of the first 3. The bound of 110
  // leaves room for rounding.
  EXPECT_GT(top, y0 + 110.f);
  Frames(1);
  EXPECT_EQ(item->transform()->localScale().x, 0.5f);
  Frames(1);
  EXPECT_EQ(item->transform()->localScale().x, 0.f);
  // At scale 0 the label is still in use; it takes one more frame to be switched off and returned
  // to the pool.
  EXPECT_FALSE(item->InPool());
  Frames(1);
  EXPECT_TRUE(item->InPool());
  EXPECT_FALSE(item->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(Local(item).y, top);  // it does not rise while shrinking

  // The next text takes the same label again, restarted.
  EXPECT_EQ(pool->DamageString("7", 1.f, DAMAGE_TYPE::HEALING, {}), item);
  EXPECT_TRUE(item->gameObject()->activeSelf());
  EXPECT_EQ(item->type, FlyStringBase::kGrowing);
  EXPECT_EQ(item->transform()->localScale().x, 0.f);
}

TEST_F(FlyStringTest, WithoutACameraTextsStillShow) {
  engine::Destroy(camera->gameObject());
  // Gives the destruction a frame to take effect before the pool looks for a camera.
  Frames(1);
  FlyStringBase* item = pool->DamageString("5", 1.f, DAMAGE_TYPE::NORMAL_CRITICAL, {3.f, 0.f, 3.f});
  ASSERT_TRUE(item);
  // With no camera the anchor is the canvas centre whatever the world point, so only the critical
  // hit's shift of 40 and the rise of 70 remain.
  EXPECT_NEAR(Local(item).x, 40.f, 0.01f);
  EXPECT_NEAR(Local(item).y, 70.f, 0.01f);
}

}  // namespace
