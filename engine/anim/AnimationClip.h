#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Vector3.h"

namespace engine {

// A timed point of a curve. Vector curves use all three values; the alpha curve uses x.
struct Keyframe {
  float time = 0.f;
  Vector3 value;
};

// Linear interpolation between keyframes sorted by time; holds the first and last values outside.
struct Curve {
  std::vector<Keyframe> keys;
  bool empty() const { return keys.empty(); }
  Vector3 Sample(float t) const;
};

struct ClipEvent {
  float time = 0.f;
  std::string name;
};

// A named clip: position offsets (added to the object's resting local position), local scale,
// local Euler rotation and alpha, with events at times within the clip.
struct AnimationClip {
  std::string name;
  float length = 1.f;
  bool loop = false;
  Curve position, scale, rotation, alpha;
  std::vector<ClipEvent> events;  // sorted by time

  // Reads {name, length, loop, curves: {position|scale|rotation: [{t, v:[x,y,z]}], alpha: [{t, v}]},
  // events: [{time, name}]}. False with a log line when the document is not a clip.
  static bool FromJson(const nlohmann::ordered_json& j, AnimationClip* out);
  // Reads a clip file; null (with a log line) when missing or malformed.
  static std::shared_ptr<const AnimationClip> LoadFile(const std::string& path);
  // The clip content/animations/<name>.json from the content store, cached; null when missing.
  static std::shared_ptr<const AnimationClip> Load(std::string_view name);
};

}  // namespace engine
