/*
 * Follows spells from launch to landing and checks damage, the effects they leave and which units
 * they reach. The table rows work like those of the pooled shots: a unit gets a spell effect that
 * fires after one second, further launches are put off, and time runs on until the shot has
 * landed. Several rows change the field between launch and landing, to show what is fixed at
 * launch and what is decided on arrival. A second fixture runs the death ray with physics, so that
 * its hits come from real contacts. The last tests check how a BuffMarker sizes its sprite and
 * when it leaves the drawing to another one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "buffs/BuffMarker.h"
#include "buffs/SpellShots.h"
#include "engine/core/World.h"
#include "engine/data/Log.h"
#include "engine/data/Template.h"
#include "engine/render/SpriteRenderer.h"
#include "support/CombatFixture.h"
#include "units/BuffManager.h"
#include "units/PooledRegistration.h"

namespace {

// Effect IDs, as given to AddBuff and looked up again with GetOldBuff.
constexpr int kFireBall = 55, kIceGun = 67, kMeteor = 74, kSnow = 75, kRay = 84, kMagicBullet = 94;

// The game's spell records on the combat field.
class SpellShotTest : public CombatFixture {
 protected:
  SpellShotTest() : CombatFixture(false) {}

 public:
  using UnitFixture::battle;
  using UnitFixture::root;
  using UnitFixture::RunUntil;
  Figure* Unit(TEAM team, engine::Vector3Int at, float matk = 0.f, float mhp = 200.f) {
    FigureConfig c = Melee();
    c.attributeBase.MATK = matk;
    c.attributeBase.MHP = mhp;
    // No dodging, so the exact damage numbers in the rows do not depend on chance.
    c.attributeBase.DODGE = 0.f;
    return Place(c, team, at);
  }
  void Give(Figure* f, int id, float a2 = 0.f) {
    // Interval 1 puts the first launch one second ahead. The second argument is the spell's own
    // and stays 0 where a row does not need it.
    ASSERT_NE(f->m_BuffManager->AddBuff(SkillData{id, 1.f, a2, 0.f, 0.f, 0.f}), nullptr);
  }
  // The first launch, then its flight, and no other launch.
  // Short enough that a burn given on landing has not ticked yet.
  void Launch(Figure* owner, int id, float seconds = 0.6f) {
    RunUntil(engine::Time::time() + 1.05f);
    // Pushes the effect's timer far ahead, so no second launch falls into the flight and blurs the
    // numbers. The effect may be gone by now, hence the check.
    if (BuffBase* b = owner->m_BuffManager->GetOldBuff(id)) b->Time = 1000.f;
    RunUntil(engine::Time::time() + seconds);
  }
  static float Hp(const Figure* f) { return f->CurrentHealth(); }
  // True while the unit carries the effect with this ID; a lookup that finds none gives null.
  static bool Has(const Figure* f, int effect) { return f->m_BuffManager->GetOldBuff(effect) != nullptr; }
};

struct SpellRow {
  const char* name;
  std::function<void(SpellShotTest&)> run;
};
// Makes a failing row show up by its name in the test output.
std::ostream& operator<<(std::ostream& os, const SpellRow& r) { return os << r.name; }

class SpellShotTable : public SpellShotTest, public ::testing::WithParamInterface<SpellRow> {};

TEST_P(SpellShotTable, Launch) { GetParam().run(*this); }

INSTANTIATE_TEST_SUITE_P(
    Catalogue, SpellShotTable,
    ::testing::Values(
        SpellRow{"a_fireball_burns_its_target_for_base_plus_spell_power",
                 [](SpellShotTest& t) {
                   Figure* o = t.Unit(TEAM::FRIEND, {1, 0, 2}, 10.f);
                   Figure* foe = t.Unit(TEAM::ENEMY, {5, 0, 2});
                   // The target is set by hand, before the spell is given, so the shot does not
                   // depend on any choice of target by the unit.
                   o->m_Target = engine::Ref<Figure>(foe);
                   t.Give(o, kFireBall);
                   t.Launch(o, kFireBall);
                   // The 70 is a base of 60 plus the caster's MATK of 10. It is looked for as
                   // shown damage text, because the foe's health may also have dropped through the
                   // burn.
                   EXPECT_EQ(t.CountText("70"), 1);  // the burn's own ticks come on top
                   EXPECT_TRUE(SpellShotTest::Has(foe, 19));
                 }},
        SpellRow{"damage_is_fixed_at_launch",
                 [](SpellShotTest& t) {
                   Figure* o = t.Unit(TEAM::FRIEND, {1, 0, 2}, 10.f);
                   Figure* foe = t.Unit(TEAM::ENEMY, {6, 0, 2});
                   o->m_Target = engine::Ref<Figure>(foe);
                   t.Give(o, kIceGun);
                   t.RunUntil(engine::Time::time() + 1.05f);
                   o->m_BuffManager->GetOldBuff(kIceGun)->Time = 1000.f;
                   // Raised between launch and landing. Read at landing, the damage would be 160
                   // and the foe would be left with 40 instead of 140.
                   o->PlayerAttribute.attributeAddValue.MATK += 100.f;
                   o->AttributeUpdate(ATTRIBUTE::MATK);
                   // Three seconds leave ample time for the flight to x 6.
                   t.RunUntil(engine::Time::time() + 3.f);
                   EXPECT_EQ(SpellShotTest::Hp(foe), 200.f - 60.f);  // 50 + the 10 it had at launch
                   EXPECT_TRUE(SpellShotTest::Has(foe, 138));
                 }},
        SpellRow{"the_unit_on_the_tile_at_landing_takes_the_main_damage_the_rest_the_other",
                 [](SpellShotTest& t) {
                   Figure* o = t.Unit(TEAM::FRIEND, {1, 0, 2});
                   Figure* aimed = t.Unit(TEAM::ENEMY, {5, 0, 2});
                   Figure* beside = t.Unit(TEAM::ENEMY, {5, 0, 3});
                   o->m_Target = engine::Ref<Figure>(aimed);
                   t.Give(o, kMeteor);
                   t.RunUntil(engine::Time::time() + 1.05f);
                   o->m_BuffManager->GetOldBuff(kMeteor)->Time = 1000.f;
                   // The aimed unit steps away and the other onto its tile before the meteor lands.
                   aimed->freeOccupation();
                   beside->freeOccupation();
                   // Who stands where is recorded on both sides, the tile's figure and the unit's
                   // tiles, so both are written for both units. They were freed first so that
                   // neither old tile keeps its former unit.
                   t.map->Tile(engine::Vector3Int{5, 0, 2})->CurrentFigure(beside);
                   beside->CurrentTiles = {t.map->Tile(engine::Vector3Int{5, 0, 2})};
                   t.map->Tile(engine::Vector3Int{5, 0, 1})->CurrentFigure(aimed);
                   aimed->CurrentTiles = {t.map->Tile(engine::Vector3Int{5, 0, 1})};
                   t.RunUntil(engine::Time::time() + 0.6f);
                   // The unit now on the target tile lost 50 and the one aimed at lost 25. Taking
                   // the difference cancels the equal burn on both.
                   EXPECT_EQ(SpellShotTest::Hp(aimed) - SpellShotTest::Hp(beside), 25.f);  // both burn alike
                   EXPECT_EQ(t.CountText("50"), 1);
                   EXPECT_EQ(t.CountText("25"), 1);
                 }},
        SpellRow{"a_meteor_on_empty_ground_does_nothing_even_with_slot_99",
                 [](SpellShotTest& t) {
                   Figure* o = t.Unit(TEAM::FRIEND, {1, 0, 2});
                   CombatFixture::Set(*o, 99, 1.f);
                   Figure* aimed = t.Unit(TEAM::ENEMY, {5, 0, 2});
                   // Two tiles from the target tile, inside the wider ring that slot 99 gives in
                   // the rows below. If the blast went off on empty ground, this unit would burn.
                   Figure* far = t.Unit(TEAM::ENEMY, {3, 0, 2});
                   o->m_Target = engine::Ref<Figure>(aimed);
                   t.Give(o, kMeteor);
                   t.RunUntil(engine::Time::time() + 1.05f);
                   o->m_BuffManager->GetOldBuff(kMeteor)->Time = 1000.f;
                   // Takes the unit off the field after the launch, so the meteor is on its way to
                   // a tile that will be empty.
                   aimed->Delect();
                   t.RunUntil(engine::Time::time() + 3.f);
                   EXPECT_EQ(SpellShotTest::Hp(far), 200.f);
                   EXPECT_FALSE(SpellShotTest::Has(far, 19));
                 }},
        SpellRow{"with_slot_99_the_ring_burns_without_damage_and_spares_the_killed",
                 [](SpellShotTest& t) {
                   Figure* o = t.Unit(TEAM::FRIEND, {1, 0, 2});
                   CombatFixture::Set(*o, 99, 1.f);
                   // With 40 health the main damage of 50 kills it.
                   Figure* aimed = t.Unit(TEAM::ENEMY, {5, 0, 2}, 0.f, 40.f);
                   Figure* ring = t.Unit(TEAM::ENEMY, {3, 0, 2});
                   o->m_Target = engine::Ref<Figure>(aimed);
                   // The killed unit's object may be gone by the time of the check, so it is
                   // watched through a Ref and the raw pointer is not used again.
                   const engine::Ref<Figure> killed(aimed);
                   t.Give(o, kMeteor);
                   t.Launch(o, kMeteor);
                   // Holds if the object is gone as well as if it is still there and marked dead.
                   EXPECT_FALSE(killed && !killed->Dead);
                   // The blast's side damage of 25 would leave 175. Anything above 190 therefore
                   // means burn ticks and nothing else.
                   EXPECT_GT(SpellShotTest::Hp(ring), 190.f);  // its burn only, no blast
                   EXPECT_TRUE(SpellShotTest::Has(ring, 19));
                 }},
        SpellRow{"the_summoner_a_friendly_caster_brings_slot_99_to_its_meteor",
                 [](SpellShotTest& t) {
                   // The game's summoner with only its slot-99 passive; the meteor as a fast volley.
                   FigureConfig c = *t.root->GetFigureConfig(43);
                   ASSERT_FALSE(c.IsEnemy);
                   // Strips the record down to the one passive under test, so no other skill of
                   // the unit can reach the foes. The size check below makes sure that passive was
                   // there at all.
                   std::erase_if(c.PassiveSkill, [](const SkillData& s) { return s.ID != 99; });
                   ASSERT_EQ(c.PassiveSkill.size(), 1u);
                   Figure* o = t.Place(c, TEAM::FRIEND, {1, 0, 2});
                   // The passive sets the slot when the unit is placed; the row does not set it by
                   // hand as the ones above do.
                   EXPECT_EQ(o->m_BuffList[99].arg1, 1.f);
                   Figure* aimed = t.Unit(TEAM::ENEMY, {5, 0, 2});
                   Figure* ring = t.Unit(TEAM::ENEMY, {3, 0, 2});
                   o->m_Target = engine::Ref<Figure>(aimed);
                   t.Give(o, kMeteor);
                   t.Launch(o, kMeteor);
                   EXPECT_TRUE(SpellShotTest::Has(aimed, 19));
                   EXPECT_TRUE(SpellShotTest::Has(ring, 19));  // two tiles off: only the widened ring reaches
                 }},
        SpellRow{"a_target_off_the_grid_launches_no_tile_shot_and_says_so",
                 [](SpellShotTest& t) {
                   // Declared first, so it is already capturing when the launch fails.
                   engine::Log::Capture log;
                   Figure* o = t.Unit(TEAM::FRIEND, {1, 0, 2});
                   Figure* foe = t.Unit(TEAM::ENEMY, {5, 0, 2});
                   foe->freeOccupation();
                   // The unit stays alive and targeted but stands on no tile, which leaves a spell
                   // aimed at a tile without a place to land.
                   foe->CurrentTiles.clear();
                   o->m_Target = engine::Ref<Figure>(foe);
                   t.Give(o, kSnow);
                   t.Launch(o, kSnow, 0.5f);
                   EXPECT_TRUE(engine::FindObjectsOfType<SnowStorm>().empty());
                   // The message says that the unit's current tile is empty.
                   EXPECT_TRUE(log.Contains("单位的当前地块为空"));
                 }},
        SpellRow{"a_weak_ray_deals_at_least_one_and_hits_each_unit_once",
                 [](SpellShotTest& t) {
                   Figure* o = t.Unit(TEAM::FRIEND, {1, 0, 2});
                   // Takes 20 off the attack, and the spell's argument is just 1 percent, so the
                   // computed power falls below one and the minimum of 1 applies.
                   o->PlayerAttribute.attributeAddValue.ATK -= 20.f;
                   o->AttributeUpdate(ATTRIBUTE::ATK);
                   Figure* foe = t.Unit(TEAM::ENEMY, {5, 0, 2});
                   t.Give(o, kRay, 1.f);
                   t.RunUntil(engine::Time::time() + 1.05f);
                   o->m_BuffManager->GetOldBuff(kRay)->Time = 1000.f;
                   // The ray is an object of its own in the world, found by type since the effect
                   // does not hand it out.
                   const auto rays = engine::FindObjectsOfType<BulletDeathRay>();
                   ASSERT_EQ(rays.size(), 1u);
                   EXPECT_EQ(rays[0]->SkillPower, 1.f);
                   EXPECT_EQ(rays[0]->transform()->position().z, -2.5f);
                   EXPECT_EQ(rays[0]->AreaTeam(), TEAM::ENEMY);
                   // Called by hand to apply one hit without physics. The tests further down let
                   // the contacts do it.
                   rays[0]->AttackArea(*foe);
                   EXPECT_EQ(SpellShotTest::Hp(foe), 199.f);
                   // Together with the 1.05 s before, this outlasts the ray's life, which has to
                   // end without any help from the row.
                   t.RunUntil(engine::Time::time() + 1.1f);
                   EXPECT_TRUE(engine::FindObjectsOfType<BulletDeathRay>().empty());  // gone after its life
                 }},
        SpellRow{"a_magic_bullet_carries_template_power_plus_spell_power",
                 [](SpellShotTest& t) {
                   Figure* o = t.Unit(TEAM::FRIEND, {1, 0, 2}, 5.f);
                   Figure* foe = t.Unit(TEAM::ENEMY, {5, 0, 2});
                   o->m_Target = engine::Ref<Figure>(foe);
                   t.Give(o, kMagicBullet);
                   t.RunUntil(engine::Time::time() + 1.05f);
                   // Checked before front is called. The shot is read as it was armed, so its
                   // flight does not matter here.
                   ASSERT_FALSE(t.battle.bullets.empty());
                   EXPECT_EQ(t.battle.bullets.front()->HurtData.m_AttackPower, 20.f);  // 15 + 5
                   EXPECT_EQ(t.battle.bullets.front()->HurtData.DamageKind, DAMAGE_KIND::MAGIC);
                 }}),
    [](const ::testing::TestParamInfo<SpellRow>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The ray as the game makes it, its hits found by the physics through its column's trigger.
class DeathRayPhysics : public UnitFixture {
 protected:
  // Physics is switched on, because here the ray has to find its victims through its trigger.
  DeathRayPhysics() : UnitFixture({.physics = true, .anim = true}, false) {}
  void SetUp() override {
    // The base has to set up first, as the lines below work on what it prepared.
    UnitFixture::SetUp();
    battle.type = GAME_TYPE::BATTLE;
    // A fixed seed makes any random draw come out the same on each run.
    engine::Random::InitState(7);
  }
  Figure* At(TEAM team, engine::Vector3 at) {
    FigureConfig c = PlainConfig();
    c.attributeBase.DODGE = 0.f;
    // Together with DODGE at 0 this keeps chance out of the damage, so a hit takes exactly the
    // ray's power.
    c.attributeBase.CRT = -1.f;
    Figure* f = MakeUnit(c, team);
    // Placed by position alone, without a tile, since the physics looks at positions.
    f->transform()->SetPosition(at);
    return f;
  }
};

TEST_F(DeathRayPhysics, TheColumnHitsEveryFoeOfItsColumnAcrossTheFieldsDepthOnce) {
  Figure* owner = At(TEAM::FRIEND, {-6.f, 0.f, 0.f});
  // The rows of the battlefield's deepest column, edge tiles included, and a friend among them.
  std::vector<Figure*> column;
  for (float z : {-3.4641f, -1.7321f, 0.f, 1.7321f, 3.4641f}) column.push_back(At(TEAM::ENEMY, {0.f, 0.f, z}));
  // Stands between two rows of foes, in the middle of the column, so the ray must pass over it by
  // its team and not by its place.
  Figure* friendInColumn = At(TEAM::FRIEND, {0.f, 0.f, 0.8660f});
  ASSERT_NE(owner->m_BuffManager->AddBuff(SkillData{84, 1.f, 100.f, 0.f, 0.f, 0.f}), nullptr);
  RunUntil(engine::Time::time() + 1.05f);
  // Holds back a second ray, which would hit each foe again and spoil the count.
  owner->m_BuffManager->GetOldBuff(84)->Time = 1000.f;
  const auto rays = engine::FindObjectsOfType<BulletDeathRay>();
  ASSERT_EQ(rays.size(), 1u);
  // Copied now, because the ray is gone when the healths are compared.
  const float power = rays[0]->SkillPower;  // ATK 20 at 100 %
  EXPECT_EQ(power, 20.f);
  RunUntil(engine::Time::time() + 1.2f);  // the ray's whole life, touching them every frame
  EXPECT_TRUE(engine::FindObjectsOfType<BulletDeathRay>().empty());
  // Contact lasts for many frames, yet each foe loses the power once: 200 - 20 = 180.
  for (std::size_t i = 0; i < column.size(); ++i) EXPECT_EQ(column[i]->CurrentHealth(), 200.f - power) << "row " << i;
  EXPECT_EQ(friendInColumn->CurrentHealth(), 200.f);
  EXPECT_EQ(owner->CurrentHealth(), 200.f);
}

}  // namespace

namespace {

TEST_F(DeathRayPhysics, TheRayIsDrawnAsATallColumnAndAMarkOfNoHeightIsSquare) {
  engine::GameObject* ray = engine::Instantiate("skills/Skill_DeathRay");
  ASSERT_NE(ray, nullptr);
  const auto* body = ray->GetComponentInChildren<engine::SpriteRenderer>();
  ASSERT_NE(body, nullptr);
  // Compares the proportions and not exact sizes, so the art may change as long as it stays a tall
  // column.
  EXPECT_GT(body->size.y, 5.f * body->size.x);
  // Content is outside input: a height that is none, negative or no number draws the mark square.
  for (float height : {0.f, -3.f, std::numeric_limits<float>::quiet_NaN()}) {
    engine::GameObject* mark = engine::NewObject("Mark");
    // The fields are set in the callback, and the sprite is read right after without a frame in
    // between, so the mark has to size it while being added.
    mark->AddComponent<BuffMarker>([height](BuffMarker& m) {
      m.Sprite = "fx/death_ray";
      m.Size = 0.9f;
      m.Height = height;
    });
    const auto* sprite = mark->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    // Height falls back to Size. NaN needs a case of its own, because each ordered comparison with
    // it is false and a plain test for zero or less would let it through.
    EXPECT_EQ(sprite->size.y, 0.9f) << height;
  }
}

// A mark draws itself; it is no body of a shot with art of its own, and it gives way to a sprite its
// object already draws.
TEST_F(DeathRayPhysics, AMarkIsNoShotsBodyAndGivesWayToTheSpriteOfItsObject) {
  // The record below names its components by type, so the types must be registered before it is
  // instantiated.
  RegisterBulletsAndEffects();
  const auto shot = engine::JsonParse(R"({"name": "Shot", "components": [{"type": "BulletBase",
      "fields": {"Sprite": "emoji/🏹"}}], "children": [{"name": "Mark", "components": [{"type": "BuffMarker",
      "fields": {"Sprite": "emoji/💀"}}]}]})");
  ASSERT_TRUE(shot);
  engine::GameObject* go = engine::InstantiateJson(*shot);
  ASSERT_NE(go, nullptr);
  // The record has no child of this name: it is made for the bullet's own Sprite. Were the mark's
  // sprite taken for the shot's body, this child would be missing.
  engine::Transform* body = go->transform()->Find("Body");
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->gameObject()->GetComponent<engine::SpriteRenderer>()->sprite, "emoji/🏹");
  EXPECT_EQ(go->transform()->Find("Mark")->gameObject()->GetComponent<BuffMarker>()->sprite, "emoji/💀");

  engine::GameObject* drawn = engine::NewObject("Drawn");
  // Added before the mark, which has to find a renderer already drawing something.
  drawn->AddComponent<engine::SpriteRenderer>([](engine::SpriteRenderer& s) { s.sprite = "emoji/🛡️"; });
  const BuffMarker* mark =
      drawn->AddComponent<BuffMarker>([](BuffMarker& m) { m.Sprite = "emoji/💀"; });
  // The mark leaves its own sprite empty and does not touch the other one, so the object keeps
  // showing what it showed before.
  EXPECT_TRUE(mark->sprite.empty());
  EXPECT_EQ(drawn->GetComponent<engine::SpriteRenderer>()->sprite, "emoji/🛡️");
}

}  // namespace
