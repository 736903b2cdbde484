#pragma once
#include <vector>

#include "battle/RunScreens.h"
#include "battle/UI_HpGrid.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

// The run's top bar: gold, experience, the hearts row and the system-menu and lineup buttons.
class GlobalUI : public engine::Component, public IRunScreen {
 public:
  engine::Ref<engine::Text> GoldText;
  engine::Ref<engine::Text> ExpText;
  // A room strip that nothing fills: its icons stand in RoomList by their rectangles.
  engine::Ref<engine::RectTransform> RoomRoot;
  std::string RoomIconPre;
  std::vector<engine::Ref<engine::RectTransform>> RoomList;
  int CurrentRoomIndex = -1;
  engine::Ref<engine::Text> RoomInfoText;
  engine::Ref<UI_HpGrid> UiHpGrid;
  engine::Ref<engine::GameObject> MenuBtn;
  engine::Ref<engine::GameObject> LineupBtn;
  float ListWeight = 1000.f;
  float CellWeight = 83.f;
  float Spacing = 80.f;

  template <class V>
  void Visit(V& v) {
    v("GoldText", GoldText);
    v("ExpText", ExpText);
    v("RoomRoot", RoomRoot);
    v("RoomIconPre", RoomIconPre);
    v("RoomInfoText", RoomInfoText);
    v("UiHpGrid", UiHpGrid);
    v("MenuBtn", MenuBtn);
    v("LineupBtn", LineupBtn);
    v("ListWeight", ListWeight);
    v("CellWeight", CellWeight);
    v("Spacing", Spacing);
  }

  void Awake() override;
  void OnDestroy() override;

  // Once per run: the counters as they stand, then following the run's gold and experience.
  void Init() override;
  // The top bar is not a step of the run; opening it only shows it.
  void Open(UI_CLOSE_EVENT) override { SetEnable(); }
  void ChangeGold(int value);
  void ChangeExp(int value);
  void SetEnable();
  void Hide();
  void ShowHpBar();
  // The lineup button's pop when a card joins the lineup; nothing while the bar is hidden.
  void PopLineupBtn();
  void resetRootPos();

 private:
  void Unsubscribe();
};

// The screen fade: it plays its fade when shown, and the fade's end hides it.
class BlackTransition : public engine::Component {
 public:
  static constexpr const char* kFadeState = "BlackTransition";

  template <class V>
  void Visit(V&) {}
  void Awake() override;
  void Hide() { gameObject()->SetActive(false); }
};
