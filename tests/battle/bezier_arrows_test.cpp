/*
 * Checks the layout of the drag arrow, first through the free function that turns two end points
 * and two pairs of control factors into placed, turned and scaled pieces, then through the
 * component that owns the body and head widgets. The component case feeds the pointer through the
 * engine's static input state, so it resets that state before and after.
 */
#include <gtest/gtest.h>

#include <vector>

#include "battle/BezierArrows.h"
#include "engine/core/World.h"
#include "engine/data/Log.h"
#include "engine/input/Input.h"
#include "support/BattleFixture.h"

using engine::Vector2;

namespace {

// Points by hand: P1 = (-30, 160), P2 = (10, 280); piece 1 at t = log2(1.5).
TEST(BezierArrowPieces, ThreePiecesFollowTheCurveTurnAndGrowTowardsTheHead) {
  const std::vector<ArrowPiece> p = BezierArrowPieces({0.f, 0.f}, {100.f, 200.f}, 3, 2.f, {-0.3f, 0.8f}, {0.1f, 1.4f});
  ASSERT_EQ(p.size(), 3u);
  const Vector2 expected[] = {{0.f, 0.f}, {15.2081f, 207.6942f}, {100.f, 200.f}};
  // Angles count from straight up, positive counter-clockwise, along the step from the previous
  // piece: (15.2081, 207.6942) leans atan(15.2081 / 207.6942) = 4.1879 degrees to the right, hence
  // the minus. The first piece has no predecessor and takes the second one's angle.
  const float angles[] = {-4.1879f, -4.1879f, -95.1849f};
  // Each piece away from the head loses 3 % of the full scale: 2 * (1 - 0.03 * 2) = 1.88, then
  // 1.94, then 2.
  const float scales[] = {1.88f, 1.94f, 2.f};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(p[i].position.x, expected[i].x, 1e-3f);
    EXPECT_NEAR(p[i].position.y, expected[i].y, 1e-3f);
    EXPECT_NEAR(p[i].angle, angles[i], 1e-3f);
    EXPECT_NEAR(p[i].scale, scales[i], 1e-5f);
  }
}

TEST(BezierArrowPieces, CoincidentPiecesAndStraightLinesTurnAsTheSignedAngleSays) {
  struct Case {
    const char* label;
    Vector2 to;
    float angle;
  };
  const Case cases[] = {
      {"all at the origin", {0.f, 0.f}, 0.f},
      {"straight up", {0.f, 100.f}, 0.f},
      {"straight down", {0.f, -100.f}, 180.f},
      {"to the left turns counter-clockwise", {-100.f, 0.f}, 90.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Factors along the line keep every piece on it.
    for (const ArrowPiece& piece : BezierArrowPieces({0.f, 0.f}, c.to, 4, 1.f, {0.3f, 0.3f}, {0.6f, 0.6f}))
      EXPECT_NEAR(piece.angle, c.angle, 1e-3f);
  }
  EXPECT_TRUE(BezierArrowPieces({}, {1.f, 1.f}, 0, 1.f, {}, {}).empty());
}

class BezierArrowsTest : public BattleFixture {};

TEST_F(BezierArrowsTest, BelowOneBodyPieceIsRaisedToOneAndTheArrowEndsAboveThePointer) {
  engine::Input::Reset();
  engine::Log::Capture log;
  engine::GameObject* go = engine::NewObject("Arrow");
  go->transform()->SetPosition({200.f, 100.f, 0.f});
  auto* arrow = go->AddComponent<BezierArrows>([](BezierArrows& a) {
    a.arrowHeadPrefab = "widgets/ArrowHead";
    a.arrowNodePrefab = "widgets/ArrowNode";
    a.arrowNodeNum = 0;
  });
  EXPECT_TRUE(log.Contains("拖动箭头"));
  ASSERT_EQ(arrow->arrowNodes.size(), 2u);
  EXPECT_EQ(arrow->arrowNodes[0]->gameObject()->name(), "ArrowNode");
  EXPECT_EQ(arrow->arrowNodes[1]->gameObject()->name(), "ArrowHead");
  EXPECT_EQ(arrow->arrowNodes[1]->position(), (engine::Vector3{-1000.f, -1000.f, 0.f})) << "off screen until drawn";
  engine::Input::SetPointer({600.f, 400.f});
  world.Step();
  EXPECT_EQ(arrow->arrowNodes[0]->position(), (engine::Vector3{200.f, 100.f, 0.f}));
  // The head sits 60 above the pointer, 400 + 60 = 460, while the tail stays at the arrow's own
  // position.
  EXPECT_EQ(arrow->arrowNodes[1]->position(), (engine::Vector3{600.f, 460.f, 0.f}));
  EXPECT_NEAR(arrow->arrowNodes[0]->localScale().x, 0.97f, 1e-5f);
  engine::Input::Reset();
}

}  // namespace
