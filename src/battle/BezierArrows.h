#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"

// One piece of the drag arrow: where it sits on the screen, its turn about z in degrees and its
// uniform scale.
struct ArrowPiece {
  engine::Vector2 position;
  float angle = 0.f;
  float scale = 1.f;
};

// The arrow's n pieces (body pieces first, the head last) on the cubic curve from p0 to p3 whose
// inner control points are p0 + (p3 - p0) scaled component-wise by the two factors. Piece i sits
// at t = log2(1 + i / (n - 1)), so the pieces crowd towards the pointer end; each turns from the
// up direction towards the piece before it (the first takes the second's turn) and is 3 % smaller
// than the one after it. One piece sits at p3.
std::vector<ArrowPiece> BezierArrowPieces(engine::Vector2 p0, engine::Vector2 p3, int n, float scaleFactor,
                                          engine::Vector2 factor1, engine::Vector2 factor2);

// The curved chain of arrow pieces from the object's own screen point to the pointer, shown
// while a hero skill or a consumable is aimed; redrawn every frame while active.
class BezierArrows : public engine::Component {
 public:
  std::string arrowHeadPrefab;
  std::string arrowNodePrefab;
  int arrowNodeNum = 12;
  float scaleFactor = 1.f;
  engine::Ref<engine::Transform> origin;
  std::vector<engine::Ref<engine::Transform>> arrowNodes;
  std::vector<engine::Vector2> controlPoints;
  std::vector<engine::Vector2> controlPointFactors{{-0.3f, 0.8f}, {0.1f, 1.4f}};

  template <class V>
  void Visit(V& v) {
    v("arrowHeadPrefab", arrowHeadPrefab);
    v("arrowNodePrefab", arrowNodePrefab);
    v("arrowNodeNum", arrowNodeNum);
    v("scaleFactor", scaleFactor);
  }

  void Awake() override;
  void Update() override;

  // Shown from the object's place (a dragged button) to the pointer; hidden again.
  void ShowAt(const engine::Transform& at);
  void Hide();

  // Where the pointer end sits above the pointer, in screen pixels.
  static constexpr float kPointerLift = 60.f;
};
