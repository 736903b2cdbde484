#pragma once

namespace tilemap {

// File extensions the package writes and reads.
struct FileFormat {
  static constexpr const char* SaveData = ".json";
  static constexpr const char* Asset = ".asset";
  // Scenes are built by code; their object trees are templates, JSON files like every other.
  static constexpr const char* Scene = ".json";
};

}  // namespace tilemap
