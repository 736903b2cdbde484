#pragma once
#include "engine/core/Component.h"

// Asks for storage writes when created and checks them each time the app gains focus. Only a
// request answered with a refusal ends the app; a focus event before any answer never does.
class PermissionCallback : public engine::Component {
 public:
  template <class V>
  void Visit(V&) {}

  void Awake() override;
  void OnApplicationFocus(bool focused) override;

 private:
  bool refused_ = false;
};

// Asks for storage writes at start when they are not granted yet.
class PermissionManager : public engine::Component {
 public:
  template <class V>
  void Visit(V&) {}

  void Start() override;
};
