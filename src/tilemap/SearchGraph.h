#pragma once
#include <memory>
#include <span>
#include <vector>

#include "engine/math/Vector3Int.h"

namespace tilemap {

struct MapSearchLinks;

// A node of a search graph. The scratch fields (depth, visited, considered) belong to the floods.
// Accessors of plain flags are Get/Set pairs because tiles keep the flags as public fields.
class INode {
 public:
  virtual ~INode() = default;

  virtual engine::Vector3Int Position() const = 0;
  virtual int MovableArea() const = 0;
  virtual void ChangeMovableAreaPreset(int area) = 0;
  virtual bool Vacant() const = 0;
  virtual bool GetOccupied() const = 0;
  virtual void SetOccupied(bool value) = 0;
  virtual float GetDepth() const = 0;
  virtual void SetDepth(float value) = 0;
  virtual bool GetVisited() const = 0;
  virtual void SetVisited(bool value) = 0;
  virtual bool GetConsidered() const = 0;
  virtual void SetConsidered(bool value) = 0;
};

// The graph the searches run on. Neighbour lists are written into a caller's buffer (cleared
// first) so that a search allocates nothing per step.
class IMapNode {
 public:
  virtual ~IMapNode() = default;

  // The largest float when either node is none.
  virtual float Distance(const INode* x, const INode* y) const = 0;
  // Every neighbour offset in order; missing nodes are none entries.
  virtual void Neighbours(const INode* node, std::vector<INode*>& result) const = 0;
  // Existing neighbours through open sides, in neighbour order.
  virtual void NeighborsMovable(const INode* node, std::vector<INode*>& result) const = 0;
  // Clears the search scratch of every node.
  virtual void Reset() const = 0;
  // Clears the search scratch of the nodes within range of startNode; nothing for none.
  virtual void Reset(float range, const INode* startNode) const = 0;
  // The nodes and their neighbours by index, for a graph that keeps them: the searches then walk
  // the index, which must describe the same neighbours and distances as the calls above. None
  // by default.
  virtual const std::shared_ptr<const MapSearchLinks>& SearchLinks() const {
    static const std::shared_ptr<const MapSearchLinks> none;
    return none;
  }
};

// A graph whose neighbours lie in fixed directions, for the outline walk.
class IMapDirectional {
 public:
  virtual ~IMapDirectional() = default;

  virtual std::span<const engine::Vector3Int> GetNeighboursDirection() const = 0;
  virtual engine::Vector3Int TurnLeft(engine::Vector3Int fromDirection) const = 0;
  virtual engine::Vector3Int TurnRight(engine::Vector3Int fromDirection) const = 0;
  virtual int VerticeLeft(engine::Vector3Int direction) const = 0;
  virtual int VerticeRight(engine::Vector3Int direction) const = 0;
};

}  // namespace tilemap
