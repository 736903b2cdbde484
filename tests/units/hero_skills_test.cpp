/*
 * Puts hero skills on the combat field and checks what they do to units and which effects they
 * show. A test places units, makes a skill from its template and ties it to a hero, then gives it
 * a tile or a target and steps the world. The skill takes its power from the hero during Init, so
 * the hero's attributes have to be set before that. Results are read from the units' health, the
 * buff manager and battle.effects, the fixture's record of the effects shown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "buffs/HeroActiveSkills.h"
#include "core/GameLog.h"
#include "engine/core/World.h"
#include "engine/data/Log.h"
#include "engine/data/Template.h"
#include "support/CombatFixture.h"
#include "units/BuffManager.h"

namespace {

// The hero skills' own templates on the combat field, made as the hero bar makes them.
class HeroSkillTest : public CombatFixture {
 protected:
  HeroSkillTest() : CombatFixture(false) {}

  // DODGE is set to 0 so that a dodge roll cannot decide a health check. The default attack of 10
  // gives whole-number damage in the tests below.
  Figure* Unit(TEAM team, engine::Vector3Int at, float atk = 10.f, float dmgAdd = 0.f) {
    FigureConfig c = Melee();
    c.attributeBase.ATK = atk;
    c.attributeBase.DMG_ADD = dmgAdd;
    c.attributeBase.DODGE = 0.f;
    return Place(c, team, at);
  }
  // Ends with Init, so the caller sets the tile or target on a skill that already has its hero and
  // power. A missing template or component fails the test but still returns null, which is why
  // callers assert on the result before using it.
  template <class T>
  T* Make(const std::string& templ, Figure& hero) {
    engine::GameObject* go = engine::Instantiate(templ);
    EXPECT_NE(go, nullptr) << templ;
    T* skill = go ? go->GetComponent<T>() : nullptr;
    EXPECT_NE(skill, nullptr) << templ;
    if (skill) skill->Init(hero);
    return skill;
  }
  static float Hp(const Figure* f) { return f->CurrentHealth(); }
};

// The 6.6 row traced: 5 x 1.2 gives 6, and a DMG_ADD of 10 multiplies that by 1.1. The two bullets
// leave DMG_ADD out: 5 x 1.2 stays 6 in spite of a DMG_ADD of 50.
TEST_F(HeroSkillTest, EachTemplateTakesItsPowerFromTheHerosAttackRoundedHalfToEven) {
  struct Case {
    const char* templ;
    float atk, dmgAdd, power;
  };
  const std::vector<Case> cases = {
      {"skills/ActiveSkill_1", 10.f, 25.f, 15.f},          // 12 x 1.25
      {"skills/ActiveSkill_1", 0.f, 0.f, 1.f},             // at least 1
      {"skills/ActiveSkill_1", 5.f, 10.f, 6.6f},           // the factor after the rounding keeps a fraction
      {"skills/ActiveSkillBullet_2", 5.f, 50.f, 8.f},      // 7.5 to 8; no factor
      {"skills/ActiveSkillBullet_2", 0.f, 0.f, 1.f},
      {"skills/ActiveSkillBullet_1_old", 5.f, 50.f, 6.f},  // 6
      {"skills/ActiveSkillBullet_1_old", 12.5f, 0.f, 15.f},
  };
  for (const Case& c : cases) {
    Figure* hero = Unit(TEAM::FRIEND, {1, 0, 0}, c.atk, c.dmgAdd);
    // Fetched as the shared base class, which lets one loop check templates with different skill
    // components.
    auto* skill = Make<SkillLaunchBase>(c.templ, *hero);
    ASSERT_NE(skill, nullptr);
    EXPECT_FLOAT_EQ(skill->SkillPower, c.power) << c.templ << " ATK " << c.atk << " DMG_ADD " << c.dmgAdd;
    EXPECT_EQ(skill->m_Belonger.get(), hero);
    EXPECT_EQ(skill->transform()->position(), hero->Position() + battle.BulletOffset()) << c.templ;
    // Both objects go before the next case, and the frame lets the removal happen, since the next
    // hero is placed on the same tile.
    engine::Destroy(skill->gameObject());
    engine::Destroy(hero->gameObject());
    Frames(1);
  }
}

// Power is 10 x 1.2 x 1.25 = 15, so a struck unit falls from 200 to 185. The ally stands beside
// the target tile and is spared for its team; the far enemy is spared for its distance.
TEST_F(HeroSkillTest, TheBlastStrikesTheHerosFoesAroundTheTileOnItsFirstFrameAndShowsBothEffects) {
  Figure* hero = Unit(TEAM::FRIEND, {1, 0, 2}, 10.f, 25.f);
  Figure* near = Unit(TEAM::ENEMY, {4, 0, 2});
  Figure* far = Unit(TEAM::ENEMY, {6, 0, 2});
  Figure* ally = Unit(TEAM::FRIEND, {4, 0, 3});
  auto* blast = Make<ActiveSkill_1>("skills/ActiveSkill_1", *hero);
  ASSERT_NE(blast, nullptr);
  blast->TargetTile = map->Tile(engine::Vector3Int{4, 0, 2});
  // The blast removes itself, so it is watched through a Ref, which turns false once the object is
  // gone; the raw pointer could not tell.
  const engine::Ref<ActiveSkill_1> alive(blast);
  Frames(2);
  EXPECT_FALSE(alive);
  EXPECT_EQ(Hp(near), 185.f);
  EXPECT_EQ(Hp(far), 200.f);
  EXPECT_EQ(Hp(ally), 200.f);
  EXPECT_EQ(battle.effects, (std::vector<std::string>{"effects/Effect_HeroLaunch", "effects/Effect_RockFall"}));

  // On empty ground it strikes nothing and still shows both.
  battle.effects.clear();
  auto* miss = Make<ActiveSkill_1>("skills/ActiveSkill_1", *hero);
  ASSERT_NE(miss, nullptr);
  miss->TargetTile = map->Tile(engine::Vector3Int{2, 0, 0});
  Frames(2);
  // Still 185 from the first blast: a second strike would have left 170.
  EXPECT_EQ(Hp(near), 185.f);
  EXPECT_EQ(battle.effects.size(), 2u);
}

// Power is 10 x 1.5 = 15, hence 185. The enemy on the next tile keeps its 200, which sets this
// shot apart from the thorn shot's area hit.
TEST_F(HeroSkillTest, TheVineShotStrikesItsTargetAloneAndStunsItTwoSeconds) {
  Figure* hero = Unit(TEAM::FRIEND, {1, 0, 2}, 10.f);
  Figure* foe = Unit(TEAM::ENEMY, {4, 0, 2});
  Figure* beside = Unit(TEAM::ENEMY, {4, 0, 3});
  auto* shot = Make<ActiveSkillBullet_2>("skills/ActiveSkillBullet_2", *hero);
  ASSERT_NE(shot, nullptr);
  shot->SetTarget(foe);
  // Half a second covers the flight and is shorter than the two-second stun, so the stun is still
  // running when it is checked.
  RunUntil(engine::Time::time() + 0.5f);
  EXPECT_EQ(Hp(foe), 185.f);
  EXPECT_EQ(Hp(beside), 200.f);
  EXPECT_GT(foe->m_BuffList[Slot::Stunned].arg1, 0.f);
  ASSERT_NE(foe->m_BuffManager->GetOldBuff(combat_ids::kStun), nullptr);
  EXPECT_FLOAT_EQ(foe->m_BuffManager->GetOldBuff(combat_ids::kStun)->SkillData.arg1, 2.f);
  EXPECT_EQ(battle.effects, std::vector<std::string>{"effects/Effect_VineShot"});
}

// Power is 10 x 1.2 = 12, hence 188 for the target and for the enemy beside it. The ally next to
// the target is spared although it stands between hero and foe.
TEST_F(HeroSkillTest, TheThornShotStrikesTheFoesAroundItsTargetsTileWithMagic) {
  Figure* hero = Unit(TEAM::FRIEND, {1, 0, 2}, 10.f);
  Figure* foe = Unit(TEAM::ENEMY, {4, 0, 2});
  Figure* beside = Unit(TEAM::ENEMY, {4, 0, 3});
  Figure* far = Unit(TEAM::ENEMY, {6, 0, 2});
  Figure* ally = Unit(TEAM::FRIEND, {3, 0, 2});
  auto* shot = Make<ActiveSkillBullet_1_old>("skills/ActiveSkillBullet_1_old", *hero);
  ASSERT_NE(shot, nullptr);
  shot->SetTarget(foe);
  RunUntil(engine::Time::time() + 0.5f);
  EXPECT_EQ(Hp(foe), 188.f);
  EXPECT_EQ(Hp(beside), 188.f);
  EXPECT_EQ(Hp(far), 200.f);
  EXPECT_EQ(Hp(ally), 200.f);
  EXPECT_EQ(battle.effects, std::vector<std::string>{"effects/Effect_ThornBurst"});
}

TEST_F(HeroSkillTest, AShotWhoseTargetIsGoneOrOffTheGridVanishesWithoutAHit) {
  Figure* hero = Unit(TEAM::FRIEND, {1, 0, 2}, 10.f);
  Figure* foe = Unit(TEAM::ENEMY, {5, 0, 2});
  Figure* beside = Unit(TEAM::ENEMY, {5, 0, 3});
  auto* vine = Make<ActiveSkillBullet_2>("skills/ActiveSkillBullet_2", *hero);
  ASSERT_NE(vine, nullptr);
  vine->SetTarget(foe);
  const engine::Ref<SkillLaunchBase> vineAlive(vine);
  // Two frames put the shot in flight before its target is destroyed, so it loses a target it had
  // already been given.
  Frames(2);
  engine::Destroy(foe->gameObject());
  RunUntil(engine::Time::time() + 0.5f);
  EXPECT_FALSE(vineAlive);
  EXPECT_TRUE(battle.effects.empty());

  // A unit standing on no tile has no area: "单位的当前地块为空", and nothing is struck.
  Figure* floating = MakeUnit(Melee(), TEAM::ENEMY, true);
  auto* thorns = Make<ActiveSkillBullet_1_old>("skills/ActiveSkillBullet_1_old", *hero);
  ASSERT_NE(thorns, nullptr);
  thorns->SetTarget(floating);
  const engine::Ref<SkillLaunchBase> thornsAlive(thorns);
  // The capture has to exist before the shot arrives, or the message would be missed.
  engine::Log::Capture game{kGameLogSource};
  RunUntil(engine::Time::time() + 1.f);
  EXPECT_FALSE(thornsAlive);
  EXPECT_TRUE(game.Contains("单位的当前地块为空"));
  EXPECT_EQ(Hp(beside), 200.f);
  EXPECT_EQ(Hp(floating), floating->PlayerAttribute.attributeCurrent.MHP);
  EXPECT_TRUE(battle.effects.empty());
}

}  // namespace
