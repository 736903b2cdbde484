#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

// A popup of something just gained: it flies off at a random speed, slows by its friction each
// frame and, once nearly still, fades over `time` seconds and goes. Speeds are per frame.
class GetItemShowPrefab : public engine::Component {
 public:
  engine::Ref<engine::Image> Icon;
  engine::Ref<engine::Text> Text;
  float XSpeed = 0.f;
  float YSpeed = 0.f;
  float friction = 0.1f;
  engine::Vector2 XSpeedOffset{-5.f, 5.f};
  engine::Vector2 YSpeedOffset{6.f, 9.f};
  engine::Ref<engine::CanvasGroup> GroupFader;
  engine::Ref<engine::RectTransform> LayoutRect;
  float time = 1.f;

  template <class V>
  void Visit(V& v) {
    v("Icon", Icon);
    v("Text", Text);
    v("XSpeed", XSpeed);
    v("YSpeed", YSpeed);
    v("friction", friction);
    v("XSpeedOffset", XSpeedOffset);
    v("YSpeedOffset", YSpeedOffset);
    v("GroupFader", GroupFader);
    v("time", time);
  }

  void Start() override;
  void Update() override;
  // One frame of the flight and fade, with the frame's time.
  void Step(float deltaTime);
};
