/*
 * Runs pooled particle effects from take to return, and checks that the game's content names
 * templates the pools can use. An effect taken from its pool plays under the pool's object and
 * goes back when its particles stop, and the next take replays the same object. Pools live in a
 * dictionary keyed by the template object's name, which is looked up in the content and kept until
 * the content root is set again. The later tests read the unit libraries, instantiate the bullets
 * and effects named there, and take items through the helper functions the battle side uses. The
 * content root is shared by the process, so the test that changes it also puts it back.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <string>
#include <vector>

#include "engine/app/EngineWorld.h"
#include "engine/core/Core.h"
#include "engine/data/Assets.h"
#include "engine/data/Template.h"
#include "units/BulletBase.h"
#include "units/PSEffectBase.h"
#include "units/PSEffectBattleStart.h"
#include "units/PSEffectPool.h"
#include "units/PoolDictionary.h"
#include "units/PooledItems.h"
#include "units/PooledRegistration.h"
#include "support/FakeBattle.h"

namespace {

// Runs without physics, as effects end by their particles and not by contacts. Time advances only
// through Frames, at 60 frames a second.
class EffectPools : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ComponentRegistry::Register<PSEffectBase>("PSEffectBase");
    root = engine::NewObject("AttackEffectRoot")->transform();
  }
  PSEffectPool* Pool(const std::string& templ) {
    PSEffectPool* pool = FindOrCreatePool<PSEffectPool>(pools, templ, root);
    // Set before an item is taken, because taking an effect may already play its sound through the
    // battle.
    pool->Battle = battle;
    return pool;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step();
  }

  engine::EngineWorld engine{{.anim = true}};
  engine::World& world = engine.world();
  PoolDictionary pools;
  engine::Transform* root = nullptr;
  std::shared_ptr<FakeBattle> battle = std::make_shared<FakeBattle>();
  // Refers to the list inside battle, so it must stay declared after it.
  std::vector<std::string>& sounds = battle->sounds;
};

TEST_F(EffectPools, OnePoolObjectPerTemplateNamedAfterIt) {
  PSEffectPool* spark = Pool("effects/Effect_Slash");
  ASSERT_NE(spark, nullptr);
  EXPECT_EQ(spark->gameObject()->name(), "Pool:Effect_Slash");
  EXPECT_EQ(spark->transform()->parent(), root);
  EXPECT_EQ(spark->m_Prefab, "effects/Effect_Slash");
  // Items are put under m_parent, here the pool's own object, so effects hang below their pool and
  // not directly below root.
  EXPECT_EQ(spark->m_parent.get(), spark->transform());
  EXPECT_EQ(Pool("effects/Effect_Slash"), spark);
  PSEffectPool* smoke = Pool("effects/DieEffect_Normal");
  EXPECT_NE(smoke, spark);
  EXPECT_EQ(smoke->gameObject()->name(), "Pool:DieEffect_Normal");
  // Three asks for two templates leave two entries.
  ASSERT_EQ(pools.size(), 2u);
  EXPECT_TRUE(pools.contains("Effect_Slash"));
  EXPECT_TRUE(pools.contains("DieEffect_Normal"));
  // Keyed by the template object's name, not by its path.
  EXPECT_EQ(TemplateObjectName("tilemap/PathDrawer"), "PathDrawer");
  // With no such template the name asked for is returned as it is.
  EXPECT_EQ(TemplateObjectName("NoSuchTemplate"), "NoSuchTemplate");
}

// The names are kept between asks, but a new content root (the same template saying another
// name, or none) is read again.
TEST_F(EffectPools, TemplateObjectNamesFollowTheContent) {
  namespace fs = std::filesystem;
  // The process id keeps test runs going on at the same time out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("ferngate_pool_names_" + std::to_string(getpid()));
  fs::create_directories(dir / "templates" / "fx");
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before the next lookup reads it.
  auto write = [&dir](const char* text) { std::ofstream(dir / "templates" / "fx" / "Spark.json") << text; };
  write(R"({"name": "First"})");
  engine::Assets::SetRoot(dir.string());
  EXPECT_EQ(TemplateObjectName("fx/Spark"), "First");
  EXPECT_EQ(TemplateObjectName("fx/Spark"), "First");
  write(R"({"name": "Second"})");
  // The path is the same as before; setting it again is what drops the kept name. Without this
  // call the lookup could still answer "First".
  engine::Assets::SetRoot(dir.string());
  EXPECT_EQ(TemplateObjectName("fx/Spark"), "Second");
  // A name that is a number is not used, and the lookup falls back to the path asked for.
  write(R"({"name": 3})");
  engine::Assets::SetRoot(dir.string());
  EXPECT_EQ(TemplateObjectName("fx/Spark"), "fx/Spark");
  // The root is put back before its folder is removed, and the last check shows the usual content
  // answering again.
  engine::Assets::SetRoot("");
  fs::remove_all(dir);
  EXPECT_EQ(TemplateObjectName("tilemap/PathDrawer"), "PathDrawer");
}

TEST_F(EffectPools, AnEffectPlaysOnceAndReturnsWhenItsParticlesStop) {
  PSEffectPool* pool = Pool("effects/Effect_Slash");
  PSEffectBase* fx = pool->CreateItem();
  ASSERT_NE(fx, nullptr);
  ASSERT_NE(fx->System(), nullptr);
  // A looping system would not stop by itself, and the effect would stay out of its pool.
  EXPECT_FALSE(fx->System()->loop);
  EXPECT_EQ(fx->transform()->parent(), pool->transform());
  fx->transform()->SetPosition({2, 1, 0});
  Frames(2);
  EXPECT_GT(fx->System()->particleCount(), 0);
  EXPECT_TRUE(fx->gameObject()->activeSelf());

  int frames = 0;
  // The limit of 120 frames, two seconds, turns an effect that does not return into a failed check
  // instead of an endless loop.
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
  // Both plays were served by one object.
  EXPECT_EQ(pool->ObjPool->CountAll(), 1);
}

TEST_F(EffectPools, EffectsPlayingTogetherAreSeparateAndAllComeBack) {
  PSEffectPool* pool = Pool("effects/DieEffect_Normal");
  // All three are taken before any frame runs, so none is back yet and the pool has to make three
  // objects.
  std::vector<PSEffectBase*> fx{pool->CreateItem(), pool->CreateItem(), pool->CreateItem()};
  EXPECT_NE(fx[0], fx[1]);
  EXPECT_NE(fx[1], fx[2]);
  Frames(200);
  for (PSEffectBase* e : fx) EXPECT_FALSE(e->gameObject()->activeSelf());
  EXPECT_EQ(pool->ObjPool->CountInactive(), 3);
}

TEST_F(EffectPools, ReleaseTwiceIsHarmlessAndAHiddenEffectIsNotReturnedByItsParticles) {
  PSEffectPool* pool = Pool("effects/Effect_Slash");
  PSEffectBase* fx = pool->CreateItem();
  fx->DestroySelf();
  fx->DestroySelf();
  EXPECT_EQ(pool->ObjPool->CountInactive(), 1);
  // Enough frames for the particles to run out, had they still been playing; a return triggered by
  // them would show up in the count.
  Frames(60);
  EXPECT_EQ(pool->ObjPool->CountInactive(), 1);

  // An effect its owner hid is not handed back by its particles stopping.
  PSEffectBase* shown = pool->CreateItem();
  Frames(1);
  // Hides the pool's object, not the effect: the effect's own activeSelf stays true while it is
  // inactive through its parent. A check of activeSelf alone could not tell this from a finished
  // effect.
  shown->transform()->parent()->gameObject()->SetActive(false);
  Frames(120);
  EXPECT_FALSE(shown->InPool());
}

TEST_F(EffectPools, TheEffectSoundPlaysEachTimeItIsTaken) {
  engine::GameObject* go = engine::NewObject("Pool:Bang", root);
  // The pool is put together by hand, with its fields set in the callback and Initialized called
  // after that and before the first take.
  PSEffectPool* pool = go->AddComponent<PSEffectPool>([&](PSEffectPool& p) {
    p.m_Prefab = "Bang";  // no template: the pool makes bare effects
    p.m_parent = go->transform();
    p.Battle = battle;
  });
  pool->Initialized(true);
  PSEffectBase* fx = pool->CreateItem();
  EXPECT_TRUE(sounds.empty());  // no clip set
  // Set while the effect is out, so the first take was silent. The release and the next take bring
  // back the same object, clip included, and it sounds once.
  fx->EffectSe = "sounds/tap.wav";
  fx->DestroySelf();
  pool->CreateItem();
  EXPECT_EQ(sounds, std::vector<std::string>{"sounds/tap.wav"});
}

TEST_F(EffectPools, APoolObjectThatIsGoneIsMadeAgain) {
  PSEffectPool* first = Pool("effects/Effect_Slash");
  engine::Destroy(first->gameObject());
  Frames(1);
  // The dictionary still has an entry for the destroyed pool. It must be replaced under the same
  // key, which the size of 1 below confirms.
  PSEffectPool* second = Pool("effects/Effect_Slash");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->gameObject()->name(), "Pool:Effect_Slash");
  EXPECT_NE(second->CreateItem(), nullptr);
  EXPECT_EQ(pools.size(), 1u);
}

TEST_F(EffectPools, BattleStartFlashHidesAfterItsTime) {
  engine::GameObject* go = engine::NewObject("BattleStartEffect");
  auto* flash = go->AddComponent<PSEffectBattleStart>();
  // Hidden first, so that play has to show it.
  go->SetActive(false);
  flash->play();
  EXPECT_TRUE(go->activeSelf());
  Frames(136);  // 2.27 s
  EXPECT_TRUE(go->activeSelf());
  // Up after 136 frames and gone after 140, or 2.33 s, so the hiding time lies between the two.
  Frames(4);
  EXPECT_FALSE(go->activeSelf());
}

}  // namespace

namespace {

// The template a content record names: as written, or the same name in the folder of its kind (the
// libraries still name the pooled templates without their folder).
std::string Resolve(const std::string& name, const char* folder) {
  // A name found in neither place still gets the folder in front. Instantiate then yields null,
  // and the caller's check reports the name.
  return engine::TemplateExists(name) ? name : std::string(folder) + "/" + name;
}

// Every bullet and effect the unit libraries and the game root name is a template of the right kind.
TEST(PooledContent, EveryNamedBulletAndEffectIsATemplateOfItsKind) {
  engine::EngineWorld engine{{.anim = true}};
  RegisterBulletsAndEffects();
  std::vector<std::string> bullets, effects;
  for (const char* lib : {"libraries/FigureLibConfig.json", "libraries/HeroLibConfig.json",
                          "libraries/BossLibConfig.json", "libraries/BoxLibConfig.json"}) {
    const engine::ordered_json* j = engine::Assets::ReadJson(lib);
    ASSERT_NE(j, nullptr) << lib;
    for (const auto& [id, unit] : j->at("dic").items()) {
      // A unit without the key reads as an empty string and is skipped, since not every unit
      // shoots or has an effect.
      if (std::string b = unit.value("AttackObj", ""); !b.empty()) bullets.push_back(b);
      if (std::string e = unit.value("AttackEffect", ""); !e.empty()) effects.push_back(e);
    }
  }
  const engine::ordered_json* root = engine::Assets::ReadJson("GameRoot.json");
  ASSERT_NE(root, nullptr);
  for (const auto& [kind, name] : root->at("DieEffect").items()) effects.push_back(name.get<std::string>());
  // Without these two checks an empty list would let the loops below pass without testing
  // anything.
  ASSERT_FALSE(bullets.empty());
  ASSERT_FALSE(effects.empty());

  for (const std::string& b : bullets) {
    engine::GameObject* go = engine::Instantiate(Resolve(b, "bullets"));
    ASSERT_NE(go, nullptr) << b;
    auto* bullet = go->GetComponent<BulletBase>();
    ASSERT_NE(bullet, nullptr) << b;
    EXPECT_GT(bullet->m_MoveSpeed, 0.f) << b;
    // The bullets' own hit effects join the list here, so this loop has to run before the one over
    // effects.
    if (!bullet->AttackEffect.empty()) effects.push_back(bullet->AttackEffect);
  }
  for (const std::string& e : effects) {
    engine::GameObject* go = engine::Instantiate(Resolve(e, "effects"));
    ASSERT_NE(go, nullptr) << e;
    auto* fx = go->GetComponent<PSEffectBase>();
    ASSERT_NE(fx, nullptr) << e;
    ASSERT_NE(fx->System(), nullptr) << e;
    EXPECT_FALSE(fx->System()->loop) << e;
  }
}

}  // namespace

namespace {

TEST(PooledItems, TakenByTemplateNameFromTheirPoolsForTheirBattleAndNoneForAMissingTemplate) {
  engine::EngineWorld engine{{.anim = true}};
  RegisterBulletsAndEffects();
  engine::Transform* root = engine::NewObject("AttackEffectRoot")->transform();
  PoolDictionary effects, bullets;
  // A plain BattleContext is enough, because only its identity is compared.
  auto battle = std::make_shared<BattleContext>();
  PSEffectBase* fx = CreatePooledEffect(effects, root, "effects/Effect_Slash", battle);
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->Battle(), battle.get());
  EXPECT_EQ(fx->transform()->parent()->gameObject()->name(), "Pool:Effect_Slash");
  BulletBase* b = CreatePooledBullet(bullets, root, "bullets/Bullet_Arrow", battle);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->Battle(), battle.get());
  EXPECT_FALSE(b->Inited);
  EXPECT_EQ(b->transform()->parent()->gameObject()->name(), "Pool:Bullet_Arrow");
  // One pool object for each of the two templates taken so far, both under the same root.
  EXPECT_EQ(root->childCount(), 2);

  // An empty name gives null, so a caller must be ready to get no effect.
  EXPECT_EQ(CreatePooledEffect(effects, root, "", battle), nullptr);
  // A bullet template asked for as an effect makes no effect.
  EXPECT_EQ(CreatePooledEffect(effects, root, "bullets/Bullet_Bolt", battle), nullptr);
}

}  // namespace
