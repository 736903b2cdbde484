/*
 * Turns JSON catalogue entries into sprite definitions, and shape definitions into pixels.
 * LoadFile reads and parses a file and passes it to Load, which sorts entries into emoji, image or
 * shape, leaves shapes to ParseShape and stores the good ones in a map by name. Lookup searches
 * that map and remembers which unknown names it has logged. RasterizeShape does not touch the map:
 * it measures the distance from each pixel centre to the outline and converts it to edge coverage.
 */
#include "engine/render/SpriteCatalog.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/data/Assets.h"
#include "engine/data/Files.h"
#include "engine/render/RenderLog.h"

namespace engine {

namespace fs = std::filesystem;

// Works on a local copy and writes `out` only at the end, so a rejected entry leaves `out`
// untouched and `why` set. The type is read first because it picks the default size that `size`
// may then replace.
bool SpriteCatalog::ParseShape(const nlohmann::ordered_json& j, ShapeDef* out, std::string* why) {
  ShapeDef s;
  const auto shape = j.find("shape");
  if (shape == j.end() || !shape->is_string()) {
    *why = "field 'shape' should be a shape name";
    return false;
  }
  const std::string& type = shape->get_ref<const std::string&>();
  if (type == "roundrect" || type == "rect") {
    s.type = ShapeDef::Type::RoundRect;
  } else if (type == "circle") {
    s.type = ShapeDef::Type::Circle;
  } else if (type == "hexflat") {
    s.type = ShapeDef::Type::HexFlat;
    s.width = 128, s.height = 111;
  } else if (type == "hexpointy") {
    s.type = ShapeDef::Type::HexPointy;
    s.width = 111, s.height = 128;
  } else if (type == "triangle") {
    s.type = ShapeDef::Type::Triangle;
  } else if (type == "bar") {
    s.type = ShapeDef::Type::Bar;
    s.width = 128, s.height = 16;
  } else {
    *why = "unknown shape '" + type + "'";
    return false;
  }
  if (j.contains("size")) {
    const auto& sz = j["size"];
    if (!sz.is_array() || sz.size() != 2 || !sz[0].is_number_integer() || !sz[1].is_number_integer() ||
        sz[0].get<int>() < 1 || sz[1].get<int>() < 1 || sz[0].get<int>() > 2048 || sz[1].get<int>() > 2048) {
      *why = "size must be [width, height] in 1..2048";
      return false;
    }
    s.width = sz[0].get<int>();
    s.height = sz[1].get<int>();
  }
  // Half the height rounds a bar's ends into semicircles: 8 for the default 128x16. This must come
  // after the size and before the radius is read, so that an explicit radius still wins.
  if (s.type == ShapeDef::Type::Bar) s.radius = s.height / 2.f;
  // A missing key counts as success and keeps the default; only a key that is present but
  // unreadable fails.
  auto colour = [&](const char* key, Color* c) {
    if (!j.contains(key)) return true;
    if (!j[key].is_string() || !Color::FromHex(j[key].get<std::string>().c_str(), c)) {
      *why = std::string(key) + " must be \"#RRGGBB\" or \"#RRGGBBAA\"";
      return false;
    }
    return true;
  };
  if (!colour("fill", &s.fill)) return false;
  // An outline colour switches the ring on at one pixel, which `outlineWidth` may change below.
  // Without the colour, a width is stored but RasterizeShape ignores it.
  if (j.contains("outline")) {
    if (!colour("outline", &s.outline)) return false;
    s.hasOutline = true;
    s.outlineWidth = 1.f;
  }
  for (auto [key, field] : {std::pair{"outlineWidth", &s.outlineWidth}, std::pair{"radius", &s.radius}}) {
    if (!j.contains(key)) continue;
    // Read as a double first: a float cannot hold every number the text may give.
    const double value = j[key].is_number() ? j[key].get<double>() : -1.0;
    // The -1 given to non-numbers fails here together with real negatives. The negated range test
    // would also refuse NaN.
    if (!(value >= 0.0 && value <= 2048.0)) {
      *why = std::string(key) + " must be a number from 0 to 2048";
      return false;
    }
    *field = static_cast<float>(value);
  }
  *out = s;
  return true;
}

int SpriteCatalog::Load(const nlohmann::ordered_json& json, const std::string& contentRoot,
                        std::vector<std::string>* skipped) {
  if (!json.is_object()) {
    RenderLog("sprite catalogue: the top level is not an object; nothing read");
    if (skipped) skipped->push_back("the top level is not an object");
    return 0;
  }
  int taken = 0;
  for (const auto& [name, v] : json.items()) {
    SpriteDef d;
    std::string why;
    // The form is chosen in this order: plain string, then the keys emoji, image and shape. An
    // entry with several of these keys uses the first and ignores the rest.
    if (v.is_string()) {
      d.kind = SpriteDef::Kind::Emoji;
      d.glyph = v.get<std::string>();
      if (d.glyph.empty()) why = "empty emoji";
    } else if (!v.is_object()) {
      why = "not a string or an object";
    } else if (v.contains("emoji")) {
      d.kind = SpriteDef::Kind::Emoji;
      // A value that is not a string leaves the glyph empty, so the next test catches both
      // mistakes.
      if (v["emoji"].is_string()) d.glyph = v["emoji"].get<std::string>();
      if (d.glyph.empty()) why = "emoji must be a non-empty string";
    } else if (v.contains("image")) {
      d.kind = SpriteDef::Kind::Image;
      if (v["image"].is_string() && !v["image"].get<std::string>().empty())
        d.file = (fs::path(contentRoot) / v["image"].get<std::string>()).string();
      else
        why = "image must be a path";
    } else if (v.contains("shape")) {
      d.kind = SpriteDef::Kind::Shape;
      // The result can be dropped because a failure has filled `why`, which decides below whether
      // the entry is kept.
      ParseShape(v, &d.shape, &why);
    } else {
      why = "needs emoji, shape or image";
    }
    if (!why.empty()) {
      RenderLog("sprite catalogue: '" + name + "' skipped: " + why);
      if (skipped) skipped->push_back("'" + name + "': " + why);
      continue;
    }
    // A name already in the map is replaced, so a catalogue loaded later overrides an earlier one;
    // the replacement still counts as taken.
    defs_[name] = std::move(d);
    ++taken;
  }
  return taken;
}

bool SpriteCatalog::LoadFile(const std::string& path, const std::string& contentRoot) {
  auto text = Files::ReadText(path);
  if (!text) {
    RenderLog("sprite catalogue " + path + " cannot be read");
    return false;
  }
  auto j = JsonParse(*text);
  if (!j) {
    RenderLog("sprite catalogue " + path + " is not valid JSON");
    return false;
  }
  // With no root given, images start beside the catalogue: for content/sprites.json the root is
  // content, and sprites/grass.png becomes content/sprites/grass.png.
  Load(*j, contentRoot.empty() ? fs::path(path).parent_path().string() : contentRoot);
  return true;
}

// The pointer leads into the map: adding other names keeps it valid, but a new entry of the same
// name changes what it points to.
const SpriteDef* SpriteCatalog::Find(std::string_view name) const {
  auto it = defs_.find(name);
  return it == defs_.end() ? nullptr : &it->second;
}

const SpriteDef* SpriteCatalog::Lookup(std::string_view name) const {
  const SpriteDef* d = Find(name);
  // The insert succeeds only the first time, so a missing sprite drawn on each frame logs one line
  // in total.
  if (!d && reported_.emplace(name).second) RenderLog("unknown sprite '" + std::string(name) + "'; drawing a placeholder");
  return d;
}

std::string SpriteCatalog::DefaultPath() { return (fs::path(Assets::Root()) / "sprites.json").string(); }

// --- shapes -------------------------------------------------------------------------------

namespace {
// Signed distance in pixels (negative inside) of the point (px, py) to the shape.
float RoundRectDistance(float px, float py, float hw, float hh, float r) {
  // Caps the radius at half the shorter side: 100 on a 64x64 shape becomes 32, which gives a
  // circle.
  r = std::min(r, std::min(hw, hh));
  // Folds the point into one quadrant and measures from the centre of the corner arc. On 64x64
  // with radius 12, the pixel centre (-31.5, -31.5) gives 11.5 on both axes, length 16.26 and
  // distance 4.26, so it lies outside the rounded corner.
  float qx = std::fabs(px) - (hw - r), qy = std::fabs(py) - (hh - r);
  float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r;
}

// Measures in a space where the ellipse is a unit circle, then scales back by the shorter half.
// This is exact for a circle and approximate for unequal sides.
float EllipseDistance(float px, float py, float hw, float hh) {
  float nx = px / hw, ny = py / hh;
  return (std::sqrt(nx * nx + ny * ny) - 1.f) * std::min(hw, hh);
}

// Convex polygon given counter-clockwise in a y-down frame: the largest distance to an edge line.
float PolygonDistance(float px, float py, const float (*v)[2], int n) {
  // A point is inside only if it is behind each edge, so the largest edge distance decides; the
  // start value is low enough for the first edge to replace it.
  float d = -1e9f;
  for (int i = 0; i < n; ++i) {
    const float* a = v[i];
    const float* b = v[(i + 1) % n];
    float ex = b[0] - a[0], ey = b[1] - a[1];
    float len = std::sqrt(ex * ex + ey * ey);
    // Outward normal of an edge; the winding below is fixed, so the sign is known.
    float nx = ey / len, ny = -ex / len;
    d = std::max(d, (px - a[0]) * nx + (py - a[1]) * ny);
  }
  return d;
}

float ShapeDistance(const ShapeDef& s, float px, float py) {
  float hw = s.width / 2.f, hh = s.height / 2.f;
  switch (s.type) {
    case ShapeDef::Type::RoundRect:
    case ShapeDef::Type::Bar: return RoundRectDistance(px, py, hw, hh, s.radius);
    case ShapeDef::Type::Circle: return EllipseDistance(px, py, hw, hh);
    case ShapeDef::Type::HexFlat: {
      // The order of the corners matters: reversed, the normals in PolygonDistance would point
      // inward and the shape would turn inside out.
      const float v[6][2] = {{hw, 0}, {hw / 2, hh}, {-hw / 2, hh}, {-hw, 0}, {-hw / 2, -hh}, {hw / 2, -hh}};
      return PolygonDistance(px, py, v, 6);
    }
    case ShapeDef::Type::HexPointy: {
      const float v[6][2] = {{0, -hh}, {hw, -hh / 2}, {hw, hh / 2}, {0, hh}, {-hw, hh / 2}, {-hw, -hh / 2}};
      return PolygonDistance(px, py, v, 6);
    }
    case ShapeDef::Type::Triangle: {  // pointing up
      const float v[3][2] = {{0, -hh}, {hw, hh}, {-hw, hh}};
      return PolygonDistance(px, py, v, 3);
    }
  }
  return 1.f;
}
}  // namespace

std::vector<std::uint32_t> RasterizeShape(const ShapeDef& s) {
  std::vector<std::uint32_t> px(static_cast<std::size_t>(s.width) * s.height, 0u);
  const float ow = s.hasOutline ? s.outlineWidth : 0.f;
  for (int y = 0; y < s.height; ++y) {
    for (int x = 0; x < s.width; ++x) {
      float d = ShapeDistance(s, x + 0.5f - s.width / 2.f, y + 0.5f - s.height / 2.f);
      // Coverage falls from 1 at half a pixel inside the edge to 0 at half a pixel outside, which
      // smooths the border.
      float outer = std::clamp(0.5f - d, 0.f, 1.f);
      if (outer <= 0.f) continue;
      // Shrinks the shape by the outline width to find the fill's share. With width 2, the
      // outermost pixel of a straight side has d = -0.5, so outer is 1 and inner 0: all outline.
      // Two pixels further in, d = -2.5 gives inner 1: all fill.
      float inner = ow > 0.f ? std::clamp(0.5f - (d + ow), 0.f, 1.f) : outer;
      // Premultiplied mix of the fill and the outline ring, then back to straight alpha.
      float fa = s.fill.a * inner, oa = s.outline.a * (outer - inner);
      float a = fa + oa;
      // A transparent fill or outline can leave no alpha despite coverage; stopping here avoids
      // dividing by zero.
      if (a <= 0.f) continue;
      float r = (s.fill.r * fa + s.outline.r * oa) / a;
      float g = (s.fill.g * fa + s.outline.g * oa) / a;
      float b = (s.fill.b * fa + s.outline.b * oa) / a;
      px[static_cast<std::size_t>(y) * s.width + x] = (std::uint32_t(Color::Byte(a)) << 24) |
                                                      (std::uint32_t(Color::Byte(r)) << 16) |
                                                      (std::uint32_t(Color::Byte(g)) << 8) | Color::Byte(b);
    }
  }
  return px;
}

}  // namespace engine
