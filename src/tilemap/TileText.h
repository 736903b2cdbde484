#pragma once
#include <locale>
#include <sstream>
#include <string>

#include "engine/math/Vector3Int.h"

namespace tilemap {

// Texts of the package's log lines and validation messages.
inline std::string CoordinateText(const engine::Vector3Int& p) {
  return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")";
}

inline std::string TileName(const engine::Vector3Int& p) { return "Tile " + CoordinateText(p); }

inline std::string FormatFloat(float v) {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out << v;
  return out.str();
}

}  // namespace tilemap
