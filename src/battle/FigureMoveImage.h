#pragma once
#include <memory>
#include <string>

#include "core/Enums.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "units/FigureParts.h"

namespace engine {
struct SkeletonData;
}

// The skeleton that follows the pointer while a card or a unit is dragged, tinted by whether it
// may be dropped where it is. One per battle scene, shared by every drag.
class FigureMoveImage : public engine::Component, public IMoveImage {
 public:
  engine::Ref<engine::GameObject> skeletonAnimation;  // the current skeleton object
  engine::MaterialPropertyBlock mpb;
  engine::Ref<engine::SkeletonAnimation> meshRenderer;
  int fillColor = 0;

  // Replaces the skeleton with one of the data, playing idle, tinted red until told otherwise.
  // Units of other sides than the player's face the other way.
  void CreateSkeleton(TEAM team, std::shared_ptr<const engine::SkeletonData> data);
  // The same from the skeleton's content name; no skeleton (logged) when it is unknown.
  void CreateSkeleton(TEAM team, const std::string& skeletonName) override;
  void ChangeColor(engine::Color color) override;
};
