/*
 * Builds simple screen pieces from engine components and returns their objects for the caller to
 * keep. Button makes its caption with Label and then hands over to SetButton, which can be called
 * again later to give the same button a new name, caption and action.
 */
#include "battle/StandInUI.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace standin {

engine::GameObject* Canvas(const std::string& name, engine::Transform* parent, int sortingOrder, engine::Color back) {
  engine::GameObject* root = engine::NewObject(name, parent);
  root->AddComponent<engine::RectTransform>()->Stretch();
  root->AddComponent<engine::Canvas>([sortingOrder](engine::Canvas& c) { c.sortingOrder = sortingOrder; });
  root->AddComponent<engine::Image>([back](engine::Image& i) {
    i.sprite = "ui/rect";
    i.color = back;
    // The backdrop takes pointer hits, so clicks beside the buttons don't reach what lies beneath.
    i.raycastTarget = true;
  });
  return root;
}

engine::GameObject* Label(engine::Transform* parent, const std::string& text, engine::Vector2 pos, engine::Vector2 size,
                          float fontSize, engine::Color color) {
  engine::GameObject* go = engine::NewObject("Text", parent);
  auto* rect = go->AddComponent<engine::RectTransform>();
  rect->SetAnchoredPosition(pos);
  rect->SetSizeDelta(size);
  go->AddComponent<engine::Text>([&](engine::Text& t) {
    t.text = text;
    t.fontSize = fontSize;
    t.color = color;
    t.alignment = engine::TextAnchor::MiddleCenter;
    // The text lets the pointer through, so a click on a caption lands on the button's image.
    t.raycastTarget = false;
  });
  return go;
}

engine::GameObject* Button(engine::Transform* parent, const std::string& label, engine::Vector2 pos, engine::Vector2 size,
                           std::function<void()> action, engine::Color color) {
  engine::GameObject* go = engine::NewObject(label, parent);
  auto* rect = go->AddComponent<engine::RectTransform>();
  rect->SetAnchoredPosition(pos);
  rect->SetSizeDelta(size);
  go->AddComponent<engine::Image>([color](engine::Image& i) {
    i.sprite = "ui/button";
    i.color = color;
    i.raycastTarget = true;
  });
  go->AddComponent<engine::Button>();
  // The font follows the button's height: 76 units high gives a size of 34.2.
  engine::GameObject* text = Label(go->transform(), label, {0.f, 0.f}, size, size.y * 0.45f);
  text->GetComponent<engine::RectTransform>()->Stretch();
  SetButton(go, label, std::move(action));
  return go;
}

void SetButton(engine::GameObject* button, const std::string& label, std::function<void()> action) {
  button->SetName(label);
  // This name must match the one Label gives its object; renaming the button leaves the child's
  // name alone, so repeated calls still find it.
  if (engine::Transform* t = button->transform()->Find("Text"))
    if (auto* text = t->gameObject()->GetComponent<engine::Text>()) text->text = label;
  auto* b = button->GetComponent<engine::Button>();
  // Without the clear, earlier actions would run along with the new one on each click.
  b->onClick.Clear();
  b->onClick.Subscribe(std::move(action), button);
}

void SetInteractable(engine::GameObject* button, bool on) {
  if (auto* b = button->GetComponent<engine::Button>()) b->interactable = on;
}

}  // namespace standin
