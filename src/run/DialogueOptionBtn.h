#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "run/DialogueOptionActions.h"

class DialogueContrl;

// One option button of the dialogue's choice: a click runs its actions, then the next instruction.
class DialogueOptionBtn : public engine::Component {
 public:
  engine::Ref<DialogueContrl> belonger;
  engine::Ref<engine::Text> BtnText;
  std::vector<std::shared_ptr<DialogueOpptionInstructBase>> executeList;

  template <class V>
  void Visit(V& v) {
    v("BtnText", BtnText);
  }

  void Awake() override;
  void Init(DialogueContrl* screen, const std::string& text,
            const std::vector<std::shared_ptr<DialogueOpptionInstructBase>>& actions);
  void execute();
};
