/*
 * Flies pooled bullets through a stepped physics world and checks whom they hit and when they
 * return. A test places units with box colliders, takes a bullet from its template's pool, turns
 * it, arms it with a HurtData and steps frames until it reports itself back in the pool. Hits do
 * not go through real damage: the fake battle's hit callback appends them to a list that the
 * checks read. The same bullet object serves flight after flight, so much of what is checked is
 * state that has to be reset between two takes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameModel.h"
#include "engine/app/EngineWorld.h"
#include "engine/core/Core.h"
#include "engine/physics/Collider.h"
#include "support/FakeBattle.h"
#include "units/BulletBase.h"
#include "units/BulletPool.h"
#include "units/BulletTargets.h"
#include "units/Figure.h"
#include "units/PoolDictionary.h"
#include "units/PooledRegistration.h"

using engine::Vector3;

namespace {

// One call of the battle's hit callback. The two units differ when a straight bullet pierces:
// victim is the unit just met, aimed stays the one it was armed with.
struct Hit {
  Figure* victim;
  float power;
  Figure* aimed;  // the hit's victim as the bullet carried it
};

// Member order matters here: world is a reference taken from engine, so engine has to be declared,
// and so built, before it.
class Bullets : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterBulletsAndEffects();
    root = engine::NewObject("AttackEffectRoot")->transform();
    // The hit is recorded as raw pointers, good for comparing while the units live and not for
    // reading a destroyed one.
    battle->hit = [this](Figure& victim, HurtData hurt) {
      hits.push_back({&victim, hurt.m_AttackPower, hurt.m_Victim.get()});
    };
  }

  Figure* Unit(const std::string& name, TEAM team, Vector3 pos) {
    engine::GameObject* go = engine::NewObject(name);
    go->transform()->SetPosition(pos);
    // The box is 0.8 wide, less than the spacing of 1 between the enemies of the piercing test, so
    // a bullet enters them one after another and the order of hits is fixed.
    go->AddComponent<engine::BoxCollider>([](engine::BoxCollider& b) { b.size = {0.8f, 1.f, 0.8f}; });
    return go->AddComponent<Figure>([team](Figure& f) { f.m_Team = team; });
  }
  BulletPool* Pool(const std::string& templ) {
    BulletPool* pool = FindOrCreatePool<BulletPool>(pools, templ, root);
    // Set on each ask, before an item is taken, so the pool has the recording battle also when it
    // was only just made.
    pool->Battle = battle;
    return pool;
  }
  // Takes a bullet, places and turns it as the attacker does, and arms it.
  BulletBase* Fire(const std::string& templ, Figure* attacker, Figure* victim, Vector3 from, Vector3 dir,
                   float power = 10.f) {
    BulletBase* b = Pool(templ)->CreateItem();
    b->transform()->SetPosition(from);
    b->transform()->SetRotation(engine::Quaternion::LookRotation(dir));
    HurtData hurt;
    hurt.m_AttackPower = power;
    hurt.m_Murderer = attacker;
    hurt.m_Victim = victim;
    // Arming comes last, once place and direction are set, because an unarmed bullet neither moves
    // nor hits. A straight bullet flies along the rotation given above.
    b->Init(hurt);
    return b;
  }
  // Frames until the bullet is back in its pool, at most `limit`.
  int FlyOut(BulletBase* b, int limit = 200) {
    // A result equal to limit can mean the bullet is still flying, so callers check InPool as
    // well. The default of 200 frames outlasts the 120 a bolt needs to run out its two seconds.
    int n = 0;
    while (!b->InPool() && n < limit) {
      world.Step();
      ++n;
    }
    return n;
  }
  // Keeps the order of the hits and any repeats, so comparing with a list also proves that no unit
  // was hit twice.
  std::vector<Figure*> Victims() const {
    std::vector<Figure*> out;
    for (const Hit& h : hits) out.push_back(h.victim);
    return out;
  }

  engine::EngineWorld engine{{.physics = true, .anim = true}};
  engine::World& world = engine.world();
  std::shared_ptr<FakeBattle> battle = std::make_shared<FakeBattle>();
  PoolDictionary pools;
  engine::Transform* root = nullptr;
  std::vector<Hit> hits;
};

TEST_F(Bullets, AStraightBulletPiercesItsCountOnEveryFlightFromOnePool) {
  Figure* shooter = Unit("shooter", TEAM::FRIEND, {-1, 0, 0});
  std::vector<Figure*> line;
  for (int i = 0; i < 4; ++i) line.push_back(Unit("enemy" + std::to_string(i), TEAM::ENEMY, {2.f + i, 0, 0}));

  BulletBase* first = Fire("bullets/Bullet_Bolt", shooter, line[0], {0, 0, 0}, Vector3::right);
  EXPECT_EQ(first->transform()->parent()->gameObject()->name(), "Pool:Bullet_Bolt");
  EXPECT_EQ(first->m_NumberOfPenetrations, 2.f);  // the template's count
  EXPECT_EQ(first->MoveType, BULLET_MOVE_TYPE::FOWARD);
  FlyOut(first);
  ASSERT_TRUE(first->InPool());
  // A count of 2 gives three victims: the bullet passes the units at x 2 and 3, ends at the one at
  // x 4 and leaves the one at x 5 alone.
  EXPECT_EQ(Victims(), (std::vector<Figure*>{line[0], line[1], line[2]}));
  for (const Hit& h : hits) EXPECT_EQ(h.aimed, line[0]);  // the victim stays the armed target

  // Flight after flight the same bullet comes out of the pool with its count restored.
  for (int flight = 0; flight < 2; ++flight) {
    hits.clear();
    BulletBase* again = Fire("bullets/Bullet_Bolt", shooter, line[0], {0, 0, 0}, Vector3::right);
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->m_NumberOfPenetrations, 2.f);
    FlyOut(again);
    EXPECT_EQ(Victims(), (std::vector<Figure*>{line[0], line[1], line[2]})) << "flight " << flight;
  }

  // Passing through all: every unit on the line, then back when its two seconds run out.
  hits.clear();
  BulletBase* through = Fire("bullets/Bullet_Bolt", shooter, line[0], {0, 0, 0}, Vector3::right);
  // Changed after the take, since taking restores the template's count. A negative count does not
  // run out, so here the lifetime ends the flight.
  through->m_NumberOfPenetrations = -1.f;
  const int frames = FlyOut(through);
  EXPECT_EQ(Victims(), line);
  // Two seconds at 60 frames a second are 120 frames, with one frame of slack.
  EXPECT_NEAR(frames, 120, 1);
  // The take must turn the -1 left by the last flight back into 2. It is the fifth take in this
  // test, and the pool has still made one bullet.
  EXPECT_EQ(Pool("bullets/Bullet_Bolt")->CreateItem()->m_NumberOfPenetrations, 2.f);
  EXPECT_EQ(Pool("bullets/Bullet_Bolt")->ObjPool->CountAll(), 1);
}

TEST_F(Bullets, AStraightBulletPassesItsOwnSideAndItsAttacker) {
  Figure* shooter = Unit("shooter", TEAM::FRIEND, {0, 0, 0});  // the bullet starts inside it
  Figure* friendUnit = Unit("friend", TEAM::FRIEND, {2, 0, 0});
  Figure* enemy = Unit("enemy", TEAM::ENEMY, {4, 0, 0});
  BulletBase* b = Fire("bullets/Bullet_Bolt", shooter, enemy, {0, 0, 0}, Vector3::right);
  // With a count of 0 the first hit ends the flight. Were the friend at x 2 taken for a hit, the
  // enemy at x 4 would not be reached.
  b->m_NumberOfPenetrations = 0.f;
  FlyOut(b);
  EXPECT_TRUE(b->InPool());
  EXPECT_EQ(Victims(), std::vector<Figure*>{enemy});
  EXPECT_EQ(b->m_Team, TEAM::FRIEND);
  (void)friendUnit;
  // Where it hit, the hit effect of the template played.
  EXPECT_EQ(battle->effects, std::vector<std::string>{"effects/Effect_Slash"});
}

TEST_F(Bullets, AHomingBulletHitsOnlyItsTarget) {
  Figure* archer = Unit("archer", TEAM::ENEMY, {0, 0, 0});
  Figure* inTheWay = Unit("in the way", TEAM::FRIEND, {2, 0, 0});
  Figure* target = Unit("target", TEAM::FRIEND, {4, 0, 0});
  // The start is raised by TargetOffset and the other unit stands on the way at x 2. The power of
  // 17 differs from Fire's default of 10, so the check below shows that the armed value arrives.
  BulletBase* arrow = Fire("bullets/Bullet_Arrow", archer, target, Vector3{0, 0, 0} + BulletBase::TargetOffset, Vector3::right, 17);
  EXPECT_EQ(arrow->m_Team, TEAM::ENEMY);
  FlyOut(arrow);
  EXPECT_TRUE(arrow->InPool());
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].victim, target);
  EXPECT_EQ(hits[0].power, 17.f);
  EXPECT_EQ(battle->effects, std::vector<std::string>{"effects/Effect_ArrowHit"});
  (void)inTheWay;
}

TEST_F(Bullets, AHomingBulletWhoseTargetIsGoneReturnsWithoutDamage) {
  // The two ways to lose a target: still there but marked dead, or its object destroyed.
  for (bool destroy : {false, true}) {
    hits.clear();
    Figure* archer = Unit("archer", TEAM::ENEMY, {0, 0, 0});
    Figure* target = Unit("target", TEAM::FRIEND, {8, 0, 0});
    BulletBase* arrow = Fire("bullets/Bullet_Arrow", archer, target, {0, 0.5f, 0}, Vector3::right);
    // Five frames put the arrow in mid-flight, still short of the target at x 8, before the target
    // is lost.
    for (int i = 0; i < 5; ++i) world.Step();
    ASSERT_FALSE(arrow->InPool());
    if (destroy) engine::Destroy(target->gameObject());
    else target->Dead = true;
    // The small limit makes the arrow give up soon after the loss; the default would also accept a
    // much later return.
    FlyOut(arrow, 5);
    EXPECT_TRUE(arrow->InPool()) << "destroyed " << destroy;
    EXPECT_FALSE(arrow->Inited);
    EXPECT_TRUE(hits.empty());
  }
}

TEST_F(Bullets, AReturnedBulletMeetsNothingMoreAndReleasingTwiceIsHarmless) {
  Figure* shooter = Unit("shooter", TEAM::FRIEND, {-3, 0, 0});
  // Two enemies the bullet meets in the same physics step.
  Unit("a", TEAM::ENEMY, {2, 0, 0.1f});
  Unit("b", TEAM::ENEMY, {2, 0, -0.1f});
  BulletBase* b = Fire("bullets/Bullet_Bolt", shooter, nullptr, {0, 0, 0}, Vector3::right);
  // The first contact already returns the bullet, so the second one of that step finds it in the
  // pool and must not count.
  b->m_NumberOfPenetrations = 0.f;
  FlyOut(b);
  EXPECT_EQ(hits.size(), 1u);

  b->DestroySelf();  // already back
  BulletPool* pool = Pool("bullets/Bullet_Bolt");
  EXPECT_EQ(pool->ObjPool->CountInactive(), 1);
  // One bullet is waiting, so the second take has to make a new one. Had the double release stored
  // it twice, both takes would give the same object.
  BulletBase* one = pool->CreateItem();
  BulletBase* two = pool->CreateItem();
  EXPECT_NE(one, two);  // never handed out twice
  two->DestroySelf();
  two->DestroySelf();
  EXPECT_EQ(pool->ObjPool->CountInactive(), 1);
}

TEST_F(Bullets, AnUnarmedBulletStaysWhereItWasPutAndNeverHits) {
  Figure* enemy = Unit("enemy", TEAM::ENEMY, {3, 0, 0});
  for (const char* templ : {"bullets/Bullet_Arrow", "bullets/Bullet_Bolt"}) {
    BulletBase* b = Pool(templ)->CreateItem();
    // Put right on the enemy, where an armed bullet would have its contact at once.
    b->transform()->SetPosition(enemy->Position());
    for (int i = 0; i < 30; ++i) world.Step();
    EXPECT_TRUE(hits.empty()) << templ;
    EXPECT_FALSE(b->InPool()) << templ;
    EXPECT_EQ(b->transform()->position(), enemy->Position()) << templ;
  }
}

TEST_F(Bullets, AContactReportedAfterTheReturnIsIgnored) {
  Figure* shooter = Unit("shooter", TEAM::FRIEND, {-3, 0, 0});
  Figure* enemy = Unit("enemy", TEAM::ENEMY, {6, 0, 0});
  BulletBase* b = Fire("bullets/Bullet_Bolt", shooter, enemy, {0, 0, 0}, Vector3::right);
  b->DestroySelf();
  // Calls the handler by hand, as the physics would for a contact found before the return but
  // reported after it.
  b->OnTriggerEnter(enemy->GetComponent<engine::Collider>());
  EXPECT_TRUE(hits.empty());
}

TEST_F(Bullets, TakingABulletResetsItsLifetimeAndScaleAfterAReturnMidFlight) {
  Figure* shooter = Unit("shooter", TEAM::FRIEND, {0, 0, 5});
  BulletBase* b = Fire("bullets/Bullet_Bolt", shooter, nullptr, {0, 0, 0}, Vector3::right);
  for (int i = 0; i < 30; ++i) world.Step();
  // Thirty frames are half a second, which leaves about 1.5 of the 2 seconds.
  EXPECT_LT(b->lifeTime, 1.6f);
  b->transform()->SetLocalScale({2, 2, 2});
  b->DestroySelf();
  BulletBase* again = Pool("bullets/Bullet_Bolt")->CreateItem();
  // Must be the same object, otherwise the checks below would look at a fresh bullet and prove
  // nothing about the reset.
  ASSERT_EQ(again, b);
  EXPECT_EQ(again->lifeTime, 2.f);
  EXPECT_EQ(again->transform()->localScale(), Vector3::one);
  EXPECT_FALSE(again->Inited);
}

}  // namespace

namespace {

TEST_F(Bullets, BulletsStandStillWhilePaused) {
  Figure* archer = Unit("archer", TEAM::ENEMY, {0, 0, 0});
  Figure* target = Unit("target", TEAM::FRIEND, {5, 0, 0});
  BulletBase* arrow = Fire("bullets/Bullet_Arrow", archer, target, {0, 0.5f, 0}, Vector3::right);
  BulletBase* bolt = Fire("bullets/Bullet_Bolt", archer, nullptr, {0, 0, 3}, Vector3::right);
  GameModel::isPause = true;
  for (int i = 0; i < 30; ++i) world.Step();
  // The flag is static and outlives the test, so it is cleared before the arrow flies on; left
  // set, it would hold up later tests too.
  GameModel::isPause = false;
  EXPECT_EQ(arrow->transform()->position(), Vector3(0, 0.5f, 0));
  EXPECT_EQ(bolt->transform()->position(), Vector3(0, 0, 3));
  EXPECT_EQ(bolt->lifeTime, 2.f);
  FlyOut(arrow);
  EXPECT_EQ(Victims(), std::vector<Figure*>{target});
}

}  // namespace
