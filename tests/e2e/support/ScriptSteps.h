#pragma once
#include <string>

namespace e2e {

// An input script built step by step; each event one frame after the one before unless a gap is
// given. Waits hold it while a fight or a walk takes as long as it takes.
class Steps {
 public:
  Steps& Do(const std::string& event, int gap = 1) {
    frame_ += gap;
    text_ += std::to_string(frame_) + " " + event + "\n";
    return *this;
  }
  Steps& Press(const std::string& name) { return Do("wait " + name).Do("click " + name, 0); }
  const std::string& text() const { return text_; }

 private:
  int frame_ = 0;
  std::string text_;
};

}  // namespace e2e
