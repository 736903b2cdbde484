/*
 * Holds the lists of 3D and 2D colliders and answers ray and point queries by scanning them from
 * end to end or until an answer is found. Colliders are appended as they are built, so list order
 * is creation order, and that order settles ties: ray casts favour the older collider, point
 * queries the newer one.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

namespace {
// Colliders register when made and leave when freed, so the lists never hold a dangling pointer.
std::vector<Collider*>& Colliders() {
  static std::vector<Collider*> list;
  return list;
}
std::vector<Collider2D*>& Colliders2D() {
  static std::vector<Collider2D*> list;
  return list;
}
}  // namespace

const std::vector<Collider*>& Physics::All() { return Colliders(); }
void Physics::Register(Collider* c) { Colliders().push_back(c); }
// std::erase keeps the remaining colliders in their order, which the queries rely on for ties.
void Physics::Unregister(Collider* c) { std::erase(Colliders(), c); }

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, LayerMask layerMask) {
  std::vector<RaycastHit> hits;
  // Written as a negation so that a NaN distance is turned away along with negative ones.
  if (!(maxDistance >= 0.f)) return hits;
  for (Collider* c : Colliders()) {
    // live() has to come first: it also checks that there is a gameObject, which the layer test
    // then dereferences.
    if (!c->live() || !layerMask.Contains(c->gameObject()->layer())) continue;
    if (c->isTrigger && !queriesHitTriggers) continue;
    RaycastHit h;
    if (c->Raycast(ray, maxDistance, h)) hits.push_back(h);
  }
  // Stable: equal distances keep creation order.
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, LayerMask layerMask, RaycastHit* hit) {
  bool found = false;
  RaycastHit best;
  if (!(maxDistance >= 0.f)) return false;
  for (Collider* c : Colliders()) {
    if (!c->live() || !layerMask.Contains(c->gameObject()->layer())) continue;
    if (c->isTrigger && !queriesHitTriggers) continue;
    RaycastHit h;
    // The strict comparison keeps the earlier collider at equal distances, so the result is the
    // same as the first entry of RaycastAll, without building or sorting a list.
    if (c->Raycast(ray, maxDistance, h) && (!found || h.distance < best.distance)) {
      best = h;
      found = true;
    }
  }
  // A caller that only wants a yes or no may pass null, and on a miss *hit is left untouched.
  if (found && hit) *hit = best;
  return found;
}

const std::vector<Collider2D*>& Physics2D::All() { return Colliders2D(); }
void Physics2D::Register(Collider2D* c) { Colliders2D().push_back(c); }
void Physics2D::Unregister(Collider2D* c) { std::erase(Colliders2D(), c); }

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, LayerMask layerMask) {
  std::vector<Collider2D*> out;
  const auto& list = Colliders2D();
  // Walking backwards puts the newest collider first without a sort.
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    Collider2D* c = *it;
    if (c->live() && layerMask.Contains(c->gameObject()->layer()) && c->OverlapPoint(point)) out.push_back(c);
  }
  return out;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, LayerMask layerMask) {
  const auto& list = Colliders2D();
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    Collider2D* c = *it;
    // The first match is the one OverlapPointAll would list first, so the scan can stop here.
    if (c->live() && layerMask.Contains(c->gameObject()->layer()) && c->OverlapPoint(point)) return c;
  }
  return nullptr;
}

}  // namespace engine
