#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/GameRoot.h"
#include "core/SystemSL.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/Template.h"
#include "units/BuffManager.h"
#include "units/Figure.h"
#include "units/FigureAttributes.h"
#include "units/BattleContext.h"
#include "units/UnitsRegistration.h"

namespace {

// A unit as the attribute formulas see it during preparation: every hook does the little a real unit
// does (store a value, copy the bonds).
class BenchHost : public FigureAttributeHost {
 public:
  GAME_TYPE GameType() const override { return GAME_TYPE::WAIT_START; }
  void SetCurrentHealth(float v) override { health = v; }
  void SetCurrentShield(float v) override { shield = v; }
  void UpdateMagicIntervalTime() override {}
  void SetMoverSpeed(float v) override { speed = v; }
  void ClearSkill() override {}
  std::vector<TRAMMELS>& Trammels() override { return trammels; }
  const std::vector<TRAMMELS>& ConfigTrammels() const override { return config; }
  bool ShowGainEffect() const override { return false; }
  void SetShowGainEffect(bool) override {}
  void PlayWarcryEffect() override {}

  float health = 0.f, shield = 0.f, speed = 0.f;
  std::vector<TRAMMELS> trammels, config{TRAMMELS::士兵, TRAMMELS::射手};
};

struct BenchUnit {
  PlayerAttribute block;
  BenchHost host;
  FigureAttributes attrs{block, host};
};

// The bonus recomputation of one side: reset, the bonuses re-added (a few flat and percent values and
// a dodge and a reduction source, as relics, bonds and warcries give), then the full recomputation.
void BM_SideBonusRecomputation(benchmark::State& state) {
  std::vector<std::unique_ptr<BenchUnit>> side;
  for (int i = 0; i < 12; ++i) {
    auto u = std::make_unique<BenchUnit>();
    u->block.attributeBase.MHP = 100.f + static_cast<float>(i * 10);
    u->block.attributeBase.DODGE = 5.f;
    side.push_back(std::move(u));
  }
  for (auto _ : state) {
    for (auto& u : side) {
      u->attrs.ResetAttributeData();
      AttributeAddValue& add = u->block.attributeAddValue;
      add.ATK += 5.f;
      add.MHP += 20.f;
      add.MHP_P += 10.f;
      add.ASPEED_P += 15.f;
      add.CRT += 5.f;
      u->attrs.NoLimitAttributeListAdd(ATTRIBUTE::DODGE, 10.f);
      u->attrs.NoLimitAttributeListAdd(ATTRIBUTE::P_REDUCE_INJURY, 20.f);
      u->attrs.AttributeUpdate(ATTRIBUTE::ALL);
    }
    benchmark::DoNotOptimize(side.front()->block.attributeCurrent);
    benchmark::ClobberMemory();
  }
  state.SetLabel("12 units, time per side");
}
BENCHMARK(BM_SideBonusRecomputation)->Unit(benchmark::kMicrosecond);

// A battle with nothing but the phase: the units' and buffs' per-frame work alone.
class BenchBattle : public BattleContext {
 public:
  GAME_TYPE GameType() const override { return GAME_TYPE::BATTLE; }
};

// A side of 12 units from the battle unit template, each with a spell, a skill, a timed and a
// trigger buff from the content's framework buffs.
struct BenchSide {
  engine::World world;
  std::shared_ptr<BenchBattle> battle = std::make_shared<BenchBattle>();
  std::vector<Figure*> units;

  BenchSide() {
    RegisterUnits();
    engine::Assets::SetRoot(std::string(FERNGATE_SOURCE_DIR) + "/content");
    engine::GameObject* go = engine::NewObject("GameRoot");
    go->SetActive(false);
    go->AddComponent<SystemSL>();
    go->AddComponent<GameRoot>();
    FigureConfig config;
    config.PassiveSkill = {{2, 3, 0, 0, 0, 0}, {3, 2, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0}, {4, 0, 0, 0, 0, 0}};
    for (int i = 0; i < 12; ++i) {
      Figure* f = engine::InstantiateAs<Figure>("units/BattleFigure");
      f->FigureConfig = config;
      f->SetAttribute(f->FigureConfig);
      f->Battle(battle);
      f->Init(nullptr);
      units.push_back(f);
    }
  }
};

// One frame of a running battle for the side: skill timers and the buff containers' ticks.
void BM_SideBuffFrame(benchmark::State& state) {
  BenchSide side;
  for (auto _ : state) side.world.Step();
  state.SetLabel("12 units x 4 buffs, time per frame");
}
BENCHMARK(BM_SideBuffFrame)->Unit(benchmark::kMicrosecond);

// The buff part of a bonus pass for the side: every buff ends, the table is zeroed and the
// passives give their buffs again (four template instances a unit).
void BM_SideBuffRebuild(benchmark::State& state) {
  BenchSide side;
  for (auto _ : state) {
    for (Figure* f : side.units) {
      f->ClearSkill();
      f->ResetPassive();
    }
    side.world.Step();  // the ended buffs' objects go
  }
  state.SetLabel("12 units x 4 buffs, time per side");
}
BENCHMARK(BM_SideBuffRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace
