/*
 * Turns JSON clip documents into AnimationClip values and samples their curves. LoadFile and Load
 * both go through FromJson, which fills a local clip and hands it over only once the whole
 * document has passed, so a refused one leaves the caller's clip untouched. Keyframes and events
 * come out of it sorted by time, and Curve::Sample depends on that order for its binary search.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <fstream>
#include <map>

#include "engine/anim/AnimLog.h"
#include "engine/data/Assets.h"
#include "engine/data/Files.h"

namespace engine {

Vector3 Curve::Sample(float t) const {
  if (keys.empty()) return {};
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // Finds the first key strictly later than t; as t lies between the first and last times here,
  // that key has a neighbour before it. With keys at 0, 1 and 3 and t = 2, b is the key at 3, a
  // the one at 1, and the blend is (2 - 1) / 2 = 0.5.
  auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
  const Keyframe& b = *it;
  const Keyframe& a = *(it - 1);
  float span = b.time - a.time;
  if (span <= 0.f) return b.value;
  return Vector3::LerpUnclamped(a.value, b.value, (t - a.time) / span);
}

namespace {

using Json = nlohmann::ordered_json;

bool ReadCurve(const Json& j, const char* key, bool scalar, Curve* out, const std::string& clip) {
  // A missing curve is no error: it stays empty, and Animator::Apply then leaves that property of
  // the object alone.
  if (!j.contains(key)) return true;
  const Json& arr = j[key];
  if (!arr.is_array()) {
    AnimLog("clip " + clip + ": curve " + key + " is not a list");
    return false;
  }
  for (const Json& k : arr) {
    if (!k.is_object() || !k.contains("t") || !k["t"].is_number() || !k.contains("v")) {
      AnimLog("clip " + clip + ": bad keyframe in " + key);
      return false;
    }
    Keyframe key_;
    key_.time = JsonToFloat(k["t"]);
    const Json& v = k["v"];
    // A scalar curve keeps its number in x, which is where Animator::Apply reads the alpha from.
    if (scalar && v.is_number()) {
      key_.value = {JsonToFloat(v), 0.f, 0.f};
    } else if (!scalar && v.is_array() && v.size() == 3 && v[0].is_number() && v[1].is_number() && v[2].is_number()) {
      key_.value = {JsonToFloat(v[0]), JsonToFloat(v[1]), JsonToFloat(v[2])};
    } else {
      AnimLog("clip " + clip + ": bad value in " + key);
      return false;
    }
    out->keys.push_back(key_);
  }
  // Stable, so keys with equal times keep their document order. Two keys at one time inside a
  // curve make a jump: the approach blends towards the first, and from that time on the second
  // counts.
  std::stable_sort(out->keys.begin(), out->keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  return true;
}

}  // namespace

bool AnimationClip::FromJson(const Json& j, AnimationClip* out) {
  if (!j.is_object() || !j.contains("name") || !j["name"].is_string()) {
    AnimLog("clip without a name");
    return false;
  }
  AnimationClip c;
  c.name = j["name"].get<std::string>();
  // A length or loop of the wrong type is passed over, which leaves the defaults of 1 and false.
  if (j.contains("length") && j["length"].is_number()) c.length = JsonToFloat(j["length"]);
  if (j.contains("loop") && j["loop"].is_boolean()) c.loop = j["loop"].get<bool>();
  // Written as a negation so that NaN is refused along with zero and negatives; Animator divides
  // by the length.
  if (!(c.length > 0.f)) {
    AnimLog("clip " + c.name + ": length must be above 0");
    return false;
  }
  if (j.contains("curves")) {
    const Json& cv = j["curves"];
    if (!cv.is_object()) {
      AnimLog("clip " + c.name + ": curves is not an object");
      return false;
    }
    if (!ReadCurve(cv, "position", false, &c.position, c.name) || !ReadCurve(cv, "scale", false, &c.scale, c.name) ||
        !ReadCurve(cv, "rotation", false, &c.rotation, c.name) || !ReadCurve(cv, "alpha", true, &c.alpha, c.name))
      return false;
  }
  if (j.contains("events")) {
    if (!j["events"].is_array()) {
      AnimLog("clip " + c.name + ": events is not a list");
      return false;
    }
    for (const Json& e : j["events"]) {
      if (!e.is_object() || !e.contains("time") || !e["time"].is_number() || !e.contains("name") ||
          !e["name"].is_string()) {
        AnimLog("clip " + c.name + ": bad event");
        return false;
      }
      c.events.push_back({JsonToFloat(e["time"]), e["name"].get<std::string>()});
    }
    // Events sharing a time keep their document order, and Animator fires them in that order.
    std::stable_sort(c.events.begin(), c.events.end(), [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
  }
  *out = std::move(c);
  return true;
}

std::shared_ptr<const AnimationClip> AnimationClip::LoadFile(const std::string& path) {
  auto text = Files::ReadText(path);
  if (!text) {
    AnimLog("clip file not found: " + path);
    return nullptr;
  }
  auto j = JsonParse(*text);
  if (!j) {
    AnimLog("clip file is not JSON: " + path);
    return nullptr;
  }
  auto clip = std::make_shared<AnimationClip>();
  if (!FromJson(*j, clip.get())) return nullptr;
  return clip;
}

std::shared_ptr<const AnimationClip> AnimationClip::Load(std::string_view name) {
  // Only clips that were read successfully are stored, so a name that failed is tried again on the
  // next call. Callers of one name share a single const clip.
  static std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> cache;
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  const Json* j = Assets::ReadJson("animations/" + std::string(name) + ".json");
  if (!j) return nullptr;
  auto clip = std::make_shared<AnimationClip>();
  if (!FromJson(*j, clip.get())) return nullptr;
  cache.emplace(std::string(name), clip);
  return clip;
}

}  // namespace engine
