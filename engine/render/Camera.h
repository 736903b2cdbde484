#pragma once
#include <bit>
#include <cstdint>

#include "engine/core/Core.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// Looks from its Transform's position along its forward (+z) axis with its up axis up.
// Screen points are pixels of the 1280x720 reference screen with the origin at the BOTTOM left
// (as Input::mousePosition); the renderer's origin is the top left (ScreenToRenderer).
class Camera : public Component {
 public:
  bool orthographic = false;
  float fieldOfView = 60.f;      // vertical, degrees
  float orthographicSize = 5.f;  // half the visible height, world units
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.f;
  bool isMainCamera = false;     // preferred by main() over cameras that are not marked

  Camera();
  ~Camera() override;
  Camera(const Camera&) = delete;
  Camera& operator=(const Camera&) = delete;

  // The enabled, active camera marked main; else the first enabled, active one; else null.
  // Cameras are few and asked for every frame by many, so they keep their own list.
  static Camera* main();

  static constexpr float pixelWidth() { return 1280.f; }
  static constexpr float pixelHeight() { return 720.f; }
  static constexpr float aspect() { return pixelWidth() / pixelHeight(); }

  // Kept until the camera's transform changes.
  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 projectionMatrix() const;

  // x, y in screen pixels (bottom left), z = distance in front of the camera along its view.
  Vector3 WorldToScreenPoint(Vector3 world) const;
  // The same for a point already in camera space (worldToCameraMatrix applied).
  Vector3 CameraToScreenPoint(Vector3 view) const;
  // The inverse: z is the distance in front of the camera.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  // From the near plane through the screen point (bottom-left pixels).
  Ray ScreenPointToRay(Vector2 screen) const;
  // World point straight to the renderer's top-left pixels.
  Vector2 WorldToRendererPoint(Vector3 world) const;
  // Screen pixels per world unit at a distance in front of the camera.
  float PixelsPerUnit(float depth) const;

  static Vector2 ScreenToRenderer(Vector2 bottomLeft) { return {bottomLeft.x, pixelHeight() - bottomLeft.y}; }
  static Vector2 RendererToScreen(Vector2 topLeft) { return {topLeft.x, pixelHeight() - topLeft.y}; }

 private:
  // The tangent of half the vertical field of view; every projection of a point needs it.
  float TanHalfFov() const {
    const std::uint32_t key = std::bit_cast<std::uint32_t>(fieldOfView);
    if (!tanKnown_ || key != tanKey_) RememberTan(key);
    return tanHalfFov_;
  }
  void RememberTan(std::uint32_t key) const;

  mutable std::uint64_t viewStamp_ = 0;  // no transform's stamp is 0
  mutable Matrix4x4 view_;
  // Kept for the field of view it was worked out from, bit for bit.
  mutable std::uint32_t tanKey_ = 0;
  mutable float tanHalfFov_ = 0.f;
  mutable bool tanKnown_ = false;
};

}  // namespace engine
