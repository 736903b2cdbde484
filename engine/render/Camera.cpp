/*
 * Maps points between world, camera space and the reference screen, and keeps the list from which
 * main() picks a camera. World points go through the cached view matrix into camera space, are
 * divided by the visible half extents to reach -1..1, then scaled to pixels. ScreenToWorldPoint
 * runs the same steps backwards, and rays are built on it.
 */
#include "engine/render/Camera.h"

#include <cmath>
#include <vector>

#include "engine/math/Mathf.h"

namespace engine {

namespace {
// Every live camera, in creation order.
std::vector<Camera*>& Cameras() {
  static std::vector<Camera*> cameras;
  return cameras;
}
}  // namespace

Camera::Camera() { Cameras().push_back(this); }

Camera::~Camera() { std::erase(Cameras(), this); }

Camera* Camera::main() {
  if (!World::HasCurrent()) return nullptr;
  Camera* first = nullptr;
  for (Camera* c : Cameras()) {
    if (!c->isActiveAndEnabled()) continue;
    if (c->isMainCamera) return c;
    if (!first) first = c;
  }
  return first;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  // Rows are the camera's axes; scale of the camera object does not enter the view.
  const std::uint64_t stamp = transform()->changeStamp();
  if (stamp == viewStamp_) return view_;
  Quaternion q = transform()->rotation();
  Vector3 eye = transform()->position();
  Vector3 axes[3] = {q * Vector3::right, q * Vector3::up, q * Vector3::forward};
  Matrix4x4 v = Matrix4x4::identity;
  for (int r = 0; r < 3; ++r) {
    v.m[r][0] = axes[r].x;
    v.m[r][1] = axes[r].y;
    v.m[r][2] = axes[r].z;
    // Moves the eye to the origin: an unrotated camera at z = -10 gets 10 in the z row, so the
    // world origin lies 10 in front.
    v.m[r][3] = -Vector3::Dot(axes[r], eye);
  }
  viewStamp_ = stamp;
  view_ = v;
  return v;
}

Matrix4x4 Camera::projectionMatrix() const {
  if (orthographic) {
    float h = orthographicSize, w = orthographicSize * aspect();
    return Matrix4x4::Ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

void Camera::RememberTan(std::uint32_t key) const {
  tanHalfFov_ = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
  tanKey_ = key;
  // The flag is kept apart from the key because 0 is itself a valid key, the bits of a field of
  // view of 0.
  tanKnown_ = true;
}

float Camera::PixelsPerUnit(float depth) const {
  float halfHeight = orthographic ? orthographicSize : depth * TanHalfFov();
  // At or behind the eye a perspective view has no scale, so the answer is 0 instead of a division
  // by zero. An orthographicSize of 5 gives 720 / 10 = 72.
  return halfHeight > 0.f ? pixelHeight() / (2.f * halfHeight) : 0.f;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  return CameraToScreenPoint(worldToCameraMatrix().MultiplyPoint3x4(world));
}

Vector3 Camera::CameraToScreenPoint(Vector3 v) const {
  float sx, sy;
  if (orthographic) {
    sx = v.x / (orthographicSize * aspect());
    sy = v.y / orthographicSize;
  } else {
    float t = TanHalfFov();
    // A point in the camera's own plane has no image; keep it finite and far off screen.
    float z = std::fabs(v.z) < 1e-6f ? (v.z < 0.f ? -1e-6f : 1e-6f) : v.z;
    sx = v.x / (z * t * aspect());
    sy = v.y / (z * t);
  }
  // Depth is passed through unscaled, since callers compare it with the near plane and sort by it.
  return {(sx * 0.5f + 0.5f) * pixelWidth(), (sy * 0.5f + 0.5f) * pixelHeight(), v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  // Pixels become -1..1 across the screen: x = 960 gives 0.5, y = 180 gives -0.5.
  float nx = screen.x / pixelWidth() * 2.f - 1.f, ny = screen.y / pixelHeight() * 2.f - 1.f;
  Vector3 v;
  if (orthographic) {
    v = {nx * orthographicSize * aspect(), ny * orthographicSize, screen.z};
  } else {
    float t = TanHalfFov();
    v = {nx * screen.z * t * aspect(), ny * screen.z * t, screen.z};
  }
  return transform()->position() + transform()->rotation() * v;
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
  Vector3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
  // Orthographic rays are parallel; perspective ones fan out from the eye.
  if (orthographic) return Ray(nearPoint, transform()->forward());
  return Ray(nearPoint, nearPoint - transform()->position());
}

Vector2 Camera::WorldToRendererPoint(Vector3 world) const {
  Vector3 s = WorldToScreenPoint(world);
  return {s.x, pixelHeight() - s.y};
}

}  // namespace engine
