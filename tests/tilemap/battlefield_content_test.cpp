/*
 * Loads the battlefield map from its settings file and checks the data against positions, sides
 * and symmetry written here as literals. The fixture loads afresh and builds a MapEntity before
 * each test, so no test sees another's map. Tiles are reached by walking the map or by looking up
 * a world point, and their team, position and edge rule are then compared with the expected
 * layout.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/data/Assets.h"
#include "support/LogCapture.h"
#include "tilemap/MapEntity.h"
#include "tilemap/MapSettingsLoader.h"
#include "tilemap/MapValidation.h"
#include "tilemap/TileText.h"

using engine::Vector3;
using engine::Vector3Int;
using namespace tilemap;

namespace {

constexpr const char* kBattlefield = "maps/Battlefield.json";

class BattlefieldTest : public testing::Test {
 protected:
  // A fatal failure here makes gtest skip the test body, so the tests use settings and map without
  // checking them again.
  void SetUp() override {
    settings = LoadMapSettings(kBattlefield);
    ASSERT_NE(settings, nullptr);
    map = std::make_unique<MapEntity>(settings, nullptr);
  }

  std::shared_ptr<MapSettings> settings;
  std::unique_ptr<MapEntity> map;
};

const char* TeamName(TEAM t) {
  switch (t) {
    case TEAM::FRIEND: return "FRIEND";
    case TEAM::ENEMY: return "ENEMY";
    case TEAM::NOONE: return "NOONE";
    default: return "other";
  }
}

}  // namespace

TEST_F(BattlefieldTest, LoadsCleanAsAFlatHexGridOfEdgeOneOnXZ) {
  // The capture starts after the fixture's own load, so a second load is needed to see whether
  // loading logs anything.
  LogCapture log;
  auto again = LoadMapSettings(kBattlefield);
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_TRUE(Validate(*settings).empty());
  EXPECT_NE(again, settings) << "each load is a record of its own";
  EXPECT_EQ(settings->Type, GridType::HexFlat);
  EXPECT_EQ(settings->Axis, GridAxis::XZ);
  EXPECT_EQ(settings->Edge, 1.f);
  // Every record has a coordinate of its own, and every tile a kind.
  EXPECT_EQ(map->Tiles.Count(), settings->Tiles.size());
  for (const auto& [pos, tile] : map->Tiles) {
    EXPECT_EQ(pos.x + pos.y + pos.z, 0) << TileName(pos);
    EXPECT_NE(tile->Preset, nullptr) << TileName(pos);
    EXPECT_TRUE(tile->Vacant()) << TileName(pos);
  }
}

TEST_F(BattlefieldTest, FixedPositionsLieOnTilesOfTheRightSide) {
  struct Case {
    const char* what;
    Vector3 point;
    TEAM team;
  };
  // With edge 1, tile centres sit at x = 1.5 * tx and z = 1.732 * (tx / 2 + ty). So {-7.5, 0,
  // -2.598} is tile {-5, 1, 4}: -7.5 / 1.5 = -5, and -2.598 / 1.732 = -1.5 = -2.5 + 1.
  const Case cases[] = {
      {"hero of the tutorial", {-7.5f, 0.f, -2.598f}, TEAM::FRIEND},
      {"second placed unit of the tutorial", {-6.f, 0.f, -3.4641f}, TEAM::FRIEND},
      {"tutorial hand: first card drop", {-6.f, 0.f, -3.464102f}, TEAM::FRIEND},
      {"tutorial hand: third battle's card drop", {-6.f, 0.f, -1.732051f}, TEAM::FRIEND},
      {"tutorial hand: consumable on the hero", {-7.5f, 0.f, -2.598076f}, TEAM::FRIEND},
      {"tutorial hand: point on the enemy side", {1.5f, 0.f, -2.598076f}, TEAM::ENEMY},
      {"boss and chest", {3.f, 0.f, -2.6f}, TEAM::ENEMY},
      {"battle centre", {-3.f, 0.f, 0.f}, TEAM::NOONE},
  };
  for (const Case& c : cases) {
    const TileEntity* tile = map->Tile(c.point);
    ASSERT_NE(tile, nullptr) << c.what;
    EXPECT_STREQ(TeamName(tile->Team), TeamName(c.team)) << c.what << " on " << TileName(tile->Position());
  }
}

TEST_F(BattlefieldTest, BossFootprintIsFourEnemyTiles) {
  // Lies almost on the side shared by {2, -2, 0} and {2, -3, 1}, whose centres are at z = -1.732
  // and -3.464. The footprint is those two plus the tiles at x = 1.5 and x = 4.5.
  const Vector3 boss{3.f, 0.f, -2.6f};
  const auto probes = map->FigureTiles(boss, SHAPE::BIG);
  ASSERT_EQ(probes.size(), 4u);
  const Vector3Int expected[] = {{2, -2, 0}, {3, -3, 0}, {2, -3, 1}, {1, -2, 1}};
  for (std::size_t i = 0; i < 4; ++i) {
    ASSERT_NE(probes[i], nullptr) << "probe " << i;
    EXPECT_EQ(probes[i]->Position(), expected[i]) << "probe " << i;
    EXPECT_EQ(probes[i]->Team, TEAM::ENEMY) << "probe " << i;
  }
  LogCapture log;
  EXPECT_TRUE(map->canPutBigFigure(boss, TEAM::ENEMY));
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(BattlefieldTest, HalvesMirrorAboutTheCentreColumn) {
  // Reflection about x = -3 sends x to -(x + 6): -7.5 lands on 1.5, and -3 stays put.
  std::size_t friends = 0, enemies = 0;
  for (const auto& [pos, tile] : map->Tiles) {
    const Vector3 p = tile->WorldPos;
    if (tile->Team == TEAM::FRIEND) {
      ++friends;
      EXPECT_LT(p.x, -3.f) << TileName(pos);
      // The mirror battle puts the copy of a friendly unit at x on -(x + 6).
      const TileEntity* mirror = map->Tile(Vector3{-(p.x + 6.f), p.y, p.z});
      ASSERT_NE(mirror, nullptr) << TileName(pos);
      EXPECT_EQ(mirror->Team, TEAM::ENEMY) << TileName(pos) << " mirrors onto " << TileName(mirror->Position());
      // x stays exact (front rows compare it exactly); z is summed from other terms and may
      // differ in the last bit, so the copy stands a hair off its tile's centre.
      EXPECT_EQ(mirror->WorldPos.x, -(p.x + 6.f)) << TileName(pos);
      EXPECT_NEAR(mirror->WorldPos.z, p.z, 1e-5f) << TileName(pos);
    } else if (tile->Team == TEAM::ENEMY) {
      ++enemies;
      EXPECT_GT(p.x, -3.f) << TileName(pos);
    } else {
      EXPECT_EQ(p.x, -3.f) << TileName(pos);
    }
  }
  // The loop checks only friend to enemy. Different friends have different mirrors, so equal
  // counts mean no enemy lacks a friend opposite.
  EXPECT_EQ(friends, enemies);
  EXPECT_GT(friends, 0u);
}

TEST_F(BattlefieldTest, EdgeTagMarksExactlyTheBorder) {
  const auto& edge = settings->Rules->IsBattlefieldEdge;
  ASSERT_NE(edge, nullptr);
  std::size_t border = 0;
  for (const auto& [pos, tile] : map->Tiles) {
    int neighbours = 0;
    for (const Vector3Int d : map->NeighboursDirection)
      if (map->Tile(pos + d)) ++neighbours;
    // Checked both ways: the rule must hold where a neighbour is missing and must fail where all
    // six are present.
    EXPECT_EQ(edge->IsMet(*tile), neighbours < 6) << TileName(pos);
    border += neighbours < 6;
  }
  // A map with no border tiles, or with nothing else, would exercise only one outcome of the rule.
  EXPECT_GT(border, 0u);
  EXPECT_LT(border, map->Tiles.Count());
}
