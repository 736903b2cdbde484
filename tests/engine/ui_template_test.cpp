/*
 * Builds objects from JSON templates and checks that their placement, fields and children match
 * the text. Each tree is parsed, instantiated under a parent and then read back through its
 * components. A copy of a live object must carry over its current place. For trees with members of
 * the wrong kind, both the log written while building and the separate checker must report a
 * problem.
 */
#include "engine/data/Json.h"
#include "engine/data/Log.h"
#include "engine/data/Template.h"
#include "ui_test_support.h"

using namespace engine;
using namespace uitest;

namespace {

class UiTemplate : public UiFixture {};

// A card widget as a content template would write it.
const char* kCard = R"({
  "name": "Card",
  "components": [
    {"type": "RectTransform", "fields": {"anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 0, "y": 0},
      "pivot": {"x": 0, "y": 0}, "anchoredPosition": {"x": 30, "y": 40}, "sizeDelta": {"x": 90, "y": 120}}},
    {"type": "Image", "fields": {"color": "#FF000080", "sprite": "ui/panel", "raycastTarget": true}},
    {"type": "Button", "fields": {"interactable": false, "targetGraphic": ""}}
  ],
  "children": [
    {"name": "Caption", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 0},
        "pivot": {"x": 0.5, "y": 0}, "sizeDelta": {"x": 0, "y": 30}}},
      {"type": "Text", "fields": {"text": "骑士", "fontSize": 18, "alignment": 4, "color": {"r": 0, "g": 0, "b": 0}}}
    ]}
  ]
})";

TEST_F(UiTemplate, AWidgetTemplateBuildsItsPlacementAndFields) {
  auto tree = JsonParse(kCard);
  ASSERT_TRUE(tree);
  GameObject* card = InstantiateJson(*tree, canvas->transform());
  ASSERT_NE(card, nullptr);
  ExpectRect(card->GetComponent<RectTransform>()->CanvasRect(), 30, 40, 90, 120);
  Image* img = card->GetComponent<Image>();
  EXPECT_EQ(img->sprite, "ui/panel");
  // The last hex pair is alpha: 80 is 128, and 128 / 255 is about 0.502.
  EXPECT_NEAR(img->color.a, 128.f / 255.f, 1e-3f);
  Button* button = card->GetComponent<Button>();
  EXPECT_FALSE(button->interactable);
  EXPECT_EQ(button->targetGraphic.get(), img);
  GameObject* caption = card->transform()->Find("Caption")->gameObject();
  Text* text = caption->GetComponent<Text>();
  EXPECT_EQ(text->text, "骑士");
  EXPECT_EQ(text->alignment, TextAnchor::MiddleCenter);
  // The template gives this colour as an object without alpha, unlike the card's hex string; both
  // forms must load.
  EXPECT_EQ(text->color, Color::Black());
  // The caption's anchors span the card's width, so a delta of 0 gives 90, and it sits on the
  // card's bottom edge with its own height of 30.
  ExpectRect(caption->GetComponent<RectTransform>()->CanvasRect(), 30, 40, 90, 30);
}

TEST_F(UiTemplate, ACopyOfALiveWidgetKeepsWhereItWasMoved) {
  auto tree = JsonParse(kCard);
  ASSERT_TRUE(tree);
  GameObject* card = InstantiateJson(*tree, canvas->transform());
  // Moved through the Transform, as tweens do, and never read back since.
  Vector3 lp = card->transform()->localPosition();
  card->transform()->SetLocalPosition(lp + Vector3{100, 0, 0});
  // Keep reads of the rectangle or anchored position out of the gap between the move and this
  // copy: a read could bring the stored placement up to date and hide what is tested.
  GameObject* copy = Instantiate(card, canvas->transform());
  ASSERT_NE(copy, nullptr);
  ExpectRect(copy->GetComponent<RectTransform>()->CanvasRect(), 130, 40, 90, 120);
  // References inside the tree must point into the copy: the button's target is the copy's own
  // Image, not the source's.
  EXPECT_EQ(copy->GetComponent<Button>()->targetGraphic.get(), copy->GetComponent<Image>());
  EXPECT_EQ(copy->transform()->Find("Caption")->gameObject()->GetComponent<Text>()->text, "骑士");
}

}  // namespace

// Members of the wrong kind anywhere in a tree: each is skipped with a line naming the field and
// the template, the rest is built, and the checker lists the same problems.
TEST_F(UiTemplate, WrongKindsOfMembersAreSkippedWithALineNamingThem) {
  struct Case {
    const char* json;
    const char* field;  // named in the line
  };
  // Some rows hold several faults, but the loop looks for one text per row. 4000000000 is a number
  // yet exceeds 2147483647, the largest signed 32-bit integer, so values out of range belong here
  // too.
  const Case cases[] = {
      {R"({"name": 1})", "'name'"},
      {R"({"name": "A", "components": [{"type": 5}]})", "'type'"},
      {R"({"name": "A", "components": [7]})", "component 0"},
      {R"({"name": "A", "components": {"type": "Image"}})", "'components'"},
      {R"({"name": "A", "children": {"name": "B"}})", "'children'"},
      {R"({"name": "A", "children": [3, {"name": []}]})", "not a JSON object"},
      {R"({"name": "A", "position": 5, "layer": [1]})", "'position'"},
      {R"({"name": "A", "layer": 4000000000})", "'layer'"},
      {R"({"name": "A", "active": "no", "components": [{"type": "Image", "enabled": 1}]})", "'active'"},
      {R"({"name": "A", "components": [{"type": "Image", "fields": [1]}]})", "'fields'"},
      {R"({"name": "A", "components": [{"type": "Image", "fields": {"raycastTarget": "yes"}}]})", "Image"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    auto tree = JsonParse(c.json);
    ASSERT_TRUE(tree);
    // A capture per row, opened before the build, keeps one row's lines from answering for
    // another.
    Log::Capture log;
    GameObject* go = nullptr;
    EXPECT_NO_THROW(go = InstantiateJson(*tree, canvas->transform()));
    ASSERT_NE(go, nullptr);
    // The guard keeps back() from being called on an empty list, which is undefined, when nothing
    // was logged.
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.field)) << (log.Lines().empty() ? "" : log.Lines().back().text);
    const std::vector<std::string> problems = TemplateProblems(*tree, "templates/t.json");
    ASSERT_FALSE(problems.empty());
    // rfind from position 0 can match only at the start, so this tests for the prefix made from
    // the name passed above.
    EXPECT_EQ(problems[0].rfind("templates/t.json: ", 0), 0u) << problems[0];
  }
  // A sound tree has none.
  EXPECT_TRUE(TemplateProblems(*JsonParse(kCard), "card").empty());
}

// A screen template with its own canvas built under a plain object (a folder of screens): the
// canvas lays itself out while the tree wakes, before its children's rectangles have woken, and
// the children still stand where the template puts them.
TEST_F(UiTemplate, AScreenWithItsOwnCanvasBuiltUnderAPlainObjectKeepsItsChildrensPlaces) {
  auto tree = JsonParse(R"({"name": "Popup", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 1},
        "sizeDelta": {"x": 0, "y": 0}}},
      {"type": "Canvas", "fields": {}}],
    "children": [
      {"name": "Back", "components": [{"type": "RectTransform", "fields": {"anchoredPosition": {"x": 0, "y": 40},
        "sizeDelta": {"x": 640, "y": 380}}}],
       "children": [{"name": "Title", "components": [{"type": "RectTransform", "fields": {
         "anchorMin": {"x": 0.5, "y": 1}, "anchorMax": {"x": 0.5, "y": 1}, "pivot": {"x": 0.5, "y": 1},
         "anchoredPosition": {"x": 0, "y": -20}, "sizeDelta": {"x": 480, "y": 70}}}]}]},
      {"name": "Ok", "components": [{"type": "RectTransform", "fields": {"anchoredPosition": {"x": 0, "y": -230},
        "sizeDelta": {"x": 240, "y": 76}}}]}]})");
  ASSERT_TRUE(tree);
  GameObject* folder = NewObject("Screens");
  GameObject* popup = InstantiateJson(*tree, folder->transform());
  ASSERT_NE(popup, nullptr);
  auto rectOf = [&](const char* path) { return popup->transform()->Find(path)->gameObject()->GetComponent<RectTransform>(); };
  EXPECT_EQ(rectOf("Back")->anchoredPosition(), (Vector2{0, 40}));
  EXPECT_EQ(rectOf("Back/Title")->anchoredPosition(), (Vector2{0, -20}));
  EXPECT_EQ(rectOf("Ok")->anchoredPosition(), (Vector2{0, -230}));
  const Vector2 screen = Canvas::screenSize();
  // The template gives no anchors or pivot here, so the centre defaults apply: at 1280x720, x =
  // 640 - 120 = 520 and y = 360 - 230 - 38 = 92. Using the screen size as the canvas size holds
  // only because the scale is 1.
  ExpectRect(rectOf("Ok")->CanvasRect(), screen.x / 2 - 120, screen.y / 2 - 230 - 38, 240, 76);
}
