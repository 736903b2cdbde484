#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

// The tutorials' pointing hand. Positions are screen pixels (bottom-left origin), the world
// position of a screen canvas object. While moving it slides from StartPos to TargetPos and,
// once within reach of the target, starts over from StartPos.
class TutorialFingerContrl : public engine::Component {
 public:
  bool moving = false;
  engine::Vector2 StartPos;
  engine::Vector2 TargetPos;
  float Distance = 0.f;
  float MoveSpeed = 4.f;  // screen pixels per frame

  template <class V>
  void Visit(V& v) {
    v("moving", moving);
    v("StartPos", StartPos);
    v("TargetPos", TargetPos);
    v("Distance", Distance);
    v("MoveSpeed", MoveSpeed);
  }

  void StopMoving() { moving = false; }
  // Places the hand at the start and slides it to the target, over and over.
  void MoveToPos(float startX, float startY, float targetX, float targetY);
  // Places the hand there, still.
  void StandAt(float x, float y);
  // The hand's screen position.
  engine::Vector2 Position() const;

  void Update() override;

 private:
  void Place(engine::Vector2 p);
};
