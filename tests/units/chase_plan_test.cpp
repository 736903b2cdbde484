// The chase compares every candidate tile by the length of its path from one flood. It must choose
// the target and tile that ranking each tile by its own A* path chose, on battlefields of every
// kind of crowding.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/PriorityQueue.h"
#include "engine/data/Assets.h"
#include "support/MapUnitFixture.h"
#include "tilemap/MapSettingsLoader.h"
#include "tilemap/NodePathFinder.h"
#include "units/SustainSlots.h"

using engine::Vector3;
using tilemap::TileEntity;

namespace {

struct Plan {
  Figure* target = nullptr;
  TileEntity* tile = nullptr;
  std::vector<std::string> logs;
};

bool Active(const Figure& f, int slot) { return f.m_BuffList[static_cast<std::size_t>(slot)].arg1 > 0.f; }

// The search as it ranked tiles before the flood: an A* to every free tile around each candidate,
// the tiles queued by path length.
Plan ReferencePlan(Figure& f, tilemap::MapEntity& map) {
  Plan plan;
  const float range = static_cast<float>(f.PlayerAttribute.attributeCurrent.ARANGE);
  PriorityQueue<Figure*> enemies(PriorityQueueMode::less);
  for (Figure* e : f.GetEnemyList())
    if (e && !e->Dead) enemies.Push(e, Vector3::Distance(f.Position(), e->Position()));
  const std::vector<TileEntity*>& own = f.CurrentTiles;
  TileEntity* start = own.empty() ? nullptr : own.front();
  while (enemies.Count() > 0) {
    Figure* candidate = enemies.Out();
    if (FigureInRange(f, *candidate, range)) {
      plan.target = candidate;
      return plan;
    }
    if (f.FigureConfig.Immovable || Active(f, Slot::CannotMove)) return plan;
    std::vector<TileEntity*> free;
    for (const TileEntity* t : candidate->CurrentTiles) {
      if (!t) continue;
      for (TileEntity* e : map.AreaTilesEmpty(t->Position(), range))
        if (std::find(free.begin(), free.end(), e) == free.end()) free.push_back(e);
    }
    if (free.empty()) {
      plan.logs.push_back("目标周围没有空闲地块");
      continue;
    }
    PriorityQueue<TileEntity*> reachable(PriorityQueueMode::less);
    for (TileEntity* t : free) {
      const std::size_t length = tilemap::NodePathFinder::FindPath(map, start, t).size();
      if (length > 1) reachable.Push(t, static_cast<float>(length));
    }
    if (reachable.Count() == 0) {
      plan.logs.push_back("目标周围没有可以到达的路径");
      continue;
    }
    plan.target = candidate;
    plan.tile = reachable.Out();
    return plan;
  }
  return plan;
}

class ChasePlanTest : public MapUnitFixture {
 protected:
  // A fixed generator of our own: the set-ups must not depend on the library's distributions.
  struct Rng {
    std::uint64_t s;
    std::uint32_t Next() {
      s = s * 6364136223846793005ull + 1442695040888963407ull;
      return static_cast<std::uint32_t>(s >> 33);
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint32_t>(n)); }
  };

  void UseBattlefield() {
    engine::Assets::SetRoot(std::string(FERNGATE_SOURCE_DIR) + "/content");
    auto settings = tilemap::LoadMapSettings("maps/Battlefield.json");
    engine::Assets::SetRoot(contentDir);
    ASSERT_NE(settings, nullptr);
    map = std::make_unique<tilemap::MapEntity>(settings, nullptr);
  }

  // Units of both sides, made once and moved about for each set-up.
  void MakeUnits(int perSide) {
    FigureConfig big = PlainConfig(2);
    big.Shape = SHAPE::BIG;
    for (int i = 0; i < perSide; ++i)
      for (TEAM team : {TEAM::FRIEND, TEAM::ENEMY}) {
        Figure* u = Place({0.f, 0.f, 0.f}, team, i == 0 ? big : PlainConfig());
        Mover(u)->freeOccupation();
        (team == TEAM::FRIEND ? friends : enemies).push_back(u);
      }
    battle.type = GAME_TYPE::WAIT_START;  // no random step: the map stays as the set-up left it
  }

  // A battlefield of one seed: rocks, raised sides, some units of each side on random tiles with
  // random ranges, a few dead, rooted or missing.
  void SetUpBattlefield(std::uint64_t seed) {
    Rng rng{seed * 0x9E3779B97F4A7C15ull + 1};
    for (Figure* u : friends) Mover(u)->freeOccupation();
    for (Figure* u : enemies) Mover(u)->freeOccupation();
    std::vector<TileEntity*> tiles;
    for (const auto& [p, t] : map->Tiles) {
      t->ObstacleCount = rng.Below(9) == 0 ? 1 : 0;
      for (float& h : t->Data->SideHeight) h = rng.Below(14) == 0 ? 1.f : 0.f;
      tiles.push_back(t);
    }
    battle.friends.clear();
    battle.enemies.clear();
    for (std::vector<Figure*>* side : {&friends, &enemies}) {
      const int count = 1 + rng.Below(static_cast<int>(side->size()));
      for (int i = 0; i < count; ++i) {
        Figure* u = (*side)[static_cast<std::size_t>(i)];
        TileEntity* at = tiles[static_cast<std::size_t>(rng.Below(static_cast<int>(tiles.size())))];
        if (!Mover(u)->CheckTileWalkable(at->WorldPos)) continue;  // off the field or taken
        u->transform()->SetPosition(at->WorldPos);
        Mover(u)->setOccupation(at->WorldPos);
        u->PlayerAttribute.attributeCurrent.ARANGE = rng.Below(4);
        u->Dead = rng.Below(12) == 0;
        u->FigureConfig.Immovable = rng.Below(15) == 0;
        u->m_BuffList[Slot::CannotMove].arg1 = rng.Below(15) == 0 ? 1.f : 0.f;
        (u->m_Team == TEAM::FRIEND ? battle.friends : battle.enemies).push_back(u);
      }
    }
    if (rng.Below(10) == 0) battle.enemies.push_back(nullptr);
  }

  // Plans every placed, living unit with both searches; counts the plans that chose a tile.
  int CompareAll(std::uint64_t seed) {
    int walks = 0;
    std::vector<Figure*> placed = battle.friends;
    placed.insert(placed.end(), battle.enemies.begin(), battle.enemies.end());
    for (Figure* u : placed) {
      if (!u || u->Dead) continue;
      TileEntity* start = u->CurrentTiles[0];
      SCOPED_TRACE("seed " + std::to_string(seed) + ", unit at " + start->ToString());
      const Plan expected = ReferencePlan(*u, *map);
      Mover(u)->TargetMoveTile = nullptr;
      gameLog->Clear();
      Chase(u)->SetChaseTimer(0.f);
      Chase(u)->FrameUpdata();
      EXPECT_EQ(u->m_Target.get(), expected.target);
      EXPECT_EQ(Mover(u)->TargetMoveTile, expected.tile);
      EXPECT_EQ(gameLog->Texts(), expected.logs);
      if (!expected.tile || Mover(u)->TargetMoveTile != expected.tile) continue;
      // The walk that follows is the A* to the chosen tile, as long as the ranking said.
      std::vector<Vector3> walk;
      for (tilemap::INode* n : tilemap::NodePathFinder::FindPath(*map, start, expected.tile))
        walk.push_back(static_cast<TileEntity*>(n)->WorldPos);
      EXPECT_EQ(map->PathTileToTilePoints(start, Mover(u)->TargetMoveTile), walk);
      ++walks;
    }
    return walks;
  }

  // Every seed of [first, last) until one fails; the plans that chose a tile.
  int CompareSeeds(std::uint64_t first, std::uint64_t last) {
    int walks = 0;
    for (std::uint64_t seed = first; seed < last && !HasFailure(); ++seed) {
      SetUpBattlefield(seed);
      walks += CompareAll(seed);
    }
    return walks;
  }

  std::vector<Figure*> friends, enemies;
};

}  // namespace

TEST_F(ChasePlanTest, OneFloodChoosesAsAnAStarToEveryTileOnTheRoundField) {
  MakeUnits(10);
  EXPECT_GT(CompareSeeds(0, 1000), 1000) << "the set-ups must reach the ranking of tiles often";
}

TEST_F(ChasePlanTest, OneFloodChoosesAsAnAStarToEveryTileOnTheBattlefield) {
  UseBattlefield();
  MakeUnits(12);
  EXPECT_GT(CompareSeeds(1000, 2000), 1000);
}
