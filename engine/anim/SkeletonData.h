#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Vector2.h"

namespace engine {

struct SkeletonEventData {
  float time = 0.f;
  std::string name;
};

// How the procedural pose moves the body while an animation plays.
enum class PoseKind { Still, Idle, Run, Attack, Hit, Spin };

struct SkeletonAnimationData {
  std::string name;
  float duration = 1.f;
  bool loop = false;
  PoseKind pose = PoseKind::Still;
  std::vector<SkeletonEventData> events;  // sorted by time
  // Spin: whole turns clockwise about the body's centre, slowing to a stop at the end.
  float turns = 0.f;
};

// A sprite hung on the body at a point given in body units (0,0 the feet, 1 the body's height).
struct SkeletonPart {
  std::string name;
  std::string sprite;
  Vector2 attach;
  Vector2 size{0.5f, 0.5f};  // world units
  float rotation = 0.f;       // degrees clockwise about its own centre, before the body's turn
};

// A unit's body art and its animations, from content/skeletons/.
struct SkeletonData {
  std::string name;
  std::string body;           // sprite of the body
  Vector2 size{1.f, 1.f};     // world units, width and height
  std::vector<SkeletonPart> parts;
  std::vector<SkeletonAnimationData> animations;

  const SkeletonAnimationData* FindAnimation(std::string_view name) const;

  // {name, body, size:[w,h], parts:[{name, sprite, attach:[x,y], size:[w,h], rotation}],
  //  animations:[{name, duration, loop, pose, turns, events:[{time, name}]}]}. The pose defaults from the
  // animation's name ("idle", "run", "attack", "hit"). False with a log line when malformed.
  static bool FromJson(const nlohmann::ordered_json& j, SkeletonData* out);
  // Loaded once per path and shared; null (with a log line) when missing or malformed.
  static std::shared_ptr<const SkeletonData> LoadFile(const std::string& path);
  // content/skeletons/<name>.json from the content store, cached; null when missing or malformed.
  static std::shared_ptr<const SkeletonData> Load(std::string_view name);
};

}  // namespace engine
