#pragma once
#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Text.h"

// One shown state of a typing: the first `typedLength` bytes of the typed text, then the closing tag
// of the style still open, held for `wait` seconds of game time (0 or less: one frame).
struct TypeTextStep {
  std::size_t typedLength = 0;
  std::string_view closeTag;  // "</b>", "</color>", ... or empty
  float wait = 0.f;
};

// How a text types out, worked out in one pass so the rules can be read without a clock.
struct TypeTextPlan {
  std::string typedText;  // all the routine appends, markup included; the typed text once done
  std::string finalText;  // the text without its speed tags, shown by a skip
  std::vector<TypeTextStep> steps;

  std::string Shown(std::size_t step) const;
};

// Positions count characters (UTF-8 code points), so a Chinese character is one step.
TypeTextPlan PlanTypeText(std::string_view text, float speed);

// Types a rich text into a label one visible character at a time.
class DialogueTypewriter : public engine::Component {
 public:
  using OnComplete = std::function<void()>;

  float _defaultSpeed = 0.05f;
  engine::Ref<engine::Text> label;
  std::string _currentText;
  std::string _finalText;
  engine::RoutineHandle _typeTextStep;
  static const std::array<std::string_view, 4> _uguiSymbols;
  static const std::array<std::string_view, 7> _uguiCloseSymbols;
  OnComplete _onCompleteCallback;

  template <class V>
  void Visit(V& v) {
    v("_defaultSpeed", _defaultSpeed);
    v("label", label);
  }

  void Awake() override { Init(); }
  void OnDisable() override;

  void Init();
  void SetText(const std::string& text, float speed);
  static std::string ReplaceSpeed(std::string_view text);
  void SkipTypeText();
  // Asks the scheduler too: hiding the object stops the routine without OnDisable when the
  // typewriter never had OnEnable.
  bool IsSkippable() const;
  void SetOnComplete(OnComplete action) { _onCompleteCallback = std::move(action); }

 private:
  engine::Routine Typing(TypeTextPlan plan);
  void RunOnComplete();
  // Typings are numbered so that a callback starting a new one from inside SetText keeps its handle.
  unsigned runs_ = 0;
  bool warnedNoLabel_ = false;
};

// Callers hold only the label: each operation uses the typewriter on the label's object, adding one
// when there is none.
class TypeTextComponentUtility {
 public:
  static void TypeText(engine::Text* label, const std::string& text, float speed, DialogueTypewriter::OnComplete action);
  static bool IsSkippable(engine::Text* label);
  static void SkipTypeText(engine::Text* label);

 private:
  static DialogueTypewriter* Of(engine::Text* label);
};
