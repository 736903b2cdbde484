#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// Stands in for the battle tutorial until it is built: its name and a "继续" button that ends it
// as the tutorial's last step does (chapter mode, tutorial done and saved, the hall).
class TutorialStandIn : public engine::Component {
 public:
  void Start() override;
  void Finish();

  // The scene builder, registered as "Battle_Tutorial".
  static void Build();

 private:
  engine::Ref<engine::GameObject> notice_;
};
