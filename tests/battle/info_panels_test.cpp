/*
 * Checks the attribute texts of a unit and the panel that shows a unit. The text test feeds a
 * changed attribute set to FigureAttributeTexts and compares one row per case. The panel tests
 * build a BattleFigureInfo in code, put units on the battle scene, pass them to Show and read back
 * its texts, portrait and current item. Both step the world after an object is replaced or
 * destroyed, and only then check that it is gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BattleFigureInfo.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/World.h"
#include "support/CatalogueFixture.h"

namespace {

TEST(FigureAttributeTexts, EffectiveValuesWithTheirBonusBrackets) {
  struct Case {
    const char* label;
    std::function<void(PlayerAttribute&)> change;
    std::size_t row;  // HP, ATK, CRT, ASPEED, DODGE, CRT_D, VAMPIRE
    std::string text;
  };
  // ASPEED takes its bracket from ASPEED_P, not from a difference to the base. That is why a
  // current value of 0 with no added percentage reads plain 0.00, while the other rows compare
  // current with base.
  const std::vector<Case> cases = {
      {"equal ATK has no bracket", [](PlayerAttribute&) {}, 1, "15"},
      {"ATK above base", [](PlayerAttribute& a) { a.attributeCurrent.ATK = 20.f; }, 1, "20(<color=#00FF03>+5</color>)"},
      {"ATK below base keeps its minus", [](PlayerAttribute& a) { a.attributeCurrent.ATK = 10.f; }, 1,
       "10(<color=#FF0000>-5</color>)"},
      {"HP", [](PlayerAttribute& a) { a.attributeCurrent.MHP = 150.5f; }, 0, "150.5(<color=#00FF03>+50.5</color>)"},
      {"CRT is a percentage both sides", [](PlayerAttribute& a) { a.attributeCurrent.CRT = 25.f; }, 2,
       "25%(<color=#00FF03>+10%</color>)"},
      {"ASPEED in two decimals against the added percentage",
       [](PlayerAttribute& a) { a.attributeAddValue.ASPEED_P = 20.f; }, 3, "1.80(<color=#00FF03>+20%</color>)"},
      {"ASPEED 0", [](PlayerAttribute& a) { a.attributeCurrent.ASPEED = 0.f; }, 3, "0.00"},
      {"dodge from 0.5 to 34 floors the rise",
       [](PlayerAttribute& a) {
         // The rise is 34 - 0.5 = 33.5, and the bracket floors it to 33.
         a.attributeBase.DODGE = 0.5f;
         a.attributeCurrent.DODGE = 34.f;
       },
       4, "34(<color=#00FF03>+33%</color>)"},
      {"dodge below base", [](PlayerAttribute& a) { a.attributeBase.DODGE = 10.f; }, 4,
       "0(<color=#FF0000>-10%</color>)"},
      {"CRT_D carries its % before the bracket only", [](PlayerAttribute& a) { a.attributeCurrent.CRT_D = 180.f; }, 5,
       "180%(<color=#00FF03>+30</color>)"},
      {"VAMPIRE", [](PlayerAttribute& a) { a.attributeCurrent.VAMPIRE = 0.1f; }, 6, "0.1(<color=#00FF03>+0.1</color>)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    PlayerAttribute a;
    // Current starts equal to base, so a difference can come only from the case's own change. The
    // cast limits the assignment to the AttributeValues part of attributeCurrent.
    static_cast<AttributeValues&>(a.attributeCurrent) = a.attributeBase;
    c.change(a);
    EXPECT_EQ(FigureAttributeTexts(a)[c.row], c.text);
  }
}

// A panel built in code with every part, over real units of the battle scene.
class FigureInfoTest : public CatalogueFixture {
 protected:
  void SetUp() override {
    CatalogueFixture::SetUp();
    engine::GameObject* go = engine::NewObject("FigureInfo");
    panel = go->AddComponent<BattleFigureInfo>();
    auto text = [&](const char* name) {
      return engine::NewObject(name, go->transform())->AddComponent<engine::Text>();
    };
    panel->TrammelsText = text("Trammels");
    panel->Name = text("Name");
    panel->Explain = text("Explain");
    panel->PortraitRoot = engine::NewObject("PortraitRoot", go->transform())->transform();
    panel->AttributeRoot = engine::NewObject("Attributes", go->transform());
    // Starts hidden, so an active root later proves that Show turned it on.
    panel->AttributeRoot->SetActive(false);
    // Pointers to the members let one loop give each of the seven rows its own Text. The shared
    // object name does no harm, as the panel is handed the components directly.
    for (auto* part : {&panel->HP, &panel->ATK, &panel->CRT, &panel->ASPEED, &panel->DODGE, &panel->CRT_D,
                       &panel->VAMPIRE})
      *part = text("Attribute");
  }
  BattleFigureInfo* panel = nullptr;
};

TEST_F(FigureInfoTest, ShowsTheUnitAndMovesTheInfoMarker) {
  FigureConfig& config = root->FigureLibConfig.dic[kBondBase + 1];
  config.Trammels = {TRAMMELS::士兵, TRAMMELS::射手};
  config.Name = "老兵";
  // The literal holds a backslash and an n as two characters, which the panel turns into a line
  // break. After \x a hex digit would have to follow, and Z is none.
  config.m_introduction = "第一行\\n第二行\\xZ";
  config.skeletonDataAsset = "melee";
  const std::vector<std::vector<tilemap::TileEntity*>> cols = Columns(TEAM::FRIEND);
  Figure* first = Put(TEAM::FRIEND, cols[1][1], kBondBase + 1);
  Figure* second = Bond(TEAM::FRIEND, cols[1][0], TRAMMELS::射手);

  panel->Show(*first);
  EXPECT_EQ(panel->CurrentItem(), first);
  EXPECT_TRUE(first->UnSelect());
  EXPECT_EQ(panel->TrammelsText->text, "士兵，射手");
  EXPECT_EQ(panel->Name->text, "老兵");
  EXPECT_EQ(panel->Explain->text, "第一行\n第二行\\xZ") << "a malformed escape stays as written";
  EXPECT_TRUE(panel->AttributeRoot->activeSelf());
  EXPECT_EQ(panel->ATK->text, engine::Format::General(first->PlayerAttribute.attributeCurrent.ATK));
  ASSERT_NE(panel->Portrait.get(), nullptr);
  auto* portrait = panel->Portrait->GetComponent<engine::SkeletonGraphic>();
  ASSERT_NE(portrait, nullptr);
  EXPECT_EQ(portrait->skeletonName, "melee");
  EXPECT_EQ(portrait->startingAnimation, "idle");
  // The Ref reads null once its object is destroyed, so it can still be checked after the panel
  // has moved on.
  const engine::Ref<engine::GameObject> firstPortrait = panel->Portrait;

  panel->Show(*second);
  // Lets the removal of the old portrait finish before the Ref and the child count are read.
  world.Step();
  EXPECT_FALSE(first->UnSelect());
  EXPECT_TRUE(second->UnSelect());
  EXPECT_EQ(firstPortrait.get(), nullptr) << "the old portrait is gone";
  EXPECT_EQ(panel->PortraitRoot->childCount(), 1);
  EXPECT_EQ(panel->TrammelsText->text, "射手");
}

TEST_F(FigureInfoTest, AGoneUnitIsNoLongerShownAndTheNextShowSkipsIt) {
  const std::vector<std::vector<tilemap::TileEntity*>> cols = Columns(TEAM::FRIEND);
  Figure* first = Bond(TEAM::FRIEND, cols[1][1], TRAMMELS::士兵);
  Figure* second = Bond(TEAM::FRIEND, cols[1][0], TRAMMELS::射手);
  panel->Show(*first);
  engine::Destroy(first->gameObject());
  world.Step();
  EXPECT_EQ(panel->CurrentItem(), nullptr);
  // The previous item no longer exists here, so Show has to move the marker without calling into
  // it.
  panel->Show(*second);
  EXPECT_EQ(panel->CurrentItem(), second);
  EXPECT_TRUE(second->UnSelect());
}

}  // namespace
