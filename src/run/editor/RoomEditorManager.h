#pragma once
#include <string>
#include <vector>

#include "battle/FigureMoveImage.h"
#include "battle/ManagerBase.h"
#include "core/Enums.h"
#include "core/FigureConfig.h"
#include "engine/core/Ref.h"
#include "engine/data/OrderedMap.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/ui/RectTransform.h"
#include "run/editor/RoomEditFigure.h"

class RoomEditorContrl;

// The room editor's scene manager: the battlefield, the units placed on it per team, the pointer
// work that places units from the selected card and deletes them with a right click, and the team
// being placed.
class RoomEditorManager : public ManagerBase {
 public:
  static constexpr float kRayLength = 16.f;
  static constexpr const char* kTestScene = "Battle_Test";

  static inline engine::Ref<RoomEditorManager> Instance;

  std::string BGM;  // a clip of the sound folder
  engine::Ref<engine::Transform> UnitRoot;
  std::vector<engine::Ref<RoomEditFigure>> FriendList;
  std::vector<engine::Ref<RoomEditFigure>> EnemyList;
  TEAM CurrentTeam = TEAM::ENEMY;
  engine::Ref<engine::RectTransform> FigureListUI;  // the palettes, moved aside by team
  engine::Ref<::RoomEditorContrl> RoomEditorUI;
  std::string FigurePre;  // template of a placed unit
  engine::Ref<FigureMoveImage> MoveImage;
  engine::RaycastHit hit;
  engine::LayerMask RayMask;
  std::vector<std::string> RayMaskLayers;  // the scene names the layers; RayMask is made from them at start

  template <class V>
  void Visit(V& v) {
    ManagerBase::Visit(v);
    v("BGM", BGM);
    v("UnitRoot", UnitRoot);
    v("CurrentTeam", CurrentTeam);
    v("FigureListUI", FigureListUI);
    v("RoomEditorUI", RoomEditorUI);
    v("FigurePre", FigurePre);
    v("MoveImage", MoveImage);
    v("RayMask", RayMaskLayers);
  }

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // The battlefield, the music, and the test teams a test battle left on the game root.
  void Init() override;

  // Buttons.
  void ChangeTeam();
  void ClearFriend();
  void ClearEnemy();

  // Null (logged) when the template makes no editor unit.
  RoomEditFigure* CreateFigure(TEAM team, engine::Vector3 position, const FigureConfig& config);

  // Whether a unit of the shape may stand at the position for the team: every tile of its footprint
  // exists, is on the team's side and is free. `why` gets the reason it may not.
  bool CanPlace(engine::Vector3 position, SHAPE shape, TEAM team, std::string* why = nullptr) const;
  // CreateFigure for an id of a stored team or lineup, skipped with a log line when the id is
  // unknown or the spot is not free for it.
  RoomEditFigure* CreateChecked(TEAM team, engine::Vector3 position, int id, const std::string& from);

  // The pointer's work of one frame (placement ghost, indicator, left and right clicks).
  void PointerWork();

 private:
  void ShowMoveImage(bool on);
  void ClearTeam(std::vector<engine::Ref<RoomEditFigure>>& list);
};
