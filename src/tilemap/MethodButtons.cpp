/*
 * Keeps callbacks in a list with one entry per name and runs them through Call, which reports an
 * empty or failed callback as a logged false.
 */
#include "tilemap/MethodButtons.h"

#include "tilemap/Log.h"

namespace tilemap {

void MethodButtons::AddButton(Button button) {
  for (Button& b : buttons_)
    if (b.Name == button.Name) {
      Log::W("MethodButtons: button " + button.Name + " replaced");
      // Replaced in its slot, so the order of Buttons() holds and names stay unique.
      b = std::move(button);
      return;
    }
  buttons_.push_back(std::move(button));
}

bool MethodButtons::Call(const Button& button) {
  // The empty test comes first, since invoking an empty std::function throws.
  if (button.Call && button.Call()) return true;
  Log::W("MethodButtons: the owner of " + button.Name + " is gone");
  return false;
}

bool MethodButtons::Press(std::string_view name) {
  for (const Button& b : buttons_)
    if (b.Name == name) return Call(b);
  Log::W("MethodButtons: no button " + std::string(name));
  return false;
}

void MethodButtons::Update() {
  // A copy: a called method may add buttons.
  const std::vector<Button> buttons = buttons_;
  for (const Button& b : buttons)
    if (b.Key != engine::KeyCode::None && engine::Input::GetKeyUp(b.Key)) Call(b);
}

}  // namespace tilemap
