#pragma once
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "units/BuffBase.h"
#include "units/Figure.h"
#include "units/FigureParts.h"
#include "units/FigureStateMachine.h"
#include "tilemap/MapEntity.h"

// A buff behaviour whose firings and end the test watches and may act on.
class TestBuff : public BuffBase {
 public:
  std::function<void(TestBuff&)> onEffect, onEnd;
  // Runs at the end of every test buff, also of those made by the container.
  static inline std::function<void(TestBuff&)> onEveryEnd;
  int* firings = nullptr;  // counters the test owns, so they outlive the buff's object
  int* ends = nullptr;

  void BuffEffect() override {
    if (firings) ++*firings;
    BuffBase::BuffEffect();
    if (onEffect) onEffect(*this);
  }
  // Counts the ticks that run to their end: each raises the charge (test buffs are neither timed
  // nor held), one that ends its buff does not.
  void CountTicks(int* counter) {
    onChangeTime.Subscribe(this, [counter](float) { ++*counter; });
  }

 protected:
  void OnBuffEnd() override {
    if (ends) ++*ends;
    if (onEnd) onEnd(*this);
    if (onEveryEnd) onEveryEnd(*this);
  }
};

// An HP bar that records what the unit asks of it.
class TestHpbar : public engine::Component, public IHpbar {
 public:
  Figure* figure = nullptr;
  bool skillBarShown = true;
  engine::Ref<BuffBase> skill;
  std::vector<float> fills;  // the charge fractions the shown skill raised

  void Init(Figure& f) override { figure = &f; }
  void SkillBarShow(bool show) override {
    skillBarShown = show;
    if (!show) skill = nullptr;
  }
  BuffBase* CurrentShowSkill() const override { return skill.get(); }
  void ShowSkill(BuffBase& buff) override {
    skill = &buff;
    buff.onChangeTime.Subscribe([this](float v) { fills.push_back(v); }, this);
  }
};

// A buff icon that keeps its sprite.
class TestBuffIcon : public engine::Component, public IFigureBuffIcon {
 public:
  std::string sprite;
  void SetSprite(const std::string& s) override { sprite = s; }
};

// A mover that records the order of the unit's calls.
class TestMover : public engine::Component, public IUnitMover {
 public:
  std::vector<std::string> calls;
  float speed = 0.f;
  engine::Transform* node = nullptr;
  int restarts = 0;

  void Awake() override { node = engine::NewObject("RotationNode", transform())->transform(); }
  void restart() override { ++restarts; }
  void Init(Figure& f, tilemap::MapEntity*) override {
    calls.push_back("init");
    f.CurrentTiles[0] = &tile;
    tile.CurrentFigure(&f);
  }
  engine::Transform* RotationNode() const override { return node; }
  void SetSpeed(float s) override {
    calls.push_back("speed");
    speed = s;
  }
  void setOccupation(engine::Vector3) override {}
  void freeOccupation() override {
    calls.push_back("free");
    if (tile.CurrentFigure()) tile.CurrentFigure(nullptr);
  }

  tilemap::TileEntity tile;
};

// An attack state that reports StopAttack.
class TestAttackState : public FigureState, public IAttackState {
 public:
  using FigureState::FigureState;
  std::function<void()> onStop;
  int stops = 0;
  void StopAttack() override {
    ++stops;
    if (onStop) onStop();
  }
  void HandleAnimationStateEvent(const std::string&) override {}
};

// A mover that stands its unit on one tile of a real map and answers the nearby-unit query from
// the map.
class GridMover : public engine::Component, public IUnitMover {
 public:
  engine::Vector3Int at;  // the tile, set before Init
  tilemap::MapEntity* map = nullptr;
  Figure* figure = nullptr;
  engine::Transform* node = nullptr;
  int restarts = 0;

  void Awake() override { node = engine::NewObject("RotationNode", transform())->transform(); }
  void restart() override { ++restarts; }
  void Init(Figure& f, tilemap::MapEntity* m) override {
    figure = &f;
    map = m;
    tilemap::TileEntity* tile = m ? m->Tile(at) : nullptr;
    if (!tile) return;
    f.transform()->SetPosition(m->WorldPosition(at));
    // A large unit stands on its footprint's tiles that exist.
    const std::vector<tilemap::TileEntity*> footprint =
        f.Shape() == SHAPE::BIG ? m->FigureTiles(f.Position(), SHAPE::BIG) : std::vector<tilemap::TileEntity*>{tile};
    std::size_t i = 0;
    for (tilemap::TileEntity* t : footprint)
      if (t && i < f.CurrentTiles.size()) {
        f.CurrentTiles[i++] = t;
        t->CurrentFigure(&f);
      }
  }
  engine::Transform* RotationNode() const override { return node; }
  void SetSpeed(float) override {}
  void setOccupation(engine::Vector3) override {}
  void freeOccupation() override {
    if (figure) figure->freeOccupation();
  }
  // As the game's mover: around the footprint at the unit's position (so also once its tiles are
  // freed), each unit once.
  std::optional<std::vector<Figure*>> GetNearFigure(int range, TEAM team, bool containMe) override {
    if (!map || !figure) return std::nullopt;
    std::vector<tilemap::TileEntity*> footprint = map->FigureTiles(figure->Position(), figure->Shape());
    std::erase(footprint, nullptr);
    if (footprint.empty()) return std::nullopt;
    std::vector<Figure*> out;
    for (const tilemap::TileEntity* own : footprint)
      for (tilemap::ITileOccupant* o : map->GetTilesFigures(own->Position(), static_cast<float>(range), team))
        if (auto* f = dynamic_cast<Figure*>(o); f && (containMe || f != figure) && std::find(out.begin(), out.end(), f) == out.end())
          out.push_back(f);
    return out;
  }
};
