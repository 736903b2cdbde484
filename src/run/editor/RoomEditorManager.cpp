/*
 * Runs the room editor's board: it places units, removes them and keeps a list per team. Start
 * sets up the board, brings back the teams of a test battle and then opens the panel. From there
 * Update calls PointerWork, which previews the selected card's unit under the pointer, places it
 * on a left press and deletes a placed unit on a right press. Stored teams and lineups come in
 * through CreateChecked instead; both ways test the spot with CanPlace before CreateFigure makes
 * the unit.
 */
#include "run/editor/RoomEditorManager.h"

#include <algorithm>

#include "core/GameLog.h"
#include "core/GameModel.h"
#include "core/GameRoot.h"
#include "core/SystemPlayBgm.h"
#include "engine/core/World.h"
#include "engine/data/Template.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "run/editor/RoomEditorContrl.h"

namespace {
const engine::Color kValid{0.f, 1.f, 0.f, 1.f};
const engine::Color kInvalid{1.f, 0.f, 0.f, 1.f};
// Anchored x of the palettes' panel while that team is being placed; ChangeTeam switches between
// the two.
constexpr float kPanelEnemyX = 0.f;
constexpr float kPanelFriendX = 960.f;

std::string PlaceText(engine::Vector3 p) {
  return "(" + std::to_string(p.x) + ", " + std::to_string(p.z) + ")";
}
}  // namespace

void RoomEditorManager::Start() {
  Instance = this;
  // The masks are joined bit by bit: two layers with the masks 8 and 32 give 40. PointerWork's ray
  // depends on the result.
  for (const std::string& layer : RayMaskLayers) RayMask = RayMask.value | engine::LayerMask::GetMask({std::string_view(layer)});
  GameModel::isPause = true;
  Init();
  // The panel comes last, since its Init opens the buttons and they act on the board set up above.
  if (RoomEditorContrl* panel = RoomEditorUI.get()) panel->Init(this);
  else GameLog("编辑器没有面板");
}

void RoomEditorManager::OnDestroy() {
  // Another manager may have taken Instance by now; its entry must survive this one's end.
  if (Instance.get() == this) Instance.reset();
}

void RoomEditorManager::Init() {
  // The board has to exist before the teams return: without a map CanPlace refuses each unit and
  // the restored teams would be empty.
  ManagerBase::Init();
  SystemPlayBgm::PlayNamedOr(BGM, "BgmMap");
  GameRoot* root = GameRoot::Instance.get();
  if (!root) return;
  if (!root->TestFriendTeam.empty() || !root->TestEnemyTeam.empty()) {
    // Back from a test battle: both teams where they stood.
    for (const auto& [position, id] : root->TestFriendTeam) CreateChecked(TEAM::FRIEND, position, id, "测试友方");
    for (const auto& [position, id] : root->TestEnemyTeam) CreateChecked(TEAM::ENEMY, position, id, "测试敌方");
    GameLog("测试队伍已恢复: 友方 " + std::to_string(FriendList.size()) + "，敌方 " + std::to_string(EnemyList.size()));
  }
  // The board holds them now; left on the root they would come back on a later visit from the hall and be
  // fought by the other test scenes. The next test battle sends them afresh.
  root->TestFriendTeam.clear();
  root->TestEnemyTeam.clear();
  root->TestTeamsFromEditor = false;
}

// Does not test the spot itself, so callers run CanPlace first. Team, configuration, owner and
// position are set before the figure's Init, which is handed nothing but the map.
RoomEditFigure* RoomEditorManager::CreateFigure(TEAM team, engine::Vector3 position, const FigureConfig& config) {
  engine::GameObject* go = engine::Instantiate(FigurePre, UnitRoot.get());
  RoomEditFigure* figure = go ? go->GetComponent<RoomEditFigure>() : nullptr;
  if (!figure) {
    GameLog("编辑器单位模板 " + FigurePre + " 无法创建单位");
    // The template made an object without the editor component; it is removed so that no stray
    // stays in the scene.
    if (go) engine::Destroy(go);
    return nullptr;
  }
  figure->m_Team = team;
  figure->FigureConfig = config;
  figure->Owner = this;
  figure->transform()->SetPosition(position);
  figure->Init(Map());
  (team == TEAM::ENEMY ? EnemyList : FriendList).push_back(engine::Ref<RoomEditFigure>(figure));
  return figure;
}

bool RoomEditorManager::CanPlace(engine::Vector3 position, SHAPE shape, TEAM team, std::string* why) const {
  auto refuse = [why](const char* reason) {
    if (why) *why = reason;
    return false;
  };
  const tilemap::MapEntity* map = Map();
  if (!map) return refuse("没有地图");
  // The order of the tests picks the reason: a footprint partly off the board and partly on a
  // taken tile reports the missing tile. On success `why` is left untouched.
  const tilemap::MapEntity::PutCheck check = map->CheckPut(position, shape, team);
  if (check.missing) return refuse("不在地块上");
  if (check.otherSide) return refuse("不是本方的地块");
  if (check.occupied) return refuse("地块已被占用");
  return true;
}

RoomEditFigure* RoomEditorManager::CreateChecked(TEAM team, engine::Vector3 position, int id, const std::string& from) {
  const GameRoot* root = GameRoot::Instance.get();
  // Without a game root no id can be resolved, which counts as an unknown id.
  const FigureConfig* config = root ? root->GetFigureConfig(id) : nullptr;
  if (!config) {
    GameLog(from + "的单位 " + std::to_string(id) + " 没有配置，已跳过");
    return nullptr;
  }
  if (std::string why; !CanPlace(position, config->Shape, team, &why)) {
    GameLog(from + "的单位 " + std::to_string(id) + " 在 " + PlaceText(position) + " " + why + "，已跳过");
    return nullptr;
  }
  return CreateFigure(team, position, *config);
}

void RoomEditorManager::Update() {
  if (engine::Input::GetKeyUp(GridToggle) && Map()) Map()->GridToggle();
  if (Map()) PointerWork();
}

// PointerWork asks for this frame after frame, so the object is switched just when its state
// differs.
void RoomEditorManager::ShowMoveImage(bool on) {
  FigureMoveImage* image = MoveImage.get();
  if (engine::GameObject* ghost = image ? image->gameObject() : nullptr; ghost && ghost->activeSelf() != on)
    ghost->SetActive(on);
}

void RoomEditorManager::PointerWork() {
  // Over the screens the pointer belongs to them: a click on a card must not also place or delete
  // a unit on the board behind it.
  if (engine::EventSystem* events = engine::EventSystem::current(); events && events->IsPointerOverGameObject()) {
    HideIndicatorBox();
    ShowMoveImage(false);
    return;
  }
  if (areaShowType != AREA_SHOW_TYPE::NORMAL) return;
  const tilemap::TileEntity* under = GetTileForMousePos();
  const std::optional<engine::Vector3> ground = under && GroundPosition ? GroundPosition(MapSettings->Plane()) : std::nullopt;
  if (under && ground) {
    // Box, check, ghost and new unit share this one position, so a unit lands where the preview
    // stood. With no card selected the box still shows, in the last shape set.
    const engine::Vector3 p = GetFigureSetPos(*ground, BoxShape);
    ShowIndicatorBox(p, BoxShape);
    const bool valid = CanPlace(p, BoxShape, CurrentTeam);
    const RoomEditCard* card = RoomEditorUI ? RoomEditorUI->CurrentCard() : nullptr;
    if (card) {
      if (FigureMoveImage* ghost = MoveImage.get()) {
        ShowMoveImage(true);
        ghost->transform()->SetPosition(p);
        ghost->ChangeColor(valid ? kValid : kInvalid);
      }
      // Needs the press itself, not a held button, so one click places one unit. A red ghost
      // refuses the click.
      if (engine::Input::GetMouseButtonDown(0) && valid) CreateFigure(CurrentTeam, p, card->FigureConfig);
    }
  } else {
    ShowMoveImage(false);
    HideIndicatorBox();
  }
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  // Emptied first, so a miss does not leave an object from an earlier frame in `hit`.
  hit = {};
  if (!engine::Physics::Raycast(cam->ScreenPointToRay(engine::Input::mousePosition()), kRayLength, RayMask, &hit))
    return;
  if (!engine::Input::GetMouseButtonDown(1)) return;
  engine::Transform* t = hit.transform();
  RoomEditFigure* figure = t ? t->gameObject()->GetComponent<RoomEditFigure>() : nullptr;
  if (figure) figure->Delect();
}

// Affects later placements; units already on the board keep their team.
void RoomEditorManager::ChangeTeam() {
  CurrentTeam = CurrentTeam == TEAM::FRIEND ? TEAM::ENEMY : TEAM::FRIEND;
  const bool enemy = CurrentTeam == TEAM::ENEMY;
  if (engine::RectTransform* panel = FigureListUI.get()) {
    engine::Vector2 at = panel->anchoredPosition();
    at.x = enemy ? kPanelEnemyX : kPanelFriendX;
    panel->SetAnchoredPosition(at);
  }
  // The negative x scale mirrors the ghost for the enemy side at the same size.
  if (FigureMoveImage* ghost = MoveImage.get())
    if (engine::GameObject* picture = ghost->skeletonAnimation.get())
      picture->transform()->SetLocalScale({enemy ? -0.5f : 0.5f, 0.5f, 0.5f});
}

void RoomEditorManager::ClearTeam(std::vector<engine::Ref<RoomEditFigure>>& list) {
  // An OnDelect callback may touch the list while it is walked.
  const std::vector<engine::Ref<RoomEditFigure>> units = list;
  for (const auto& ref : units)
    if (RoomEditFigure* f = ref.get()) f->ClearSelf();
  // Leaves the list empty whether or not the callbacks took units out of it.
  list.clear();
}

void RoomEditorManager::ClearFriend() { ClearTeam(FriendList); }
void RoomEditorManager::ClearEnemy() { ClearTeam(EnemyList); }
