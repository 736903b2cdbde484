#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimSystem.h"
#include "engine/core/Core.h"
#include "engine/data/Template.h"
#include "units/PSEffectBase.h"
#include "units/PSEffectBattleStart.h"
#include "units/PSEffectPool.h"
#include "units/PoolDictionary.h"
#include "units/PooledSound.h"

namespace {

class EffectPools : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ComponentRegistry::Register<PSEffectBase>("PSEffectBase");
    root = engine::NewObject("AttackEffectRoot")->transform();
    PooledSound::PlaySingleSound = [this](const std::string& clip) { sounds.push_back(clip); };
  }
  void TearDown() override { PooledSound::PlaySingleSound = nullptr; }
  PSEffectPool* Pool(const std::string& templ) { return FindOrCreatePool<PSEffectPool>(pools, templ, root); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step();
  }

  engine::World world;
  engine::AnimSystem anim{world};
  PoolDictionary pools;
  engine::Transform* root = nullptr;
  std::vector<std::string> sounds;
};

TEST_F(EffectPools, OnePoolObjectPerTemplateNamedAfterIt) {
  PSEffectPool* spark = Pool("effects/HitSpark");
  ASSERT_NE(spark, nullptr);
  EXPECT_EQ(spark->gameObject()->name(), "Pool:HitSpark");
  EXPECT_EQ(spark->transform()->parent(), root);
  EXPECT_EQ(spark->m_Prefab, "effects/HitSpark");
  EXPECT_EQ(spark->m_parent.get(), spark->transform());
  EXPECT_EQ(Pool("effects/HitSpark"), spark);
  PSEffectPool* smoke = Pool("effects/DeathSmoke");
  EXPECT_NE(smoke, spark);
  EXPECT_EQ(smoke->gameObject()->name(), "Pool:DeathSmoke");
  ASSERT_EQ(pools.size(), 2u);
  EXPECT_TRUE(pools.contains("HitSpark"));
  EXPECT_TRUE(pools.contains("DeathSmoke"));
}

TEST_F(EffectPools, AnEffectPlaysOnceAndReturnsWhenItsParticlesStop) {
  PSEffectPool* pool = Pool("effects/HitSpark");
  PSEffectBase* fx = pool->CreateItem();
  ASSERT_NE(fx, nullptr);
  ASSERT_NE(fx->System(), nullptr);
  EXPECT_FALSE(fx->System()->loop);
  EXPECT_EQ(fx->transform()->parent(), pool->transform());
  fx->transform()->setPosition({2, 1, 0});
  Frames(2);
  EXPECT_GT(fx->System()->particleCount(), 0);
  EXPECT_TRUE(fx->gameObject()->activeSelf());

  int frames = 0;
  while (fx->gameObject()->activeSelf() && frames < 120) {
    Frames(1);
    ++frames;
  }
  EXPECT_FALSE(fx->gameObject()->activeSelf());
  EXPECT_TRUE(fx->InPool());
  EXPECT_EQ(pool->ObjPool->CountInactive(), 1);

  // Taken again, the same object plays again from the start.
  PSEffectBase* again = pool->CreateItem();
  EXPECT_EQ(again, fx);
  Frames(1);
  EXPECT_GT(fx->System()->particleCount(), 0);
  Frames(120);
  EXPECT_FALSE(fx->gameObject()->activeSelf());
  EXPECT_EQ(pool->ObjPool->CountAll(), 1);
}

TEST_F(EffectPools, EffectsPlayingTogetherAreSeparateAndAllComeBack) {
  PSEffectPool* pool = Pool("effects/DeathSmoke");
  std::vector<PSEffectBase*> fx{pool->CreateItem(), pool->CreateItem(), pool->CreateItem()};
  EXPECT_NE(fx[0], fx[1]);
  EXPECT_NE(fx[1], fx[2]);
  Frames(200);
  for (PSEffectBase* e : fx) EXPECT_FALSE(e->gameObject()->activeSelf());
  EXPECT_EQ(pool->ObjPool->CountInactive(), 3);
}

TEST_F(EffectPools, ReleaseTwiceIsHarmlessAndAHiddenEffectIsNotReturnedByItsParticles) {
  PSEffectPool* pool = Pool("effects/HitSpark");
  PSEffectBase* fx = pool->CreateItem();
  fx->DestroySelf();
  fx->DestroySelf();
  EXPECT_EQ(pool->ObjPool->CountInactive(), 1);
  Frames(60);
  EXPECT_EQ(pool->ObjPool->CountInactive(), 1);

  // An effect its owner hid is not handed back by its particles stopping.
  PSEffectBase* shown = pool->CreateItem();
  Frames(1);
  shown->transform()->parent()->gameObject()->SetActive(false);
  Frames(120);
  EXPECT_FALSE(shown->InPool());
}

TEST_F(EffectPools, TheEffectSoundPlaysEachTimeItIsTaken) {
  engine::GameObject* go = engine::NewObject("Pool:Bang", root);
  PSEffectPool* pool = go->AddComponent<PSEffectPool>([&](PSEffectPool& p) {
    p.m_Prefab = "Bang";  // no template: the pool makes bare effects
    p.m_parent = go->transform();
  });
  pool->Initialized(true);
  PSEffectBase* fx = pool->CreateItem();
  EXPECT_TRUE(sounds.empty());  // no clip set
  fx->EffectSe = "sounds/tap.wav";
  fx->DestroySelf();
  pool->CreateItem();
  EXPECT_EQ(sounds, std::vector<std::string>{"sounds/tap.wav"});
}

TEST_F(EffectPools, APoolObjectThatIsGoneIsMadeAgain) {
  PSEffectPool* first = Pool("effects/HitSpark");
  engine::Destroy(first->gameObject());
  Frames(1);
  PSEffectPool* second = Pool("effects/HitSpark");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->gameObject()->name(), "Pool:HitSpark");
  EXPECT_NE(second->CreateItem(), nullptr);
  EXPECT_EQ(pools.size(), 1u);
}

TEST_F(EffectPools, BattleStartFlashHidesAfterItsTime) {
  engine::GameObject* go = engine::NewObject("BattleStartEffect");
  auto* flash = go->AddComponent<PSEffectBattleStart>();
  go->SetActive(false);
  flash->play();
  EXPECT_TRUE(go->activeSelf());
  Frames(136);  // 2.27 s
  EXPECT_TRUE(go->activeSelf());
  Frames(4);
  EXPECT_FALSE(go->activeSelf());
}

}  // namespace
