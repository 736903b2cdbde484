#pragma once

namespace tilemap {

// The editor's asset root and the package's folder inside it.
struct AssetPath {
  static constexpr const char* Root = "Assets";
  static constexpr const char* Package = "Assets/Tilemap";
};

}  // namespace tilemap
