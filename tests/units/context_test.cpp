#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/UnitFixture.h"
#include "units/BattleContext.h"

namespace {

// A battle of its own in a few lines: a fight is on, the enemy side is a list, texts are recorded.
struct SmallBattle : BattleContext {
  std::vector<Figure*> enemies;
  FakeFlyStrings texts;
  GAME_TYPE GameType() const override { return GAME_TYPE::BATTLE; }
  std::vector<Figure*> TeamList(TEAM team) const override { return team == TEAM::ENEMY ? enemies : std::vector<Figure*>{}; }
  IFlyStrings* FlyStringPool() override { return &texts; }
};

using ContextTest = UnitFixture;

TEST_F(ContextTest, AUnitAsksOnlyTheBattleItWasGiven) {
  auto small = std::make_shared<SmallBattle>();
  context = small;
  Figure* unit = MakeUnit(PlainConfig(1), TEAM::FRIEND);
  Figure* foe = MakeUnit(PlainConfig(2), TEAM::ENEMY);
  small->enemies = {foe};

  EXPECT_EQ(unit->Battle(), small.get());
  EXPECT_EQ(unit->GetEnemyList(), std::vector<Figure*>{foe});
  EXPECT_TRUE(unit->GetFriendList().empty());
  unit->TakeMagicHit(40.f);
  EXPECT_EQ(unit->CurrentHealth(), 160.f);
  ASSERT_EQ(small->texts.texts.size(), 1u);
  EXPECT_EQ(small->texts.texts[0].text, "40");
  // The fixture's battle, in its waiting phase, was never asked.
  EXPECT_TRUE(battle.flyStrings.texts.empty());
}

TEST_F(ContextTest, SpellsReachTheListenersOfTheirOwnBattleOnly) {
  battle.type = GAME_TYPE::BATTLE;
  auto other = std::make_shared<SmallBattle>();
  Figure* listener = MakeUnit([] {
    FigureConfig c = PlainConfig(1);
    c.PassiveSkill = {{70, 3, 10, 0, 0, 0}};  // +3 attack on an ally's spell
    return c;
  }());
  Figure* caster = MakeUnit(PlainConfig(2));
  context = other;
  Figure* stranger = MakeUnit(PlainConfig(3));

  other->friendlyReleaseSpell(*stranger);
  EXPECT_EQ(listener->PlayerAttribute.attributeCurrent.ATK, 20.f);
  battle.friendlyReleaseSpell(*caster);
  EXPECT_EQ(listener->PlayerAttribute.attributeCurrent.ATK, 23.f);
}

TEST_F(ContextTest, WithoutABattleAUnitIsOutsideAnyFight) {
  context = nullptr;
  Figure* unit = MakeUnit(PlainConfig(), TEAM::FRIEND);
  EXPECT_EQ(unit->Battle(), nullptr);
  EXPECT_TRUE(unit->GetEnemyList().empty());
  unit->TakeMagicHit(40.f);
  EXPECT_EQ(unit->CurrentHealth(), 200.f);
  unit->Delect();  // nothing to leave, nothing to raise
  Frames(1);
}

}  // namespace
