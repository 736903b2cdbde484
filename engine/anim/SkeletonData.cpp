/*
 * Turns skeleton JSON into SkeletonData and shares the result through two caches. LoadFile and
 * Load differ in where the text comes from, and both hand it to FromJson, which checks and fills
 * in the fields. The caches are separate, so one skeleton loaded both ways gives two objects.
 * Neither map has a lock, so calls must not overlap across threads.
 */
#include "engine/anim/SkeletonData.h"

#include <algorithm>
#include <fstream>
#include <map>

#include "engine/anim/AnimLog.h"
#include "engine/data/Assets.h"
#include "engine/data/Files.h"

namespace engine {

using Json = nlohmann::ordered_json;

// Exact match, and the first of two equal names wins. The pointer leads into animations, so it
// lasts only as long as this data does and the list stays unchanged.
const SkeletonAnimationData* SkeletonData::FindAnimation(std::string_view n) const {
  for (const auto& a : animations)
    if (a.name == n) return &a;
  return nullptr;
}

namespace {

// A missing key counts as success and leaves the default in *out; false means the key is there but
// is not a pair of numbers.
bool ReadVec2(const Json& j, const char* key, Vector2* out) {
  if (!j.contains(key)) return true;
  const Json& v = j[key];
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
  *out = {JsonToFloat(v[0]), JsonToFloat(v[1])};
  return true;
}

// Leaves *out alone when the name is unknown, so a caller can keep an earlier choice.
bool PoseFromName(std::string_view s, PoseKind* out) {
  static const std::pair<std::string_view, PoseKind> kinds[] = {
      {"still", PoseKind::Still}, {"idle", PoseKind::Idle}, {"run", PoseKind::Run},
      {"attack", PoseKind::Attack}, {"hit", PoseKind::Hit}, {"spin", PoseKind::Spin}};
  for (const auto& [n, k] : kinds)
    if (n == s) {
      *out = k;
      return true;
    }
  return false;
}

}  // namespace

// Everything is gathered in a local and moved to *out at the very end, so a failure halfway leaves
// *out as it was.
bool SkeletonData::FromJson(const Json& j, SkeletonData* out) {
  if (!j.is_object() || !j.contains("name") || !j["name"].is_string()) {
    AnimLog("skeleton without a name");
    return false;
  }
  SkeletonData d;
  d.name = j["name"].get<std::string>();
  auto fail = [&](const std::string& why) {
    AnimLog("skeleton " + d.name + ": " + why);
    return false;
  };
  if (j.contains("body")) {
    if (!j["body"].is_string()) return fail("body is not a sprite name");
    d.body = j["body"].get<std::string>();
  }
  if (!ReadVec2(j, "size", &d.size)) return fail("size is not [w, h]");
  if (j.contains("parts")) {
    if (!j["parts"].is_array()) return fail("parts is not a list");
    for (const Json& p : j["parts"]) {
      SkeletonPart part;
      if (!p.is_object() || !p.contains("sprite") || !p["sprite"].is_string()) return fail("part without a sprite");
      part.sprite = p["sprite"].get<std::string>();
      // The name is optional: one that is not a string is ignored, while a bad sprite, size or
      // rotation rejects the whole skeleton.
      if (p.contains("name") && p["name"].is_string()) part.name = p["name"].get<std::string>();
      if (!ReadVec2(p, "attach", &part.attach) || !ReadVec2(p, "size", &part.size)) return fail("bad part " + part.name);
      if (p.contains("rotation")) {
        if (!p["rotation"].is_number()) return fail("part " + part.name + ": bad rotation");
        part.rotation = JsonToFloat(p["rotation"]);
      }
      d.parts.push_back(std::move(part));
    }
  }
  if (j.contains("animations")) {
    if (!j["animations"].is_array()) return fail("animations is not a list");
    for (const Json& a : j["animations"]) {
      SkeletonAnimationData anim;
      if (!a.is_object() || !a.contains("name") || !a["name"].is_string()) return fail("animation without a name");
      anim.name = a["name"].get<std::string>();
      if (a.contains("duration")) {
        if (!a["duration"].is_number()) return fail("animation " + anim.name + ": bad duration");
        anim.duration = JsonToFloat(a["duration"]);
      }
      // Written as a negation so that NaN is refused too. Playback divides by the duration and
      // steps through whole cycles of it, so it must be positive. A missing duration keeps the
      // default of 1.
      if (!(anim.duration > 0.f)) return fail("animation " + anim.name + ": duration must be above 0");
      if (a.contains("loop") && a["loop"].is_boolean()) anim.loop = a["loop"].get<bool>();
      // The name gives the default and an explicit pose overrides it: "attack" with pose "run"
      // runs, and "walk" without a pose stays Still. Only an unknown explicit pose is an error.
      if (!PoseFromName(anim.name, &anim.pose)) anim.pose = PoseKind::Still;
      if (a.contains("pose")) {
        if (!a["pose"].is_string() || !PoseFromName(a["pose"].get<std::string>(), &anim.pose))
          return fail("animation " + anim.name + ": unknown pose");
      }
      if (a.contains("turns")) {
        if (!a["turns"].is_number()) return fail("animation " + anim.name + ": bad turns");
        anim.turns = JsonToFloat(a["turns"]);
      }
      if (a.contains("events")) {
        if (!a["events"].is_array()) return fail("animation " + anim.name + ": events is not a list");
        for (const Json& e : a["events"]) {
          if (!e.is_object() || !e.contains("time") || !e["time"].is_number() || !e.contains("name") ||
              !e["name"].is_string())
            return fail("animation " + anim.name + ": bad event");
          // The time is not checked against the duration; an event later than the clip's end loads
          // but does not fire in playback.
          anim.events.push_back({JsonToFloat(e["time"]), e["name"].get<std::string>()});
        }
        // Playback fires events in list order, so they must be sorted; the stable sort keeps
        // events with equal times in file order.
        std::stable_sort(anim.events.begin(), anim.events.end(),
                         [](const SkeletonEventData& x, const SkeletonEventData& y) { return x.time < y.time; });
      }
      d.animations.push_back(std::move(anim));
    }
  }
  *out = std::move(d);
  return true;
}

// Only successes are cached: a missing or malformed file is read again on the next call, while a
// file changed after a good load is not noticed.
std::shared_ptr<const SkeletonData> SkeletonData::LoadFile(const std::string& path) {
  static std::map<std::string, std::shared_ptr<const SkeletonData>> cache;
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  auto text = Files::ReadText(path);
  if (!text) {
    AnimLog("skeleton file not found: " + path);
    return nullptr;
  }
  auto j = JsonParse(*text);
  if (!j) {
    AnimLog("skeleton file is not JSON: " + path);
    return nullptr;
  }
  auto d = std::make_shared<SkeletonData>();
  if (!FromJson(*j, d.get())) return nullptr;
  cache[path] = d;
  return d;
}

std::shared_ptr<const SkeletonData> SkeletonData::Load(std::string_view name) {
  // std::less<> lets find take the string_view directly, without building a string for each
  // lookup.
  static std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> cache;
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  const Json* j = Assets::ReadJson("skeletons/" + std::string(name) + ".json");
  if (!j) return nullptr;
  auto d = std::make_shared<SkeletonData>();
  if (!FromJson(*j, d.get())) return nullptr;
  cache.emplace(std::string(name), d);
  return d;
}

}  // namespace engine
