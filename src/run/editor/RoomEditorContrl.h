#pragma once
#include <string>
#include <vector>

#include "core/RoomRecords.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "run/editor/RoomEditNormalCardList.h"

class RoomEditorManager;

// Where a battle set-up lives: a room configuration by name, then the layer, the room of the layer
// and the candidate of the room. Without a name there is no set-up.
struct LineupConfigRef {
  std::string RoomConfig;
  int Layer = 0;
  int Room = 0;
  int Candidate = 0;

  template <class V>
  void Visit(V& v) {
    v("RoomConfig", RoomConfig);
    v("Layer", Layer);
    v("Room", Room);
    v("Candidate", Candidate);
  }
};

// The room editor's panel: the palettes and their tabs, the selected card, and the lineup of the
// battle set-up being edited. Its buttons are found under it by name and take presses once the
// manager has run Init.
class RoomEditorContrl : public engine::Component {
 public:
  engine::Ref<RoomEditorManager> m_Belonger;
  engine::Ref<engine::GameObject> SelectCardBack;  // the highlight behind the selected card
  engine::Ref<RoomEditCard> currentCard;
  std::vector<engine::Ref<RoomEditNormalCardList>> UIList;
  std::string LineupName = "CurrentLineupConfig";  // a name for a new lineup; nothing uses it
  LineupConfigRef CurrentLineupConfig;

  template <class V>
  void Visit(V& v) {
    v("SelectCardBack", SelectCardBack);
    v("UIList", UIList);
    v("LineupName", LineupName);
    v("CurrentLineupConfig", CurrentLineupConfig);
  }

  RoomEditCard* CurrentCard() const { return currentCard.get(); }
  void CurrentCard(RoomEditCard* card);

  void Awake() override;
  void Init(RoomEditorManager* manager);
  void SelectCard(RoomEditCard* card);

  // Buttons.
  void ChangeUI(int index);
  void ClearLineup();
  void LoadLineup();
  void SaveLineup();
  void SaveNewLineup() {}
  void BattleTest();

  // The set-up CurrentLineupConfig names, in memory; none (logged) when it names nothing that exists.
  SingleRoomLibConfig* LineupRecord() const;
  // Tests point the panel at a record of their own.
  void UseLineupRecord(SingleRoomLibConfig* record) { ownRecord_ = record; }

 private:
  void WireButtons();
  SingleRoomLibConfig* ownRecord_ = nullptr;
  std::vector<engine::Ref<engine::Button>> buttons_;
};
