/*
 * Checks that sound names in template fields refer to something playable, first on single field
 * objects, then through the content check on a whole template tree, and last on the packaged
 * bullets and effects. The last test also loads each clip and measures its length and peak. It
 * needs the asset root to be at the packaged content, as do the cases that name real files.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/data/Assets.h"
#include "engine/data/Json.h"
#include "run/ContentValidator.h"
#include "run/SoundClipChecks.h"

namespace {

// Only used to show the reported lines when an expectation fails.
std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

// Template fields are outside input: only an effect key or a clip file the content holds passes.
TEST(SoundClipChecks, EachSoundFieldNamesAKeyOrAClipFile) {
  struct Case {
    const char* name;
    const char* fields;
    const char* problem;  // a part of the line reported, none when clean
  };
  // The accepted names are an empty one, an existing clip by its full name with folder and
  // extension, and an effect key. Fields that are no sound fields, or no object at all, are passed
  // over without a line.
  const std::vector<Case> cases = {
      {"no sound fields", R"({"m_MoveSpeed": 15})", nullptr},
      {"empty names play nothing", R"({"AttackSE": "", "EffectSe": "", "EffectSound": ""})", nullptr},
      {"a clip file", R"({"AttackSE": "sounds/tap.wav"})", nullptr},
      {"an effect key", R"({"EffectSound": "ShopBuy"})", nullptr},
      {"a music key stays silent", R"({"EffectSe": "BgmMap"})", "EffectSe: sound 'BgmMap'"},
      {"a missing clip", R"({"AttackSE": "sounds/none_such.wav"})", "AttackSE: sound 'sounds/none_such.wav'"},
      {"a bare clip name", R"({"EffectSe": "tap"})", "EffectSe: sound 'tap'"},
      {"no extension", R"({"EffectSe": "sounds/tap"})", "EffectSe: sound 'sounds/tap'"},
      {"out of the content", R"({"AttackSE": "../content/sounds/tap.wav"})", "AttackSE: sound '../content"},
      {"an absolute path", R"({"AttackSE": "/etc/passwd"})", "AttackSE: sound '/etc/passwd'"},
      {"a content file of another kind", R"({"EffectSe": "templates/bullets/Bullet_Arrow.json"})",
       "EffectSe: sound 'templates/"},
      {"not text", R"({"AttackSE": 5})", "AttackSE: a sound is named by text"},
      {"fields not an object", R"(["sounds/none_such.wav"])", nullptr},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> found = SoundClipProblems(engine::ordered_json::parse(c.fields));
    if (!c.problem) {
      EXPECT_TRUE(found.empty()) << c.name << "\n" << Joined(found);
      // A clean case has no line to look at, so found[0] must not be reached.
      continue;
    }
    // Exactly one line is required, and the assertion also guards the access to found[0].
    ASSERT_EQ(found.size(), 1u) << c.name << "\n" << Joined(found);
    EXPECT_NE(found[0].find(c.problem), std::string::npos) << c.name << "\n" << found[0];
  }
}

// The content check reports a clip that does not exist at the object of any template, nested or not.
TEST(SoundClipChecks, TheContentCheckNamesTheTemplateAndObject) {
  // The bad name sits on a child, so finding it shows that the check descends into children.
  const engine::ordered_json tree = engine::ordered_json::parse(R"({"name": "Bullet_X", "components": [], "children": [
    {"name": "Hit", "components": [{"type": "PSEffectBase", "fields": {"EffectSe": "sounds/none_such.wav"}}]}]})");
  const ValidationReport report = TemplateFieldProblems(tree, "bullets/Bullet_X");
  ASSERT_EQ(report.errors.size(), 1u) << Joined(report.errors);
  // The line joins the template path "bullets/Bullet_X", the object path "Bullet_X/Hit", then
  // component and field. The name appears twice because the root object is called like its
  // template.
  EXPECT_NE(report.errors[0].find("bullets/Bullet_X/Bullet_X/Hit PSEffectBase.EffectSe: sound 'sounds/none_such.wav'"),
            std::string::npos)
      << report.errors[0];
}

// Every bullet sounds when it is launched and every effect when it shows: each names a clip file of
// the content, short, and below full scale so that several together do not clip.
TEST(SoundClipChecks, ThePackagedBulletsAndEffectsNameShortClips) {
  struct Folder {
    const char* folder;
    const char* field;
    float longest;  // seconds
  };
  // Bullets must stay under 0.3 s and effects under 0.8 s.
  for (const Folder& f : {Folder{"templates/bullets", "AttackSE", 0.3f}, Folder{"templates/effects", "EffectSe", 0.8f}}) {
    const std::vector<std::string> files = engine::Assets::List(f.folder, ".json");
    // Without this an empty or misspelt folder would pass, since the loop below would check
    // nothing.
    ASSERT_FALSE(files.empty()) << f.folder;
    for (const std::string& file : files) {
      const engine::ordered_json* tree = engine::Assets::ReadJson(file);
      ASSERT_NE(tree, nullptr) << file;
      // Reads the first component of the root object, so the sound field has to be there and not
      // on a later component or a child.
      const engine::ordered_json& fields = tree->at("components").at(0).at("fields");
      ASSERT_TRUE(fields.contains(f.field) && fields.at(f.field).is_string()) << file;
      const std::string clipName = fields.at(f.field).get<std::string>();
      EXPECT_TRUE(SoundClipProblems(fields).empty()) << file << ": " << Joined(SoundClipProblems(fields));
      // Gives no path for a name the content does not hold, so it is tested before it is
      // dereferenced.
      const std::optional<std::string> path = engine::Assets::PathOf(clipName);
      ASSERT_TRUE(path) << file << " names '" << clipName << "'";
      const auto clip = engine::AudioClip::LoadWav(*path, clipName);
      ASSERT_NE(clip, nullptr) << clipName;
      EXPECT_GT(clip->length(), 0.f) << clipName;
      EXPECT_LT(clip->length(), f.longest) << clipName;
      int peak = 0;
      // Widened to int before taking the absolute value, because 32768, the magnitude of the
      // lowest sample, does not fit in 16 bits.
      for (std::int16_t s : clip->samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
      // Integer division gives 16383, so the highest peak allowed is 16382. Two such clips
      // together reach 32764, still within 16 bits.
      EXPECT_LT(peak, 32767 / 2) << clipName;
    }
  }
}

}  // namespace
