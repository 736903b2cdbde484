#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimSystem.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Random.h"
#include "engine/math/Vector3.h"
#include "engine/render/Color.h"
#include "engine/render/RenderSystem.h"

namespace engine {

class Transform;

// Sends particles from a point to a target that may move (rewards flying to a counter). Each
// arrival is reported with its index within its batch, in index order, so a reward can be
// credited one particle at a time. A target destroyed on the way keeps its last position, so no
// arrival is lost.
class HomingEmitter : public WorldDrawable, public Animated {
 public:
  Ref<Transform> target;
  // Overrides `target` when set: where the particles fly to now (a counter on the canvas).
  std::function<Vector3()> targetPoint;
  // Flights between UI objects, drawn above the canvases: this object's and `target`'s positions
  // are UI world positions (screen pixels, bottom-left origin); `EmitFrom`, `targetPoint` and
  // `size` are in renderer pixels (top-left origin, z unused).
  bool screenSpace = false;
  float interval = 0.05f;    // seconds between launches
  float flightTime = 0.6f;   // seconds from launch to arrival, the same for every particle
  float scatter = 0.8f;      // world units of the first outward swing
  float size = 0.25f;        // world units
  std::string sprite;        // empty: a filled square
  Color color = Color::White();
  bool useUnscaledTime = false;
  std::uint32_t randomSeed = 0;  // 0: the shared generator

  template <class V> void Visit(V& v) {
    v("target", target);
    v("screenSpace", screenSpace);
    v("interval", interval);
    v("flightTime", flightTime);
    v("scatter", scatter);
    v("size", size);
    v("sprite", sprite);
    v("color", color);
    v("useUnscaledTime", useUnscaledTime);
    v("randomSeed", randomSeed);
  }

  using ArriveFn = std::function<void(int index)>;
  using DoneFn = std::function<void()>;

  // Sends `count` particles from `from` (or from this object's position). The batch's own
  // callbacks run before the component's events. With count 0 the completion still comes, on the
  // next update.
  void Emit(int count, ArriveFn onArrive = nullptr, DoneFn onDone = nullptr);
  void EmitFrom(Vector3 from, int count, ArriveFn onArrive = nullptr, DoneFn onDone = nullptr);

  Event<int> arrived;  // index within the batch
  Event<> completed;   // a batch's last particle arrived

  int inFlight() const;  // launched or waiting to launch, not yet arrived
  std::vector<Vector3> flyingPositions() const;  // of the launched particles still on their way

  void Awake() override;
  void OnEnable() override { AnimatedOn(this); }
  void OnDisable() override { AnimatedOff(); }
  void Advance(float deltaTime, float unscaledDeltaTime) override;
  WorldLayer worldLayer() const override { return WorldLayer::Particle; }
  float SortDepth(const Camera& camera) const override;
  void DrawWorld(Renderer& r, const Camera& camera) override;

 private:
  struct Flyer {
    Vector3 control;
    Vector3 position;
  };
  struct Batch {
    Vector3 from;
    Vector3 lastTarget;
    int count = 0;
    int arrivedCount = 0;
    double clock = 0.0;
    std::vector<Flyer> flyers;
    ArriveFn onArrive;
    DoneFn onDone;
  };
  Rng& rng();
  bool TargetNow(Vector3* out) const;
  Vector3 Place(const Transform* t) const;  // a transform's position in the flight's units
  void DrawFlyers(Renderer& r, const Camera* camera) const;
  friend class HomingOverlay;

  std::vector<std::shared_ptr<Batch>> batches_;
  std::unique_ptr<Rng> ownRng_;
};

}  // namespace engine
