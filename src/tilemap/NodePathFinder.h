#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/math/Vector3Int.h"
#include "tilemap/SearchGraph.h"

namespace tilemap {

// A* paths and breadth-first floods over any IMapNode graph.
// The score tables are shared by every search and reset when one starts: searches run on the main
// thread, one at a time, never from inside a graph's own callbacks. A graph that keeps its nodes
// by index (IMapNode::SearchLinks) is walked by index, with the same results.
class NodePathFinder {
 public:
  // [start, ..., finish]; [start] when finish equals start or cannot be reached; empty when
  // finish cannot be walked or either end is none. Occupied nodes are never entered (the start
  // is not tested). Among equal scores the node that entered the open list first is expanded.
  static std::vector<INode*> FindPath(const IMapNode& map, INode* start, INode* finish);
  // The same into a caller's list (cleared first), for callers that only rank by length.
  static void FindPath(const IMapNode& map, INode* start, INode* finish, std::vector<INode*>& result);

  // None when either end is none or the two lie in different movable regions.
  static std::optional<std::vector<INode*>> Path(const IMapNode& map, INode* start, INode* finish);
  static std::optional<std::vector<INode*>> Path(const IMapNode& map, INode* start, INode* finish, float range);

  // Keeps the nodes whose distance along the path from the start is at most range (the start
  // always); cuts the list in place and returns it.
  static std::vector<INode*>& TrimPath(const IMapNode& map, std::vector<INode*>& path, float range);

  // The vacant nodes reachable within range, origin first, in flood order. Occupied nodes are
  // flooded through. Empty (with a log line) for no origin.
  static std::vector<INode*> WalkableArea(const IMapNode& map, INode* origin, float range);
  static std::vector<engine::Vector3Int> WalkableAreaPositions(const IMapNode& map, INode* origin, float range);
  // Every vacant node reachable at all; resets the whole graph's scratch first.
  static std::vector<INode*> AccessibleArea(const IMapNode& map, INode* origin);

  // The tables as the last search left them: none for a node it never scored.
  static std::optional<float> ScoreG(const INode* node);
  static std::optional<float> ScoreF(const INode* node);
  static INode* CameFrom(const INode* node);

  // Floods stop once more nodes than this have been queued.
  static constexpr int MaxFloodNodes = 99999;
};

// The length of the path FindPath would give from one start to every node, from one flood with
// the same rule of passage, for callers that compare many finishes by length. Exact on graphs
// whose neighbours are all one step length apart, as on both grid kinds: there every shortest
// path has the same number of nodes, and A* finds a shortest one.
class PathLengths {
 public:
  // Floods from start over the graph as it stands; none makes every length 0.
  void Flood(const IMapNode& map, INode* start);
  // FindPath(map, start, node).size(), while the graph is as the flood found it.
  std::size_t Of(const INode* node) const;
  // The steps of the path to a node the flood entered; 0 for the start and for any node it did
  // not enter, to which a path is the start alone or none.
  int Steps(const INode* node) const;
  // Whether the flood entered any node but the start: else every Steps is 0.
  bool EnteredAny() const { return entered_; }

 private:
  const INode* start_ = nullptr;
  bool entered_ = false;
  std::shared_ptr<const MapSearchLinks> links_;
  std::vector<int> steps_;  // by the links' index; below 0 for a node not entered
  std::unordered_map<const INode*, int> reached_;  // graphs without links
  std::vector<int> queue_;  // kept between floods for its room
};

}  // namespace tilemap
