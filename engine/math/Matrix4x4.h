#pragma once
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// 4x4 transform acting on column vectors (p' = M * p), so A * B applies B first.
// Stored as m[row][col]; the translation sits in m[0..2][3].
// Clip space: view space is left-handed with the camera looking down +z; after the divide x, y and z
// are in [-1, 1], with z = -1 on the near plane and +1 on the far plane.
struct Matrix4x4 {
  float m[4][4] = {};

  static const Matrix4x4 zero;
  static const Matrix4x4 identity;

  float& operator()(int row, int col) { return m[row][col]; }
  float operator()(int row, int col) const { return m[row][col]; }

  Matrix4x4 operator*(const Matrix4x4& o) const;
  bool operator==(const Matrix4x4& o) const;

  // Translate * Rotate * Scale: scales first, then rotates, then moves.
  static Matrix4x4 TRS(Vector3 pos, Quaternion rot, Vector3 scale);
  static Matrix4x4 Translate(Vector3 v);
  static Matrix4x4 Rotate(Quaternion q);
  static Matrix4x4 Scale(Vector3 v);
  // General inverse; a singular matrix gives the zero matrix.
  static Matrix4x4 Inverse(const Matrix4x4& a);
  static Matrix4x4 Transpose(const Matrix4x4& a);
  Matrix4x4 inverse() const { return Inverse(*this); }
  Matrix4x4 transpose() const { return Transpose(*this); }

  // Full transform with the perspective divide (w = 0 is not guarded: it yields infinities).
  Vector3 MultiplyPoint(Vector3 p) const;
  // Affine transform, ignores the bottom row.
  Vector3 MultiplyPoint3x4(Vector3 p) const;
  // Rotation and scale only.
  Vector3 MultiplyVector(Vector3 v) const;

  static Matrix4x4 Perspective(float fovDeg, float aspect, float zNear, float zFar);
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
  // World-to-view matrix of a camera at eye looking at target; its inverse places the camera.
  static Matrix4x4 LookAt(Vector3 eye, Vector3 target, Vector3 up);
};

inline constexpr Matrix4x4 Matrix4x4::zero{};
inline constexpr Matrix4x4 Matrix4x4::identity{{{1.f, 0.f, 0.f, 0.f}, {0.f, 1.f, 0.f, 0.f},
                                                {0.f, 0.f, 1.f, 0.f}, {0.f, 0.f, 0.f, 1.f}}};

}  // namespace engine
