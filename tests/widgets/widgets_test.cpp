/*
 * Builds the item widgets from the packaged templates and checks what they show, how they change
 * and how they fail. The fixture loads the content into a GameRoot, and each widget's static
 * Create finds its template through GameRoot::Instance, so a root must be in place before a Create
 * can succeed. Small made-up configs supply known texts and numbers, which keeps most expectations
 * independent of the content. Destroyed objects leave the world only in a step, so tests about
 * removal call world.Step() before they look.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "run/ContentValidator.h"
#include "core/GameRoot.h"
#include "core/SystemSL.h"
#include "engine/app/EngineWorld.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Core.h"
#include "engine/data/Json.h"
#include "engine/data/Log.h"
#include "engine/data/Template.h"
#include "engine/ui/UI.h"
#include "widgets/CardBase.h"
#include "widgets/EngravingBase.h"
#include "widgets/EvolutionItemBase.h"
#include "widgets/ItemWidgetsRegistration.h"
#include "widgets/SacredBase.h"
#include "widgets/SelectItemBase.h"

namespace {

using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Text;

// Runs parallel to kRanks: entry r names the rank at index r, so both lists must change together.
// The names only label failures.
const char* const kRankNames[] = {"NORMAL", "RARE", "EPIC", "LEGEND", "HERO_FOREST", "HERO_STONE", "SPECIAL"};
const RANK kRanks[] = {RANK::NORMAL,      RANK::RARE,       RANK::EPIC,   RANK::LEGEND,
                       RANK::HERO_FOREST, RANK::HERO_STONE, RANK::SPECIAL};

// A canvas and the game root with the packaged content.
class Widgets : public testing::Test {
 protected:
  // The widget types are registered before any template is instantiated, because templates name
  // their components by type. The old Instance is dropped first so that the new root can take its
  // place.
  void SetUp() override {
    RegisterItemWidgets();
    GameRoot::Instance.reset();
    canvas = engine::NewObject("Canvas")->AddComponent<engine::Canvas>();
    // Inactive: the root wakes and loads the content, but never starts the save system.
    GameObject* go = engine::NewObject("GameRoot");
    go->SetActive(false);
    go->AddComponent<SystemSL>();
    root = go->AddComponent<GameRoot>();
    // An empty table means the content did not load. Stopping here gives one clear failure instead
    // of a null widget in every test.
    ASSERT_FALSE(root->FigureRankSprite.empty());
  }
  // Runs before the fixture's members are destroyed, so Instance is cleared while the world that
  // holds the root still exists.
  void TearDown() override { GameRoot::Instance.reset(); }

  engine::Transform* parent() const { return canvas->transform(); }

  // The two numbers cover both ways a stat is printed: 12.5 keeps its fraction and 130 shows none.
  // Two bonds are set so that joining them can be seen.
  static FigureConfig Unit(RANK rank) {
    FigureConfig c;
    c.Rank = rank;
    c.Name = "骑士";
    c.m_introduction = "冲锋在前";
    c.attributeBase.ATK = 12.5f;
    c.attributeBase.MHP = 130.f;
    c.Trammels = {TRAMMELS::士兵, TRAMMELS::射手};
    return c;
  }
  static SacredConfig Relic(RANK rank) {
    SacredConfig c;
    c.Rank = rank;
    c.Icon = "emoji/💍";
    c.Name = "力量指环";
    c.Introduction = "攻击力提高";
    return c;
  }
  static ConsumablesConfig Consumable(RANK rank) {
    ConsumablesConfig c;
    c.Rank = rank;
    c.Icon = "emoji/🧪";
    c.Name = "治疗药水";
    c.Introduction = "恢复生命";
    return c;
  }

  // Every sprite an Image of the widget names, shown or not.
  static std::vector<std::string> SpritesOf(const engine::Component* widget) {
    // The true argument takes in inactive children, so parts hidden at first, such as the
    // explanation, are covered too. Images without a sprite name are skipped, and repeated names
    // stay in the list.
    std::vector<std::string> names;
    for (Image* i : widget->gameObject()->GetComponentsInChildren<Image>(true))
      if (!i->sprite.empty()) names.push_back(i->sprite);
    return names;
  }

  // Declared first because world binds to it and NewObject, which is given no world, needs one by
  // the time SetUp runs. The two raw pointers below refer to objects living in that world.
  engine::EngineWorld engine;
  engine::World& world = engine.world();
  engine::Canvas* canvas = nullptr;
  GameRoot* root = nullptr;
};

// Each rank gets one widget of each ranked kind, and the texts are compared with the configs
// above. The engraving has no rank, so it is built once after the loop.
TEST_F(Widgets, EveryRankBuildsItsWidgetsFromTheRootsTemplates) {
  // Copied out of the temporary that FromContent returns, so the set stays valid for the whole
  // test.
  const std::set<std::string> sprites = *KnownAssets::FromContent().sprites;
  std::set<std::string> cardFrames, itemFrames;
  for (int r = 0; r < 7; ++r) {
    SCOPED_TRACE(kRankNames[r]);
    const RANK rank = kRanks[r];

    CardBase* card = CardBase::Create(Unit(rank), parent());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->transform()->parent(), parent());
    EXPECT_EQ(card->NameText->text, "骑士");
    EXPECT_EQ(card->ATKText->text, "12.5");
    EXPECT_EQ(card->HPText->text, "130");
    EXPECT_EQ(card->explainText->text, "冲锋在前");
    EXPECT_TRUE(card->normal->activeInHierarchy());
    EXPECT_FALSE(card->explain->activeInHierarchy());  // the caller decides
    EXPECT_FALSE(card->PromotionFrameBig->activeSelf());
    EXPECT_FALSE(card->PromotionFrameSmall->activeSelf());
    // Unit names no skeleton, yet a preview object is still expected under PreviewRoot.
    ASSERT_NE(card->Preview.get(), nullptr);
    EXPECT_EQ(card->Preview->transform()->parent(), card->PreviewRoot->transform());
    // The frame is the Image on the widget's own root object, not the one in its Image field,
    // which shows the icon.
    cardFrames.insert(card->GetComponent<Image>()->sprite);

    SacredBase* relic = SacredBase::Create(Relic(rank), parent());
    ASSERT_NE(relic, nullptr);
    EXPECT_EQ(relic->NameText->text, "力量指环");
    EXPECT_EQ(relic->Image->sprite, "emoji/💍");
    EXPECT_EQ(relic->explainText->text, "攻击力提高");
    EXPECT_FALSE(relic->itemNumRoot->activeSelf());
    itemFrames.insert(relic->GetComponent<Image>()->sprite);

    EvolutionItemBase* potion = EvolutionItemBase::Create(Consumable(rank), parent());
    ASSERT_NE(potion, nullptr);
    EXPECT_EQ(potion->NameText->text, "治疗药水");
    EXPECT_EQ(potion->Image->sprite, "emoji/🧪");
    EXPECT_EQ(potion->explainText->text, "恢复生命");
    EXPECT_FALSE(potion->itemNumRoot->activeSelf());

    SelectItemBase* offeredPotion = SelectItemBase::Create(Consumable(rank), parent());
    SelectItemBase* offeredRelic = SelectItemBase::Create(Relic(rank), parent());
    ASSERT_NE(offeredPotion, nullptr);
    ASSERT_NE(offeredRelic, nullptr);
    EXPECT_EQ(offeredPotion->Image->sprite, "emoji/🧪");
    EXPECT_EQ(offeredRelic->NameText->text, "力量指环");
    EXPECT_EQ(offeredRelic->explainText->text, "攻击力提高");
    EXPECT_NE(offeredRelic->Tag.get(), nullptr);  // the offer writes it

    // A misspelt sprite in a template would otherwise only show as a blank picture, so each name
    // must be among the content's known sprites.
    for (const engine::Component* w : std::vector<const engine::Component*>{card, relic, potion, offeredRelic})
      for (const std::string& s : SpritesOf(w)) EXPECT_TRUE(sprites.count(s)) << w->name() << " names " << s;
  }
  // The frame follows the rank.
  EXPECT_EQ(cardFrames.size(), 7u);
  // Sets drop duplicates: if two ranks shared a frame, seven inserts would leave six entries.
  EXPECT_EQ(itemFrames.size(), 7u);

  EngravingConfig e;
  e.Icon = "emoji/🔥";
  e.Name = "烈焰刻印";
  e.Introduction = "灼烧敌人";
  EngravingBase* engraving = EngravingBase::Create(e, parent());
  ASSERT_NE(engraving, nullptr);
  EXPECT_EQ(engraving->NameText->text, "烈焰刻印");
  EXPECT_EQ(engraving->Image->sprite, "emoji/🔥");
  EXPECT_EQ(engraving->explainText->text, "灼烧敌人");
  // Create leaves the explanation hidden; ShowExplain turns it on.
  EXPECT_FALSE(engraving->explain->activeSelf());
  engraving->ShowExplain();
  EXPECT_TRUE(engraving->explain->activeInHierarchy());
  for (const std::string& s : SpritesOf(engraving)) EXPECT_TRUE(sprites.count(s)) << s;
}

// The preview is the unit's skeleton playing "idle" in a loop, drawn by the canvas under the
// preview parent and never taking a tap.
TEST_F(Widgets, ACardPreviewsItsUnitsSkeleton) {
  const std::set<std::string> sprites = *KnownAssets::FromContent().sprites;
  // Real units are looked up here rather than made by Unit, because the test needs configs that
  // name a skeleton asset.
  for (int id : {1, 1001, 2001}) {
    SCOPED_TRACE(id);
    const FigureConfig* unit = root->GetFigureConfig(id);
    ASSERT_NE(unit, nullptr);
    CardBase* card = CardBase::Create(*unit, parent(), 0.38f);
    ASSERT_NE(card, nullptr);
    ASSERT_NE(card->Preview.get(), nullptr);
    EXPECT_EQ(card->Preview->transform()->parent(), card->PreviewRoot->transform());
    auto* view = card->Preview->GetComponent<engine::SkeletonGraphic>();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->skeletonData(), nullptr);
    EXPECT_EQ(view->skeletonData()->name, unit->skeletonDataAsset);
    EXPECT_TRUE(sprites.count(view->skeletonData()->body)) << view->skeletonData()->body;
    // Track 0 carries the animation. Its entry is checked for null before the loop flag is read
    // through it.
    EXPECT_EQ(view->state().currentName(0), "idle");
    ASSERT_NE(view->state().GetCurrent(0), nullptr);
    EXPECT_TRUE(view->state().GetCurrent(0)->loop);
    // With raycasts off, a tap on the figure reaches whatever lies beneath it, so the preview
    // can't swallow input meant for the card.
    EXPECT_FALSE(view->raycastTarget);
  }
}

// No template for the rank, an unknown template, a template of another widget, no root: each
// logs and answers none, and nothing is left standing on the canvas.
TEST_F(Widgets, AMissingRankOrTemplateLogsAndAnswersNone) {
  // spoil breaks one thing in the root, create tries to build and returns whether it got a widget,
  // and logged is a piece of the message expected. The creates pass a null parent, so anything
  // left behind would stand at the top level, where the count below finds it.
  struct Case {
    const char* what;
    std::function<void(GameRoot&)> spoil;
    std::function<bool()> create;
    const char* logged;
  };
  const std::vector<Case> cases = {
      {"rank without entry", [](GameRoot& r) { r.FigureRankSprite.erase(RANK::EPIC); },
       [] { return CardBase::Create(Unit(RANK::EPIC), nullptr) != nullptr; }, "FigureRankSprite has no template"},
      {"rank outside the enumeration", [](GameRoot&) {},
       [] { return SacredBase::Create(Relic(static_cast<RANK>(42)), nullptr) != nullptr; },
       "SacredRankSprite has no template for rank 42"},
      {"unknown template", [](GameRoot& r) { r.EvolutionItemRankSprite[RANK::RARE] = "widgets/Nothing"; },
       [] { return EvolutionItemBase::Create(Consumable(RANK::RARE), nullptr) != nullptr; }, "widgets/Nothing"},
      {"template of another widget",
       [](GameRoot& r) { r.SelectItemSpriteBase[RANK::NORMAL] = r.FigureRankSprite[RANK::NORMAL]; },
       [] { return SelectItemBase::Create(Relic(RANK::NORMAL), nullptr) != nullptr; }, "has no SelectItemBase"},
      {"no engraving template", [](GameRoot& r) { r.EngravingBase.clear(); },
       [] { return EngravingBase::Create(EngravingConfig{}, nullptr) != nullptr; }, "no engraving template"},
      {"no game root", [](GameRoot&) { GameRoot::Instance.reset(); },
       [] { return CardBase::Create(Unit(RANK::NORMAL), nullptr) != nullptr; }, "no game root"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Set again in each round because a case may clear Instance, as the last one does. root itself
    // stays valid, being an object in the world and not owned by Instance.
    GameRoot::Instance = root;
    // These are copies, not references, so the tables can be put back after spoil has edited them.
    // A table spoiled by a new case must be saved and restored here as well.
    const auto cards = root->FigureRankSprite, potions = root->EvolutionItemRankSprite,
               offers = root->SelectItemSpriteBase;
    const std::string engraving = root->EngravingBase;
    c.spoil(*root);
    // Capture starts after the spoiling, so the expected message can only come from create or what
    // follows it.
    engine::Log::Capture log;
    EXPECT_FALSE(c.create());
    EXPECT_TRUE(log.Contains(c.logged)) << (log.Lines().empty() ? "" : log.Lines().back().text);
    // A half-built widget marked for destruction is still listed until the step, so counting
    // earlier would find it.
    world.Step();
    std::size_t left = 0;
    // Adds 1 for each object without a parent. The canvas and the root make 2, so one stray widget
    // would make 3.
    for (const GameObject* go : world.Objects()) left += go->transform()->parent() == nullptr;
    EXPECT_EQ(left, 2u);  // the canvas and the root
    root->FigureRankSprite = cards;
    root->EvolutionItemRankSprite = potions;
    root->SelectItemSpriteBase = offers;
    root->EngravingBase = engraving;
  }
}

// A template that lacks parts: the widget logs each missing part and fills the ones it has.
TEST_F(Widgets, AWidgetWithoutSomePartsLogsThemAndFillsTheRest) {
  // The smallest card that can be built: the CardBase component and one child, which its NameText
  // field refers to by name. Its other parts stay null, so the calls below must cope with that.
  auto tree = engine::JsonParse(R"({"name": "Bare", "components": [
      {"type": "RectTransform"}, {"type": "CardBase", "fields": {"NameText": "Name"}}],
    "children": [{"name": "Name", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]})");
  ASSERT_TRUE(tree);
  GameObject* go = engine::InstantiateJson(*tree, parent());
  ASSERT_NE(go, nullptr);
  CardBase* card = go->GetComponent<CardBase>();
  ASSERT_NE(card, nullptr);
  // One capture spans the rest of the test, so a part may be reported by either CardBaseSet or
  // ShowExplain. The message names the object, here "Bare", which tells an author which template
  // to mend.
  engine::Log::Capture log;
  card->CardBaseSet(Unit(RANK::NORMAL));
  card->ShowExplain(true);
  EXPECT_EQ(card->NameText->text, "骑士");
  for (const char* part : {"ATKText", "HPText", "PreviewRoot", "explainText", "TrammelsText", "explain", "normal"})
    EXPECT_TRUE(log.Contains(std::string("Bare has no ") + part)) << part;
  EXPECT_FALSE(log.Contains("PromotionFrameBig"));  // optional: not every template has the marks

  auto stackTree = engine::JsonParse(R"({"name": "BareStack", "components": [
      {"type": "RectTransform"}, {"type": "EvolutionItemBase"}]})");
  ASSERT_TRUE(stackTree);
  auto* stack = engine::InstantiateJson(*stackTree, parent())->GetComponent<EvolutionItemBase>();
  ASSERT_NE(stack, nullptr);
  stack->BaseSet(Consumable(RANK::NORMAL));
  stack->ItemNum(2);
  // The count is kept even though there is no text to show it, so game logic can rely on it
  // whatever the template lacks.
  EXPECT_EQ(stack->ItemNum(), 2);
  EXPECT_TRUE(log.Contains("BareStack has no itemNumText"));
}

// Callers size the widgets: 0.3 in the card grid, 0.5 in detail panels, 0.6 in offers and stacks.
TEST_F(Widgets, TheCallersScaleSizesTheWidget) {
  for (float scale : {0.3f, 0.5f, 0.6f, 1.f}) {
    SCOPED_TRACE(scale);
    CardBase* card = CardBase::Create(Unit(RANK::RARE), parent(), scale);
    SacredBase* relic = SacredBase::Create(Relic(RANK::RARE), parent(), scale);
    ASSERT_NE(card, nullptr);
    ASSERT_NE(relic, nullptr);
    // The scale is uniform and set on the widget's root transform, which is what makes the
    // children follow.
    EXPECT_EQ(card->transform()->localScale(), (engine::Vector3{scale, scale, scale}));
    // rect() gives the size in the widget's own units and ignores scale, while CanvasRect() gives
    // the size on the canvas. A part 200 wide at scale 0.3 should therefore measure 60 there.
    const engine::UIRect full = card->GetComponent<RectTransform>()->rect();
    const engine::UIRect shown = card->GetComponent<RectTransform>()->CanvasRect();
    EXPECT_NEAR(shown.width, full.width * scale, 1e-3f);
    EXPECT_NEAR(shown.height, full.height * scale, 1e-3f);
    // Its parts shrink with it.
    const engine::UIRect name = card->NameText->rectTransform()->CanvasRect();
    EXPECT_NEAR(name.width, card->NameText->rectTransform()->rect().width * scale, 1e-3f);
    EXPECT_NEAR(relic->GetComponent<RectTransform>()->CanvasRect().width,
                relic->GetComponent<RectTransform>()->rect().width * scale, 1e-3f);
  }
}

// Bonds are joined with a full-width comma, with none after the last, so a single bond stands
// alone and an empty list gives an empty text.
TEST_F(Widgets, ACardShowsItsBondsAndItsUnescapedExplanation) {
  struct Case {
    std::vector<TRAMMELS> bonds;
    const char* shown;
  };
  for (const Case& c : {Case{{TRAMMELS::士兵, TRAMMELS::射手}, "士兵，射手"}, Case{{}, ""},
                        Case{{TRAMMELS::龙}, "龙"}}) {
    FigureConfig unit = Unit(RANK::NORMAL);
    unit.Trammels = c.bonds;
    CardBase* card = CardBase::Create(unit, parent());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->TrammelsText->text, c.shown);
  }

  // Raw strings, so the configs hold a backslash followed by a letter, not a tab or line break.
  // The card's face shows the name untouched, while the explanation turns these pairs into real
  // control characters.
  FigureConfig unit = Unit(RANK::NORMAL);
  unit.Name = R"(老\t兵)";
  unit.m_introduction = R"(第一行\n第二行)";
  CardBase* card = CardBase::Create(unit, parent());
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->NameText->text, R"(老\t兵)");  // as stored
  EXPECT_EQ(card->explainNameText->text, "老\t兵");
  EXPECT_EQ(card->explainText->text, "第一行\n第二行");
}

// Filling a card again hides the promotion marks and replaces the preview.
TEST_F(Widgets, SettingACardAgainStartsFromAFreshFace) {
  // The marks are switched on by hand, as after a promotion offer, so that the refill has
  // something to hide.
  CardBase* card = CardBase::Create(Unit(RANK::LEGEND), parent());
  ASSERT_NE(card, nullptr);
  card->PromotionFrameBig->SetActive(true);
  card->PromotionFrameSmall->SetActive(true);
  card->PromotionPromptText->gameObject()->SetActive(true);
  // A Ref turns null once its object is gone, so it can tell a preview that is merely hidden from
  // one that was destroyed.
  engine::Ref<GameObject> first = card->Preview;

  FigureConfig other = Unit(RANK::LEGEND);
  other.Name = "弓手";
  other.attributeBase.ATK = 20.f;
  card->CardBaseSet(other);
  EXPECT_FALSE(card->PromotionFrameBig->activeSelf());
  EXPECT_FALSE(card->PromotionFrameSmall->activeSelf());
  EXPECT_FALSE(card->PromotionPromptText->gameObject()->activeSelf());
  EXPECT_EQ(card->NameText->text, "弓手");
  EXPECT_EQ(card->ATKText->text, "20");
  ASSERT_NE(card->Preview.get(), nullptr);
  EXPECT_NE(card->Preview.get(), first.get());
  // Destruction waits for the step, so without being hidden the old figure would be drawn over the
  // new one for a frame.
  EXPECT_FALSE(first->activeSelf());  // out of sight at once
  world.Step();
  EXPECT_EQ(first.get(), nullptr);
  // Exactly one child proves that refills don't pile previews up under PreviewRoot.
  EXPECT_EQ(card->PreviewRoot->transform()->children().size(), 1u);
}

// Face and explanation are never shown together, and the preview moves by kPreviewShift while the
// explanation is up.
TEST_F(Widgets, TheExplanationSwapsWithTheFaceAndLiftsThePreview) {
  CardBase* card = CardBase::Create(Unit(RANK::EPIC), parent());
  ASSERT_NE(card, nullptr);
  // The resting height comes from the template, so it is read before the first ShowExplain call
  // instead of being written down here.
  const float y = card->PreviewRoot->anchoredPosition().y;
  card->ShowExplain(true);
  EXPECT_TRUE(card->explain->activeSelf());
  EXPECT_FALSE(card->normal->activeSelf());
  EXPECT_FLOAT_EQ(card->PreviewRoot->anchoredPosition().y, y + CardBase::kPreviewShift);
  card->ShowExplain(false);
  EXPECT_FALSE(card->explain->activeSelf());
  EXPECT_TRUE(card->normal->activeSelf());
  EXPECT_FLOAT_EQ(card->PreviewRoot->anchoredPosition().y, y);
  // The layout is set, not shifted: repeated or out-of-turn calls keep the preview on its frame.
  CardBase* fresh = CardBase::Create(Unit(RANK::EPIC), parent());
  // Were the preview moved by a step up or down on each call, this sequence would add -1 - 1 + 1 +
  // 1 - 1 = -1 and leave it one kPreviewShift off. The same rank means the same template, so y
  // from the first card applies.
  for (bool show : {false, false, true, true, false}) fresh->ShowExplain(show);
  EXPECT_FLOAT_EQ(fresh->PreviewRoot->anchoredPosition().y, y);
  fresh->ShowExplain(true);
  EXPECT_FLOAT_EQ(fresh->PreviewRoot->anchoredPosition().y, y + CardBase::kPreviewShift);
}

// A new relic counts as one. The badge shows from two upwards, but its text is written for each
// count, so it reads "x1" or "x0" even while hidden.
TEST_F(Widgets, ARelicStackShowsItsBadgeFromTwo) {
  SacredBase* relic = SacredBase::Create(Relic(RANK::EPIC), parent(), 0.6f);
  ASSERT_NE(relic, nullptr);
  EXPECT_EQ(relic->ItemNum(), 1);
  struct Case {
    int count;
    bool badge;
  };
  // The counts go up and down so that the badge must switch off again as well as on.
  for (Case c : {Case{2, true}, Case{1, false}, Case{5, true}, Case{0, false}}) {
    relic->ItemNum(c.count);
    EXPECT_EQ(relic->ItemNum(), c.count);
    EXPECT_EQ(relic->itemNumText->text, "x" + std::to_string(c.count));
    EXPECT_EQ(relic->itemNumRoot->activeSelf(), c.badge) << c.count;
  }
  relic->ShowExplain();
  EXPECT_TRUE(relic->explain->activeSelf());
}

// A consumable stack used up tells its grid once and removes itself.
TEST_F(Widgets, AConsumableStackUsedUpLeavesItsGrid) {
  // Zero and a negative count both mean used up, so spending more than the stack holds must end
  // the same way.
  for (int last : {0, -1}) {
    SCOPED_TRACE(last);
    EvolutionItemBase* potion = EvolutionItemBase::Create(Consumable(RANK::NORMAL), parent(), 0.6f);
    ASSERT_NE(potion, nullptr);
    // Collects each stack announced by UsedUp, which shows both how often the event fired and
    // which stack it passed.
    std::vector<EvolutionItemBase*> told;
    potion->UsedUp += [&](EvolutionItemBase* stack) { told.push_back(stack); };

    potion->ItemNum(3);
    EXPECT_EQ(potion->itemNumText->text, "x3");
    EXPECT_TRUE(potion->itemNumRoot->activeSelf());
    potion->ItemNum(1);
    // One left is still a live stack: the badge goes but nobody is told.
    EXPECT_FALSE(potion->itemNumRoot->activeSelf());
    EXPECT_TRUE(told.empty());

    engine::Ref<EvolutionItemBase> ref = potion;
    potion->ItemNum(last);
    potion->ItemNum(last);  // a second write in the same frame tells nobody again
    // One entry after two writes: listeners may drop the stack from a list when told, so a second
    // call would do that twice.
    EXPECT_EQ(told, std::vector<EvolutionItemBase*>{potion});
    // The stack is still valid while UsedUp runs and disappears only in this step.
    world.Step();
    EXPECT_EQ(ref.get(), nullptr);
  }
}

}  // namespace
