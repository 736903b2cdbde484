#include "run/DialogueTypewriter.h"

#include <charconv>
#include <cmath>

#include "core/GameLog.h"
#include "engine/core/World.h"
#include "engine/time/RoutineScheduler.h"
#include "engine/ui/RichText.h"

const std::array<std::string_view, 4> DialogueTypewriter::_uguiSymbols = {"b", "i", "s", "u"};
const std::array<std::string_view, 7> DialogueTypewriter::_uguiCloseSymbols = {"b",    "i",     "s",          "u",
                                                                               "size", "color", "line-indent"};

namespace {

constexpr std::string_view kSpeedTag = "[speed=";
constexpr float kFallbackSpeed = 0.05f;
// The closing tags, in the order of _uguiCloseSymbols; they live for the program so a step can point at one.
const std::array<std::string, 7>& CloseTags() {
  static const std::array<std::string, 7> tags = [] {
    std::array<std::string, 7> out;
    for (std::size_t k = 0; k < out.size(); ++k)
      out[k] = "</" + std::string(DialogueTypewriter::_uguiCloseSymbols[k]) + ">";
    return out;
  }();
  return tags;
}
constexpr int kSizeTag = 4, kColorTag = 5, kIndentTag = 6;

// A float as the content writes it. Infinity and NaN count as not parsing: a wait of either would
// never end.
bool ParseFloat(std::string_view s, float& out) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  float v = 0.f;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return false;
  out = v;
  return true;
}

// The byte position `chars` characters after `pos`, or npos when the text ends first.
std::size_t CharsOn(std::string_view s, std::size_t pos, int chars) {
  for (int k = 0; k < chars; ++k) {
    if (pos >= s.size()) return std::string_view::npos;
    pos += engine::Utf8Length(s, pos);
  }
  return pos < s.size() ? pos : std::string_view::npos;
}

// The end of a tag that starts at `pos` with `head` and runs to the next '>', or npos.
std::size_t TagEnd(std::string_view s, std::size_t pos, std::string_view head) {
  if (s.substr(pos).starts_with(head)) return s.find('>', pos + head.size());
  return std::string_view::npos;
}

// Markup copied whole at `pos`: its byte length and the tag it leaves open (-1 none), or 0 when none.
std::size_t Markup(std::string_view s, std::size_t pos, int& open) {
  const std::string_view rest = s.substr(pos);
  const auto& symbols = DialogueTypewriter::_uguiSymbols;
  for (std::size_t k = 0; k < symbols.size(); ++k)
    if (rest.size() >= symbols[k].size() + 2 && rest[0] == '<' && rest.substr(1, symbols[k].size()) == symbols[k] &&
        rest[symbols[k].size() + 1] == '>') {
      open = static_cast<int>(k);  // the opening names lead the closing list
      return symbols[k].size() + 2;
    }
  if (rest.starts_with("<color=#")) {
    const std::size_t close = CharsOn(s, pos, 14);
    if (close != std::string_view::npos && s[close] == '>') {
      open = kColorTag;
      return close + 1 - pos;
    }
  }
  if (std::size_t close = TagEnd(s, pos, "<size="); close != std::string_view::npos) {
    float size = 0.f;
    if (ParseFloat(s.substr(pos + 6, close - pos - 6), size)) {
      open = kSizeTag;
      return close + 1 - pos;
    }
  }
  if (std::size_t close = TagEnd(s, pos, "<line-indent="); close != std::string_view::npos) {
    open = kIndentTag;
    return close + 1 - pos;
  }
  for (const std::string& tag : CloseTags())
    if (rest.starts_with(tag)) {
      open = -1;
      return tag.size();
    }
  return 0;
}

}  // namespace

std::string TypeTextPlan::Shown(std::size_t step) const {
  if (step >= steps.size()) return typedText;
  std::string out = typedText.substr(0, steps[step].typedLength);
  out += steps[step].closeTag;
  return out;
}

TypeTextPlan PlanTypeText(std::string_view text, float speed) {
  TypeTextPlan plan;
  plan.finalText = DialogueTypewriter::ReplaceSpeed(text);
  int open = -1;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const char c = text[pos];
    if (c == '[' && text.substr(pos).starts_with(kSpeedTag)) {
      const std::size_t close = text.find(']', pos + kSpeedTag.size());
      const std::size_t valueEnd = close == std::string_view::npos ? text.size() : close;
      if (!ParseFloat(text.substr(pos + kSpeedTag.size(), valueEnd - pos - kSpeedTag.size()), speed))
        speed = kFallbackSpeed;
      pos = close == std::string_view::npos ? text.size() : close + 1;
      continue;
    }
    if (c == '[') {
      const std::size_t close = CharsOn(text, pos, 7);
      if (close != std::string_view::npos && text[close] == ']') {
        plan.typedText.append(text.substr(pos, close + 1 - pos));
        pos = close + 1;
        continue;
      }
    }
    if (c == '<') {
      int opened = open;
      if (std::size_t n = Markup(text, pos, opened)) {
        plan.typedText.append(text.substr(pos, n));
        open = opened;
        pos += n;
        continue;
      }
    }
    const std::size_t n = engine::Utf8Length(text, pos);
    plan.typedText.append(text.substr(pos, n));
    pos += n;
    plan.steps.push_back({plan.typedText.size(), open >= 0 ? std::string_view(CloseTags()[open]) : std::string_view{}, speed});
  }
  return plan;
}

std::string DialogueTypewriter::ReplaceSpeed(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    if (text.substr(pos).starts_with(kSpeedTag)) {
      const std::size_t close = text.find(']', pos + kSpeedTag.size());
      pos = close == std::string_view::npos ? text.size() : close + 1;
      continue;
    }
    out += text[pos++];
  }
  return out;
}

void DialogueTypewriter::Init() {
  if (!label) label = GetComponent<engine::Text>();
}

void DialogueTypewriter::SetText(const std::string& text, float speed) {
  Init();
  if (!(speed > 0.f)) speed = _defaultSpeed;
  _defaultSpeed = speed;
  TypeTextPlan plan = PlanTypeText(text, speed);
  _finalText = plan.finalText;
  if (engine::Text* shown = label.get()) {
    shown->text.clear();
  } else if (!warnedNoLabel_) {
    warnedNoLabel_ = true;
    GameLog("打字机: '" + name() + "' 没有文本标签，文字不显示");
  }
  if (_typeTextStep) StopRoutine(_typeTextStep);
  _typeTextStep = {};
  _currentText.clear();
  const unsigned run = ++runs_;
  // The handle is empty when the typing ended inside StartRoutine.
  const engine::RoutineHandle handle = StartRoutine(Typing(std::move(plan)));
  if (runs_ == run) _typeTextStep = handle;
}

engine::Routine DialogueTypewriter::Typing(TypeTextPlan plan) {
  for (std::size_t i = 0; i < plan.steps.size(); ++i) {
    if (engine::Text* shown = label.get()) shown->text = plan.Shown(i);
    // A wait of zero or less still yields, so a fast line takes a frame a character.
    if (plan.steps[i].wait > 0.f)
      co_await engine::Wait(plan.steps[i].wait);
    else
      co_await engine::NextFrame();
  }
  _currentText = std::move(plan.typedText);
  _typeTextStep = {};
  RunOnComplete();
}

bool DialogueTypewriter::IsSkippable() const {
  return _typeTextStep && engine::World::Current().routines().IsRunning(_typeTextStep);
}

void DialogueTypewriter::RunOnComplete() {
  // A copy: the action may set a new one while it runs.
  if (OnComplete action = _onCompleteCallback) action();
}

void DialogueTypewriter::SkipTypeText() {
  engine::Text* shown = label.get();
  if (!shown || _finalText.empty()) return;
  if (_typeTextStep) StopRoutine(_typeTextStep);
  _typeTextStep = {};
  shown->text = _finalText;
  RunOnComplete();
}

void DialogueTypewriter::OnDisable() {
  // A hidden screen stops the routine; the typewriter goes idle so no old line is finished later.
  if (_typeTextStep) StopRoutine(_typeTextStep);
  _typeTextStep = {};
}

DialogueTypewriter* TypeTextComponentUtility::Of(engine::Text* label) {
  if (!label) {
    GameLog("打字机: 没有文本标签");
    return nullptr;
  }
  if (auto* typewriter = label->gameObject()->GetComponent<DialogueTypewriter>()) return typewriter;
  return label->gameObject()->AddComponent<DialogueTypewriter>([label](DialogueTypewriter& t) { t.label = label; });
}

void TypeTextComponentUtility::TypeText(engine::Text* label, const std::string& text, float speed,
                                        DialogueTypewriter::OnComplete action) {
  if (DialogueTypewriter* typewriter = Of(label)) {
    // Stored first: a text with no visible character ends inside SetText and must run it.
    typewriter->SetOnComplete(std::move(action));
    typewriter->SetText(text, speed);
  }
}

bool TypeTextComponentUtility::IsSkippable(engine::Text* label) {
  DialogueTypewriter* typewriter = Of(label);
  return typewriter && typewriter->IsSkippable();
}

void TypeTextComponentUtility::SkipTypeText(engine::Text* label) {
  if (DialogueTypewriter* typewriter = Of(label)) typewriter->SkipTypeText();
}
