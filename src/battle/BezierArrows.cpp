/*
 * Draws a curved arrow from a start point to the pointer as a chain of pieces. Awake makes the
 * body pieces and the head, and Update recomputes the cubic Bezier curve through BezierArrowPieces
 * and moves, turns and scales each piece. ShowAt places the object, whose own position is the
 * start of the curve, and Hide switches it off.
 */
#include "battle/BezierArrows.h"

#include <cmath>

#include "core/GameLog.h"
#include "engine/core/GameObject.h"
#include "engine/data/Template.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

using engine::Vector2;

namespace {

// The signed angle in degrees from up (0, 1) to d, counter-clockwise positive; 0 for no direction.
float AngleFromUp(Vector2 d) {
  const float length = d.magnitude();
  if (length <= 0.f) return 0.f;
  // Rounding can push the quotient just past 1, where acos gives no number.
  const float cosine = engine::Mathf::Clamp(d.y / length, -1.f, 1.f);
  const float degrees = std::acos(cosine) * engine::Mathf::Rad2Deg;
  // acos gives 0 to 180 without a side, so x supplies the sign: (1, 0) gives -90 and (-1, 0) gives
  // 90.
  return d.x > 0.f ? -degrees : degrees;
}

}  // namespace

std::vector<ArrowPiece> BezierArrowPieces(Vector2 p0, Vector2 p3, int n, float scaleFactor, Vector2 factor1,
                                          Vector2 factor2) {
  std::vector<ArrowPiece> pieces;
  if (n < 1) return pieces;
  const Vector2 span = p3 - p0;
  // The factors are shares of the span on each axis: for a span of (100, 200), a factor of (-0.3,
  // 0.8) puts the control point at (-30, 160) from the start.
  const Vector2 p1 = p0 + Vector2::Scale(span, factor1);
  const Vector2 p2 = p0 + Vector2::Scale(span, factor2);
  pieces.resize(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    // The logarithm packs pieces closer towards the end: three pieces get t = 0, about 0.585 and
    // 1. A lone piece sits at the end, which also avoids dividing by zero.
    const float t = n == 1 ? 1.f : std::log2(1.f + static_cast<float>(i) / static_cast<float>(n - 1));
    ArrowPiece& piece = pieces[static_cast<std::size_t>(i)];
    piece.position = engine::Mathf::Bezier(p0, p1, p2, p3, t);
    // The last piece has full size and each one before it is 3% of the factor smaller: 0.94, 0.97
    // and 1 times the factor for three.
    piece.scale = scaleFactor * (1.f - 0.03f * static_cast<float>(n - 1 - i));
    if (i >= 1) piece.angle = AngleFromUp(piece.position - pieces[static_cast<std::size_t>(i - 1)].position);
  }
  // The first piece has no predecessor to point away from, so it takes the angle of the second.
  if (n >= 2) pieces[0].angle = pieces[1].angle;
  return pieces;
}

void BezierArrows::Awake() {
  origin = transform();
  if (arrowNodeNum < 1) {
    GameLog("拖动箭头: 箭身数量 " + std::to_string(arrowNodeNum) + " 小于 1，按 1 个");
    arrowNodeNum = 1;
  }
  arrowNodes.clear();
  // Runs one past the body count, and that last piece is the head: a count of 5 makes six pieces.
  for (int i = 0; i <= arrowNodeNum; ++i) {
    engine::GameObject* piece = engine::Instantiate(i < arrowNodeNum ? arrowNodePrefab : arrowHeadPrefab, transform());
    if (!piece) continue;
    // Parked far away until the first Update puts the piece on the curve.
    piece->transform()->SetPosition({-1000.f, -1000.f, 0.f});
    arrowNodes.emplace_back(piece->transform());
  }
  controlPoints.assign(4, Vector2::zero);
}

void BezierArrows::Update() {
  const engine::Transform* from = origin.get();
  if (!from || arrowNodes.empty() || controlPointFactors.size() < 2) return;
  const engine::Vector3 o = from->position();
  const Vector2 p0{o.x, o.y};
  const Vector2 p3 = engine::Input::mousePosition() + Vector2{0.f, kPointerLift};
  // The head is last in the list, so it gets t = 1 and lands on the lifted pointer position.
  const std::vector<ArrowPiece> pieces = BezierArrowPieces(p0, p3, static_cast<int>(arrowNodes.size()), scaleFactor,
                                                           controlPointFactors[0], controlPointFactors[1]);
  controlPoints = {p0, p0 + Vector2::Scale(p3 - p0, controlPointFactors[0]),
                   p0 + Vector2::Scale(p3 - p0, controlPointFactors[1]), p3};
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    engine::Transform* t = arrowNodes[i].get();
    if (!t) continue;
    t->SetPosition({pieces[i].position.x, pieces[i].position.y, 0.f});
    t->SetRotation(engine::Quaternion::Euler(0.f, 0.f, pieces[i].angle));
    t->SetLocalScale({pieces[i].scale, pieces[i].scale, 1.f});
  }
}

void BezierArrows::ShowAt(const engine::Transform& at) {
  // Moved before it is activated, so the first Update already starts from the new place.
  transform()->SetPosition(at.position());
  gameObject()->SetActive(true);
}

void BezierArrows::Hide() { gameObject()->SetActive(false); }
