#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "widgets/EmptyChildren.h"

// Small pieces the lineup screen's panels share.
namespace lineup_parts {

using ::EmptyChildren;

// Shows or hides an optional part of a panel.
inline void SetShown(const engine::Ref<engine::GameObject>& go, bool on) {
  if (engine::GameObject* g = go.get()) g->SetActive(on);
}

// The button on `go` (if any) calls `fn` for as long as `owner` lives.
inline void OnClick(engine::GameObject* go, const engine::Component* owner, std::function<void()> fn) {
  if (auto* button = go ? go->GetComponent<engine::Button>() : nullptr) button->onClick.Subscribe(owner, std::move(fn));
}

}  // namespace lineup_parts
