#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace tilemap {

// Keeps one component enabled exactly while any (ANY) or all (ALL) of its sources are enabled.
class BehaviourEnabled : public engine::Component {
 public:
  enum class Operator : int { ANY = 0, ALL = 1 };

  Operator Logic = Operator::ANY;
  engine::Ref<engine::Component> Target;
  std::vector<engine::Ref<engine::Component>> Sources;

  template <class V>
  void Visit(V& v) {
    v("Logic", Logic);
    v("Target", Target);
    v("Sources", Sources);
  }

  // Destroyed sources count as absent: ANY of none is false, ALL of none is true.
  bool SourcesEnabled() const;
  void Update() override;
};

}  // namespace tilemap
