/*
 * Lays out a run's map as icons in layers and rows, and controls which rooms the player may
 * choose. Init builds a new map or restores the saved one, both through Build. goNextRoom then
 * opens the next layer and sets ReadyToMove, SelectRoom uses that flag up and sends the marker
 * off, and EnterRoom records the room entered. currentRoomPos holds a layer and an index into
 * RoomList, with layer -1 for the start, and must stay in step with the icons' MyPos. Closing the
 * map hands control back to BattleManager's events.
 */
#include "run/UIMap.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleManager.h"
#include "core/GameLog.h"
#include "core/GameRoot.h"
#include "core/RoomMapRules.h"
#include "core/SystemSL.h"
#include "engine/app/Screen.h"
#include "engine/core/World.h"
#include "engine/data/DeepCopy.h"
#include "engine/data/Template.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "run/RoomIcon.h"
#include "run/UIPlayerArrow.h"

namespace {

GameRoot* Root() { return GameRoot::Instance.get(); }

bool InMode(GAME_MODE mode) {
  GameRoot* root = Root();
  return root && root->GameMode == mode;
}

// In the tutorial, the map's two steps (map shown, room chosen) run the tutorial's action.
void TutorialStep(int step) {
  if (!InMode(GAME_MODE::TUTORIAL)) return;
  ITutorialContrl* tutorial = ITutorialContrl::Instance.get();
  // The number must match, so later visits to the map do nothing here once the tutorial has moved
  // past that step.
  if (tutorial && tutorial->GetStep() == step) tutorial->StepAction();
}

engine::RectTransform* NewRect(const std::string& name, engine::Transform* parent, engine::Vector2 pos) {
  engine::GameObject* go = engine::NewObject(name, parent);
  auto* rect = go->AddComponent<engine::RectTransform>();
  rect->SetSizeDelta({0.f, 0.f});
  rect->SetAnchoredPosition(pos);
  return rect;
}

engine::RectTransform* RectOf(engine::Component* c) {
  return c ? c->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace

void UIMap::Update() {
  // Developer aid: every room can be walked to.
  if (!engine::Input::GetKeyDown(engine::KeyCode::Space)) return;
  GameLog("所有路径点可以点击");
  for (auto& layer : RoomList)
    for (auto& ref : layer)
      if (RoomIcon* icon = ref.get()) {
        // Only the icons change: SelectRoom still turns a room away while ReadyToMove is false.
        icon->SetSelectable(true);
        icon->SetGrey(false);
      }
}

void UIMap::Init() {
  if (PlayerArrow) PlayerArrow->belonger = this;
  BattleManager* manager = BattleManager::Instance.get();
  roomConfig = manager ? manager->currentRoomConfig : nullptr;
  if (!roomConfig) {
    GameLog("地图: 没有地图配置");
    return;
  }
  // A continued map opens its next layer itself; a new one waits for a call to goNextRoom.
  if (ContinuesRun()) RebuildContinued();
  else SetNewMap();
}

void UIMap::Open(UI_CLOSE_EVENT) { gameObject()->SetActive(true); }

void UIMap::SetNewMap(std::shared_ptr<const RoomLibConfig> config) {
  roomConfig = std::move(config);
  SetNewMap();
}

void UIMap::SetNewMap() {
  if (!roomConfig) {
    GameLog("地图: 没有地图配置");
    return;
  }
  IconRootNum = roomConfig->IconRootNum;
  StartPoint = roomConfig->StartPoint;
  Build(true);
  UpdateMapInfo();
}

engine::Image* UIMap::AddBackImage(int row, float x, const std::string& sprite) {
  // The row is not tested here; both calls in Build pass one that lies within IconRootArray.
  engine::RectTransform* root = IconRootArray[static_cast<std::size_t>(row)].get();
  engine::GameObject* go = engine::Instantiate(RoomBackIconPre, root ? root->transform() : nullptr);
  if (!go) {
    GameLog("地图: 没有装饰模板 " + RoomBackIconPre);
    return nullptr;
  }
  if (auto* rect = go->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({x, 0.f});
  auto* image = go->GetComponent<engine::Image>();
  if (image) image->sprite = sprite;
  return image;
}

void UIMap::Build(bool fresh) {
  BackIconList.clear();
  RoomIndexList.clear();
  RoomList.clear();
  IconRootArray.clear();
  CurrentRoomIcon.reset();
  if (!RoomRoot) {
    GameLog("地图: 没有 RoomRoot");
    return;
  }
  engine::Transform* rootT = RoomRoot->transform();
  // Counts down because detaching a child shortens the list; counting up would skip children.
  // Hidden and detached, the old icons no longer belong to the map, whenever Destroy takes effect.
  for (int i = rootT->childCount() - 1; i >= 0; --i) {
    engine::GameObject* child = rootT->GetChild(i)->gameObject();
    child->SetActive(false);
    child->transform()->SetParent(nullptr);
    engine::Destroy(child);
  }

  const int rows = std::max(IconRootNum, 0);
  for (int i = 0; i < rows; ++i) {
    // Row 0 is the highest and y falls with the row number: with 4 rows 80 apart, the rows lie at
    // 160, 80, 0 and -80.
    const float y = RoomIconDis.y * static_cast<float>(rows) * 0.5f - RoomIconDis.y * static_cast<float>(i);
    IconRootArray.emplace_back(NewRect("RootList" + std::to_string(i), rootT, {0.f, y}));
  }

  // An odd start row has no start image, and the marker stays where it was.
  if (StartPoint % 2 == 0 && StartPoint >= 0 && StartPoint < rows) {
    AddBackImage(StartPoint, 0.f, roomConfig->StartPointSprite);
    if (auto* arrow = RectOf(PlayerArrow.get()))
      arrow->SetAnchoredPosition(RoomRoot->anchoredPosition() + IconRootArray[static_cast<std::size_t>(StartPoint)]->anchoredPosition());
  } else if (StartPoint < 0 || StartPoint >= rows) {
    GameLog("地图: 起点行 " + std::to_string(StartPoint) + " 不在 " + std::to_string(rows) + " 行之内");
  }

  // The asset is shared by every run; this map works on its own copy.
  const std::vector<RoomDataList> layers = engine::DeepCopy(roomConfig->LevelRoomData);
  for (std::size_t k = 0; k < layers.size(); ++k) {
    currentRoomPos = {-1.f, 0.f};
    BackIconList.emplace_back();
    RoomIndexList.emplace_back();
    RoomList.emplace_back();
    const float x = RoomIconDis.x * static_cast<float>(k + 1);
    const auto& rooms = layers[k].RoomDataArray;
    for (std::size_t j = 0; j < rooms.size(); ++j) {
      RoomData data = engine::DeepCopy(rooms[j]);
      if (fresh) data.EndIconIndex = -1;
      // Drawn before the row test, so a room that is skipped below still uses up one random
      // number.
      if (!data.RoomConfigList.empty())
        data.SelectRoomData = data.RoomConfigList[static_cast<std::size_t>(
            engine::Random::Range(0, static_cast<int>(data.RoomConfigList.size())))];
      if (data.ColumnPos < 0 || data.ColumnPos >= rows) {
        GameLog("地图: 房间 [" + std::to_string(k) + "][" + std::to_string(j) + "] 的行 " +
                std::to_string(data.ColumnPos) + " 不在地图之内，已跳过");
        continue;
      }
      engine::GameObject* go =
          engine::Instantiate(RoomIconPre, IconRootArray[static_cast<std::size_t>(data.ColumnPos)]->transform());
      RoomIcon* icon = go ? go->GetComponent<RoomIcon>() : nullptr;
      if (!icon) {
        GameLog("地图: 没有房间模板 " + RoomIconPre);
        if (go) engine::Destroy(go);
        continue;
      }
      go->SetName("Room" + std::to_string(k) + "_" + std::to_string(j));
      if (auto* rect = go->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({x, 0.f});
      icon->Init(data, this);
      icon->SetGrey(true);
      // Counts the icons built, not j: if room 0 of layer 2 is skipped, room 1 gets MyPos (2, 0)
      // while its name stays Room2_1. Icon() and the saved position depend on this numbering.
      icon->MyPos = {static_cast<float>(k), static_cast<float>(RoomList.back().size())};
      RoomIndexList.back().push_back(data.ColumnPos);
      RoomList.back().emplace_back(icon);
    }
    // Decorations fill the empty places of the layer's row parity.
    if (!roomConfig->BackIcon.empty()) {
      for (int i = 0; i < rows; ++i) {
        // Layer 0 decorates rows 1, 3, 5 and layer 1 rows 0, 2, 4, as far as no room stands there.
        if ((i + static_cast<int>(k)) % 2 == 0) continue;
        const auto& taken = RoomIndexList.back();
        if (std::find(taken.begin(), taken.end(), i) != taken.end()) continue;
        const std::string& sprite = roomConfig->BackIcon[static_cast<std::size_t>(
            engine::Random::Range(0, static_cast<int>(roomConfig->BackIcon.size())))];
        if (engine::Image* image = AddBackImage(i, x, sprite)) {
          image->material = GrayMaterial;
          // Listed by layer so that the grey can be lifted when the layer is reached; the start
          // image is not in the list.
          BackIconList.back().emplace_back(image);
        }
      }
    }
  }
}

void UIMap::RebuildContinued() {
  GameRoot* root = Root();
  const PlayerLevelData& saved = root->SystemSl->playerLevelData;
  // The map asset decides its shape; a save that disagrees is outside input.
  IconRootNum = roomConfig->IconRootNum;
  StartPoint = roomConfig->StartPoint;
  if (saved.IconRootNum != IconRootNum)
    GameLog("存档的 IconRootNum " + std::to_string(saved.IconRootNum) + " 与地图的 " + std::to_string(IconRootNum) +
            " 不同，使用地图的");
  if (saved.StartPoint != StartPoint)
    GameLog("存档的 StartPoint " + std::to_string(saved.StartPoint) + " 与地图的 " + std::to_string(StartPoint) +
            " 不同，使用地图的");
  Build(false);

  // The build resets the position layer by layer, so the saved one is applied afterwards.
  engine::Vector2 pos = saved.currentRoomPos;
  RoomIcon* current = nullptr;
  if (pos.x > -1.f) {
    // A cast alone would turn layer 2.5 into 2 and pick a room the save never named.
    const bool whole = pos.x == std::floor(pos.x) && pos.y == std::floor(pos.y);
    current = whole ? Icon(static_cast<int>(pos.x), static_cast<int>(pos.y)) : nullptr;
    if (!current) {
      GameLog("存档的房间位置 (" + std::to_string(pos.x) + ", " + std::to_string(pos.y) + ") 不是地图上的房间，从起点继续");
      pos = {-1.f, 0.f};
    }
  } else if (pos.x != -1.f || pos.y != 0.f) {
    // Catches what is left: a layer below -1, NaN, or -1 with an index other than 0. The plain
    // start (-1, 0) passes without a message.
    GameLog("存档的房间位置不在地图上，从起点继续");
    pos = {-1.f, 0.f};
  }
  currentRoomPos = pos;
  if (current) {
    CurrentRoomIcon = current;
    if (PlayerArrow) PlayerArrow->PlaceOn(*current);
  }
  // Needs CurrentRoomIcon from above, since the reachable rows are counted from that room.
  goNextRoom();
  // Restores the look of the layers already reached: at layer 2 that is 0, 1 and 2, at the start
  // none. BackIconList needs no test of its own because Build adds to it and RoomList together.
  for (int k = 0; k <= static_cast<int>(currentRoomPos.x) && k < static_cast<int>(RoomList.size()); ++k) {
    for (auto& ref : RoomList[static_cast<std::size_t>(k)])
      if (RoomIcon* icon = ref.get()) {
        icon->SetGrey(false);
        icon->SetEndIconSprite(icon->RoomData.EndIconIndex);
      }
    for (auto& image : BackIconList[static_cast<std::size_t>(k)])
      if (image) image->material = engine::Image::Material::Default;
  }
  UpdateMapInfo();
}

RoomIcon* UIMap::Icon(int layer, int index) const {
  if (layer < 0 || layer >= static_cast<int>(RoomList.size())) return nullptr;
  const auto& rooms = RoomList[static_cast<std::size_t>(layer)];
  if (index < 0 || index >= static_cast<int>(rooms.size())) return nullptr;
  return rooms[static_cast<std::size_t>(index)].get();
}

void UIMap::goNextRoom() {
  UIPlayerArrow* arrow = PlayerArrow.get();
  if (arrow) arrow->HideArrow();
  const int layers = static_cast<int>(RoomList.size());
  const int x = static_cast<int>(currentRoomPos.x);
  // On the last layer there is nothing to open, and this test also keeps x + 1 below within
  // RoomList: with 5 layers, x = 4 skips the block.
  if (x < layers - 1) {
    auto hint = [arrow](int step) {
      if (!arrow) return;
      // A higher row number lies lower on the map, so a positive step lights the down arrow.
      engine::GameObject* h = step > 0 ? arrow->DirArrowDown.get() : arrow->DirArrowUp.get();
      if (h) h->SetActive(true);
    };
    int from = StartPoint;
    if (x > -1) {
      for (auto& ref : RoomList[static_cast<std::size_t>(x)])
        if (RoomIcon* icon = ref.get()) icon->SetSelectable(false);
      if (RoomIcon* current = CurrentRoomIcon.get()) from = current->RoomData.ColumnPos;
      else GameLog("地图: 没有当前房间");
    }
    auto& next = RoomList[static_cast<std::size_t>(x + 1)];
    bool any = false;
    for (auto& ref : next) {
      RoomIcon* icon = ref.get();
      if (!icon) continue;
      const int step = icon->RoomData.ColumnPos - from;
      if (RoomStepReaches(from, icon->RoomData.ColumnPos)) {
        icon->SetSelectable(true);
        hint(step);
        any = true;
      }
      icon->SetGrey(false);
    }
    // A dead end would strand the run: the whole layer opens instead.
    if (!any && !next.empty()) {
      GameLog("地图错误: 第 " + std::to_string(x + 2) + " 层没有相邻的房间，整层可选");
      for (auto& ref : next)
        if (RoomIcon* icon = ref.get()) icon->SetSelectable(true);
    }
  }
  ReadyToMove = true;
  TutorialStep(14);
  if (BattleManager* manager = BattleManager::Instance.get()) manager->StageTextSet("准备前进");
}

void UIMap::WriteProgress() {
  if (!RoomInfoText) return;
  // Layers count from 1 here: the start shows 0/12 on a map of 12 layers, and layer index 2 shows
  // 3/12.
  const std::string progress =
      std::to_string(static_cast<int>(currentRoomPos.x) + 1) + "/" + std::to_string(RoomList.size());
  ITowerContrl* tower = ITowerContrl::Instance.get();
  if (InMode(GAME_MODE::TOWER) && tower)
    RoomInfoText->text = "第" + std::to_string(tower->GetCurrentLevel() + 1) + "层 " + progress;
  else RoomInfoText->text = progress;
}

void UIMap::UpdateMapInfo() {
  WriteProgress();
  // Where the run stands, for whoever reads a run back from its log.
  if (RoomInfoText) GameLog("地图进度 " + RoomInfoText->text);
  float lastX = 0.f;
  if (!RoomList.empty())
    for (auto it = RoomList.back().rbegin(); it != RoomList.back().rend(); ++it)
      if (RoomIcon* icon = it->get()) {
        lastX = PlaceOf(*icon).x;
        break;
      }
  const float W = VisibleWidth();
  // Room for two more spacings after the last icon and OffsetDis twice: an icon at 1944 with
  // spacing 162 and no offset gives 2268. Set before ScrollTo, which reads it.
  MapSize = std::max(lastX + 2.f * RoomIconDis.x + 2.f * static_cast<float>(OffsetDis), W);
  if (RoomListPlane) RoomListPlane->SetSizeDelta({MapSize, RoomListPlane->sizeDelta().y});
  const engine::RectTransform* arrow = RectOf(PlayerArrow.get());
  ScrollTo(arrow ? arrow->anchoredPosition().x : 0.f, 0.f);
}

float UIMap::VisibleWidth() const {
  GameRoot* root = Root();
  const float scale = root ? root->ScreenScale.y : 0.f;
  // Without a usable scale the pixel width stands in, which avoids dividing by zero. Otherwise
  // 1920 pixels at scale 1.5 are 1280 units.
  if (scale <= 0.f) return static_cast<float>(engine::Screen::width());
  return static_cast<float>(engine::Screen::width()) / scale;
}

void UIMap::ScrollTo(float x, float inset) {
  if (!RoomListPlane) return;
  const float W = VisibleWidth();
  const float hi = MapSize - W - 2.f * inset;
  // std::clamp needs its upper limit at or above the lower one, hence the hi test. With MapSize
  // 2268, W 1280 and no inset, hi is 988: x = 972 scrolls by 332, x = 100 by 0 and x = 1944 by
  // 988.
  const float s = hi <= 0.f ? 0.f : std::clamp(x - W * 0.5f - inset, 0.f, hi);
  RoomListPlane->SetAnchoredPosition({-s, RoomListPlane->anchoredPosition().y});
}

engine::Vector2 UIMap::PlaceOf(const RoomIcon& icon) const {
  // Adds up three levels, root, row and icon: the row brings y and the icon x, so an icon moved to
  // a deeper parent would be placed wrongly.
  engine::Vector2 p = RoomRoot ? RoomRoot->anchoredPosition() : engine::Vector2{};
  if (auto* row = icon.transform()->parent() ? icon.transform()->parent()->gameObject()->GetComponent<engine::RectTransform>()
                                             : nullptr)
    p = p + row->anchoredPosition();
  if (auto* rect = icon.gameObject()->GetComponent<engine::RectTransform>()) p = p + rect->anchoredPosition();
  return p;
}

void UIMap::SelectRoom(RoomIcon* icon) {
  if (!ReadyToMove || !icon) return;
  // The position moves on at the tap, while CurrentRoomIcon stays on the old room until EnterRoom;
  // between the two they differ.
  currentRoomPos = icon->MyPos;
  WriteProgress();
  if (UIPlayerArrow* arrow = PlayerArrow.get()) {
    arrow->Target = icon;
    arrow->ReadyMove();
    arrow->HideArrow();
  }
  // Blocks a second choice until goNextRoom sets it again.
  ReadyToMove = false;
  TutorialStep(15);
}

void UIMap::EnterRoom(RoomIcon* icon) {
  CurrentRoomIcon = icon;
  if (!icon) return;
  const int layer = static_cast<int>(icon->MyPos.x);
  if (layer >= 0 && layer < static_cast<int>(BackIconList.size()))
    for (auto& image : BackIconList[static_cast<std::size_t>(layer)])
      if (image) image->material = engine::Image::Material::Default;
}

void UIMap::StampCurrentRoom(int index) {
  if (RoomIcon* icon = CurrentRoomIcon.get()) icon->SetEndIconSprite(index);
}

void UIMap::UICloseEvent() {
  // Hidden first, because the event may open the map again; in the other order that map would be
  // hidden at once.
  gameObject()->SetActive(false);
  if (BattleManager* manager = BattleManager::Instance.get()) manager->executeEvent();
}

void UIMap::CloseTakingStep(const char* who) {
  BattleManager* manager = BattleManager::Instance.get();
  if (!manager) return;
  // The cast gives null for no map and for a map of another type. Both paths run executeEvent
  // once, so the return is needed.
  if (auto* map = dynamic_cast<UIMap*>(manager->MapUI.get())) {
    map->UICloseEvent();
    return;
  }
  GameLog(std::string(who) + ": 场景没有地图，直接进行下一步");
  manager->executeEvent();
}

void UIMap::Close() {
  // Queued before UICloseEvent, whose executeEvent is to find it.
  if (BattleManager* manager = BattleManager::Instance.get()) manager->addEvent(SYS_EVENT_TYPE::ENTER_NEXT_ROOM);
  UICloseEvent();
}
