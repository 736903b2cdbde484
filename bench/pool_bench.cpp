/*
 * Runs whole world frames of a shooting fight to time pooled arrows and pooled hit sparks
 * together. The shooters take arrows from one pool and Init them with a HurtData; a landed arrow
 * comes back through the battle's Hit, which takes a spark from the second pool. The world must
 * exist before the units and pools are built, and the battle needs its spark pool before the first
 * frame.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/EngineWorld.h"
#include "engine/core/Core.h"
#include "engine/data/Assets.h"
#include "engine/physics/Collider.h"
#include "units/BulletBase.h"
#include "units/BulletPool.h"
#include "units/BattleContext.h"
#include "units/Figure.h"
#include "units/PSEffectPool.h"
#include "units/PoolDictionary.h"
#include "units/PooledRegistration.h"

namespace {

// A battle that counts the hits of its bullets and plays a spark where each lands.
struct SparkOnHit : BattleContext {
  // Borrowed from the effects dictionary and set after the pool is found; Hit uses it without a
  // null check.
  PSEffectPool* sparks = nullptr;
  std::int64_t hits = 0;
  void Hit(Figure& victim, HurtData) override {
    ++hits;
    // The pool may give no item; the hit is still counted, only the spark is left out.
    if (PSEffectBase* fx = sparks->CreateItem()) fx->transform()->SetPosition(victim.Position());
  }
};

// A fight's projectile load: 10 shooters loose an arrow each 0.5 s at 10 enemies 6 units away; every
// hit plays a spark from its pool. One iteration is one frame of the world.
void BM_ArrowsAndSparksFrame(benchmark::State& st) {
  engine::Assets::SetRoot(FERNGATE_SOURCE_DIR "/content");
  RegisterBulletsAndEffects();
  engine::EngineWorld engine{{.physics = true, .anim = true}};
  engine::World& world = engine.world();
  engine::Transform* root = engine::NewObject("AttackEffectRoot")->transform();
  PoolDictionary bullets, effects;
  std::vector<Figure*> shooters, enemies;
  for (int i = 0; i < 10; ++i) {
    for (TEAM team : {TEAM::FRIEND, TEAM::ENEMY}) {
      engine::GameObject* go = engine::NewObject("unit");
      // The sides face each other at x -3 and 3, and each pair shares a z from -5 to 4.
      go->transform()->SetPosition({team == TEAM::FRIEND ? -3.f : 3.f, 0.f, static_cast<float>(i) - 5.f});
      go->AddComponent<engine::BoxCollider>([](engine::BoxCollider& b) { b.size = {0.8f, 1.f, 0.8f}; });
      Figure* f = go->AddComponent<Figure>([team](Figure& u) { u.m_Team = team; });
      (team == TEAM::FRIEND ? shooters : enemies).push_back(f);
    }
  }
  PSEffectPool* sparks = FindOrCreatePool<PSEffectPool>(effects, "effects/Effect_Slash", root);
  auto battle = std::make_shared<SparkOnHit>();
  battle->sparks = sparks;
  BulletPool* arrows = FindOrCreatePool<BulletPool>(bullets, "bullets/Bullet_Arrow", root);
  arrows->Battle = battle;
  int frame = 0;
  for (auto _ : st) {
    // A volley leaves at frames 0, 30, 60 and so on, and the frames between only step the world.
    if (frame % 30 == 0)
      for (std::size_t i = 0; i < shooters.size(); ++i) {
        BulletBase* b = arrows->CreateItem();
        b->transform()->SetPosition(shooters[i]->Position() + BulletBase::TargetOffset);
        HurtData hurt;
        hurt.m_AttackPower = 10.f;
        hurt.m_Murderer = shooters[i];
        // Each volley shifts the targets by one enemy: at frame 30 shooter 9 aims at (9 + 1) % 10,
        // enemy 0.
        hurt.m_Victim = enemies[(i + static_cast<std::size_t>(frame / 30)) % enemies.size()];
        b->Init(hurt);
      }
    world.Step();
    ++frame;
  }
  st.counters["hits"] = static_cast<double>(battle->hits);
  st.counters["frames"] = frame;
}
BENCHMARK(BM_ArrowsAndSparksFrame);

}  // namespace
