#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class Graphic;

// Routes the pointer (mouse button 0 or the primary touch, merged by Input) to the topmost canvas
// element whose graphic takes rays, or, when no canvas element does, to the world object that
// `worldRaycast` reports. Enter and exit go to every object along the hovered chain; the other
// events go to the nearest object up the parents that handles them. A click needs down and up on
// the same object; a drag starts once the pointer has moved `dragThreshold` pixels from the press,
// and when it drags another object than the pressed one, that press ends (up) without a click.
// On release: up, click, drop (on the object under the pointer), end drag. Handlers that must
// tell a tap from a drag see both the drag and the up.
class EventSystem : public Component {
 public:
  float dragThreshold = 10.f;  // screen pixels
  // World objects under a screen point (bottom-left origin); the camera and physics plug in here.
  std::function<GameObject*(Vector2 screenPos)> worldRaycast;

  template <class V> void Visit(V& v) { v("dragThreshold", dragThreshold); }

  // The enabled event system; null when none.
  static EventSystem* current();

  // Whether the pointer is over a canvas element that takes rays.
  bool IsPointerOverGameObject() const;
  // The topmost canvas element under a screen point that takes rays.
  GameObject* RaycastUI(Vector2 screenPos) const;
  // The graphic that would be hit, with its object.
  Graphic* RaycastGraphic(Vector2 screenPos) const;
  // Sends down, up and click to the named active object at its centre (scripted input).
  bool ClickObject(const std::string& name);
  // Whether the named active object would take a click now (a button must be interactable).
  bool CanClickObject(const std::string& name) const;

  const PointerEventData& pointer() const { return data_; }

  // One pointer step from Input; Update calls it.
  void Process();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override { Process(); }

 private:
  void UpdateHover(GameObject* hit);
  void Press(GameObject* hit);
  void Release(GameObject* hit);
  void Drag();

  PointerEventData data_;
  std::vector<Ref<GameObject>> hovered_;  // the hovered object and its parents
  std::string pressLink_;  // link of a text under the press
  bool hasLast_ = false;
  Vector2 lastPosition_;
};

}  // namespace engine
