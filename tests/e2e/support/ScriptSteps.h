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
  // The mouse pressed at the first point, moved there in even steps a frame apart, released at
  // the second (screen points of the reference screen, origin top left).
  Steps& Drag(int x0, int y0, int x1, int y1, int moves = 10) {
    Do("move " + At(x0, y0), 10).Do("down " + At(x0, y0));
    for (int i = 1; i <= moves; ++i) Do("move " + At(x0 + (x1 - x0) * i / moves, y0 + (y1 - y0) * i / moves));
    return Do("up " + At(x1, y1));
  }
  // A hand card (on the hand's row at x) dragged onto the tile at the screen point; `gap` frames
  // before the first move.
  Steps& PlaceCard(int cardX, int x, int y, int gap = 10) {
    Do("move " + At(cardX, 600), gap).Do("down " + At(cardX, 600));
    return Do("move " + At(x, y), 4).Do("move " + At(x, y), 2).Do("up " + At(x, y));
  }
  // Chapter selection: chapter n's button, then Enter. A new run goes on to hero selection; a run
  // save shows the prompt, whose "继续游戏" is ContinueRun.
  Steps& Chapter(int n) { return Press("Chapter" + std::to_string(n)).Press("EnterBtn"); }
  Steps& ContinueRun() { return Press("继续游戏"); }
  static std::string At(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }
  // Hero selection's first-visit guide, which in a new player's first chapter holds Enter back:
  // hero 1000 once the first hero is taken, then its first skill. Elsewhere the two taps only show
  // that hero and skill.
  Steps& HeroGuide() { return Do("wait Hero1000").Do("click Hero1000", 10).Press("HeroSkill0"); }
  // Hero selection: past the guide, the hero of `id`, then Enter, then the area's or tower level's
  // opening dialogue, when there is one.
  Steps& PickHero(int id = 1001) {
    return HeroGuide().Press("Hero" + std::to_string(id)).Press("HeroEnterBtn").Dialogue();
  }
  // A dialogue pressed through without looking: each press completes the line or plays the next
  // instruction, and the option of that place in a choice is taken. Presses after its end go nowhere.
  Steps& Dialogue(int presses = 24, int option = 0) {
    const std::string choice = "click DialogueOption" + std::to_string(option);
    for (int i = 0; i < presses; ++i) Do("click DialogueNext", 2).Do(choice);
    return *this;
  }
  const std::string& text() const { return text_; }

 private:
  int frame_ = 0;
  std::string text_;
};

}  // namespace e2e
