#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"

namespace tilemap {

// Our stand-in for editor buttons on methods: a component's method under a name, called by
// name or when its developer key is released. A button whose owner is gone does nothing.
class MethodButtons : public engine::Component {
 public:
  struct Button {
    std::string Name;
    engine::KeyCode Key = engine::KeyCode::None;
    std::function<bool()> Call;  // false when the owner is gone
  };

  template <class T>
  void Add(std::string name, engine::KeyCode key, T* owner, void (T::*method)()) {
    engine::Ref<T> ref(owner);
    AddButton({std::move(name), key, [ref, method] {
                 T* o = ref.get();
                 if (!o) return false;
                 (o->*method)();
                 return true;
               }});
  }

  // Calls the named method; false (logged) for an unknown name or a gone owner.
  bool Press(std::string_view name);
  const std::vector<Button>& Buttons() const { return buttons_; }
  void Update() override;

 private:
  void AddButton(Button button);
  bool Call(const Button& button);
  std::vector<Button> buttons_;
};

}  // namespace tilemap
