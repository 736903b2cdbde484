#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace engine {

// Timed input for tests and recordings, one event a line:
//   <frame> move <x> <y>          pointer moves (reference screen pixels, origin top left,
//   <frame> down <x> <y>           as in a screenshot)
//   <frame> up <x> <y>
//   <frame> rdown <x> <y>          the right button, likewise
//   <frame> rup <x> <y>
//   <frame> key <Name> down|up|press   (press = down this frame, up the next)
//   <frame> click <object name>   a click on the named object, through the click handler
//   <frame> wait <name>[|<name>...]  holds the script until one of the named objects takes clicks
//   <frame> quit
// Frames count from 1 (the first frame run). '#' starts a comment. The script's clock stops while
// it waits: every later event comes as many frames later as the wait lasted, so a script can
// follow a fight whose length it does not know.
class InputScript {
 public:
  struct Event {
    std::int64_t frame = 0;
    std::string action;
    float x = 0.f, y = 0.f;
    std::string arg;
  };

  // Parses the text; a bad line is reported in `error` (with its line number) and nothing loads.
  static std::optional<InputScript> Parse(const std::string& text, std::string* error);
  static std::optional<InputScript> Load(const std::string& path, std::string* error);

  // Applies the events of `frame` to Input. Returns false once a quit event has been applied.
  bool Apply(std::int64_t frame);
  bool finished(std::int64_t frame) const;

  // Set by the UI layer: clicks the named object; false when no such object takes clicks.
  static std::function<bool(const std::string&)> clickHandler;
  // Set by the UI layer: whether a click on the named object would be taken now.
  static std::function<bool(const std::string&)> readyHandler;

  const std::vector<Event>& events() const { return events_; }

 private:
  std::vector<Event> events_;
  std::vector<KeyCode> releaseNext_;
  std::size_t next_ = 0;
  std::int64_t delay_ = 0;  // frames the waits so far have held the script
};

}  // namespace engine
