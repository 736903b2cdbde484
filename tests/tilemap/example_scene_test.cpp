#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "support/LogCapture.h"
#include "tilemap/AreaOutline.h"
#include "tilemap/CameraController.h"
#include "tilemap/ExampleScene.h"
#include "tilemap/ExampleStart.h"
#include "tilemap/MyInput.h"
#include "tilemap/PathPreviewRegistration.h"
#include "tilemap/TilemapRegistration.h"
#include "tilemap/UnitMove.h"

using engine::Input;
using engine::Vector2;
using engine::Vector3;
using namespace tilemap;

namespace {

// The example scene as the game registers it, driven frame by frame.
class ExampleScene : public testing::Test {
 protected:
  void SetUp() override {
    Input::Reset();
    CameraController::IsMovingByPlayer = false;
    tilemap::MyInput::LastFrame = {};  // an earlier test's world may have left the same frame number
    RegisterTilemap();
    RegisterPathPreview();
    RegisterExample(world);
    ASSERT_TRUE(world.LoadSceneNow(kExampleScene));
    Frame(Vector2{0, 0}, false);
    start = engine::FindObjectOfType<ExampleStart>();
    unit = engine::FindObjectOfType<UnitMove>();
    camera = engine::Camera::main();
    ASSERT_TRUE(start && unit && camera && start->MapEntity());
    map = start->MapEntity();
  }
  void TearDown() override { Input::Reset(); }

  void Frame(Vector2 pointer, bool held) {
    Input::BeginFrame();
    Input::SetPointer(pointer);
    Input::SetButton(0, held);
    world.Step();
  }
  Vector2 ScreenOf(Vector3 world) const {
    const Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  void Click(Vector3 at) {
    Frame(ScreenOf(at), true);
    Frame(ScreenOf(at), false);
  }
  // Frames until the unit stops; the count, or -1 when it never does.
  int WalkFrames(int limit = 600) {
    for (int i = 1; i <= limit; ++i) {
      Frame(Input::mousePosition(), false);
      if (!unit->IsMoving()) return i;
    }
    return -1;
  }
  TileEntity* UnitTile() const { return map->Tile(unit->transform()->position()); }
  // A walkable tile exactly `steps` tiles from the unit along open ground, within its range.
  TileEntity* TileAtSteps(std::size_t steps) const {
    for (const auto& [pos, tile] : map->Tiles)
      if (tile && tile->Vacant() && map->PathTiles(unit->transform()->position(), tile->WorldPos, unit->Range).size() ==
                                        steps + 1)
        return tile;
    return nullptr;
  }
  static bool LineShown(const LineDrawer* d) { return d && d->Line && d->Line->enabled(); }

  engine::World world;
  ExampleStart* start = nullptr;
  UnitMove* unit = nullptr;
  engine::Camera* camera = nullptr;
  MapEntity* map = nullptr;
};

TEST_F(ExampleScene, StartsWithTheGridAndTheOutlineOfTheWalkableArea) {
  ASSERT_NE(UnitTile(), nullptr);
  ASSERT_TRUE(start->MapView && start->MapView->Grid);
  EXPECT_TRUE(start->MapView->Grid->activeSelf());
  ASSERT_NE(unit->Area(), nullptr);
  EXPECT_TRUE(LineShown(unit->Area()->Line.get()));
  EXPECT_EQ(unit->Area()->Line->Line->positions().size(),
            map->WalkableBorder(unit->transform()->position(), unit->Range).size());
  ASSERT_NE(unit->Path(), nullptr);
  EXPECT_TRUE(unit->Path()->IsEnabled());
}

TEST_F(ExampleScene, AClickedTileWithinRangeIsWalkedToOneTileEveryFifthOfASecond) {
  TileEntity* target = TileAtSteps(2);
  ASSERT_NE(target, nullptr);
  // The pointer over the tile previews the path in the active colours.
  Frame(ScreenOf(target->WorldPos), false);
  EXPECT_TRUE(LineShown(unit->Path()->Line.get()));
  EXPECT_EQ(unit->Path()->Line->Line->startColor, unit->Path()->ActiveColor);
  EXPECT_EQ(unit->Area()->Line->Line->startColor, unit->Area()->ActiveColor);

  Click(target->WorldPos);
  ASSERT_TRUE(unit->IsMoving());
  EXPECT_FALSE(unit->Path()->IsEnabled());
  EXPECT_FALSE(LineShown(unit->Area()->Line.get()));
  EXPECT_FALSE(LineShown(unit->Path()->Line.get()));

  // Two tiles at speed 5: 2 / 5 s, 24 frames of 1/60 s, give or take the frame that passes each.
  const int frames = WalkFrames();
  EXPECT_GE(frames, 23);
  EXPECT_LE(frames, 28);
  EXPECT_EQ(UnitTile(), target);
  const Vector3 at = unit->transform()->position();
  EXPECT_NEAR((at - target->WorldPos).magnitude(), 0.f, 1e-4f);
  // Arrived: the path preview is back and the outline is drawn around the new tile.
  EXPECT_TRUE(unit->Path()->IsEnabled());
  EXPECT_TRUE(LineShown(unit->Area()->Line.get()));
  EXPECT_EQ(unit->Area()->Line->Line->positions().size(), map->WalkableBorder(at, unit->Range).size());
}

TEST_F(ExampleScene, AFarTileIsWalkedTowardAsFarAsTheRangeAndOffTheGridIsNoClick) {
  const Vector3 home = unit->transform()->position();
  const TileEntity* far = nullptr;
  for (const auto& [pos, tile] : map->Tiles)
    if (tile && tile->Vacant() && map->PathTiles(home, tile->WorldPos, 100.f).size() > unit->Range + 2) far = tile;
  ASSERT_NE(far, nullptr);
  const std::vector<TileEntity*> trimmed = map->PathTiles(home, far->WorldPos, unit->Range);
  ASSERT_FALSE(trimmed.empty());
  Click(far->WorldPos);
  ASSERT_GT(WalkFrames(), 0);
  EXPECT_EQ(UnitTile(), trimmed.back());
  EXPECT_NE(UnitTile(), far);
  EXPECT_TRUE(unit->Path()->IsEnabled());

  // Off the grid: no walk, and the preview turns to the inactive colours.
  const Vector3 off = home + Vector3{0, 0, 40};
  ASSERT_EQ(map->Tile(off), nullptr);
  const Vector3 there = unit->transform()->position();
  Click(off);
  EXPECT_FALSE(unit->IsMoving());
  EXPECT_EQ(unit->transform()->position(), there);
  EXPECT_EQ(unit->Area()->Line->Line->startColor, unit->Area()->InactiveColor);
  EXPECT_EQ(unit->Path()->Line->Line->startColor, unit->Path()->InactiveColor);
}

TEST_F(ExampleScene, DraggingMovesTheCameraAndTheReleaseIsNoClick) {
  TileEntity* target = TileAtSteps(1);
  ASSERT_NE(target, nullptr);
  const Vector3 home = unit->transform()->position();
  const Vector3 eye = camera->transform()->position();
  const Vector2 from = ScreenOf(target->WorldPos);
  Frame(from, true);
  EXPECT_FALSE(CameraController::IsMovingByPlayer);
  Frame(from + Vector2{120, 0}, true);
  EXPECT_TRUE(CameraController::IsMovingByPlayer);
  // The ground follows the pointer: the camera went the other way along x, and stayed at height.
  const Vector3 moved = camera->transform()->position();
  EXPECT_LT(moved.x, eye.x - 0.5f);
  EXPECT_NEAR(moved.y, eye.y, 1e-3f);
  Frame(from + Vector2{120, 0}, false);
  EXPECT_FALSE(CameraController::IsMovingByPlayer);
  EXPECT_FALSE(unit->IsMoving());
  EXPECT_EQ(unit->transform()->position(), home);

  // A press that barely moves is still a click.
  Frame(ScreenOf(target->WorldPos), true);
  Frame(ScreenOf(target->WorldPos) + Vector2{1, 0}, false);
  EXPECT_TRUE(unit->IsMoving());
}

TEST_F(ExampleScene, TheGridKeyTogglesTheGridOnRelease) {
  engine::GameObject* grid = start->MapView->Grid.get();
  ASSERT_NE(grid, nullptr);
  auto key = [&](bool held) {
    Input::BeginFrame();
    Input::SetKey(engine::KeyCode::G, held);
    world.Step();
  };
  key(true);
  EXPECT_TRUE(grid->activeSelf());
  key(false);
  EXPECT_FALSE(grid->activeSelf());
  key(true);
  key(false);
  EXPECT_TRUE(grid->activeSelf());
}

TEST(ExampleStartAlone, SaysWhatTheLevelLacks) {
  LogCapture log;
  engine::World world;
  RegisterTilemap();
  ExampleStart* start = engine::NewObject("Start")->AddComponent<ExampleStart>([](ExampleStart& s) {
    s.MapName = "maps/Battlefield.json";
  });
  world.Step();
  ASSERT_NE(start->MapEntity(), nullptr);
  const auto texts = log.Texts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "[Global] Can't find MapView. Random errors can occur"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "[Global] Can't find any Unit. Example level start incorrect"),
            texts.end());
  for (const auto& [level, text] : log.Lines()) EXPECT_EQ(level, engine::LogLevel::Error) << text;

  // Settings that cannot be had: one line, no map, and the frames go on.
  log.Clear();
  ExampleStart* empty = engine::NewObject("Empty")->AddComponent<ExampleStart>([](ExampleStart& s) {
    s.MapName = "maps/Nowhere.json";
  });
  world.Step();
  world.Step();
  EXPECT_EQ(empty->MapEntity(), nullptr);
  EXPECT_FALSE(log.Lines().empty());
}

}  // namespace
