#pragma once
#include <locale>
#include <sstream>
#include <string>

#include "engine/math/Vector3Int.h"

namespace tilemap {

// Texts of the package's log lines and validation messages.
inline std::string CoordinateText(const engine::Vector3Int& p) {
  // Appended piece by piece: the chained form trips a false -Wrestrict in optimised builds.
  std::string text = "(";
  text += std::to_string(p.x);
  text += ", ";
  text += std::to_string(p.y);
  text += ", ";
  text += std::to_string(p.z);
  text += ")";
  return text;
}

inline std::string TileName(const engine::Vector3Int& p) { return "Tile " + CoordinateText(p); }

inline std::string FormatFloat(float v) {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out << v;
  return out.str();
}

}  // namespace tilemap
