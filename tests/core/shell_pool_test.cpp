/*
 * Drives an object pool through a small item and pool that count allocations and creations, so
 * reuse can be told apart from building anew. The tests take a pool from the fixture, then move
 * items between Get and either Release or the item's own return action, watching the free list,
 * the counters and the log. Objects marked for destruction are counted after a world step, since
 * the mark and the removal are separate moments.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <vector>

#include "core/BasePool.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/Log.h"

namespace {

// Keeps the return action it is handed, so Finish can give the item back without knowing its pool.
// Finish needs that action to be set: calling an empty std::function throws.
struct Spark : PoolItemBase<Spark> {
  std::function<void(Spark*)> giveBack;
  int allocations = 0;
  void SetDeactivateAction(std::function<void(Spark*)> action) override { giveBack = std::move(action); }
  void OnAllocate() override { ++allocations; }
  void Finish() { giveBack(this); }
};

// Counts before forwarding to the base, so created grows when an item is built and stays put when
// Get reuses a free one.
struct SparkPool : BasePool<Spark> {
  int created = 0;
  Spark* OnCreatePoolItem() override {
    ++created;
    return BasePool<Spark>::OnCreatePoolItem();
  }
};

class Pool : public ::testing::Test {
 protected:
  SparkPool* MakePool() {
    engine::GameObject* holder = engine::NewObject("Sparks");
    SparkPool* pool = holder->AddComponent<SparkPool>([&](SparkPool& p) {
      p.m_Prefab = "Spark";
      p.m_parent = holder->transform();
    });
    pool->Initialized(true);
    return pool;
  }
  engine::World world;
};

TEST_F(Pool, ReusesReleasedItemsAndStartsWithItsCapacity) {
  SparkPool* pool = MakePool();
  EXPECT_EQ(pool->m_PoolDefaultSize, 5);
  EXPECT_EQ(pool->m_PoolMaxSize, 100);
  EXPECT_GE(pool->ObjPool->capacity(), 5u);
  EXPECT_EQ(pool->ObjPool->CountInactive(), 0);  // nothing is made before it is asked for

  Spark* a = pool->Get();
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->gameObject()->activeSelf());
  EXPECT_EQ(a->transform()->parent(), pool->transform());
  EXPECT_EQ(a->allocations, 1);
  a->Finish();  // the item's own return action
  EXPECT_FALSE(a->gameObject()->activeSelf());
  EXPECT_EQ(pool->ObjPool->CountInactive(), 1);
  EXPECT_EQ(pool->Get(), a);
  EXPECT_EQ(a->allocations, 2);
  EXPECT_EQ(pool->created, 1);
}

TEST_F(Pool, KeepsAtMostTheMaximumAndDestroysTheRest) {
  SparkPool* pool = MakePool();
  std::vector<Spark*> items;
  // Takes out 101 items at once, one above the maximum of 100. The releases then fill the free
  // list, and the last item released finds it full and is marked for destruction.
  for (int i = 0; i < 101; ++i) items.push_back(pool->Get());
  for (Spark* s : items) pool->Release(s);
  EXPECT_EQ(pool->ObjPool->CountInactive(), 100);
  EXPECT_TRUE(items.back()->gameObject()->destroyRequested());
  EXPECT_FALSE(items.front()->gameObject()->destroyRequested());
  world.Step();
  EXPECT_EQ(world.FindObjectsOfType<Spark>(true).size(), 100u);

  pool->Clear();
  world.Step();
  EXPECT_EQ(world.FindObjectsOfType<Spark>(true).size(), 0u);
  EXPECT_EQ(pool->ObjPool->CountInactive(), 0);
}

TEST_F(Pool, ADoubleReleaseIsRefusedSoNoItemIsHandedOutTwice) {
  SparkPool* pool = MakePool();
  Spark* a = pool->Get();
  engine::Log::Capture log;
  pool->Release(a);
  pool->Release(a);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "released twice"));
  EXPECT_EQ(pool->ObjPool->CountInactive(), 1);
  // The refused release left a single entry in the list. The first Get empties it, so the second
  // must build another item instead of handing out the same pointer again.
  Spark* first = pool->Get();
  Spark* second = pool->Get();
  EXPECT_EQ(first, a);
  EXPECT_NE(second, a);
}

TEST_F(Pool, FreeItemsDestroyedElsewhereAreNeverHandedOut) {
  SparkPool* pool = MakePool();
  Spark* a = pool->Get();
  pool->Release(a);
  // Destroys the item while it sits in the free list. After the step its pointer must not be
  // followed, so the proof is that created reaches 2.
  engine::Destroy(a->gameObject());
  world.Step();
  Spark* b = pool->Get();
  ASSERT_NE(b, nullptr);
  EXPECT_FALSE(b->destroyRequested());
  EXPECT_EQ(pool->created, 2);
}

// Whether the name is a template is kept between items, for that name and that content only.
TEST_F(Pool, ATemplateIsLookedForAgainAfterTheNameOrTheContentChanged) {
  namespace fs = std::filesystem;
  SparkPool* pool = MakePool();
  Spark* bare = pool->Get();  // no template of that name: a bare object
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->gameObject()->name(), "Spark");

  // Other content with a template of the name, one without the item: the pool builds from it now.
  const fs::path root = fs::temp_directory_path() / ("ferngate_pool_" + std::to_string(getpid()));
  fs::create_directories(root / "templates");
  // The template has the right name but an empty component list, so Get reports an error and
  // returns null instead of falling back to a bare object.
  std::ofstream(root / "templates" / "Spark.json") << R"({"name": "Spark", "components": []})";
  engine::Assets::SetRoot(root.string());
  {
    engine::Log::Capture log;
    EXPECT_EQ(pool->Get(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "has no item component"));
  }
  // A name that content does not hold: a bare object again.
  pool->m_Prefab = "Ember";
  Spark* ember = pool->Get();
  ASSERT_NE(ember, nullptr);
  EXPECT_EQ(ember->gameObject()->name(), "Ember");
  engine::Assets::SetRoot("");
  fs::remove_all(root);
}

}  // namespace
