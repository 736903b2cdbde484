/*
 * Turns lines of timed events into a sorted list and plays them into Input frame by frame. Load
 * reads a file and passes its text to Parse, which returns a whole script or an error. Apply then
 * expects rising frame numbers: next_ walks the list once, and delay_ shifts what is left by the
 * time spent waiting. Clicks and waits go through two static handlers shared by all scripts.
 */
#include "engine/input/InputScript.h"
#include "engine/data/Log.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

std::function<bool(const std::string&)> InputScript::clickHandler;
std::function<bool(const std::string&)> InputScript::readyHandler;

namespace {
constexpr float kReferenceHeight = 720.f;

// A wait may name alternatives ("继续|Room1_0"), for a step whose next screen the script cannot know.
bool AnyReady(const std::string& names) {
  if (!InputScript::readyHandler) return false;
  std::size_t from = 0;
  while (from <= names.size()) {
    // The min turns "not found" into the end of the string, so the last name is handled like the
    // others and the next step of from ends the loop. Empty names, as in "A||B", are skipped.
    const std::size_t bar = std::min(names.find('|', from), names.size());
    if (bar > from && InputScript::readyHandler(names.substr(from, bar - from))) return true;
    from = bar + 1;
  }
  return false;
}
}  // namespace

std::optional<InputScript> InputScript::Parse(const std::string& text, std::string* error) {
  InputScript script;
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  auto fail = [&](const std::string& why) -> std::optional<InputScript> {
    if (error) *error = "line " + std::to_string(lineNo) + ": " + why;
    return std::nullopt;
  };
  while (std::getline(in, line)) {
    ++lineNo;
    // Comments are cut before anything else is read, so an object name cannot contain '#'.
    if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    std::istringstream ls(line);
    Event e;
    if (!(ls >> e.frame)) {
      if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
      return fail("expected a frame number");
    }
    if (e.frame < 1) return fail("frames count from 1");
    if (!(ls >> e.action)) return fail("expected an action");
    if (e.action == "move" || e.action == "down" || e.action == "up" || e.action == "rdown" || e.action == "rup") {
      if (!(ls >> e.x >> e.y)) return fail("expected x and y");
    } else if (e.action == "key") {
      std::string mode;
      if (!(ls >> e.arg >> mode)) return fail("expected a key name and down, up or press");
      if (KeyFromName(e.arg) == KeyCode::None) return fail("unknown key '" + e.arg + "'");
      if (mode != "down" && mode != "up" && mode != "press") return fail("expected down, up or press");
      // The mode is folded into the action, so "key Space press" is stored as "key-press" with arg
      // "Space".
      e.action = "key-" + mode;
    } else if (e.action == "click" || e.action == "wait") {
      std::getline(ls >> std::ws, e.arg);
      while (!e.arg.empty() && (e.arg.back() == '\r' || e.arg.back() == ' ')) e.arg.pop_back();
      if (e.arg.empty()) return fail("expected an object name");
    } else if (e.action != "quit") {
      return fail("unknown action '" + e.action + "'");
    }
    // A name takes the rest of the line; anything left after other events is a mistake.
    if (std::string extra; e.action != "click" && e.action != "wait" && ls >> extra) return fail("unexpected '" + extra + "' after the event");
    script.events_.push_back(std::move(e));
  }
  // Apply stops at the first event that is not yet due, so the list must ascend. A stable sort
  // keeps events of one frame in file order.
  std::stable_sort(script.events_.begin(), script.events_.end(),
                   [](const Event& a, const Event& b) { return a.frame < b.frame; });
  return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string* error) {
  // A folder opens as a stream here and reads as an empty script.
  if (std::error_code ec; std::filesystem::is_directory(path, ec)) {
    if (error) *error = path + " is a folder, not a script file";
    return std::nullopt;
  }
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    if (error) *error = "cannot open " + path;
    return std::nullopt;
  }
  std::stringstream ss;
  ss << f.rdbuf();
  return Parse(ss.str(), error);
}

bool InputScript::Apply(std::int64_t frame) {
  // Releasing before this frame's events lets a key pressed on two successive frames go up and
  // then down again.
  for (KeyCode k : releaseNext_) Input::SetKey(k, false);
  releaseNext_.clear();
  bool keepGoing = true;
  while (next_ < events_.size() && events_[next_].frame + delay_ <= frame) {
    const Event& e = events_[next_];
    const std::int64_t due = e.frame + delay_;
    if (e.action == "wait") {
      // next_ stays on the wait, so the next call asks again and nothing behind it runs.
      if (!AnyReady(e.arg)) break;
      // A wait due at frame 10 that ends at frame 25 adds 15, so an event written for frame 12
      // runs at 27.
      delay_ += frame - due;
      ++next_;
      continue;
    }
    ++next_;
    // An event whose frame was jumped over is dropped, not applied late; waits are handled above
    // and never dropped.
    if (due < frame) continue;
    // Script y counts down from the top and Input counts up from the bottom: 20 becomes 700.
    Vector2 p{e.x, kReferenceHeight - e.y};
    if (e.action == "move") {
      Input::SetPointer(p);
    } else if (e.action == "down" || e.action == "up" || e.action == "rdown" || e.action == "rup") {
      // "r" is the right button, button 1.
      Input::SetPointer(p);
      Input::SetButton(e.action[0] == 'r' ? 1 : 0, e.action.ends_with("down"));
    } else if (e.action == "key-down") {
      Input::SetKey(KeyFromName(e.arg), true);
    } else if (e.action == "key-up") {
      Input::SetKey(KeyFromName(e.arg), false);
    } else if (e.action == "key-press") {
      Input::SetKey(KeyFromName(e.arg), true);
      releaseNext_.push_back(KeyFromName(e.arg));
    } else if (e.action == "click") {
      if (!clickHandler || !clickHandler(e.arg))
        Log::Warn("[input] script click: no clickable object named '", e.arg, "'");
    } else if (e.action == "quit") {
      // The loop goes on, so other events due this frame still run.
      keepGoing = false;
    }
  }
  return keepGoing;
}

bool InputScript::finished(std::int64_t frame) const {
  // The comparison is strict: a last event at frame 30 with a delay of 15 gives true from frame 46
  // on.
  return next_ >= events_.size() && (events_.empty() || events_.back().frame + delay_ < frame);
}

}  // namespace engine
