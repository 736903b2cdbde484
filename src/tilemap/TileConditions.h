#pragma once
#include <memory>

#include "tilemap/ConditionJson.h"

namespace tilemap {

class TileEntity;

// Base of the package's editor assets.
class EditorAsset {
 public:
  virtual ~EditorAsset() = default;
};

class Tag : public EditorAsset {};

// Tags compare by identity.
class TileTag : public Tag {};

class TileCondition : public EditorAsset {
 public:
  virtual bool IsMet(const TileEntity& tile) const = 0;
};

// Met when the tile's kind lists the tag.
class HaveTag : public TileCondition {
 public:
  std::shared_ptr<TileTag> Tag;

  HaveTag() = default;
  explicit HaveTag(std::shared_ptr<TileTag> tag) : Tag(std::move(tag)) {}
  // A tile without a kind cannot carry tags: not met, logged the first time only (searches
  // ask the same tiles over and over).
  bool IsMet(const TileEntity& tile) const override;

  template <class V>
  void Visit(V& v) {
    v("Tag", Tag);
  }

 private:
  mutable bool m_ReportedMissingPreset = false;
};

// Met when Condition is set and not met; never met without a condition.
class Not : public TileCondition {
 public:
  std::shared_ptr<TileCondition> Condition;

  Not() = default;
  explicit Not(std::shared_ptr<TileCondition> condition) : Condition(std::move(condition)) {}
  bool IsMet(const TileEntity& tile) const override { return Condition && !Condition->IsMet(tile); }

  template <class V>
  void Visit(V& v) {
    v("Condition", Condition);
  }
};

// The four tile conditions of a map.
struct MapRules {
  std::shared_ptr<TileCondition> IsMovable;
  std::shared_ptr<TileCondition> IsFriendTile;
  std::shared_ptr<TileCondition> IsEnemyTile;
  std::shared_ptr<TileCondition> IsBattlefieldEdge;

  template <class V>
  void Visit(V& v) {
    v("IsMovable", IsMovable);
    v("IsFriendTile", IsFriendTile);
    v("IsEnemyTile", IsEnemyTile);
    v("IsBattlefieldEdge", IsBattlefieldEdge);
  }
};

}  // namespace tilemap
