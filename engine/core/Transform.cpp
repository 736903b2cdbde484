#include "engine/core/Transform.h"
#include "engine/data/Log.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& sib = parent_->children_;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  std::erase(sib, this);
  index = std::clamp(index, 0, static_cast<int>(sib.size()));
  sib.insert(sib.begin() + index, this);
  parent_->TouchStructure();  // sibling order is drawing and layout order
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty() && cur) {
    std::size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_)
      if (c->gameObject()->name() == part) { next = c; break; }
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(cur == this ? nullptr : cur);
}

void Transform::ForgetChainStamps() {
  chainKnown_ = false;
  for (Transform* c : children_)
    if (c->chainKnown_) c->ForgetChainStamps();
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

void Transform::DetachFromParent() {
  if (parent_) {
    std::erase(parent_->children_, this);
    parent_->TouchStructure();
    Touch();
  }
  parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && parent->IsChildOf(this)) {
    Log::Warn("[transform] refused: '", gameObject()->name(), "' cannot become a child of its own descendant");
    return;
  }
  Vector3 wp = position();
  Quaternion wr = rotation();
  Vector3 ws = lossyScale();
  DetachFromParent();
  parent_ = parent;
  if (parent) parent->children_.push_back(this);
  Touch();
  TouchStructure();
  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    Vector3 ps = parent ? parent->lossyScale() : Vector3::one;
    SetLocalScale({ps.x != 0.f ? ws.x / ps.x : ws.x, ps.y != 0.f ? ws.y / ps.y : ws.y,
                   ps.z != 0.f ? ws.z / ps.z : ws.z});
  }
  World::Current().OnActiveChanged(gameObject());
}

namespace {

// A rotation whose vector part is zero gives back every finite component but a negative zero bit
// for bit (its products are zeros that only the sign of a zero can tell): those skip the product,
// the others take it, so every result is the product's.
bool TurnsToItself(Vector3 v) {
#if defined(__SSE2__)
  // All three at once: this is asked at each link of each point's walk.
  const __m128i bits = _mm_castps_si128(_mm_set_ps(0.f, v.z, v.y, v.x));
  const __m128i exponent = _mm_set1_epi32(0x7f800000);
  const __m128i unfinite = _mm_cmpeq_epi32(_mm_and_si128(bits, exponent), exponent);
  const __m128i negativeZero = _mm_cmpeq_epi32(bits, _mm_set1_epi32(static_cast<int>(0x80000000u)));
  return _mm_movemask_epi8(_mm_or_si128(unfinite, negativeZero)) == 0;
#else
  auto same = [](float f) {
    const auto bits = std::bit_cast<std::uint32_t>(f);
    return (bits & 0x7f800000u) != 0x7f800000u && bits != 0x80000000u;
  };
  return same(v.x) && same(v.y) && same(v.z);
#endif
}

}  // namespace

Vector3 Transform::ToParent(Vector3 p) const {
  // A scale of one multiplies to the same floats.
  if (!unitScale_) p = Vector3::Scale(localScale_, p);
  if (!plainRotation_ || !TurnsToItself(p)) p = localRotation_ * p;
  return p + localPosition_;
}

Vector3 Transform::FromParent(Vector3 p) const {
  p = p - localPosition_;
  if (!plainRotation_ || !TurnsToItself(p)) {
    if (!inverseKnown_) {
      inverseRotation_ = Quaternion::Inverse(localRotation_);
      inverseKnown_ = true;
    }
    p = inverseRotation_ * p;
  }
  if (unitScale_) return p;  // a division by one is the same float
  Vector3 s = localScale_;
  return {s.x != 0.f ? p.x / s.x : 0.f, s.y != 0.f ? p.y / s.y : 0.f, s.z != 0.f ? p.z / s.z : 0.f};
}

Vector3 Transform::TransformPoint(Vector3 p) const {
  for (const Transform* t = this; t; t = t->parent_) p = t->ToParent(p);
  return p;
}

Vector3 Transform::InverseTransformPoint(Vector3 p) const {
  const Transform* chain[64];
  int n = 0;
  const Transform* t = this;
  for (; t && n < 64; t = t->parent_) chain[n++] = t;
  // A deeper chain's far part goes first, the same way.
  if (t) p = t->InverseTransformPoint(p);
  for (int i = n - 1; i >= 0; --i) p = chain[i]->FromParent(p);
  return p;
}

const Transform::WorldPlacement& Transform::Resolve() const {
  // Nothing up the chain changed since these were worked out: no walk.
  if (chainKnown_ && world_.stamp == chainStamp_) return world_;
  if (!parent_) {
    if (world_.stamp != localStamp_) world_ = {localStamp_, localRotation_, localScale_, localPosition_, true};
    return world_;
  }
  const WorldPlacement& up = parent_->Resolve();
  const std::uint64_t stamp = std::max(up.stamp, localStamp_);
  if (world_.stamp != stamp) {
    // The same products, in the same order, as the walk up the chain.
    world_.stamp = stamp;
    world_.rotation = up.rotation * localRotation_;
    world_.scale = Vector3::Scale(up.scale, localScale_);
    world_.positionKnown = false;
  }
  return world_;
}

Vector3 Transform::position() const {
  const WorldPlacement& w = Resolve();
  if (!w.positionKnown) {
    // A point's image is folded from the parent outwards; the parent's own position cannot give it.
    world_.position = parent_->TransformPoint(localPosition_);
    world_.positionKnown = true;
  }
  return w.position;
}

void Transform::SetPosition(Vector3 p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

Quaternion Transform::rotation() const { return Resolve().rotation; }

void Transform::SetRotation(Quaternion q) {
  SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
}

Vector3 Transform::lossyScale() const { return Resolve().scale; }

}  // namespace engine
