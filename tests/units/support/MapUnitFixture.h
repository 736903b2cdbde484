#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../../tilemap/support/PathMaps.h"
#include "UnitFixture.h"
#include "core/GameLog.h"
#include "engine/data/Log.h"
#include "engine/math/Random.h"
#include "units/FigureStates.h"
#include "units/UnitMoveContrl.h"

// Units with their real mover, states and skeleton on a round hexagon field (edge 1, columns 1.5
// apart, rows sqrt(3) apart) during a running battle.
class MapUnitFixture : public UnitFixture {
 protected:
  static constexpr float kRow = 1.7320508f;

  MapUnitFixture() : UnitFixture({.anim = true}) {}

  void SetUp() override {
    UnitFixture::SetUp();
    battle.states = MakeFigureStates;
    battle.type = GAME_TYPE::BATTLE;
    engine::Random::InitState(7);
    map = pathmaps::HexField(5);
    gameLog.emplace(kGameLogSource);
  }
  void TearDown() override {
    gameLog.reset();
    UnitFixture::TearDown();
  }

  // A unit of the "melee" skeleton on the tile at the world point.
  Figure* Place(engine::Vector3 at, TEAM team = TEAM::FRIEND, FigureConfig config = PlainConfig()) {
    if (config.skeletonDataAsset.empty()) config.skeletonDataAsset = "melee";
    Figure* u = MakeUnit(config, team, false);
    u->transform()->SetPosition(at);
    u->Init(map.get());
    return u;
  }
  static UnitMoveContrl* Mover(Figure* u) { return u->GetComponent<UnitMoveContrl>(); }
  static FigureIChaseState* Chase(Figure* u) { return dynamic_cast<FigureIChaseState*>(u->ChaseState.get()); }
  static FigureIAttackState* Attack(Figure* u) { return dynamic_cast<FigureIAttackState*>(u->AttackState.get()); }
  tilemap::TileEntity* TileAt(engine::Vector3 p) const { return map->Tile(p); }
  // Whether the game logged the line since set-up.
  bool Logged(const std::string& line) const {
    const std::vector<std::string> logs = gameLog->Texts();
    return std::find(logs.begin(), logs.end(), line) != logs.end();
  }
  // Steps frames until the predicate holds; false when it does not within the limit.
  template <class P>
  bool StepUntil(P pred, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      if (pred()) return true;
      world.Step();
    }
    return pred();
  }

  std::unique_ptr<tilemap::MapEntity> map;
  std::optional<engine::Log::Capture> gameLog;
};
