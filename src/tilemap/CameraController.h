#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace tilemap {

class ExampleStart;

// The example's camera, dragged over the ground by the pointer. Runs after the frame's updates,
// so a click that ends a drag is still seen as a drag by them.
class CameraController : public engine::Component {
 public:
  static constexpr float Eps = 0.1f;
  // True from the moment a held pointer has dragged the camera further than Eps until release.
  static inline bool IsMovingByPlayer = false;

  std::optional<engine::Vector3> HoldPosition;   // ground offset under the pointer at the press
  std::optional<engine::Vector3> ClickPosition;  // camera position at the press

  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Ref<ExampleStart> start_;
};

}  // namespace tilemap
