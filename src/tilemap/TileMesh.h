#pragma once
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "tilemap/TileRecords.h"

namespace tilemap {

struct TileSubMesh {
  std::vector<int> Triangles;  // three vertex indices a triangle
  MaterialRef Material;
};

// Geometry of one tile's mesh; a renderer draws it later.
struct TileMesh {
  std::string Name = "Tile";
  std::vector<engine::Vector3> Vertices;
  std::vector<TileSubMesh> SubMeshes;  // border ring first, then the inner polygon, each when shown
  bool CastShadows = false;
  bool ReceiveShadows = false;
};

}  // namespace tilemap
