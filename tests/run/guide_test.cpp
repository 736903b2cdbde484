/*
 * Builds the illustrated guide from JSON made in code, shows it over the fixture's unit library
 * and checks slots, counter, detail panel and tabs. Activating the guide object is what rebuilds
 * it, so tests set the library and the pool of unlocked units first, then call Build once and Show
 * for each rebuild. The last test needs no world: it hands the same kind of JSON to
 * GuideLayoutProblems and compares the reported lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../battle/support/BattleFixture.h"
#include "core/GameLog.h"
#include "engine/data/Log.h"
#include "engine/ui/Button.h"
#include "run/FigureIllustratedGuide.h"
#include "run/GuideChecks.h"

namespace {

using engine::ordered_json;

// The brace depth matters: the JSON library turns a list of pairs that start with a string into an
// object, so each component needs braces of its own to stay an object inside the components array.
ordered_json GuideSlot(int id) {
  return {{"name", "Slot_" + std::to_string(id)},
          {"components", {{{"type", "RectTransform"}}, {{"type", "IllustratedGuideItem"}, {"fields", {{"FigureID", id}}}}}}};
}
// Taking the children as a vector makes them a JSON array even when there are none.
ordered_json Holder(const std::string& name, std::vector<ordered_json> children) {
  return {{"name", name}, {"components", {{{"type", "RectTransform"}}}}, {"children", children}};
}

// A plane with unit 1 directly in it, 2 to 4 in a row and 5 one level too deep.
ordered_json Plane(std::vector<ordered_json> children = {
                       GuideSlot(1), Holder("Row", {GuideSlot(2), GuideSlot(3), GuideSlot(4)}), Holder("Row2", {Holder("Box", {GuideSlot(5)})})}) {
  return Holder("Plane", std::move(children));
}

// The name is also the last part of the path by which a component field finds this text.
ordered_json Text(const std::string& name) {
  return {{"name", name}, {"components", {{{"type", "RectTransform"}}, {{"type", "Text"}}}}};
}

// Fields refer to objects by path from the guide's root, so the names in info and the children
// built below must stay in step. The root starts inactive, which lets each test choose when the
// first show happens.
ordered_json Guide(ordered_json plane = Plane()) {
  std::vector<ordered_json> rows;
  ordered_json info = {{"CardRoot", "Info/CardRoot"}, {"TagIcon", "Info/TagIcon"}, {"RankText", "Info/RankText"},
                       {"ExplainText", "Info/ExplainText"}, {"AttribiteRoot", "Info/Rows"}};
  // Each attribute gets a row with a Value text inside. For HP the row is Info/Rows/HP and the
  // field points to Info/Rows/HP/Value, so hiding a row hides its text as well.
  for (const char* f : {"HP", "ATK", "CRT", "ASPEED", "DODGE", "CRT_D", "VAMPIRE", "MSPEED"}) {
    rows.push_back(Holder(f, {Text("Value")}));
    info[f] = std::string("Info/Rows/") + f + "/Value";
  }
  ordered_json icon = {{"name", "TagIcon"}, {"components", {{{"type", "RectTransform"}}, {{"type", "Image"}}}}};
  return {{"name", "Guide"},
          {"active", false},
          {"components",
           {{{"type", "RectTransform"}},
            {{"type", "FigureIllustratedGuideContrl"},
             {"fields",
              {{"emptyObj", "widgets/IllustratedGuideEmpty"}, {"IllustratedGuideInfo", "Info"},
               {"IllustratedGuidePlane", "View"}, {"UnlockText", "Count"}}}}}},
          {"children",
           {Text("Count"),
            {{"name", "View"},
             {"components", {{{"type", "RectTransform"}}, {{"type", "IllustratedGuidePlane"}, {"fields", {{"plane", "View/Plane"}}}}}},
             {"children", {plane}}},
            {{"name", "Info"},
             {"components", {{{"type", "RectTransform"}}, {{"type", "IllustratedGuideInfo"}, {"fields", info}}}},
             {"children", {Holder("CardRoot", {}), icon, Text("RankText"), Text("ExplainText"), Holder("Rows", rows)}}}}}};
}

// The guide over the fixture's library: units 1 to 4 of ranks 0 to 3, 5 of a rank without a guide
// card, 6 an enemy.
class GuideTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    // The JSON names its components by type, so the types have to be registered before any Build.
    RegisterIllustratedGuide();
    // The index is cast to RANK, so the names must stand in the order of the enum's values 0 to 3.
    // Unit 5's rank gets no entry, which leaves it without a card template.
    const char* names[] = {"NORMAL", "RARE", "EPIC", "LEGEND"};
    for (int r = 0; r < 4; ++r)
      root->IllustratedGuideCardRankSprite.insert_or_assign(static_cast<RANK>(r),
                                                            std::string("widgets/IllustratedGuideCard_") + names[r]);
    root->CardRankString = {{RANK::NORMAL, "普通"}, {RANK::RARE, "稀有"}, {RANK::EPIC, "史诗"}, {RANK::LEGEND, "传说"}};
    root->TrammelsIcon = {{TRAMMELS::士兵, "emoji/💂"}};
    root->FigurePoolGlobal.Clear();  // the save's starting pool
    for (int id = 1; id <= 5; ++id) root->FigureLibConfig.dic[id].Name = "单位" + std::to_string(id);
  }
  void Build(ordered_json tree = Guide()) {
    engine::GameObject* go = engine::InstantiateJson(tree);
    ASSERT_NE(go, nullptr);
    guide = go->GetComponent<FigureIllustratedGuideContrl>();
    ASSERT_NE(guide, nullptr);
  }
  // Switches off first, so that switching on is a real change even when the guide is already
  // visible and the rebuild happens every time.
  void Show() {
    guide->gameObject()->SetActive(false);
    guide->gameObject()->SetActive(true);
  }
  // Gives null when the plane lists no slot for the unit, so callers pass only units that the
  // layout in use can reach.
  IllustratedGuideItem* SlotOf(int id) {
    for (IllustratedGuideItem* item : guide->IllustratedGuidePlane->Slots())
      if (item->FigureID == id) return item;
    return nullptr;
  }
  // What the slot shows now: its card, or none for the empty template.
  IllustratedGuideCardBase* CardIn(engine::Transform* t) {
    // Destroyed children stay in the list for a while after the request, so they are skipped;
    // otherwise a card from the previous show could be taken for the current one.
    for (engine::Transform* c : t->children())
      if (!c->gameObject()->destroyRequested())
        if (auto* card = c->gameObject()->GetComponent<IllustratedGuideCardBase>()) return card;
    return nullptr;
  }
  // Counts children without a pending destroy request, for the same reason as in CardIn.
  int Live(engine::Transform* t) {
    int n = 0;
    for (engine::Transform* c : t->children()) n += !c->gameObject()->destroyRequested();
    return n;
  }
  IllustratedGuideInfo& Info() { return *guide->IllustratedGuideInfo; }

  FigureIllustratedGuideContrl* guide = nullptr;
};

// The counter counts unlocked units that have a slot (not the hero, not the too-deep slot); locked
// slots show the empty template with nothing to tap; every show rebuilds, so a new unlock appears.
TEST_F(GuideTest, EveryShowRebuildsTheSlotsAndTheCounter) {
  // Of these four only 1 and 2 count: 5 sits one level too deep and 1001 has no slot. That gives
  // the 2 in 2/5.
  for (int id : {1, 2, 5, 1001}) root->FigurePoolGlobal.Add(id);
  Build();
  // The total comes from the library's units, not from the slots, and is set even before the guide
  // is first shown.
  EXPECT_EQ(guide->AllFigureNum, 5);
  {
    engine::Log::Capture game{kGameLogSource};
    Show();
    EXPECT_EQ(game.Count("图鉴人物初始化"), 4u);  // the slot three levels deep is not built
  }
  EXPECT_EQ(guide->UnlockText->text, "已解锁 2/5");

  IllustratedGuideCardBase* card = CardIn(SlotOf(1)->transform());
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->NameText->text, "单位1");
  ASSERT_NE(card->AnimationView.get(), nullptr);
  EXPECT_EQ(card->AnimationView->startingAnimation, "idle");
  EXPECT_TRUE(card->AnimationView->startingLoop);
  ASSERT_NE(CardIn(SlotOf(2)->transform()), nullptr);

  IllustratedGuideItem* locked = SlotOf(3);
  EXPECT_EQ(CardIn(locked->transform()), nullptr);
  // The one live child is the empty template itself.
  ASSERT_EQ(Live(locked->transform()), 1);
  for (engine::Transform* c : locked->transform()->children())
    if (!c->gameObject()->destroyRequested()) {
      EXPECT_EQ(c->gameObject()->GetComponentInChildren<engine::Button>(), nullptr);
    }

  // The pool alone changes; nothing tells the guide, so the unlock appears with the next show and
  // the counter goes from 2 to 3.
  root->FigurePoolGlobal.Add(3);
  Show();
  EXPECT_EQ(guide->UnlockText->text, "已解锁 3/5");
  EXPECT_NE(CardIn(SlotOf(3)->transform()), nullptr);
  // Without the removal of the old children, a second show would leave two cards in this slot.
  EXPECT_EQ(Live(SlotOf(1)->transform()), 1);  // the old card went
}

// A tapped card fills the panel: its card, bond icon, rank, unescaped introduction and the eight
// rows; the next show empties it again.
TEST_F(GuideTest, ATappedCardFillsTheDetailPanelUntilTheNextShow) {
  FigureConfig& unit = root->FigureLibConfig.dic[1];
  unit.Trammels = {TRAMMELS::士兵};
  // The configuration holds a backslash followed by the letter n, two characters, which the panel
  // has to turn into a real line break.
  unit.m_introduction = "第一行\\n第二行";
  unit.attributeBase.MHP = 110.f;
  unit.attributeBase.ATK = 10.f;
  unit.attributeBase.CRT = 15.f;
  unit.attributeBase.ASPEED = 1.8f;
  unit.attributeBase.DODGE = 0.f;
  unit.attributeBase.CRT_D = 150.f;
  unit.attributeBase.VAMPIRE = 2.5f;
  unit.attributeBase.MSPEED = 5.f;
  root->FigurePoolGlobal.Add(1);
  Build();
  Show();
  // Before a unit is chosen, the texts hold a question mark and the icon and the rows are hidden.
  EXPECT_EQ(Info().RankText->text, "?");
  EXPECT_EQ(Info().ExplainText->text, "?");
  EXPECT_FALSE(Info().TagIcon->gameObject()->activeSelf());
  for (engine::Transform* row : Info().AttribiteRoot->children()) EXPECT_FALSE(row->gameObject()->activeSelf());

  // Hidden, the panel is shown by the tap and then filled (showing it resets it).
  Info().gameObject()->SetActive(false);
  // The order inside the tap matters: were the panel filled before it is shown, the reset on
  // showing would wipe the content again.
  CardIn(SlotOf(1)->transform())->gameObject()->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_TRUE(Info().gameObject()->activeSelf());
  // The panel makes a card of its own under CardRoot, apart from the one in the slot.
  ASSERT_NE(CardIn(Info().CardRoot.get()), nullptr);
  EXPECT_TRUE(Info().TagIcon->gameObject()->activeSelf());
  EXPECT_EQ(Info().TagIcon->sprite, "emoji/💂");
  EXPECT_EQ(Info().RankText->text, "普通");
  EXPECT_EQ(Info().ExplainText->text, "第一行\n第二行");
  struct Row {
    // Refers to the field in the live panel, so reading it gives the text as it is now.
    engine::Ref<engine::Text>& text;
    const char* shown;
  };
  // Percent rows take the stored number as it is and add the sign: 15 becomes 15%, not 1500%.
  // Whole numbers show no decimals, 1.8 and 2.5 keep theirs, and a zero is still shown as 0%.
  for (const Row& r : {Row{Info().HP, "110"}, Row{Info().ATK, "10"}, Row{Info().CRT, "15%"}, Row{Info().ASPEED, "1.8"},
                       Row{Info().DODGE, "0%"}, Row{Info().CRT_D, "150%"}, Row{Info().VAMPIRE, "2.5%"},
                       Row{Info().MSPEED, "5"}}) {
    EXPECT_EQ(r.text->text, r.shown);
    EXPECT_TRUE(r.text->transform()->parent()->gameObject()->activeSelf());
  }

  Show();
  EXPECT_EQ(Info().RankText->text, "?");
  EXPECT_EQ(CardIn(Info().CardRoot.get()), nullptr);
  // The whole row is hidden again, not just its text emptied.
  EXPECT_FALSE(Info().HP->transform()->parent()->gameObject()->activeSelf());
}

// No bond, or a first bond without an icon: no icon (a previous unit's icon does not stay).
TEST_F(GuideTest, AUnitWithoutABondIconShowsNone) {
  root->FigureLibConfig.dic[1].Trammels = {TRAMMELS::士兵};
  root->FigureLibConfig.dic[2].Trammels = {};
  // Only the first bond counts: the second one has an icon, but it must not stand in for the
  // first.
  root->FigureLibConfig.dic[3].Trammels = {TRAMMELS::射手, TRAMMELS::士兵};
  for (int id : {1, 2, 3}) root->FigurePoolGlobal.Add(id);
  Build();
  Show();
  // Unit 1 comes before each unit without an icon, so the icon is visible each time and has to be
  // hidden actively.
  for (auto [id, shown] : std::vector<std::pair<int, bool>>{{1, true}, {2, false}, {1, true}, {3, false}}) {
    SCOPED_TRACE(id);
    // Selects the slot directly, without going through the card's button.
    guide->Select(SlotOf(id));
    EXPECT_EQ(Info().TagIcon->gameObject()->activeSelf(), shown);
  }
}

// An unlocked unit without a configuration or whose rank has no guide card shows the empty slot.
TEST_F(GuideTest, AnUnlockedSlotWithoutCardShowsTheEmptySlotWithALogLine) {
  // Two different causes with one result: 5 has a configuration but no card for its rank, 77 has
  // no configuration at all.
  for (int id : {5, 77}) root->FigurePoolGlobal.Add(id);
  // Both slots sit in a row, at a depth the guide still reaches, so depth cannot be the cause of
  // the missing cards.
  Build(Guide(Plane({Holder("Row", {GuideSlot(5), GuideSlot(77)})})));
  engine::Log::Capture game{kGameLogSource};
  Show();
  for (int id : {5, 77}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(CardIn(SlotOf(id)->transform()), nullptr);
    EXPECT_EQ(Live(SlotOf(id)->transform()), 1);
    EXPECT_TRUE(game.Contains("单位 " + std::to_string(id) + " 没有配置或卡牌模板"));
  }
  // Both still count as unlocked although neither shows a card, and the 5 stays the number of
  // library units although this plane has only two slots.
  EXPECT_EQ(guide->UnlockText->text, "已解锁 2/5");
}

// A tab plays its click and moves the plane to its section.
TEST_F(GuideTest, ATabMovesThePlaneToItsSection) {
  Build();
  Show();
  engine::GameObject* tab = engine::NewObject("Tab", guide->transform());
  tab->AddComponent<engine::RectTransform>();
  // The button goes on before the tab component, so it is there by the time that component starts;
  // the step below gives it the chance to do so before the click.
  auto* button = tab->AddComponent<engine::Button>();
  tab->AddComponent<IllustratedGuideTagBtn>([](IllustratedGuideTagBtn& t) { t.PlanePos = 640; });
  world.Step();
  button->onClick.Invoke();
  // The tab's PlanePos becomes the plane's vertical anchored position, here 640.
  EXPECT_FLOAT_EQ(guide->IllustratedGuidePlane->plane->anchoredPosition().y, 640.f);
}

// The layout check: the fixture's plane (5 too deep) and broken layouts.
TEST(GuideChecks, ReportsMissingRepeatedForeignAndTooDeepSlots) {
  ::FigureLibConfig lib;
  for (int id = 1; id <= 3; ++id) lib.dic[id].ID = id;
  // Unit 6 is in the library but is an enemy, so it neither needs a slot nor may have one.
  lib.dic[6].IsEnemy = true;
  struct Case {
    const char* name;
    ordered_json plane;
    // Parts of the expected lines, in the order in which the check reports them.
    std::vector<std::string> problems;
  };
  // A slot that is too deep gives two lines, one for its depth and one for the unit having no
  // slot, because it does not count as one. An enemy and an id absent from the library get the
  // same wording.
  const std::vector<Case> cases = {
      {"complete", Plane({GuideSlot(1), Holder("Row", {GuideSlot(2), GuideSlot(3)})}), {}},
      {"missing", Plane({GuideSlot(1), Holder("Row", {GuideSlot(2)})}), {"unit 3 has no slot"}},
      {"repeated", Plane({GuideSlot(1), Holder("Row", {GuideSlot(2), GuideSlot(3), GuideSlot(2)})}), {"unit 2 has more than one slot"}},
      {"enemy and unknown", Plane({GuideSlot(1), GuideSlot(2), GuideSlot(3), GuideSlot(6), GuideSlot(40)}),
       {"unit 6 is not a unit", "unit 40 is not a unit"}},
      {"too deep", Plane({GuideSlot(1), GuideSlot(2), Holder("Row", {Holder("Box", {GuideSlot(3)})})}),
       {"unit 3 is 3 levels deep", "unit 3 has no slot"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> found = GuideLayoutProblems(Guide(c.plane), lib);
    // Stops here on a different count, since the loop below indexes both lists together.
    ASSERT_EQ(found.size(), c.problems.size());
    for (std::size_t i = 0; i < found.size(); ++i) EXPECT_NE(found[i].find(c.problems[i]), std::string::npos) << found[i];
  }
  ordered_json lost = Guide();
  // The indexes follow the order in Guide: child 1 is View and its component 1 is the plane
  // component. Reordering either there means changing them here.
  lost["children"][1]["components"][1]["fields"]["plane"] = "View/Nowhere";
  // With no plane to be found there is a single line, without a further one for each of the units
  // 1 to 3.
  EXPECT_EQ(GuideLayoutProblems(lost, lib).size(), 1u);
}

}  // namespace
