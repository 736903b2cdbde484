#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/Physics.h"

namespace engine {

namespace {
PhysicsSystem* g_current = nullptr;

struct SweepKey {
  float minX;
  std::uint32_t index;
};

// The components a delivery goes to, one list for each delivery in progress (a callback can end a
// contact and so start a delivery inside one); kept so a delivery allocates nothing.
// Each list has its own block, so it stays put while deeper ones are added.
std::vector<std::unique_ptr<std::vector<Ref<Component>>>> g_deliveryLists;
std::size_t g_deliveryDepth = 0;

class DeliveryList {
 public:
  DeliveryList() {
    if (g_deliveryLists.size() <= g_deliveryDepth)
      g_deliveryLists.push_back(std::make_unique<std::vector<Ref<Component>>>());
    list_ = g_deliveryLists[g_deliveryDepth++].get();
  }
  ~DeliveryList() {
    list_->clear();
    --g_deliveryDepth;
  }
  DeliveryList(const DeliveryList&) = delete;
  DeliveryList& operator=(const DeliveryList&) = delete;
  std::vector<Ref<Component>>& get() { return *list_; }

 private:
  std::vector<Ref<Component>>* list_;
};

bool Deliverable(const Component* c) {
  return c && c->gameObject() && !c->gameObject()->destroyRequested() && PhysicsSystem::ActiveChain(c->gameObject());
}

// One live collider of a sweep: its box and what the pair test reads of it, side by side.
template <class C, class B>
struct Swept {
  B box;
  C* collider;
  bool trigger;
};

// Whether two boxes the sweep put side by side (q's left edge before p's right one) meet, as
// Intersects tells. Units stand in columns: most such pairs are a row apart, so depth goes first.
bool Meet(const Bounds& p, const Bounds& q) {
  return p.min.z < q.max.z && q.min.z < p.max.z && p.min.x < q.max.x && p.min.y < q.max.y && q.min.y < p.max.y;
}
bool Meet(const Rect2D& p, const Rect2D& q) { return p.Intersects(q); }

// Calls found(a, b) for each pair whose boxes meet, a the one made first, in the order of the
// boxes' left edges (ties in list order). `last` and `order` keep the previous step's list and
// sorted order: colliders move little from one step to the next, so with the same list the old
// order is nearly sorted and a pass of insertion sort finishes it.
template <class C, class B, class MinX, class MaxX, class OnPair>
void Sweep(const std::vector<C*>& live, std::vector<C*>& last, const std::vector<Swept<C, B>>& boxes,
           std::vector<SweepKey>& order, MinX minX, MaxX maxX, OnPair found) {
  // Small keys sort faster than whole boxes; the place in the list breaks ties as a stable sort would.
  const auto before = [](const SweepKey& x, const SweepKey& y) {
    return x.minX < y.minX || (!(y.minX < x.minX) && x.index < y.index);
  };
  bool kept = live == last && order.size() == live.size();
  if (kept) {
    for (SweepKey& k : order) {
      k.minX = minX(boxes[k.index].box);
      // Unordered edges make the order no order; sort from scratch, as always.
      if (std::isnan(k.minX)) kept = false;
    }
  }
  if (kept) {
    // The keys break every tie, so any sort gives this one answer.
    for (std::size_t i = 1; i < order.size(); ++i) {
      const SweepKey k = order[i];
      std::size_t j = i;
      for (; j > 0 && before(k, order[j - 1]); --j) order[j] = order[j - 1];
      order[j] = k;
    }
  } else {
    order.clear();
    for (std::size_t i = 0; i < boxes.size(); ++i)
      order.push_back({minX(boxes[i].box), static_cast<std::uint32_t>(i)});
    std::sort(order.begin(), order.end(), before);
  }
  last.assign(live.begin(), live.end());
  // The keys hold each left edge: the scan for boxes that start before this one ends reads them alone.
  const std::size_t n = order.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Swept<C, B>& p = boxes[order[i].index];
    const float right = maxX(p.box);
    for (std::size_t j = i + 1; j < n && order[j].minX < right; ++j) {
      const Swept<C, B>& q = boxes[order[j].index];
      if (!p.trigger && !q.trigger) continue;
      if (!Meet(p.box, q.box)) continue;  // cheap reject before the exact shape test
      C* a = p.collider;
      C* b = q.collider;
      if (a->gameObject() == b->gameObject()) continue;
      if (a->instanceId() > b->instanceId()) std::swap(a, b);
      found(a, b);
    }
  }
}

// The sweep runs between frames' callbacks, when every object's cached activity agrees with its
// chain: no walk up the parents is needed (deliveries inside a callback still walk).
template <class C>
bool Sweepable(const C* c) {
  return c->enabled() && !c->destroyRequested() && c->gameObject() && c->gameObject()->activeInHierarchy();
}
}  // namespace

struct PhysicsSystem::Scratch {
  std::vector<Collider*> live3;
  std::vector<Collider2D*> live2;
  std::vector<Swept<Collider, Bounds>> boxes3;
  std::vector<Swept<Collider2D, Rect2D>> boxes2;
  std::vector<Collider*> last3;
  std::vector<Collider2D*> last2;
  std::vector<SweepKey> order3, order2;
  std::vector<Found> found;
  std::vector<Key> enters, stays;
};

PhysicsSystem::PhysicsSystem() : scratch_(std::make_unique<Scratch>()), previous_(g_current) { g_current = this; }
PhysicsSystem::~PhysicsSystem() {
  if (g_current == this) g_current = previous_;
}

PhysicsSystem* PhysicsSystem::Current() { return g_current; }

bool PhysicsSystem::ActiveChain(const GameObject* go) {
  for (const GameObject* g = go; g;) {
    if (!g->activeSelf()) return false;
    Transform* p = g->transform()->parent();
    g = p ? p->gameObject() : nullptr;
  }
  return true;
}

void PhysicsSystem::Find3D(std::vector<Found>& out) {
  std::vector<Collider*>& live = scratch_->live3;
  std::vector<Swept<Collider, Bounds>>& boxes = scratch_->boxes3;
  live.clear();
  boxes.clear();
  for (Collider* c : Physics::All())
    if (Sweepable(c)) {
      live.push_back(c);
      boxes.push_back({c->bounds(), c, c->isTrigger});
    }
  if (live.size() < 2) return;
  Sweep(
      live, scratch_->last3, boxes, scratch_->order3, [](const Bounds& b) { return b.min.x; },
      [](const Bounds& b) { return b.max.x; },
      [&](Collider* a, Collider* b) {
        if (a->Overlaps(*b)) out.push_back({{a->instanceId(), b->instanceId()}, a, b, false});
      });
}

void PhysicsSystem::Find2D(std::vector<Found>& out) {
  std::vector<Collider2D*>& live = scratch_->live2;
  std::vector<Swept<Collider2D, Rect2D>>& boxes = scratch_->boxes2;
  live.clear();
  boxes.clear();
  for (Collider2D* c : Physics2D::All())
    if (Sweepable(c)) {
      live.push_back(c);
      boxes.push_back({c->rect(), c, c->isTrigger});
    }
  if (live.size() < 2) return;
  // 2D shapes are their rectangles: the test in the sweep is exact.
  Sweep(
      live, scratch_->last2, boxes, scratch_->order2, [](const Rect2D& r) { return r.min.x; },
      [](const Rect2D& r) { return r.max.x; },
      [&](Collider2D* a, Collider2D* b) { out.push_back({{a->instanceId(), b->instanceId()}, a, b, true}); });
}

void PhysicsSystem::Send(Kind kind, bool is2D, Component* self, Component* other) {
  if (!Deliverable(self) || !other) return;
  const unsigned char callback = is2D ? (kind == Kind::Enter  ? Component::kTriggerEnter2D
                                         : kind == Kind::Stay ? Component::kTriggerStay2D
                                                              : Component::kTriggerExit2D)
                                      : (kind == Kind::Enter  ? Component::kTriggerEnter
                                         : kind == Kind::Stay ? Component::kTriggerStay
                                                              : Component::kTriggerExit);
  GameObject* go = self->gameObject();
  DeliveryList list;
  std::vector<Ref<Component>>& targets = list.get();
  // A component whose class has only the base callback would do nothing with it.
  for (const auto& c : go->components())
    if (c->HearsTrigger(callback)) targets.push_back(Ref<Component>(c.get()));
  if (targets.empty()) return;
  Ref<Component> otherRef(other);
  for (auto& r : targets) {
    Component* c = r.get();
    // An earlier callback may have deactivated, destroyed or disabled something.
    if (!c || c->destroyRequested() || !c->enabled() || !Deliverable(self) || !otherRef) continue;
    if (is2D) {
      auto* o = static_cast<Collider2D*>(other);
      if (kind == Kind::Enter) c->OnTriggerEnter2D(o);
      else if (kind == Kind::Stay) c->OnTriggerStay2D(o);
      else c->OnTriggerExit2D(o);
    } else {
      auto* o = static_cast<Collider*>(other);
      if (kind == Kind::Enter) c->OnTriggerEnter(o);
      else if (kind == Kind::Stay) c->OnTriggerStay(o);
      else c->OnTriggerExit(o);
    }
  }
}

void PhysicsSystem::SendExit(const Contact& c) {
  Component* a = c.a.get();
  Component* b = c.b.get();
  if (!a || !b) return;  // freed without notice (world teardown): nobody to tell
  if (c.enteredA) Send(Kind::Exit, c.is2D, a, b);
  if (c.enteredB) Send(Kind::Exit, c.is2D, b, a);
}

void PhysicsSystem::AfterFixedUpdate() {
  std::vector<Found>& now = scratch_->found;
  now.clear();
  Find3D(now);
  Find2D(now);
  for (auto& [k, c] : contacts_) c.seen = false;
  std::vector<Key>& enters = scratch_->enters;
  std::vector<Key>& stays = scratch_->stays;
  enters.clear();
  stays.clear();
  for (const Found& f : now) {
    const Key& key = f.key;
    auto it = contacts_.find(key);
    if (it == contacts_.end()) {
      Contact fresh;
      fresh.a = Ref<Component>(f.a);
      fresh.b = Ref<Component>(f.b);
      fresh.is2D = f.is2D;
      fresh.seen = true;
      contacts_.emplace(key, fresh);
      enters.push_back(key);
    } else {
      it->second.seen = true;
      stays.push_back(key);
    }
  }
  std::vector<Contact> exits;
  for (auto it = contacts_.begin(); it != contacts_.end();) {
    if (!it->second.seen) {
      exits.push_back(it->second);
      it = contacts_.erase(it);
    } else {
      ++it;
    }
  }
  for (const Contact& c : exits) SendExit(c);
  // Callbacks may end contacts (ColliderGone); each delivery checks the contact still stands.
  auto deliver = [&](const Key& key, Kind kind) {
    for (int side = 0; side < 2; ++side) {
      auto it = contacts_.find(key);
      if (it == contacts_.end()) return;
      Contact& c = it->second;
      Component* self = side == 0 ? c.a.get() : c.b.get();
      Component* other = side == 0 ? c.b.get() : c.a.get();
      if (!self || !other) return;
      if (kind == Kind::Enter) {
        if (!Deliverable(self)) continue;
        (side == 0 ? c.enteredA : c.enteredB) = true;
      } else if (!(side == 0 ? c.enteredA : c.enteredB)) {
        continue;
      }
      const bool is2D = c.is2D;
      Send(kind, is2D, self, other);
    }
  };
  for (const Key& k : enters) deliver(k, Kind::Enter);
  for (const Key& k : stays) deliver(k, Kind::Stay);
}

void PhysicsSystem::Gone(Component* col) {
  const std::uint64_t id = col->instanceId();
  std::vector<Contact> ended;
  for (auto it = contacts_.begin(); it != contacts_.end();) {
    if (it->first.first == id || it->first.second == id) {
      ended.push_back(it->second);
      it = contacts_.erase(it);
    } else {
      ++it;
    }
  }
  for (const Contact& c : ended) SendExit(c);
}

void PhysicsSystem::ColliderGone(Collider* c) { Gone(c); }
void PhysicsSystem::ColliderGone(Collider2D* c) { Gone(c); }

}  // namespace engine
