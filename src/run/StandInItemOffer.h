#pragma once
#include <cstddef>
#include <vector>

#include "battle/StandInScreen.h"
#include "engine/time/Routine.h"

// Stands in for the relic, consumable and engraving offers until they exist. Each open hands out
// the next id of `Gives` as taking it from the offer would, says so on screen and closes once the
// player could read it (where the offer's got-item animation would end); once the list is used up
// (or when it is empty) it waits for "继续" as the other stand-ins do. Which offer it is follows
// from where the battle manager holds it.
class StandInItemOffer : public StandInScreen {
 public:
  std::vector<int> Gives;
  // How many of `Gives` have been handed out in this scene.
  std::size_t Given = 0;

  template <class V>
  void Visit(V& v) {
    StandInScreen::Visit(v);
    v("Gives", Gives);
  }

  void Open(UI_CLOSE_EVENT closeEvent) override;
  // A close before the pending one cancels it, so the close action runs once.
  void UICloseEvent() override;

 private:
  engine::RoutineHandle closing_;
  // The taking steps of the offer this stand-in is; false, logged, when nothing could be given.
  bool Give(int id);
  bool GiveEngraving(int id);
};
