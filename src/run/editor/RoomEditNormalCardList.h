#pragma once
#include <string>
#include <vector>

#include "core/FigureConfig.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/OrderedMap.h"
#include "engine/math/Vector2.h"

class RoomEditorContrl;
class RoomEditNormalCardList;

// A card of a palette; a click selects its unit for placing.
class RoomEditCard : public engine::Component {
 public:
  engine::Ref<RoomEditNormalCardList> m_Belonger;
  ::FigureConfig FigureConfig;

  void Awake() override;
  void Select();
};

// One palette: a card per unit of a library, in slots of whole rows.
class RoomEditNormalCardList : public engine::Component {
 public:
  engine::Ref<RoomEditorContrl> m_Belonger;
  engine::Ref<engine::Transform> ListRoot;
  std::vector<engine::Ref<RoomEditCard>> ItemList;
  std::string BackPrefab;  // template of a slot
  std::vector<engine::Ref<engine::GameObject>> BackList;
  engine::Vector2 cell{4.f, 3.f};  // slots per row, rows shown at least
  // The game root's library this palette shows: "FigureLibConfig", "HeroLibConfig",
  // "BossLibConfig" or "BoxLibConfig".
  std::string UseFigureConfigs;
  engine::OrderedMap<int, ::FigureConfig> FigureConfigsDic;

  template <class V>
  void Visit(V& v) {
    v("ListRoot", ListRoot);
    v("BackPrefab", BackPrefab);
    v("cell", cell);
    v("UseFigureConfigs", UseFigureConfigs);
  }

  void Init(RoomEditorContrl* panel);
  void UpdateItemPos();
};
