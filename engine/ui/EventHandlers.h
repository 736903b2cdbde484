#pragma once
#include "engine/core/Core.h"
#include "engine/math/Vector2.h"

namespace engine {

// What the pointer hit: a canvas element or a world object.
struct RaycastResult {
  Ref<GameObject> gameObject;
  bool isUI = false;
};

// The pointer as handlers see it. Positions are screen pixels, origin bottom left (as Input).
struct PointerEventData {
  Vector2 position;
  Vector2 delta;
  Vector2 pressPosition;
  int button = 0;
  RaycastResult pointerCurrentRaycast;  // under the pointer now
  RaycastResult pointerPressRaycast;    // under the pointer when it went down
  Ref<GameObject> pointerEnter;         // the hovered object
  Ref<GameObject> pointerPress;         // the object that took the press (down or click handler)
  Ref<GameObject> rawPointerPress;      // the object hit at the press
  Ref<GameObject> pointerDrag;          // the object being dragged
  bool dragging = false;
  bool eligibleForClick = false;
  int clickCount = 0;
};

class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};
class IDropHandler {
 public:
  virtual ~IDropHandler() = default;
  virtual void OnDrop(PointerEventData& e) = 0;
};
// The scroll wheel over an element (delta in notches in e.delta.y).
class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(PointerEventData& e) = 0;
};

// Sending events to the components of an object that implement a handler.
namespace ExecuteEvents {

// Calls f(handler) on every enabled handler of `go`; false when it has none.
template <class H, class F>
bool Execute(GameObject* go, F&& f) {
  if (!go || !go->activeInHierarchy()) return false;
  std::vector<H*> targets;
  for (const auto& c : go->components())
    if (!c->destroyRequested() && c->enabled())
      if (auto* h = dynamic_cast<H*>(c.get())) targets.push_back(h);
  for (H* h : targets) f(*h);  // a handler may add components; the list is a snapshot
  return !targets.empty();
}

template <class H>
bool HasHandler(GameObject* go) {
  if (!go || !go->activeInHierarchy()) return false;
  for (const auto& c : go->components())
    if (!c->destroyRequested() && c->enabled() && dynamic_cast<H*>(c.get())) return true;
  return false;
}

// The nearest object from `go` up through its parents that handles H.
template <class H>
GameObject* GetEventHandler(GameObject* go) {
  for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
    if (HasHandler<H>(t->gameObject())) return t->gameObject();
  return nullptr;
}

// Sends to the nearest handler up the parents; returns the object that handled it.
template <class H, class F>
GameObject* ExecuteHierarchy(GameObject* go, F&& f) {
  GameObject* target = GetEventHandler<H>(go);
  if (target) Execute<H>(target, f);
  return target;
}

}  // namespace ExecuteEvents

}  // namespace engine
