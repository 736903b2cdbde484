#pragma once
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/render/Color.h"

// Plain screen pieces for the stand-ins, made in code: a full-screen canvas, a centred label and
// a button named after its label, so that scripts can click it.
namespace standin {

engine::GameObject* Canvas(const std::string& name, engine::Transform* parent, int sortingOrder, engine::Color back);
engine::GameObject* Label(engine::Transform* parent, const std::string& text, engine::Vector2 pos, engine::Vector2 size,
                          float fontSize, engine::Color color = engine::Color::White());
engine::GameObject* Button(engine::Transform* parent, const std::string& label, engine::Vector2 pos, engine::Vector2 size,
                           std::function<void()> action, engine::Color color = {0.85f, 0.51f, 0.17f, 1.f});
// Renames the button, relabels it and replaces its action.
void SetButton(engine::GameObject* button, const std::string& label, std::function<void()> action);
void SetInteractable(engine::GameObject* button, bool on);

}  // namespace standin
