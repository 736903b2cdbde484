#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/Color.h"

namespace engine {

// A generated picture: drawn once into a texture of `width` x `height` pixels, then scaled.
struct ShapeDef {
  enum class Type { RoundRect, Circle, HexFlat, HexPointy, Bar, Triangle };
  Type type = Type::RoundRect;
  int width = 64, height = 64;
  Color fill = Color::White();
  bool hasOutline = false;
  Color outline = Color::Black();
  float outlineWidth = 0.f;  // pixels of the texture
  float radius = 0.f;        // corner radius of round rectangles and bars, pixels
};

// One entry of the art catalogue: a colour emoji glyph, a shape or a PNG file.
struct SpriteDef {
  enum class Kind { Emoji, Shape, Image };
  Kind kind = Kind::Shape;
  std::string glyph;  // UTF-8, emoji
  ShapeDef shape;
  std::string file;   // image: full path
};

// Sprite names to art, read from content/sprites.json:
//   "unit/knight": "🗡️"                                      emoji (short form)
//   "unit/frog":   {"emoji": "🐸"}
//   "ui/panel":    {"shape": "roundrect", "size": [64, 64], "radius": 12, "fill": "#FFFFFF",
//                   "outline": "#000000", "outlineWidth": 2}
//   "tile/grass":  {"image": "sprites/grass.png"}               relative to the content folder
// Shapes: "roundrect", "circle", "hexflat", "hexpointy", "bar". A bad entry logs and is skipped.
class SpriteCatalog {
 public:
  // Reads a catalogue file; `contentRoot` is where image paths start (default: the file's folder).
  // False (logged) when the file is missing or not JSON; the catalogue then stays as it was.
  bool LoadFile(const std::string& path, const std::string& contentRoot = {});
  // Adds the entries of a parsed catalogue; returns how many were taken. Each entry skipped is
  // logged and, with `skipped`, also listed there ("name: reason").
  int Load(const nlohmann::ordered_json& json, const std::string& contentRoot,
           std::vector<std::string>* skipped = nullptr);
  void Add(std::string name, SpriteDef def) { defs_[std::move(name)] = std::move(def); }

  const SpriteDef* Find(std::string_view name) const;
  // Find for drawing: an unknown name is logged the first time it is asked for.
  const SpriteDef* Lookup(std::string_view name) const;
  std::size_t size() const { return defs_.size(); }

  // sprites.json of the content folder (Assets::Root: --content, FERNGATE_CONTENT, ...).
  static std::string DefaultPath();
  // Parses one shape entry; false with a reason when malformed.
  static bool ParseShape(const nlohmann::ordered_json& j, ShapeDef* out, std::string* why);

 private:
  std::map<std::string, SpriteDef, std::less<>> defs_;
  mutable std::set<std::string, std::less<>> reported_;
};

// Straight-alpha ARGB pixels (0xAARRGGBB) of a shape, row by row, antialiased at the edges.
std::vector<std::uint32_t> RasterizeShape(const ShapeDef& s);

}  // namespace engine
