#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "core/GameRoot.h"
#include "engine/app/EngineWorld.h"
#include "FakeBattle.h"
#include "TestParts.h"
#include "units/BuffManager.h"
#include "units/Figure.h"

// A world with the game root's content libraries, a fake battle manager and a content folder that
// holds the game's templates plus the test parts' templates ("test/...").
class UnitFixture : public ::testing::Test {
 protected:
  // With framework buffs, the framework's own buff records 1 to 15 stand in the root's libraries
  // (the game's content has none).
  explicit UnitFixture(engine::EngineSystems systems = {}, bool frameworkBuffs = true)
      : engine(systems), frameworkBuffs_(frameworkBuffs) {}
  void SetUp() override;
  void TearDown() override;

  // A unit from the battle unit template, set up as its creator does; not initialised when init is
  // false.
  Figure* MakeUnit(const FigureConfig& config, TEAM team = TEAM::FRIEND, bool init = true);
  // Replaces the template's mover of a unit not yet initialised with a recording one.
  TestMover* UseTestMover(Figure& unit);
  // Replaces the template's mover of a unit not yet initialised with a test mover of the type.
  template <class M, class... Setup>
  M* UseMover(Figure& unit, Setup&&... setup) {
    DropTemplateMover(unit);
    return unit.gameObject()->AddComponent<M>(std::forward<Setup>(setup)...);
  }
  // A plain unit record with no skills.
  static FigureConfig PlainConfig(int id = 1);

  // A buff configuration, with an effect of the same id that carries it.
  void AddBuff(int id, BUFF_EXECUTE_TYPE type,
               BUFF_COMPOSITION_TYPE composition = BUFF_COMPOSITION_TYPE::NONE,
               const std::string& prefab = "test/TestBuff", bool control = false, bool skillBar = false);
  void AddPassive(int id, SKILL_TYPE type, int buffId = 0);

  // Destroys the template's mover; the unit finds the one added next.
  static void DropTemplateMover(Figure& unit);

  void Frames(int n);
  // Runs frames until the game time reaches the given seconds.
  void RunUntil(float seconds);

  // The framework's buffs: 1 timed, 2 MAGIC, 3 SKILL, 4 trigger, 6 DIE, 7 never ticked, 8 to 12 the
  // stacking rules from COVER to COVER_TIME, 13 a control, 15 a MAGIC volley of two waves.
  void AddFrameworkBuffs();

  engine::EngineWorld engine;
  engine::World& world = engine.world();
  std::shared_ptr<FakeBattle> fakeBattle = std::make_shared<FakeBattle>();
  FakeBattle& battle = *fakeBattle;
  // The battle that MakeUnit hands its units.
  std::shared_ptr<BattleContext> context = fakeBattle;
  GameRoot* root = nullptr;
  std::string contentDir;

 private:
  bool frameworkBuffs_ = true;
};
