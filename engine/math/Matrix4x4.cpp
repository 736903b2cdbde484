/*
 * Builds, combines, inverts and applies 4x4 transforms on column vectors. TRS writes out directly
 * what multiplying Translate, Rotate and Scale would give. LookAt produces a view space with
 * forward on +z, which is what Perspective and Ortho expect, so a world point goes through LookAt
 * first and a projection second. MultiplyPoint then does the divide that a perspective matrix
 * needs.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
  Matrix4x4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j] + m[i][3] * o.m[3][j];
  return r;
}

// Exact comparison without tolerance: results that differ by rounding are unequal, and a matrix
// holding NaN is not equal to itself.
bool Matrix4x4::operator==(const Matrix4x4& o) const {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      if (m[i][j] != o.m[i][j]) return false;
  return true;
}

Matrix4x4 Matrix4x4::Translate(Vector3 v) {
  Matrix4x4 r = identity;
  r.m[0][3] = v.x;
  r.m[1][3] = v.y;
  r.m[2][3] = v.z;
  return r;
}

// The formula needs a unit quaternion and q is not normalized here. For 90 degrees about z, zz and
// wz are both 1, so column 0 becomes (0, 1, 0): right turns to up.
Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
  float x2 = q.x * 2.f, y2 = q.y * 2.f, z2 = q.z * 2.f;
  float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
  float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
  float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
  Matrix4x4 r = identity;
  r.m[0][0] = 1.f - (yy + zz); r.m[0][1] = xy - wz;         r.m[0][2] = xz + wy;
  r.m[1][0] = xy + wz;         r.m[1][1] = 1.f - (xx + zz); r.m[1][2] = yz - wx;
  r.m[2][0] = xz - wy;         r.m[2][1] = yz + wx;         r.m[2][2] = 1.f - (xx + yy);
  return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 v) {
  Matrix4x4 r = identity;
  r.m[0][0] = v.x;
  r.m[1][1] = v.y;
  r.m[2][2] = v.z;
  return r;
}

Matrix4x4 Matrix4x4::TRS(Vector3 pos, Quaternion rot, Vector3 scale) {
  Matrix4x4 r = Rotate(rot);
  for (int i = 0; i < 3; ++i) {
    // Each column is the image of one local axis, so scaling columns equals Rotate * Scale.
    // Scaling rows instead would scale after the rotation.
    r.m[i][0] *= scale.x;
    r.m[i][1] *= scale.y;
    r.m[i][2] *= scale.z;
  }
  r.m[0][3] = pos.x;
  r.m[1][3] = pos.y;
  r.m[2][3] = pos.z;
  return r;
}

Matrix4x4 Matrix4x4::Transpose(const Matrix4x4& a) {
  Matrix4x4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) r.m[i][j] = a.m[j][i];
  return r;
}

Matrix4x4 Matrix4x4::Inverse(const Matrix4x4& a) {
  // Cofactors from 2x2 sub-determinants of the top and bottom row pairs.
  const float (*m)[4] = a.m;
  // The s values take column pairs of rows 0 and 1, the c values those of rows 2 and 3. s0 uses
  // columns 0 and 1, and its partner c5 uses 2 and 3; the indices of partners sum to 5.
  float s0 = m[0][0] * m[1][1] - m[1][0] * m[0][1];
  float s1 = m[0][0] * m[1][2] - m[1][0] * m[0][2];
  float s2 = m[0][0] * m[1][3] - m[1][0] * m[0][3];
  float s3 = m[0][1] * m[1][2] - m[1][1] * m[0][2];
  float s4 = m[0][1] * m[1][3] - m[1][1] * m[0][3];
  float s5 = m[0][2] * m[1][3] - m[1][2] * m[0][3];
  float c5 = m[2][2] * m[3][3] - m[3][2] * m[2][3];
  float c4 = m[2][1] * m[3][3] - m[3][1] * m[2][3];
  float c3 = m[2][1] * m[3][2] - m[3][1] * m[2][2];
  float c2 = m[2][0] * m[3][3] - m[3][0] * m[2][3];
  float c1 = m[2][0] * m[3][2] - m[3][0] * m[2][2];
  float c0 = m[2][0] * m[3][1] - m[3][0] * m[2][1];
  // For a diagonal of 2, 4, 5, 1 only s0 = 8 and c5 = 5 are non-zero, so det is 40.
  float det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
  // Only an exact zero counts as singular, so a tiny determinant is still inverted. NaN or
  // overflow also ends in the zero matrix.
  if (det == 0.f || !std::isfinite(det)) return zero;
  float inv = 1.f / det;
  Matrix4x4 r;
  // Each cell is a cofactor with row and column swapped, over det. In the diagonal example this
  // one is 4 * 5 / 40 = 0.5.
  r.m[0][0] = (m[1][1] * c5 - m[1][2] * c4 + m[1][3] * c3) * inv;
  r.m[0][1] = (-m[0][1] * c5 + m[0][2] * c4 - m[0][3] * c3) * inv;
  r.m[0][2] = (m[3][1] * s5 - m[3][2] * s4 + m[3][3] * s3) * inv;
  r.m[0][3] = (-m[2][1] * s5 + m[2][2] * s4 - m[2][3] * s3) * inv;
  r.m[1][0] = (-m[1][0] * c5 + m[1][2] * c2 - m[1][3] * c1) * inv;
  r.m[1][1] = (m[0][0] * c5 - m[0][2] * c2 + m[0][3] * c1) * inv;
  r.m[1][2] = (-m[3][0] * s5 + m[3][2] * s2 - m[3][3] * s1) * inv;
  r.m[1][3] = (m[2][0] * s5 - m[2][2] * s2 + m[2][3] * s1) * inv;
  r.m[2][0] = (m[1][0] * c4 - m[1][1] * c2 + m[1][3] * c0) * inv;
  r.m[2][1] = (-m[0][0] * c4 + m[0][1] * c2 - m[0][3] * c0) * inv;
  r.m[2][2] = (m[3][0] * s4 - m[3][1] * s2 + m[3][3] * s0) * inv;
  r.m[2][3] = (-m[2][0] * s4 + m[2][1] * s2 - m[2][3] * s0) * inv;
  r.m[3][0] = (-m[1][0] * c3 + m[1][1] * c1 - m[1][2] * c0) * inv;
  r.m[3][1] = (m[0][0] * c3 - m[0][1] * c1 + m[0][2] * c0) * inv;
  r.m[3][2] = (-m[3][0] * s3 + m[3][1] * s1 - m[3][2] * s0) * inv;
  r.m[3][3] = (m[2][0] * s3 - m[2][1] * s1 + m[2][2] * s0) * inv;
  return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  float x = m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3];
  float y = m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3];
  float z = m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3];
  float w = m[3][0] * p.x + m[3][1] * p.y + m[3][2] * p.z + m[3][3];
  // With an affine matrix w is 1 and the divide changes nothing; after Perspective w is the
  // view-space z.
  float iw = 1.f / w;
  return {x * iw, y * iw, z * iw};
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
  return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
          m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
          m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

// Column 3 is left out because a direction has no position to move; the length still changes with
// scale.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
          m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
          m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Matrix4x4 Matrix4x4::Perspective(float fovDeg, float aspect, float zNear, float zFar) {
  // f is the cotangent of half the vertical angle: 90 degrees gives 1, and a narrower angle gives
  // more and so magnifies.
  float f = 1.f / std::tan(fovDeg * Mathf::Deg2Rad * 0.5f);
  float depth = zFar - zNear;
  Matrix4x4 r;
  r.m[0][0] = f / aspect;
  r.m[1][1] = f;
  // With zNear 1 and zFar 3 these two cells are 2 and -3: z = 1 gives -1 / 1 = -1, and z = 3 gives
  // 3 / 3 = 1.
  r.m[2][2] = (zFar + zNear) / depth;
  r.m[2][3] = -2.f * zFar * zNear / depth;
  r.m[3][2] = 1.f;
  return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
  Matrix4x4 r = identity;
  // Each axis maps its range linearly onto [-1, 1]: for left 0 and right 1280, x = 640 lands on 0.
  // Equal bounds would divide by zero.
  r.m[0][0] = 2.f / (right - left);
  r.m[1][1] = 2.f / (top - bottom);
  r.m[2][2] = 2.f / (zFar - zNear);
  r.m[0][3] = -(right + left) / (right - left);
  r.m[1][3] = -(top + bottom) / (top - bottom);
  r.m[2][3] = -(zFar + zNear) / (zFar - zNear);
  return r;
}

Matrix4x4 Matrix4x4::LookAt(Vector3 eye, Vector3 target, Vector3 up) {
  // Rows of the view matrix are the camera axes; LookRotation handles the degenerate up.
  Quaternion q = Quaternion::LookRotation(target - eye, up);
  Vector3 r = q * Vector3::right, u = q * Vector3::up, f = q * Vector3::forward;
  Matrix4x4 v = identity;
  // The last column brings eye to the origin. With eye (0, 0, -10) looking at the world origin,
  // the f row gets +10, so that target lies at view z = 10.
  v.m[0][0] = r.x; v.m[0][1] = r.y; v.m[0][2] = r.z; v.m[0][3] = -Vector3::Dot(r, eye);
  v.m[1][0] = u.x; v.m[1][1] = u.y; v.m[1][2] = u.z; v.m[1][3] = -Vector3::Dot(u, eye);
  v.m[2][0] = f.x; v.m[2][1] = f.y; v.m[2][2] = f.z; v.m[2][3] = -Vector3::Dot(f, eye);
  return v;
}

}  // namespace engine
