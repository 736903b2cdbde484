/*
 * Pins down what the data records look like to the serialiser: their starting values, the order in
 * which their fields are visited and the names they are stored under. Two helpers do the reading:
 * DumpFields turns a record into texts by field name, and CollectFields gives the names and
 * addresses in visiting order. Everything works on freshly built records, so no content files are
 * needed. A failure here means that a file leaving out a field would load differently, or that
 * existing files would no longer match the records.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Attributes.h"
#include "core/FigureConfig.h"
#include "core/ItemConfigs.h"
#include "core/Libraries.h"
#include "core/RoomRecords.h"
#include "core/SkillConfigs.h"
#include "core/ValueRecords.h"
#include "support/FieldDump.h"

namespace {

// Each case carries the whole dump of its record, so the test can look up the field without
// knowing the record type.
struct DefaultCase {
  std::string record;
  FieldTexts fields;
  std::string field;
  std::string expected;
};

// The sixteen attributes of a base block as DumpFields writes them. They are compared as text, so
// 1.8 must be written "1.8" and a whole number has no decimals.
const std::vector<std::pair<std::string, std::string>> kAttributeDefaults = {
    {"MHP", "100"},
    {"ATK", "15"},
    {"CRT", "15"},
    {"CRT_D", "150"},
    {"ASPEED", "1.8"},
    {"ARANGE", "1"},
    {"DODGE", "0"},
    {"DMG_ADD", "0"},
    {"MATK", "0"},
    {"MCOOL", "0"},
    {"MCOOL_P", "0"},
    {"MSHIELD", "0"},
    {"MSPEED", "5"},
    {"P_REDUCE_INJURY", "0"},
    {"M_REDUCE_INJURY", "0"},
    {"VAMPIRE", "0"},
};

// Dumps each record once and builds the cases from the dumps: 34 listed by hand plus 16 attributes
// in four blocks, 98 in all.
std::vector<DefaultCase> DefaultCases() {
  const FieldTexts figure = DumpFields(FigureConfig{});
  const FieldTexts buff = DumpFields(BuffConfig{});
  const FieldTexts passive = DumpFields(PassiveSkillConfig{});
  const FieldTexts active = DumpFields(ActiveSkillConfig{});
  const FieldTexts sacred = DumpFields(SacredConfig{});
  const FieldTexts engraving = DumpFields(EngravingConfig{});
  const FieldTexts consumable = DumpFields(ConsumablesConfig{});
  const FieldTexts player = DumpFields(PlayerAttribute{});
  const FieldTexts room = DumpFields(RoomData{});
  const FieldTexts map = DumpFields(RoomLibConfig{});
  const FieldTexts setup = DumpFields(SingleRoomLibConfig{});

  // Expected values are dump texts: container fields appear as "[0]" or "{0}", flags as "true".
  // The -1 entries matter most, since a plain zero start would be a different value.
  std::vector<DefaultCase> cases = {
      {"FigureConfig", figure, "Name", "名称"},
      {"FigureConfig", figure, "m_introduction", "卡牌描述"},
      {"FigureConfig", figure, "evolution", "[0]"},
      {"FigureConfig", figure, "Trammels", "[0]"},
      {"FigureConfig", figure, "ActiveSkill", "[0]"},
      {"FigureConfig", figure, "PassiveSkill", "[0]"},
      {"FigureConfig", figure, "PowerValue", "0"},
      {"BuffConfig", buff, "Name", "名称"},
      {"BuffConfig", buff, "ShowSkillBar", "true"},
      {"BuffConfig", buff, "m_MaxPower", "-1"},
      {"PassiveSkillConfig", passive, "Name", "名称"},
      {"PassiveSkillConfig", passive, "Introduction", "简介"},
      {"PassiveSkillConfig", passive, "WarcryTag", "[0]"},
      {"ActiveSkillConfig", active, "Name", "名称"},
      {"ActiveSkillConfig", active, "Introduction", "简介"},
      {"SacredConfig", sacred, "Name", "名称"},
      {"SacredConfig", sacred, "Introduction", "简介"},
      {"EngravingConfig", engraving, "Name", "名称"},
      {"EngravingConfig", engraving, "Introduction", "简介"},
      {"ConsumablesConfig", consumable, "Name", "名称"},
      {"ConsumablesConfig", consumable, "Introduction", "简介"},
      {"PlayerAttribute", player, "DodgeSourceList", "{0}"},
      {"PlayerAttribute", player, "PReduceInjuryList", "{0}"},
      {"PlayerAttribute", player, "MReduceInjuryList", "{0}"},
      {"PlayerAttribute", player, "StunProbabilityList", "{0}"},
      {"RoomData", room, "EndIconIndex", "-1"},
      {"RoomData", room, "RoomConfigList", "[0]"},
      {"RoomLibConfig", map, "LevelRoomData", "[0]"},
      {"RoomLibConfig", map, "RoomIconBack", "{0}"},
      {"RoomLibConfig", map, "rewardListNormal", "[0]"},
      {"RoomLibConfig", map, "falseRewardListNormal", "[0]"},
      {"RoomLibConfig", map, "rewardListBoss", "[0]"},
      {"RoomLibConfig", map, "falserewardListBoss", "[0]"},
      {"SingleRoomLibConfig", setup, "dic", "{0}"},
  };
  // Every base and effective block starts with the same attribute defaults.
  for (const auto& [name, value] : kAttributeDefaults) {
    // Nested fields are addressed with a dotted path, such as "attributeBase.MHP".
    cases.push_back({"FigureConfig", figure, "attributeBase." + name, value});
    cases.push_back({"PlayerAttribute", player, "attributeBase." + name, value});
    cases.push_back({"PlayerAttribute", player, "attributeCurrent." + name, value});
    // The player's three blocks are separate fields and are checked one by one; a default changed
    // in just one of them fails here.
    cases.push_back({"PlayerAttribute", player, "attributeBefore." + name, value});
  }
  return cases;
}

TEST(RecordDefaults, FieldsHoldTheirValuesOnConstruction) {
  for (const DefaultCase& c : DefaultCases()) {
    auto it = c.fields.find(c.field);
    // A field missing from the visit stops the test with its name, and the iterator is not used at
    // the end of the map.
    ASSERT_NE(it, c.fields.end()) << c.record << " does not visit " << c.field;
    EXPECT_EQ(it->second, c.expected) << c.record << "." << c.field;
  }
}

// These values are added on top of others, so anything but 0 would change a unit that has no
// bonus.
TEST(RecordDefaults, AddedAttributesStartAtZero) {
  const FieldTexts added = DumpFields(AttributeAddValue{});
  // Without the count, an empty dump would pass the loop below. A new field in AttributeAddValue
  // needs this number raised.
  EXPECT_EQ(added.size(), 18u);
  for (const auto& [name, value] : added) EXPECT_EQ(value, "0") << name;
}

// Visiting in declaration order means each visited field lies after the previous one in memory.
template <class R>
void ExpectVisitInDeclarationOrder(const char* record) {
  // The fields must belong to a live object, since the check compares their addresses; no value is
  // read.
  R r{};
  const FieldCollector c = CollectFields(r);
  // A record that visits nothing would otherwise pass, as the loop has no pair to compare.
  ASSERT_FALSE(c.names.empty()) << record;
  // If A, B, C are declared and A, C, B visited, the step from C to B goes down in memory and B is
  // reported. The strict comparison also catches a field visited twice in a row. A field left out
  // altogether is not noticed here, only by the name lists below.
  for (std::size_t i = 1; i < c.addresses.size(); ++i)
    EXPECT_LT(c.addresses[i - 1], c.addresses[i])
        << record << ": " << c.names[i] << " out of order";
}

// The type is given explicitly, as it cannot be deduced from the text argument, which serves the
// failure message only. A new record has to be added by hand.
TEST(RecordVisit, EveryRecordVisitsInDeclarationOrder) {
  ExpectVisitInDeclarationOrder<SkillData>("SkillData");
  ExpectVisitInDeclarationOrder<BuffData>("BuffData");
  ExpectVisitInDeclarationOrder<SacredData>("SacredData");
  ExpectVisitInDeclarationOrder<AttributeData>("AttributeData");
  ExpectVisitInDeclarationOrder<RewardData>("RewardData");
  ExpectVisitInDeclarationOrder<evolutionData>("evolutionData");
  ExpectVisitInDeclarationOrder<AttributeBase>("AttributeBase");
  ExpectVisitInDeclarationOrder<AttributeCurrent>("AttributeCurrent");
  ExpectVisitInDeclarationOrder<AttributeAddValue>("AttributeAddValue");
  ExpectVisitInDeclarationOrder<PlayerAttribute>("PlayerAttribute");
  ExpectVisitInDeclarationOrder<FigureConfig>("FigureConfig");
  ExpectVisitInDeclarationOrder<BuffConfig>("BuffConfig");
  ExpectVisitInDeclarationOrder<PassiveSkillConfig>("PassiveSkillConfig");
  ExpectVisitInDeclarationOrder<ActiveSkillConfig>("ActiveSkillConfig");
  ExpectVisitInDeclarationOrder<ActiveSkillData>("ActiveSkillData");
  ExpectVisitInDeclarationOrder<SacredConfig>("SacredConfig");
  ExpectVisitInDeclarationOrder<EngravingConfig>("EngravingConfig");
  ExpectVisitInDeclarationOrder<ConsumablesConfig>("ConsumablesConfig");
  ExpectVisitInDeclarationOrder<HeroImageConfig>("HeroImageConfig");
  ExpectVisitInDeclarationOrder<SingleRoomLibConfig>("SingleRoomLibConfig");
  ExpectVisitInDeclarationOrder<RoomData>("RoomData");
  ExpectVisitInDeclarationOrder<RoomDataList>("RoomDataList");
  ExpectVisitInDeclarationOrder<RoomLibConfig>("RoomLibConfig");
}

// The serialised names are the file format: they must stay exactly these.
TEST(RecordVisit, SerialisedNamesAreTheFileFormat) {
  using Names = std::vector<std::string>;
  // The whole list is compared, so a field that is added, removed, renamed or moved fails.
  // Spelling counts as well: "evolution" is lower case and "m_introduction" keeps its prefix.
  FigureConfig figure;
  EXPECT_EQ(CollectFields(figure).names,
            (Names{"ID", "Name", "m_introduction", "IsHero", "Rank", "Shape", "Immovable",
                   "skeletonDataAsset", "evolution", "PowerValue", "AttackType", "AttackObj",
                   "AttackEffect", "Trammels", "attributeBase", "ActiveSkill", "PassiveSkill",
                   "IsEnemy"}));
  AttributeBase base;
  EXPECT_EQ(
      CollectFields(base).names,
      (Names{"MHP", "ATK", "CRT", "CRT_D", "ASPEED", "ARANGE", "DODGE", "DMG_ADD", "MATK", "MCOOL",
             "MCOOL_P", "MSHIELD", "MSPEED", "P_REDUCE_INJURY", "M_REDUCE_INJURY", "VAMPIRE"}));
  // Not the base list with other values: it has percentage entries such as MHP_P, and attack speed
  // occurs only as ASPEED_P.
  AttributeAddValue added;
  EXPECT_EQ(CollectFields(added).names,
            (Names{"MHP", "ATK", "CRT", "CRT_D", "ARANGE", "DMG_ADD", "MATK", "MCOOL", "MCOOL_P",
                   "MHP_P", "ATK_P", "ASPEED_P", "ARANGE_P", "MATK_P", "MSHIELD", "MSPEED",
                   "MSPEED_P", "VAMPIRE"}));
  // Unlike a unit, a buff stores no ID field of its own.
  BuffConfig buff;
  EXPECT_EQ(CollectFields(buff).names,
            (Names{"Name", "ShowSkillBar", "IsAbnormalState", "IsControl", "m_MaxPower",
                   "m_canComposition", "ExecuteType", "m_Buffprefab"}));
  RoomData room;
  EXPECT_EQ(CollectFields(room).names,
            (Names{"Type", "ColumnPos", "IsBossBattle", "RoomIcon", "RoomConfigList",
                   "SelectRoomData", "EndIconIndex", "EnemySacredList"}));
  // The two false reward lists differ in case, "falseRewardListNormal" but "falserewardListBoss".
  // Making them alike would change the file format.
  RoomLibConfig map;
  EXPECT_EQ(CollectFields(map).names,
            (Names{"Bgm", "IconRootNum", "StartPoint", "LevelRoomData", "StartPointSprite",
                   "RoomIconBack", "BackIcon", "rewardListNormal", "falseRewardListNormal",
                   "rewardListBoss", "falserewardListBoss", "EnemySacredList"}));
  // The libraries keep the case of their single field.
  FigureLibConfig units;
  // The one field is "dic" for units but "Dic" for buffs and portraits; content files must use the
  // matching one.
  BuffLibConfig buffs;
  HeroImageLibConfig portraits;
  EXPECT_EQ(CollectFields(units).names, Names{"dic"});
  EXPECT_EQ(CollectFields(buffs).names, Names{"Dic"});
  EXPECT_EQ(CollectFields(portraits).names, Names{"Dic"});
}

}  // namespace
