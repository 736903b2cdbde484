/*
 * Checks the map's data side, with no engine world: how settings pass a question on by grid kind,
 * how they place components on each plane, and how presets, tag conditions, cell meshes and
 * validation behave. Most tests build a `MapSettings` by value and compare it with the grid
 * helpers or with numbers worked out by hand. Bad input is expected to give a neutral answer, and
 * a log capture pins down which cases also write a line. The validation fixture starts from
 * complete settings that each test then breaks.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "support/LogCapture.h"
#include "tilemap/HexFlat.h"
#include "tilemap/HexPointy.h"
#include "tilemap/MapSettings.h"
#include "tilemap/MapValidation.h"
#include "tilemap/Square.h"
#include "tilemap/TileEntity.h"

using engine::Quaternion;
using engine::Vector3;
using engine::Vector3Int;
using namespace tilemap;

namespace {

// Everything but kind, plane and edge keeps its default. The values are not checked, which lets
// tests pass enum values that do not exist and edges of 0.
MapSettings Settings(GridType type, GridAxis axis = GridAxis::XZ, float edge = 1.f) {
  MapSettings s;
  s.Type = type;
  s.Axis = axis;
  s.Edge = edge;
  return s;
}

// For results that went through a rotation, where rounding rules out an exact comparison.
void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

}  // namespace

TEST(MapSettingsDispatch, ForwardsByGridKind) {
  const Vector3 p{2.2f, 0.f, -1.3f};
  const MapSettings sq = Settings(GridType::Square, GridAxis::XZ, 0.5f);
  const MapSettings flat = Settings(GridType::HexFlat, GridAxis::XZ, 0.5f);
  const MapSettings pointy = Settings(GridType::HexPointy, GridAxis::XZ, 0.5f);
  EXPECT_EQ(sq.ToTile(p, 0.5f), Square::ToSquare(p, GridAxis::XZ, 0.5f));
  EXPECT_EQ(flat.ToTile(p, 0.5f), HexFlat::ToHexagonal(p, GridAxis::XZ, 0.5f));
  EXPECT_EQ(pointy.ToTile(p, 0.5f), HexPointy::ToHexagonal(p, GridAxis::XZ, 0.5f));
  EXPECT_EQ(pointy.ToWorld({1, -2, 1}, 0.5f), HexPointy::ToWorld({1, -2, 1}, GridAxis::XZ, 0.5f));
  // Unlike `ToTile` and `ToWorld`, this takes no edge argument, so it has to use the 0.5 stored in
  // the settings.
  EXPECT_EQ(flat.TileCenterWorld(p), HexFlat::Center(p, GridAxis::XZ, 0.5f));
  // Square distance is the straight line, so one step along both axes is the square root of 2,
  // while a hex step to a neighbour counts as 1.
  EXPECT_EQ(sq.DistanceFunc()({0, 0, 0}, {1, 0, 1}), 1.4142135f);
  EXPECT_EQ(flat.DistanceFunc()({0, 0, 0}, {1, 0, -1}), 1.f);
  EXPECT_EQ(sq.NeighbourDirections().size(), 4u);
  EXPECT_EQ(pointy.NeighbourDirections()[0], Vector3Int(0, 1, -1));
  EXPECT_EQ(sq.TileSideRotation(1), 0.f);
  EXPECT_EQ(flat.TileSideRotation(1), -30.f);
  // The opposite side lies half the sides further round: 1 + 2 = 3 of 4 on a square, 1 + 3 = 4 of
  // 6 on a hexagon, and 4 + 3 = 7 wraps to 1.
  EXPECT_EQ(sq.TileNeighbourIndexOpposite(1), 3);
  EXPECT_EQ(flat.TileNeighbourIndexOpposite(1), 4);
  EXPECT_EQ(pointy.TileNeighbourIndexOpposite(4), 1);
  EXPECT_EQ(sq.TileNeighbourAtIndex(3), Vector3Int(-1, 0, 0));
  EXPECT_EQ(flat.VerticeLeft({0, 1, -1}), 5);
  EXPECT_EQ(pointy.VerticeRight({0, 1, -1}), 1);
  EXPECT_EQ(pointy.TileNeighbourIndexAtDirection(HexPointy::ToWorld({1, 0, -1}, GridAxis::XZ, 1.f)), 2);
}

TEST(MapSettingsDispatch, UnknownKindGivesNeutralAnswers) {
  // No grid kind has this value, so every query has to fall back to its neutral answer instead of
  // using one of the three grids.
  const MapSettings bad = Settings(static_cast<GridType>(7));
  EXPECT_EQ(bad.ToTile({3.f, 0.f, 3.f}, 1.f), Vector3Int());
  EXPECT_EQ(bad.ToWorld({1, 0, 1}, 1.f), Vector3());
  EXPECT_EQ(bad.TileCenterWorld({3.f, 0.f, 3.f}), Vector3());
  // The returned function is empty and tests as false, so a caller has to check it before calling.
  EXPECT_FALSE(bad.DistanceFunc());
  EXPECT_TRUE(bad.NeighbourDirections().empty());
  EXPECT_EQ(bad.TileSideRotation(0), 0.f);
  // 0 is also a real side index, so the result alone does not tell a caller that the kind was
  // unknown.
  EXPECT_EQ(bad.TileNeighbourIndexAtDirection({1.f, 0.f, 0.f}), 0);
  EXPECT_EQ(bad.TileNeighbourIndexOpposite(1), 0);
  EXPECT_EQ(bad.TileNeighbourAtIndex(0), Vector3Int());
  EXPECT_EQ(bad.VerticeLeft({0, 0, 1}), 0);
  EXPECT_FALSE(bad.TileCreate(true, "in", true, "border").has_value());
}

TEST(MapSettingsDispatch, BadIndexOrEdgeIsLoggedAndNeutral) {
  LogCapture log;
  const MapSettings hex = Settings(GridType::HexFlat);
  // Valid sides are 0 to 5 on a hexagon and 0 to 3 on a square. The values tried are the first
  // ones outside: 6, -1 and, for the square, 4.
  EXPECT_EQ(hex.TileNeighbourAtIndex(6), Vector3Int());
  EXPECT_EQ(hex.TileNeighbourAtIndex(-1), Vector3Int());
  EXPECT_EQ(Settings(GridType::Square).TileSideRotation(4), 0.f);
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{"[Global] Index = 6", "[Global] Index = -1", "[Global] Index = 4"}));

  log.Clear();
  // The zero edge reaches the code in two ways: as the stored `Edge` for `TileCenterWorld`, and as
  // an argument for `ToTile`. `ToWorld` gets -1 instead. Each of the three calls logs one line.
  const MapSettings flat0 = Settings(GridType::HexFlat, GridAxis::XZ, 0.f);
  EXPECT_EQ(flat0.ToTile({5.f, 0.f, 5.f}, 0.f), Vector3Int());
  EXPECT_EQ(flat0.ToWorld({1, 0, -1}, -1.f), Vector3());
  EXPECT_EQ(flat0.TileCenterWorld({5.f, 0.f, 5.f}), Vector3());
  EXPECT_EQ(log.Lines().size(), 3u);
}

TEST(MapSettingsPlane, ComponentsAndVectorsPerAxis) {
  // The fields hold, in order, the results of `VectorCreate`, `Projection`, `ProjectionXY` and the
  // plane normal. On XY the normal points along negative z, so an orthogonal 3 is stored as -3 and
  // the offset 7 lands at -7.
  struct Case { GridAxis axis; Vector3 created; Vector3 projected; Vector3 xy; Vector3 normal; };
  // main 1, secondary 2, orthogonal 3; projections of (4, 5, 6) with offset 7.
  const Case cases[] = {
      {GridAxis::XZ, {1.f, 3.f, 2.f}, {4.f, 7.f, 6.f}, {4.f, 6.f, 0.f}, {0.f, 1.f, 0.f}},
      {GridAxis::XY, {1.f, 2.f, -3.f}, {4.f, 5.f, -7.f}, {4.f, 5.f, 0.f}, {0.f, 0.f, -1.f}},
      {GridAxis::ZY, {3.f, 2.f, 1.f}, {7.f, 5.f, 6.f}, {6.f, 5.f, 0.f}, {1.f, 0.f, 0.f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.axis));
    MapSettings s = Settings(GridType::Square, c.axis);
    const Vector3 v = s.VectorCreate(1.f, 2.f, 3.f);
    EXPECT_EQ(v, c.created);
    // Reading back undoes `VectorCreate` on each plane: the main part comes back as 1 and the
    // secondary as 2, wherever the plane stores them.
    EXPECT_EQ(s.AxisMainGet(v), 1.f);
    EXPECT_EQ(s.AxisSecondaryGet(v), 2.f);
    EXPECT_EQ(s.VectorCreate(1.f, 2.f), s.VectorCreate(1.f, 2.f, 0.f));
    EXPECT_EQ(s.Projection({4.f, 5.f, 6.f}, 7.f), c.projected);
    // An offset given as a vector counts only by its orthogonal part. Comparing the two overloads
    // keeps the check independent of the sign that XY puts on that part.
    EXPECT_EQ(s.Projection({4.f, 5.f, 6.f}, s.VectorCreate(0.f, 0.f, 7.f)),
              s.Projection({4.f, 5.f, 6.f}, s.AxisOrthogonalGet(s.VectorCreate(0.f, 0.f, 7.f))));
    EXPECT_EQ(s.ProjectionXY({4.f, 5.f, 6.f}), c.xy);
    EXPECT_EQ(s.Plane().normal, c.normal);
    EXPECT_EQ(s.Plane().distance, 0.f);
    // The plane rotation lays the x-y drawing plane into the grid plane.
    const Vector3 laid = s.RotationPlane() * Vector3{1.f, 1.f, 0.f};
    // (1, 1, 0) lies in the drawing plane, so after the turn nothing of it may stick out along the
    // normal.
    EXPECT_NEAR(s.AxisOrthogonalGet(laid), 0.f, 1e-6f);
    EXPECT_EQ(s.VectorCreateOrthogonal(9.f), Vector3(0.f, 0.f, 9.f));
  }
  // Only the plane is invalid here, and the kind is a real one. The component helpers must give
  // zeros and the rotation must be the identity.
  MapSettings bad = Settings(GridType::Square, static_cast<GridAxis>(3));
  EXPECT_EQ(bad.VectorCreate(1.f, 2.f, 3.f), Vector3());
  EXPECT_EQ(bad.AxisMainGet({1.f, 2.f, 3.f}), 0.f);
  EXPECT_EQ(bad.RotationPlane(), Quaternion::identity);
  EXPECT_EQ(bad.Plane(), GridPlane{});
}

TEST(MapSettingsPlane, LookAtFlipAndSignedAngle) {
  const MapSettings xz = Settings(GridType::HexFlat, GridAxis::XZ);
  const MapSettings xy = Settings(GridType::HexFlat, GridAxis::XY);
  // The axis that is turned toward the target depends on the plane: local forward on XZ, local
  // right on XY.
  ExpectNear(xz.LookAt({1.f, 0.f, 0.f}) * Vector3::forward, Vector3::right);
  ExpectNear(xy.LookAt({0.f, 1.f, 0.f}) * Vector3::right, Vector3::up);
  // Main component exactly 0 turns; above 0 does not.
  EXPECT_EQ(xy.Flip_2({0.f, 1.f, 0.f}), Vector3(0.f, 180.f, 0.f));
  EXPECT_EQ(xy.Flip_2({0.1f, 1.f, 0.f}), Vector3(0.f, 0.f, 0.f));
  // On x-z the turn lands on z, as built.
  EXPECT_EQ(xz.Flip_2({-1.f, 0.f, 0.f}), Vector3(0.f, 0.f, 180.f));
  ExpectNear(xy.Flip({-1.f, 0.f, 0.f}) * Vector3::right, Vector3::left);
  // Measured from forward about up, so a target to the right gives +90 and its mirror image -90. A
  // zero vector has no direction and gives exactly 0.
  EXPECT_NEAR(xz.SignedAngle(Vector3::forward, Vector3::up, {1.f, 0.f, 0.f}), 90.f, 1e-4f);
  EXPECT_NEAR(xz.SignedAngle(Vector3::forward, Vector3::up, {-1.f, 0.f, 0.f}), -90.f, 1e-4f);
  EXPECT_EQ(xz.SignedAngle(Vector3::forward, Vector3::up, {}), 0.f);
}

TEST(MapSettingsEditing, InitPresetRemoveAndGetTile) {
  MapSettings s;
  s.Presets.push_back({"地面", "Ground", {}, "", 0.f, {}});
  s.Tiles.push_back({{0, 0, 0}, "Ground", 0, {}});
  // Edge, presets and tiles are all filled beforehand, so the checks after `Init` show that it
  // resets them and does not merely leave defaults alone.
  s.Edge = 3.f;
  auto rules = std::make_shared<MapRules>();
  s.Init(GridType::HexPointy, GridAxis::XZ, rules, "cell");
  // `Init` also picks the rotation type from its arguments: `LookAt` for the hexagons on XZ,
  // `Flip` for the squares on XY and ZY below.
  EXPECT_EQ(s.RotationType, RotationType::LookAt);
  EXPECT_EQ(s.Edge, 1.f);
  EXPECT_EQ(s.Rules, rules);
  EXPECT_EQ(s.CellMaterial, "cell");
  EXPECT_TRUE(s.Presets.empty());
  EXPECT_TRUE(s.Tiles.empty());
  s.Init(GridType::Square, GridAxis::XY, rules, "");
  EXPECT_EQ(s.RotationType, RotationType::Flip);
  s.Init(GridType::Square, GridAxis::ZY, rules, "");
  EXPECT_EQ(s.RotationType, RotationType::Flip);

  s.Presets = {{"a", "A", {}, "", 0.f, {}}, {"b", "B", {}, "", 0.f, {}}};
  // Cell (1, 0, 0) appears twice on purpose, first with B and then with A, to fix which one
  // `GetTile` returns and to give the removal a duplicate to deal with.
  s.Tiles = {{{0, 0, 0}, "A", 0, {}}, {{1, 0, 0}, "B", 0, {}}, {{2, 0, 0}, "A", 0, {}}, {{1, 0, 0}, "A", 5, {}}};
  LogCapture log;
  // With two presets the valid indexes are 0 and 1. Both calls fall just outside, so they log and
  // leave presets and tiles untouched.
  s.PresetRemove(-1);
  s.PresetRemove(2);
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{"[Global] Can't remove tyle preset -1, count: 2",
                                                   "[Global] Can't remove tyle preset 2, count: 2"}));
  EXPECT_EQ(s.Tiles.size(), 4u);
  ASSERT_NE(s.GetTile({1, 0, 0}), nullptr);
  EXPECT_EQ(s.GetTile({1, 0, 0})->Id, "B");  // the first match
  EXPECT_EQ(s.GetTile({7, 0, 0}), nullptr);
  // Tiles name their preset by `Id`, so removing A must also take out the three tiles that use it.
  // Left behind, they would name a preset that no longer exists, which `Validate` reports. Only
  // the B tile remains.
  s.PresetRemove(0);
  ASSERT_EQ(s.Presets.size(), 1u);
  EXPECT_EQ(s.Presets[0].Id, "B");
  ASSERT_EQ(s.Tiles.size(), 1u);
  EXPECT_EQ(s.Tiles[0].Id, "B");
}

TEST(TileConditions, HaveTagAndNot) {
  auto grass = std::make_shared<TileTag>();
  auto water = std::make_shared<TileTag>();
  TilePreset preset{"草", "Grass", {}, "", 0.f, {grass}};
  TileData data{{1, 0, -1}, "Grass", 0, {}};
  // The tile keeps pointers to both records, so `data` and `preset` have to outlive it.
  const TileEntity tile(&data, &preset, nullptr);
  auto hasGrass = std::make_shared<HaveTag>(grass);
  EXPECT_TRUE(hasGrass->IsMet(tile));
  EXPECT_FALSE(HaveTag(water).IsMet(tile));
  EXPECT_FALSE(HaveTag(std::make_shared<TileTag>()).IsMet(tile));  // identity, not likeness
  // With nothing to negate, `Not` is never met instead of always met. A rule left half filled in
  // therefore closes tiles and does not open them.
  EXPECT_FALSE(Not().IsMet(tile));
  EXPECT_FALSE(Not(hasGrass).IsMet(tile));
  EXPECT_TRUE(Not(std::make_shared<HaveTag>(water)).IsMet(tile));

  LogCapture log;
  const TileEntity bare(&data, nullptr, nullptr);
  EXPECT_FALSE(hasGrass->IsMet(bare));
  // Asked a second time to show that the missing preset is logged once and not on each call, which
  // matters for a condition evaluated over and over.
  EXPECT_FALSE(hasGrass->IsMet(bare));
  EXPECT_EQ(log.Texts(), std::vector<std::string>{"[Global] HaveTag: Tile (1, 0, -1) has no preset"});
}

TEST(TileMeshGeometry, HexInnerRingFollowsTheBorder) {
  MapSettings s = Settings(GridType::HexFlat, GridAxis::XZ, 2.f);
  s.CellMaterial = "cell";
  const auto corners = HexFlat::Vertices(GridAxis::XZ);
  // `f` is the scale of the inner ring: 1 minus the border, held between 0 and 1. So 0.025 gives
  // 0.975, 2 gives 0 and collapses the ring to the centre, and -1 gives 1, which puts it on the
  // outer corners.
  struct Case { float border; float f; };
  for (Case c : {Case{0.025f, 0.975f}, Case{2.f, 0.f}, Case{-1.f, 1.f}}) {
    const auto mesh = s.TileCreate(true, "inner", true, c.border, "");
    ASSERT_TRUE(mesh.has_value());
    ASSERT_EQ(mesh->Vertices.size(), 12u);
    for (std::size_t i = 0; i < 6; ++i) {
      EXPECT_EQ(mesh->Vertices[i], corners[i] * 2.f);
      // The edge of 2 scales both rings alike. The border is therefore a share of the cell and not
      // a length in world units.
      EXPECT_EQ(mesh->Vertices[i + 6], corners[i] * c.f * 2.f) << c.border;
    }
  }
  const auto both = s.TileCreate(true, "inner", true, "");
  EXPECT_EQ(both->Name, "Tile");
  ASSERT_EQ(both->SubMeshes.size(), 2u);
  EXPECT_EQ(both->SubMeshes[0].Material, "cell");  // missing border material falls back
  // Six sides, each a quad of two triangles with three indexes: 6 * 2 * 3 = 36.
  EXPECT_EQ(both->SubMeshes[0].Triangles.size(), 36u);
  EXPECT_EQ(both->SubMeshes[0].Triangles[3], 1);
  EXPECT_EQ(both->SubMeshes[1].Material, "inner");
  // A fan over the inner ring, vertices 6 to 11: four triangles that all share vertex 11.
  EXPECT_EQ(both->SubMeshes[1].Triangles, (std::vector<int>{6, 7, 11, 7, 8, 11, 8, 9, 11, 9, 10, 11}));
  EXPECT_FALSE(both->CastShadows);
  // With the border off, the inner part moves up to submesh 0. Its material has to be found
  // through what was drawn, not through a fixed index.
  EXPECT_EQ(s.TileCreate(true, "inner", false, "b")->SubMeshes.size(), 1u);
  EXPECT_EQ(s.TileCreate(true, "inner", false, "b")->SubMeshes[0].Material, "inner");

  MapSettings::TileVisual visual{0.5f, false, "", true, "edge"};
  const auto v = s.TileCreate(visual);
  ASSERT_EQ(v->SubMeshes.size(), 1u);
  EXPECT_EQ(v->SubMeshes[0].Material, "edge");
  // A border of 0.5 leaves a factor of 0.5, then the edge of 2 applies. The inner ring is computed
  // even when the visual turns the inner part off.
  EXPECT_EQ(v->Vertices[7], corners[1] * 0.5f * 2.f);
}

TEST(TileMeshGeometry, SquareInnerCornersMoveInward) {
  LogCapture log;
  MapSettings s = Settings(GridType::Square, GridAxis::XY, 1.f);
  const auto mesh = s.TileCreate(true, "in", true, 0.2f, "b");
  ASSERT_TRUE(mesh.has_value());
  ASSERT_EQ(mesh->Vertices.size(), 8u);
  // On a square each inner corner moves in by half the border along both axes: 0.5 - 0.1 = 0.4 for
  // a border of 0.2. Hexagons scale the whole corner instead.
  EXPECT_EQ(mesh->Vertices[4], Vector3(0.5f - 0.1f, 0.5f - 0.1f, 0.f));
  EXPECT_EQ(mesh->Vertices[5], Vector3(0.5f - 0.1f, -0.5f + 0.1f, 0.f));
  EXPECT_EQ(mesh->Vertices[6], Vector3(-0.5f + 0.1f, -0.5f + 0.1f, 0.f));
  EXPECT_EQ(mesh->Vertices[7], Vector3(-0.5f + 0.1f, 0.5f - 0.1f, 0.f));
  EXPECT_EQ(mesh->SubMeshes[1].Triangles, (std::vector<int>{4, 5, 7, 5, 6, 7}));
  // A negative border counts as 0, so the inner corner falls on the outer one. The empty log
  // checked next shows that this happens silently.
  EXPECT_EQ(s.TileCreate(true, "in", true, -3.f, "b")->Vertices[4], mesh->Vertices[0]);
  EXPECT_TRUE(log.Lines().empty());

  // With no valid plane the corners cannot be placed, so both kinds return no mesh and log one
  // line each.
  s.Axis = static_cast<GridAxis>(9);
  EXPECT_FALSE(s.TileCreate(true, "in", true, "b").has_value());
  s.Type = GridType::HexPointy;
  EXPECT_FALSE(s.TileCreate(true, "in", true, "b").has_value());
  EXPECT_EQ(log.Lines().size(), 2u);
}

class MapValidationTest : public testing::Test {
 protected:
  void SetUp() override {
    friendTag = std::make_shared<TileTag>();
    enemyTag = std::make_shared<TileTag>();
    settings.Type = GridType::HexFlat;
    settings.Rules = std::make_shared<MapRules>();
    settings.Rules->IsFriendTile = std::make_shared<HaveTag>(friendTag);
    settings.Rules->IsEnemyTile = std::make_shared<HaveTag>(enemyTag);
    settings.Presets = {{"友", "F", {}, "", 0.f, {friendTag}}, {"敌", "E", {}, "", 0.f, {enemyTag}}};
    // Six heights per tile, one for each side of a hexagon. The two presets carry one tag each, so
    // no tile is friend and enemy at once.
    settings.Tiles = {{{0, 0, 0}, "F", 0, std::vector<float>(6)}, {{1, 0, -1}, "E", 0, std::vector<float>(6)}};
  }
  std::shared_ptr<TileTag> friendTag, enemyTag;
  MapSettings settings;
};

// The baseline for the tests below: as the untouched fixture gives no messages, whatever they see
// comes from what they broke.
TEST_F(MapValidationTest, CompleteSettingsPass) { EXPECT_TRUE(Validate(settings).empty()); }

TEST_F(MapValidationTest, NamesEveryBrokenPrecondition) {
  settings.Edge = 0.f;
  // The preset itself draws no message. The conflict is reported for the tile at (-1, 1, 0) that
  // uses it.
  settings.Presets.push_back({"双", "FE", {}, "", 0.f, {friendTag, enemyTag}});
  settings.Tiles.push_back({{2, -1, -1}, "Lava", 0, std::vector<float>(6)});
  settings.Tiles.push_back({{0, 1, -1}, "F", 0, {0.f, 0.f}});
  settings.Tiles.push_back({{-1, 1, 0}, "FE", 0, std::vector<float>(6)});
  LogCapture log;
  // Validation goes on after the first problem and reports the settings first, then the tiles in
  // list order. Callers can show the whole list at once.
  EXPECT_EQ(Validate(settings), (std::vector<std::string>{
                                    "Edge must be above 0, got 0",
                                    "Tile (2, -1, -1): no preset with Id \"Lava\"",
                                    "Tile (0, 1, -1): SideHeight has 2 entries, 6 needed",
                                    "Tile (-1, 1, 0) is both a friend tile and an enemy tile",
                                }));
  EXPECT_TRUE(log.Lines().empty());  // the validator asks no condition about a tile without a kind
}

TEST_F(MapValidationTest, NamesMissingRulesKindAndPlane) {
  settings.Type = static_cast<GridType>(4);
  settings.Axis = static_cast<GridAxis>(-2);
  settings.Rules->IsEnemyTile = nullptr;
  EXPECT_EQ(Validate(settings), (std::vector<std::string>{"Type 4 is not a grid kind", "Axis -2 is not a grid plane",
                                                          "Rules have no IsEnemyTile condition"}));
  // The tiles still carry six heights while a square has four sides, and that draws no message.
  // With the rules gone, their absence is the only thing reported.
  settings.Type = GridType::Square;
  settings.Axis = GridAxis::XZ;
  settings.Rules = nullptr;
  EXPECT_EQ(Validate(settings), std::vector<std::string>{"Rules are not set"});
}
