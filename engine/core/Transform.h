#pragma once
#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// Position, rotation and scale relative to the parent; the parent and ordered children.
// World rotation, scale and position are computed from the chain of parents when first asked after a
// change and kept until the next one; they come out exactly as a walk up the chain would give them.
class Transform : public Component {
 public:
  Transform* parent() const { return parent_; }
  // worldPositionStays keeps the world position, rotation and scale (as far as scale allows).
  void SetParent(Transform* parent, bool worldPositionStays = true);
  const std::vector<Transform*>& children() const { return children_; }
  // Grows whenever something in this subtree is added, removed, moved, (de)activated or has a
  // component added, removed or switched: lets the UI keep what it found in a subtree until then.
  std::uint64_t structureVersion() const { return structureVersion_; }
  // Marks this node and every ancestor as changed.
  void TouchStructure() {
    ownStructureStamp_ = ++stamps_;
    for (Transform* t = this; t; t = t->parent_) ++t->structureVersion_;
  }
  // Differs from every earlier value once this node or an ancestor has had a component added,
  // removed or switched, or been moved, (de)activated or destroyed; changes elsewhere in the tree
  // leave it. Lets a component keep what it found on the chain up to the root until then. Compare
  // for equality only.
  std::uint64_t chainStructureStamp() const {
    std::uint64_t stamp = ownStructureStamp_;
    for (const Transform* t = parent_; t; t = t->parent_) stamp = std::max(stamp, t->ownStructureStamp_);
    return stamp;
  }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // A descendant by name or by a path of names separated by '/'; null when absent.
  Transform* Find(std::string_view path) const;
  Transform* root() const;
  bool IsChildOf(const Transform* other) const;

  // Differs from every earlier value once this transform's own position, rotation or scale, any
  // ancestor's, or any parent in the chain has changed: what depends on the world placement keeps its
  // result until then. Compare for equality only.
  // The chain's largest local stamp, as the world placement keeps it, but found without working the
  // placement out: most callers only check that nothing moved. Kept until a link of the chain
  // changes, so a check of a transform that did not move costs no walk.
  std::uint64_t changeStamp() const {
    if (chainKnown_) return chainStamp_;
    chainStamp_ = parent_ ? std::max(localStamp_, parent_->changeStamp()) : localStamp_;
    chainKnown_ = true;
    return chainStamp_;
  }

  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    Touch();
  }
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q) {
    localRotation_ = q;
    plainRotation_ = q == Quaternion::identity;
    inverseKnown_ = false;
    Touch();
  }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) {
    localScale_ = s;
    unitScale_ = s == Vector3::one;
    Touch();
  }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

  Vector3 position() const;
  void SetPosition(Vector3 p);
  Quaternion rotation() const;
  void SetRotation(Quaternion q);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  // World scale, ignoring rotation's shear.
  Vector3 lossyScale() const;

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
  Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(rotation()) * world; }

  Vector3 forward() const { return rotation() * Vector3::forward; }
  Vector3 right() const { return rotation() * Vector3::right; }
  Vector3 up() const { return rotation() * Vector3::up; }

  void Translate(Vector3 delta) { SetLocalPosition(localPosition_ + delta); }
  void Rotate(Vector3 eulerDeg) { SetLocalRotation(localRotation_ * Quaternion::Euler(eulerDeg)); }

 private:
  friend class World;
  friend class GameObject;
  void DetachFromParent();

  struct WorldPlacement {
    std::uint64_t stamp = 0;  // the chain's largest local stamp when these were computed
    Quaternion rotation;
    Vector3 scale;
    Vector3 position;
    bool positionKnown = false;
  };
  // Local stamps come from one counter that only grows, so the largest in the chain grows whenever
  // any link changes; a reparented transform takes a fresh one, since its new chain may hold older.
  void Touch() {
    localStamp_ = ++stamps_;
    if (chainKnown_) ForgetChainStamps();
  }
  // A kept chain stamp is only known while its parent's is (it is worked out from it), so a
  // subtree whose root is unknown is unknown throughout and forgetting stops there.
  void ForgetChainStamps();
  const WorldPlacement& Resolve() const;
  // One link of the chain: a point from this transform's space to its parent's, and back.
  Vector3 ToParent(Vector3 p) const;
  Vector3 FromParent(Vector3 p) const;
  static inline std::uint64_t stamps_ = 0;

  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  std::uint64_t structureVersion_ = 0;
  std::uint64_t ownStructureStamp_ = 0;  // from the same counter as the local stamps
  Vector3 localPosition_{};
  Quaternion localRotation_{};
  Vector3 localScale_{1.f, 1.f, 1.f};
  std::uint64_t localStamp_ = ++stamps_;
  mutable std::uint64_t chainStamp_ = 0;  // changeStamp() while chainKnown_
  mutable bool chainKnown_ = false;
  // Most links neither turn nor scale: their points skip the products (see ToParent).
  bool plainRotation_ = true;  // localRotation_ is exactly the identity
  bool unitScale_ = true;      // localScale_ is exactly one
  mutable bool inverseKnown_ = false;
  mutable Quaternion inverseRotation_;  // Quaternion::Inverse(localRotation_) while inverseKnown_
  mutable WorldPlacement world_;
};

}  // namespace engine
