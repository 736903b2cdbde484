/*
 * Turns the pointer's state into handler calls, one step at a time. Process finds the object under
 * the pointer, asking the canvases first and the world second, then runs press, hover, drag and
 * release in that order on the shared data_. Press records who took the press and what may be
 * dragged; Drag and Release act on that record, and Release clears it. ClickObject serves scripted
 * input and builds its own event, leaving the real pointer's state alone.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITree.h"

namespace engine {

namespace {
// Set by the system enabled last; holding a Ref lets current() return null when there is none.
Ref<EventSystem> g_current;

// Gives an empty string when the text has no canvas, which the callers treat as no link.
std::string LinkUnder(const Text& text, Vector2 screenPos) {
  Canvas* c = text.canvas();
  return c ? text.LinkAt(c->ScreenToCanvas(screenPos)) : std::string();
}
}  // namespace

EventSystem* EventSystem::current() { return g_current.get(); }

void EventSystem::Awake() {
  // Looks the system up at call time, so the handler never outlives what it points at.
  InputScript::clickHandler = [](const std::string& name) {
    EventSystem* es = EventSystem::current();
    return es && es->ClickObject(name);
  };
  InputScript::readyHandler = [](const std::string& name) {
    EventSystem* es = EventSystem::current();
    return es && es->CanClickObject(name);
  };
}

void EventSystem::OnEnable() { g_current = this; }
// Another system may have been enabled since and taken the slot, so it is cleared only by its
// holder.
void EventSystem::OnDisable() {
  if (g_current.get() == this) g_current = nullptr;
}

// Walks the canvases from the top down and stops at the first that yields a hit, so a lower canvas
// is reached only where those above let the point through.
Graphic* EventSystem::RaycastGraphic(Vector2 screenPos) const {
  auto canvases = Canvas::ActiveCanvases();
  // Topmost canvas first; inside one, the last drawn hit wins.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    Canvas& canvas = **it;
    // The hit tests below compare rectangles with the point, so the layout has to be current
    // before the walk.
    canvas.UpdateLayout();
    Vector2 p = canvas.ScreenToCanvas(screenPos);
    Graphic* best = nullptr;
    int outside = 0;  // open masks the point is outside of
    std::vector<bool> maskOut;
    UIWalker w;
    // Relies on each enter being matched by an exit. With the point outside an outer mask but
    // inside a nested one, outside goes to 1 and stays 1, so graphics in the inner mask are still
    // refused. A mask without a rectangle counts as missed.
    w.enterMask = [&](RectMask2D& m) {
      auto* rt = m.GetComponent<RectTransform>();
      bool out = !rt || !rt->ContainsCanvasPoint(p);
      maskOut.push_back(out);
      outside += out ? 1 : 0;
    };
    w.exitMask = [&] {
      outside -= maskOut.back() ? 1 : 0;
      maskOut.pop_back();
    };
    w.graphic = [&](Graphic& g, float, bool blocks) {
      if (outside == 0 && blocks && g.raycastTarget && g.HitTest(p)) best = &g;
    };
    w.Walk(canvas);
    if (best) return best;
  }
  return nullptr;
}

GameObject* EventSystem::RaycastUI(Vector2 screenPos) const {
  Graphic* g = RaycastGraphic(screenPos);
  return g ? g->gameObject() : nullptr;
}

bool EventSystem::IsPointerOverGameObject() const {
  return RaycastUI(Canvas::ReferenceToScreen(Input::mousePosition())) != nullptr;
}

void EventSystem::Process() {
  Vector2 pos = Canvas::ReferenceToScreen(Input::mousePosition());
  // A pointer that neither moved nor pressed finds what it found last frame: ray casts through
  // every canvas are the costliest part of a frame, and a still pointer is the usual case.
  const bool idle = hasLast_ && pos == lastPosition_ && !Input::GetMouseButtonDown(0) && !Input::GetMouseButton(0) &&
                    !Input::GetMouseButtonUp(0) && Input::scrollDelta() == 0.f;
  // Only the movement is reset; the hover chain and the last raycast stay as the previous full
  // step left them.
  if (idle) {
    data_.delta = {};
    return;
  }
  // The first step has no earlier position, so it reports no movement instead of a jump from the
  // origin.
  data_.delta = hasLast_ ? pos - lastPosition_ : Vector2{};
  data_.position = pos;
  lastPosition_ = pos;
  hasLast_ = true;

  GameObject* hit = RaycastUI(pos);
  bool ui = hit != nullptr;
  if (!hit && worldRaycast) hit = worldRaycast(pos);
  data_.pointerCurrentRaycast = {hit, ui};

  // Press comes before Drag because it sets the drag target and the press position that Drag
  // reads. Release comes last, so the final movement reaches the dragged object before its drag
  // ends.
  if (Input::GetMouseButtonDown(0)) Press(hit);
  UpdateHover(hit);
  Drag();
  if (Input::GetMouseButtonUp(0)) Release(hit);
  if (float s = Input::scrollDelta(); s != 0.f && hit) {
    // A copy carries the wheel amount, since writing it to data_.delta would overwrite the
    // pointer's movement.
    PointerEventData e = data_;
    e.delta = {0.f, s};
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(hit, [&](IScrollHandler& h) { h.OnScroll(e); });
  }
}

void EventSystem::UpdateHover(GameObject* hit) {
  std::vector<Ref<GameObject>> chain;
  for (Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent()) chain.emplace_back(t->gameObject());
  auto contains = [](const std::vector<Ref<GameObject>>& v, GameObject* g) {
    return std::any_of(v.begin(), v.end(), [g](const Ref<GameObject>& r) { return r.get() == g; });
  };
  // The old and new chains are compared as wholes. Moving from button A to its sibling B under
  // panel P turns {A, P} into {B, P}: A gets an exit, B an enter, and P neither. Exits are sent
  // before enters.
  auto old = hovered_;
  hovered_ = chain;
  data_.pointerEnter = hit;
  for (const auto& r : old)
    if (GameObject* g = r.get(); g && !contains(chain, g))
      ExecuteEvents::Execute<IPointerExitHandler>(g, [&](IPointerExitHandler& h) { h.OnPointerExit(data_); });
  for (const auto& r : chain)
    if (GameObject* g = r.get(); g && !contains(old, g))
      ExecuteEvents::Execute<IPointerEnterHandler>(g, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data_); });
}

void EventSystem::Press(GameObject* hit) {
  data_.pressPosition = data_.position;
  data_.pointerPressRaycast = data_.pointerCurrentRaycast;
  data_.eligibleForClick = true;
  data_.dragging = false;
  data_.rawPointerPress = hit;
  pressLink_.clear();
  if (hit)
    if (auto* text = hit->GetComponent<Text>()) pressLink_ = LinkUnder(*text, data_.position);
  GameObject* pressed =
      ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(data_); });
  // Without a down handler the nearest click handler holds the press, which gives Release
  // something to compare with.
  if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
  data_.pointerPress = pressed;
  data_.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
}

void EventSystem::Drag() {
  GameObject* target = data_.pointerDrag.get();
  // The step in which the button goes up still counts, otherwise movement made in that step would
  // be lost.
  if (!target || (!Input::GetMouseButton(0) && !Input::GetMouseButtonUp(0))) return;
  bool moved = data_.delta.sqrMagnitude() > 0.f;
  // Distance is measured from the press, not from the last step, so slow movement adds up. With a
  // threshold of 10, an offset of (6, 8) has length 10 and starts the drag.
  if (!data_.dragging && moved && (data_.position - data_.pressPosition).magnitude() >= dragThreshold) {
    // A drag of another object than the pressed one takes over: that press ends without a click.
    if (GameObject* press = data_.pointerPress.get(); press && press != target) {
      ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
      data_.pointerPress = nullptr;
      data_.eligibleForClick = false;
    }
    data_.dragging = true;
    ExecuteEvents::Execute<IBeginDragHandler>(target, [&](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
  }
  // The target is read again because the begin handler may have changed it. The step that starts a
  // drag also sends its first OnDrag.
  if (data_.dragging && moved && (target = data_.pointerDrag.get()))
    ExecuteEvents::Execute<IDragHandler>(target, [&](IDragHandler& h) { h.OnDrag(data_); });
}

void EventSystem::Release(GameObject* hit) {
  GameObject* press = data_.pointerPress.get();
  if (press) ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
  // A click on a link of a text goes to the text's link event instead.
  bool linked = false;
  // The link fires only if press and release hit the same object and the same link; sliding to
  // another link in one text falls through to the ordinary click test.
  if (data_.eligibleForClick && !pressLink_.empty() && hit && hit == data_.rawPointerPress.get())
    if (auto* text = hit->GetComponent<Text>()) {
      if (LinkUnder(*text, data_.position) == pressLink_) {
        text->onLinkClick.Invoke(pressLink_);
        linked = true;
      }
    }
  // Comparing handlers rather than hit objects lets a press on a button's label and a release on
  // its icon count as one click, as both lead up to the same button.
  if (!linked && press && data_.eligibleForClick && ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit) == press) {
    ++data_.clickCount;
    ExecuteEvents::Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data_); });
  }
  if (data_.dragging) {
    ExecuteEvents::ExecuteHierarchy<IDropHandler>(hit, [&](IDropHandler& h) { h.OnDrop(data_); });
    if (GameObject* d = data_.pointerDrag.get())
      ExecuteEvents::Execute<IEndDragHandler>(d, [&](IEndDragHandler& h) { h.OnEndDrag(data_); });
  }
  // Cleared after the handlers above have run, so they could still read who was pressed and
  // dragged.
  data_.pointerPress = nullptr;
  data_.rawPointerPress = nullptr;
  data_.pointerDrag = nullptr;
  data_.dragging = false;
  data_.eligibleForClick = false;
}

// The click may be handled by a parent of the named object, and it is that parent's Button which
// is checked. A handler without a Button counts as ready.
bool EventSystem::CanClickObject(const std::string& name) const {
  if (!World::HasCurrent()) return false;
  GameObject* clicker = ExecuteEvents::GetEventHandler<IPointerClickHandler>(World::Current().Find(name));
  if (!clicker) return false;
  const Button* button = clicker->GetComponent<Button>();
  return !button || (button->enabled() && button->IsInteractable());
}

bool EventSystem::ClickObject(const std::string& name) {
  if (!World::HasCurrent()) return false;
  GameObject* go = World::Current().Find(name);
  // A null go yields no clicker, so the return below also guards the later uses of go.
  GameObject* clicker = ExecuteEvents::GetEventHandler<IPointerClickHandler>(go);
  if (!clicker) return false;
  PointerEventData e;
  if (auto* rt = go->GetComponent<RectTransform>(); rt && rt->canvas()) {
    // The centre is read from the rectangle, so layout runs first.
    rt->canvas()->UpdateLayout();
    e.position = rt->ScreenRect().center();
  } else {
    e.position = data_.position;
  }
  e.pressPosition = e.position;
  e.pointerCurrentRaycast = e.pointerPressRaycast = {go, go->GetComponent<RectTransform>() != nullptr};
  e.rawPointerPress = go;
  e.eligibleForClick = true;
  GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(go, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
  // Down may be taken by a nearer object than the click handler; up then goes to the one that took
  // down, and the click still goes to clicker.
  e.pointerPress = pressed ? pressed : clicker;
  if (pressed) ExecuteEvents::Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
  e.clickCount = 1;
  ExecuteEvents::Execute<IPointerClickHandler>(clicker, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
  return true;
}

}  // namespace engine
