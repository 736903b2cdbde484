/*
 * Tests the lookup and the id assignment of the content libraries. One typed suite runs the same
 * two lookup cases over eight library types, reaching their tables through overloads and reading
 * the game's log lines through a fixture. The remaining tests fill libraries by hand, call
 * AutoSetID and compare the records afterwards: the key in the table decides the id, and units and
 * buffs have further values derived in the same call.
 */
#include "core/Libraries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameLog.h"
#include "engine/data/Log.h"

namespace {

// The game's lines during each case.
class LogCapture : public ::testing::Test {
 protected:
  // Gives the texts captured so far, oldest first. GoogleTest builds a new fixture for each case,
  // so lines from one case do not reach the next.
  std::vector<std::string> Lines() const { return game.Texts(); }
  engine::Log::Capture game{kGameLogSource};
};

// Each library's table, whichever case its field name has.
auto& TableOf(FigureLibConfig& l) { return l.dic; }
// The overloads let one template body work with both spellings, dic and Dic. A library added to
// AllLibraries needs an overload here as well.
auto& TableOf(BuffLibConfig& l) { return l.Dic; }
auto& TableOf(PassiveSkillLibConfig& l) { return l.Dic; }
auto& TableOf(ActiveSkillLibConfig& l) { return l.Dic; }
auto& TableOf(SacredLibConfig& l) { return l.dic; }
auto& TableOf(EngravingLibConfig& l) { return l.dic; }
auto& TableOf(ConsumablesLibConfig& l) { return l.dic; }
auto& TableOf(HeroImageLibConfig& l) { return l.Dic; }

template <class L>
class LibraryLookup : public LogCapture {};

using AllLibraries =
    ::testing::Types<FigureLibConfig, BuffLibConfig, PassiveSkillLibConfig, ActiveSkillLibConfig,
                     SacredLibConfig, EngravingLibConfig, ConsumablesLibConfig, HeroImageLibConfig>;
TYPED_TEST_SUITE(LibraryLookup, AllLibraries);

// A failed lookup must leave the table as it was. Using operator[] inside Get would break this, as
// it adds a default record for an unknown key.
TYPED_TEST(LibraryLookup, MissingIdAnswersNullLogsAndInsertsNothing) {
  TypeParam library;
  // Indexing creates a default record under key 3, so the lookups below miss in a table that is
  // not empty.
  TableOf(library)[3];
  EXPECT_EQ(library.Get(4), nullptr);
  // Shows that Get can also be called through a const reference, and that a negative id is an
  // ordinary miss.
  const TypeParam& constLibrary = library;
  EXPECT_EQ(constLibrary.Get(-1), nullptr);
  EXPECT_EQ(TableOf(library).size(), 1u);
  EXPECT_FALSE(TableOf(library).contains(4));
  // One line per failed lookup, in call order, each containing the id that was asked for. The size
  // is asserted first because the lines are indexed next.
  ASSERT_EQ(this->Lines().size(), 2u);
  EXPECT_NE(this->Lines()[0].find("4"), std::string::npos) << this->Lines()[0];
  EXPECT_NE(this->Lines()[1].find("-1"), std::string::npos) << this->Lines()[1];
}

TYPED_TEST(LibraryLookup, PresentIdAnswersTheStoredRecord) {
  TypeParam library;
  TableOf(library)[1];
  TableOf(library)[7];
  // Compares addresses, not contents: Get must hand out the stored record itself, not a copy.
  EXPECT_EQ(library.Get(7), &TableOf(library).at(7));
  EXPECT_EQ(library.Get(1), &TableOf(library).at(1));
  EXPECT_TRUE(this->Lines().empty());
}

TEST(FigureLibAutoSetID, SetsIdsAndPowerValues) {
  FigureLibConfig library;
  FigureConfig melee;  // all defaults
  // A wrong id on purpose, which AutoSetID has to replace with the key 7.
  melee.ID = 55;
  FigureConfig shooter;
  shooter.AttackType = ATTACK_TYPE::SHOOTER;
  FigureConfig custom;
  custom.AttackType = ATTACK_TYPE::SHOOTER;
  // These values give factors without rounding, so the result can be compared exactly; the default
  // units need the tolerance of EXPECT_FLOAT_EQ.
  custom.attributeBase.MHP = 300.f;
  custom.attributeBase.ATK = 30.f;
  custom.attributeBase.CRT = 0.f;
  custom.attributeBase.CRT_D = 200.f;
  custom.attributeBase.ASPEED = 1.f;
  library.dic.insert_or_assign(7, melee);
  library.dic.insert_or_assign(1001, shooter);
  library.dic.insert_or_assign(2500, custom);

  library.AutoSetID();

  EXPECT_EQ(library.dic.at(7).ID, 7);
  EXPECT_EQ(library.dic.at(1001).ID, 1001);
  EXPECT_EQ(library.dic.at(2500).ID, 2500);
  // 66.67 x 1.15 x 1.2 x 1.5, then 0.8 for melee and 1.0 for shooters.
  EXPECT_FLOAT_EQ(library.dic.at(7).PowerValue, 110.4f);
  // The two default units differ only in attack type: 138 x 0.8 = 110.4 for the melee one.
  EXPECT_FLOAT_EQ(library.dic.at(1001).PowerValue, 138.0f);
  // 20 x 15 x 1 x 2 x 2, exact in single precision.
  EXPECT_EQ(library.dic.at(2500).PowerValue, 1200.f);
}

// The flag is only ever switched on: MAGIC and SKILL turn false into true, the other types keep
// what they had, and a true stays true.
TEST(BuffLibAutoSetID, OnlySpellsAndSkillsAreForcedToShowTheBar) {
  struct Case {
    BUFF_EXECUTE_TYPE type;
    bool before;
    bool after;
  };
  const std::vector<Case> cases = {
      {BUFF_EXECUTE_TYPE::NONE, false, false},         {BUFF_EXECUTE_TYPE::BUFF_TIME, false, false},
      {BUFF_EXECUTE_TYPE::BUFF_TRIGGER, false, false}, {BUFF_EXECUTE_TYPE::DIE, false, false},
      {BUFF_EXECUTE_TYPE::MAGIC, false, true},         {BUFF_EXECUTE_TYPE::SKILL, false, true},
      {BUFF_EXECUTE_TYPE::NONE, true, true},           {BUFF_EXECUTE_TYPE::MAGIC, true, true},
  };
  BuffLibConfig library;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    BuffConfig config;
    config.ExecuteType = cases[i].type;
    // Has to be set for each case, because a new BuffConfig starts with the bar shown and the
    // false cases would otherwise test nothing.
    config.ShowSkillBar = cases[i].before;
    library.Dic.insert_or_assign(static_cast<int>(i), config);
  }
  library.AutoSetID();
  for (std::size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(library.Dic.at(static_cast<int>(i)).ShowSkillBar, cases[i].after)
        << "case " << i << " type " << static_cast<int>(cases[i].type);
}

// The ids start out wrong in three ways, 999, -5 and 0, and the keys have gaps and are not in
// order, so numbering the records by position would fail.
TEST(ItemLibAutoSetID, IdsFollowTheKeys) {
  SacredLibConfig relics;
  EngravingLibConfig engravings;
  ConsumablesLibConfig consumables;
  for (int key : {3, 40, 12}) {
    SacredConfig relic;
    relic.SacredData.ID = 999;
    relic.SacredData.arg = {1.f, 2.f};
    relics.dic.insert_or_assign(key, relic);
    EngravingConfig engraving;
    engraving.SacredData.ID = -5;
    engravings.dic.insert_or_assign(key, engraving);
    ConsumablesConfig consumable;
    consumable.ID = 0;
    consumables.dic.insert_or_assign(key, consumable);
  }
  relics.AutoSetID();
  engravings.AutoSetID();
  consumables.AutoSetID();
  for (int key : {3, 40, 12}) {
    EXPECT_EQ(relics.dic.at(key).SacredData.ID, key);
    // Only the id inside SacredData may change; the arguments next to it must survive.
    EXPECT_EQ(relics.dic.at(key).SacredData.arg, (std::vector<float>{1.f, 2.f}));
    EXPECT_EQ(engravings.dic.at(key).SacredData.ID, key);
    EXPECT_EQ(consumables.dic.at(key).ID, key);
  }
}

}  // namespace
