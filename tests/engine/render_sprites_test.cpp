/*
 * Checks how sprite definitions are read from JSON and how shape definitions are turned into
 * pixels. The catalogue tests keep a Log::Capture alive while they load or look up, then search
 * the joined log text, so a missing message and a repeated one both fail. One test writes its own
 * JSON files to a temporary folder and another reads the sprites.json of the content tree. The
 * raster test samples single pixels from the buffer RasterizeShape returns.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <string>

#include "engine/data/Log.h"
#include "engine/render/SpriteCatalog.h"

using namespace engine;
using json = nlohmann::ordered_json;

namespace {

// Every line written to the log while `c` lived, one a line.
std::string Logged(const Log::Capture& c) {
  std::string s;
  for (const auto& l : c.Lines()) s += l.text + "\n";
  return s;
}

// Each search restarts one character after the last hit, so overlapping matches count: "aa" occurs
// twice in "aaa".
int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

std::uint32_t Alpha(std::uint32_t p) { return p >> 24; }

TEST(SpriteCatalog, ReadsEmojiShapesAndImagesAndSkipsBadEntries) {
  json j = json::parse(R"({
    "unit/knight": "🗡️",
    "unit/frog": {"emoji": "🐸"},
    "ui/panel": {"shape": "roundrect", "size": [40, 20], "radius": 6, "fill": "#FF000080",
                 "outline": "#00FF00", "outlineWidth": 2},
    "ui/bar": {"shape": "bar"},
    "tile/hex": {"shape": "hexflat"},
    "ui/tip": {"shape": "triangle"},
    "tile/grass": {"image": "sprites/grass.png"},
    "bad/shape": {"shape": "star"},
    "bad/colour": {"shape": "circle", "fill": "red"},
    "bad/size": {"shape": "circle", "size": [0, 5]},
    "bad/kind": {"colour": "#FFFFFF"},
    "bad/number": 5,
    "bad/emoji": ""
  })");
  SpriteCatalog cat;
  Log::Capture capture;
  // Seven of the thirteen entries are good. Load returns how many it took, and a bad entry costs
  // only itself, not the entries around it.
  EXPECT_EQ(cat.Load(j, "/data/content"), 7);
  std::string log = Logged(capture);
  for (const char* bad : {"bad/shape", "bad/colour", "bad/size", "bad/kind", "bad/number", "bad/emoji"})
    EXPECT_EQ(Count(log, std::string("'") + bad + "' skipped"), 1) << bad << "\n" << log;
  EXPECT_EQ(cat.size(), 7u);

  const SpriteDef* knight = cat.Find("unit/knight");
  ASSERT_TRUE(knight);
  EXPECT_EQ(knight->kind, SpriteDef::Kind::Emoji);
  EXPECT_EQ(knight->glyph, "🗡️");
  ASSERT_TRUE(cat.Find("unit/frog"));
  EXPECT_EQ(cat.Find("unit/frog")->glyph, "🐸");

  const ShapeDef& panel = cat.Find("ui/panel")->shape;
  EXPECT_EQ(panel.type, ShapeDef::Type::RoundRect);
  EXPECT_EQ(panel.width, 40);
  EXPECT_EQ(panel.height, 20);
  EXPECT_FLOAT_EQ(panel.radius, 6.f);
  // Eight hex digits end with alpha: 80 is 128, so 128/255 or about 0.5. The six-digit outline
  // below gets alpha 1.
  EXPECT_EQ(panel.fill, Color(1, 0, 0, 128.f / 255.f));
  EXPECT_TRUE(panel.hasOutline);
  EXPECT_EQ(panel.outline, Color(0, 1, 0, 1));
  EXPECT_FLOAT_EQ(panel.outlineWidth, 2.f);
  // Bars are pills by default.
  const ShapeDef& bar = cat.Find("ui/bar")->shape;
  EXPECT_EQ(bar.type, ShapeDef::Type::Bar);
  EXPECT_FLOAT_EQ(bar.radius, bar.height / 2.f);
  EXPECT_EQ(cat.Find("tile/hex")->shape.type, ShapeDef::Type::HexFlat);
  EXPECT_EQ(cat.Find("ui/tip")->shape.type, ShapeDef::Type::Triangle);

  const SpriteDef* grass = cat.Find("tile/grass");
  EXPECT_EQ(grass->kind, SpriteDef::Kind::Image);
  EXPECT_EQ(std::filesystem::path(grass->file), std::filesystem::path("/data/content/sprites/grass.png"));
}

TEST(SpriteCatalog, UnknownNamesAreLoggedOncePerName) {
  SpriteCatalog cat;
  Log::Capture capture;
  EXPECT_EQ(cat.Lookup("no/such"), nullptr);
  EXPECT_EQ(cat.Lookup("no/such"), nullptr);
  EXPECT_EQ(cat.Lookup("no/other"), nullptr);
  EXPECT_EQ(cat.Find("no/third"), nullptr);  // a plain query does not log
  std::string log = Logged(capture);
  EXPECT_EQ(Count(log, "'no/such'"), 1) << log;
  EXPECT_EQ(Count(log, "'no/other'"), 1) << log;
  EXPECT_EQ(Count(log, "no/third"), 0) << log;
}

TEST(SpriteCatalog, FilesThatCannotBeReadLeaveTheCatalogueAsItWas) {
  // The process id in the name keeps test runs at the same time out of each other's folder.
  auto dir = std::filesystem::temp_directory_path() / ("ferngate_sprites_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  // The stream is a temporary that closes at the end of the statement, so the text is written out
  // before LoadFile opens the file.
  std::ofstream(dir / "broken.json") << "{ \"a\": ";
  std::ofstream(dir / "good.json") << R"({"x": {"image": "pics/x.png"}})";
  SpriteCatalog cat;
  cat.Add("keep", SpriteDef{});
  Log::Capture capture;
  EXPECT_FALSE(cat.LoadFile((dir / "missing.json").string()));
  EXPECT_FALSE(cat.LoadFile((dir / "broken.json").string()));
  std::string log = Logged(capture);
  EXPECT_NE(log.find("not valid JSON"), std::string::npos) << log;
  EXPECT_EQ(cat.size(), 1u);
  // Image paths start at the file's folder unless a content root is given.
  ASSERT_TRUE(cat.LoadFile((dir / "good.json").string()));
  EXPECT_EQ(std::filesystem::path(cat.Find("x")->file), dir / "pics/x.png");
  std::filesystem::remove_all(dir);
}

TEST(SpriteCatalog, TheShippedCatalogueReadsCleanly) {
  std::string root = std::getenv("FERNGATE_CONTENT") ? std::getenv("FERNGATE_CONTENT")
                                                     : std::string(FERNGATE_SOURCE_DIR) + "/content";
  SpriteCatalog cat;
  Log::Capture capture;
  ASSERT_TRUE(cat.LoadFile(root + "/sprites.json"));
  // A skipped entry leaves a log line, so an empty log means each one was accepted.
  EXPECT_EQ(Logged(capture), "");
  for (const char* name : {"ui/panel", "ui/button", "ui/bar", "ui/circle", "tile/hex", "unit/knight"})
    EXPECT_TRUE(cat.Find(name)) << name;
}

TEST(ShapeRaster, ShapesCoverTheirAreaWithSoftEdgesAndOutlines) {
  ShapeDef circle;
  circle.type = ShapeDef::Type::Circle;
  circle.width = circle.height = 32;
  auto px = RasterizeShape(circle);
  // Rows follow one another without padding, so pixel (16, 16) of a shape 32 wide is at 16 * 32 +
  // 16 = 528. The coordinates must lie inside the shape's size.
  auto at = [&](const std::vector<std::uint32_t>& p, const ShapeDef& s, int x, int y) {
    return p[static_cast<std::size_t>(y) * s.width + x];
  };
  EXPECT_EQ(at(px, circle, 16, 16), 0xFFFFFFFFu);
  EXPECT_EQ(Alpha(at(px, circle, 0, 0)), 0u);  // corners lie outside
  EXPECT_EQ(Alpha(at(px, circle, 31, 31)), 0u);
  // Some edge pixel is partly covered (antialiased).
  bool soft = false;
  for (std::uint32_t p : px) soft = soft || (Alpha(p) > 10 && Alpha(p) < 245);
  EXPECT_TRUE(soft);

  ShapeDef box;
  box.width = 20, box.height = 10;
  box.fill = Color(0, 0, 1, 1);
  box.hasOutline = true;
  box.outline = Color(1, 0, 0, 1);
  box.outlineWidth = 2;
  px = RasterizeShape(box);
  // Pixel values read as alpha, red, green, blue from the top byte down.
  EXPECT_EQ(at(px, box, 10, 5), 0xFF0000FFu);  // blue inside
  // Column 0 lies within the 2 pixel outline, column 10 well inside it.
  EXPECT_EQ(at(px, box, 0, 5), 0xFFFF0000u);   // red ring
  // With radius 5 the corner's arc is centred on (5, 5); the middle of pixel (0, 0) is about 6.4
  // away, so it lies outside.
  box.radius = 5;
  px = RasterizeShape(box);
  EXPECT_EQ(Alpha(at(px, box, 0, 0)), 0u);  // the rounded corner is cut

  ShapeDef flat;
  flat.type = ShapeDef::Type::HexFlat;
  // A regular hexagon with a flat top is about 0.87 times as tall as it is wide: 64 gives 55.4,
  // here 56. The pointed one below swaps the two sides.
  flat.width = 64, flat.height = 56;
  px = RasterizeShape(flat);
  EXPECT_EQ(Alpha(at(px, flat, 32, 28)), 255u);
  EXPECT_EQ(Alpha(at(px, flat, 1, 28)), 255u);   // left point reaches the side
  EXPECT_EQ(Alpha(at(px, flat, 2, 2)), 0u);      // top-left corner is cut
  EXPECT_EQ(Alpha(at(px, flat, 32, 1)), 255u);   // flat top
  ShapeDef pointy = flat;
  pointy.type = ShapeDef::Type::HexPointy;
  pointy.width = 56, pointy.height = 64;
  px = RasterizeShape(pointy);
  EXPECT_EQ(Alpha(at(px, pointy, 28, 1)), 255u);  // top point
  EXPECT_EQ(Alpha(at(px, pointy, 2, 2)), 0u);
  EXPECT_EQ(Alpha(at(px, pointy, 1, 32)), 255u);  // flat side
  ShapeDef up = flat;
  up.type = ShapeDef::Type::Triangle;
  up.width = up.height = 32;
  px = RasterizeShape(up);
  // The sides widen by half a pixel per row each: 4 rows down the triangle spans x 14 to 18 and
  // covers column 16, while 2 rows down it spans only 15 to 17.
  EXPECT_EQ(Alpha(at(px, up, 16, 4)), 255u);   // the tip at the top middle
  EXPECT_EQ(Alpha(at(px, up, 2, 2)), 0u);      // beside the tip: empty
  EXPECT_EQ(Alpha(at(px, up, 30, 2)), 0u);
  EXPECT_EQ(Alpha(at(px, up, 1, 30)), 255u);   // the base fills the bottom row
  EXPECT_EQ(Alpha(at(px, up, 30, 30)), 255u);
}

}  // namespace
