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
  // A press a moment after the button takes clicks, as a player reads the tutorial's hint about it first
  // (the hint comes a few frames after the button).
  Steps& PressAfterHint(const std::string& name) { return Do("wait " + name).Do("click " + name, 10); }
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
  // The battle tutorial of a new player (seed 7) from its first dialogue to the hall. Each action
  // comes after the step that shows its hand; where no button tells, a wait in frames covers the
  // step's delay. Aimed drops land 50 px below the hand, the game aiming 60 px above the pointer.
  Steps& Tutorial() {
    Do("wait DialogueNext").Dialogue();
    Do("move 483 600", 50).Drag(483, 600, 483, 455).PressAfterHint("Button");  // a card onto the lit tile, start
    Do("move 160 634", 410).Drag(160, 634, 715, 466);                  // the vine at the enemy, 6 s in
    Do("wait DialogueNext").Dialogue().Press("继续").Press("Item0").Do("click EnterBtn", 5);
    // The relic's info once its hint has shown (the hint comes as the relic lands in its bar), then closed.
    Do("click BattleTacticListItem", 90).Do("click ScreenTriggerButton", 60);
    Do("wait DialogueNext").Dialogue().Press("OfferCard2").Do("click EnterBtn", 5).PressAfterHint("Room0_0");
    // Battle 2: the card onto the lit tile, a tap on the archer, start, the pickpocket. From here the
    // hand's first card is at 323: the two recruits of battle 1 wait in the hand behind it.
    Do("move 323 600", 290).Drag(323, 600, 483, 455).Do("down 866 416", 60).Do("up 866 416").Press("Button");
    Press("继续").Do("wait DialogueNext").Dialogue().Press("OfferCard1").Do("click EnterBtn", 5).Press("Room1_0");
    // Battle 3, then the consumable pick, a tap on it, its info closed, the offer refreshed.
    Do("move 323 600", 290).Drag(323, 600, 495, 380).Press("Button").Press("继续");
    Press("Item0").Do("click EnterBtn", 5).Do("move 48 42", 240).Do("down 48 42").Do("up 48 42", 2);
    Do("click ScreenTriggerButton", 60).PressAfterHint("UpdateCostBtn").Press("OfferCard0").Do("click EnterBtn", 5);
    // Battle 4: the potion onto the hero, a tap on the hero, start; the unlocks confirmed.
    Press("Room2_0").Do("move 48 42", 290).Drag(48, 42, 414, 466).Do("down 414 416", 60).Do("up 414 416");
    return Press("Button").Press("确定");
  }
  const std::string& text() const { return text_; }

 private:
  int frame_ = 0;
  std::string text_;
};

}  // namespace e2e
