#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

// On the consent prompt's rich text: a click on its policy link opens the full policy in place
// of the prompt. Other links and clicks beside them do nothing.
class RichTextLink : public engine::Component {
 public:
  static constexpr const char* kPolicyLink = "id_01";

  template <class V>
  void Visit(V&) {}

  void Awake() override;
  void OnLink(const std::string& id);

  // The position of the first link with this id among the text's links; -1 when it has none.
  static int LinkIndex(const std::string& text, const std::string& id);

 private:
  engine::Ref<engine::Text> text_;
};
