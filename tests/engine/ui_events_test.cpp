/*
 * Drives pointer input through whole frames and checks which objects hear of it and in what order.
 * Frame sets the pointer state and steps the world once; the handler components then append their
 * object's name and the event to one list, which g_events points to while a test runs. Take hands
 * that list over and empties it, so a comparison covers only what happened since the last Take.
 * Later tests check button tints and clicks, scripted clicks by object name, and links in text.
 */
#include <string>
#include <vector>

#include "engine/input/InputScript.h"
#include "ui_test_support.h"

using namespace engine;
using namespace uitest;

namespace {

// Set in SetUp and cleared in TearDown. The handlers use it without a check, so they may run only
// between the two.
std::vector<std::string>* g_events = nullptr;

// Handles everything and logs "<object>:<event>".
struct Probe : Component,
               IPointerEnterHandler,
               IPointerExitHandler,
               IPointerDownHandler,
               IPointerUpHandler,
               IPointerClickHandler,
               IBeginDragHandler,
               IDragHandler,
               IEndDragHandler,
               IDropHandler {
  void Log(const char* e) { g_events->push_back(name() + ":" + e); }
  void OnPointerEnter(PointerEventData&) override { Log("enter"); }
  void OnPointerExit(PointerEventData&) override { Log("exit"); }
  void OnPointerDown(PointerEventData&) override { Log("down"); }
  void OnPointerUp(PointerEventData&) override { Log("up"); }
  void OnPointerClick(PointerEventData&) override { Log("click"); }
  void OnBeginDrag(PointerEventData&) override { Log("begin"); }
  void OnDrag(PointerEventData& e) override {
    Log("drag");
    lastDelta = e.delta;
  }
  void OnEndDrag(PointerEventData&) override { Log("end"); }
  void OnDrop(PointerEventData& e) override {
    Log("drop");
    // This is the object being dragged, not the one it lands on; the raw pointer is only compared.
    dropped = e.pointerDrag.get();
  }
  Vector2 lastDelta;
  GameObject* dropped = nullptr;
};

// Only press and click.
struct Clicker : Component, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler {
  // With no hover or drag handlers here, those events pass this object by and go to a parent that
  // takes them.
  void OnPointerDown(PointerEventData&) override { g_events->push_back(name() + ":down"); }
  void OnPointerUp(PointerEventData&) override { g_events->push_back(name() + ":up"); }
  void OnPointerClick(PointerEventData&) override { g_events->push_back(name() + ":click"); }
};

using VS = std::vector<std::string>;

class EventRouting : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    g_events = &events;
    system = NewObject("EventSystem")->AddComponent<EventSystem>();
  }
  void TearDown() override {
    g_events = nullptr;
    UiFixture::TearDown();
  }
  // An image at a canvas box; the canvas is the reference screen, so points are pointer pixels.
  Image* Panel(const std::string& name, float x, float y, float w, float h, Transform* parent = nullptr) {
    return Box(name, x, y, w, h, parent)->gameObject()->AddComponent<Image>();
  }
  template <class T = Probe>
  T* Handle(Component* c) {
    return c->gameObject()->AddComponent<T>();
  }
  // One simulated frame. The input state must be in place before world.Step(), which delivers the
  // events. A press is held turning from false to true between calls, so two calls in a row with
  // true make one press and a move.
  void Frame(float x, float y, bool held) {
    Input::BeginFrame();
    Input::SetPointer({x, y});
    Input::SetButton(0, held);
    world.Step();
  }
  void Click(float x, float y) {
    Frame(x, y, true);
    Frame(x, y, false);
  }
  VS Take() { return std::exchange(events, {}); }

  VS events;
  EventSystem* system = nullptr;
};

TEST_F(EventRouting, TopmostElementWins) {
  Handle(Panel("back", 0, 0, 200, 200));
  Handle(Panel("front", 50, 50, 100, 100));
  Click(100, 100);
  EXPECT_EQ(Take(), (VS{"front:down", "front:enter", "front:up", "front:click"}));
  Click(20, 20);
  // Within a frame the press is handled before the hover change, so back is pressed before front
  // is left.
  EXPECT_EQ(Take(), (VS{"back:down", "front:exit", "back:enter", "back:up", "back:click"}));
}

TEST_F(EventRouting, HigherSortingOrderCanvasIsOnTopOfLaterSiblings) {
  // hud is created after the dialog and would win among siblings; the order 5 of the popup's
  // canvas puts the dialog above it.
  Canvas* popup = NewObject("Popup")->AddComponent<Canvas>([](Canvas& c) { c.sortingOrder = 5; });
  Handle<Clicker>(Box("dialog", 0, 0, 300, 300, popup->transform())->gameObject()->AddComponent<Image>());
  Handle<Clicker>(Panel("hud", 0, 0, 300, 300));
  Click(10, 10);
  EXPECT_EQ(Take(), (VS{"dialog:down", "dialog:up", "dialog:click"}));
}

TEST_F(EventRouting, ElementsThatTakeNoRaysAreSkipped) {
  Handle<Clicker>(Panel("back", 0, 0, 200, 200));
  Image* overlay = Panel("overlay", 0, 0, 200, 200);
  overlay->raycastTarget = false;
  Handle<Clicker>(overlay);
  Image* off = Panel("disabled", 0, 0, 200, 200);
  off->SetEnabled(false);
  Image* hidden = Panel("hidden", 0, 0, 200, 200);
  hidden->gameObject()->SetActive(false);
  Click(10, 10);
  EXPECT_EQ(Take(), (VS{"back:down", "back:up", "back:click"}));
  EXPECT_TRUE(system->IsPointerOverGameObject());
  Frame(500, 500, false);
  EXPECT_FALSE(system->IsPointerOverGameObject());
}

TEST_F(EventRouting, CanvasGroupWithoutRaycastsLetsThePointerThrough) {
  Handle<Clicker>(Panel("table", 0, 0, 400, 400));
  RectTransform* hand = Box("hand", 0, 0, 400, 400);
  auto* group = hand->gameObject()->AddComponent<CanvasGroup>();
  Handle<Clicker>(Panel("card", 0, 0, 100, 100, hand->transform()));
  Click(10, 10);
  EXPECT_EQ(Take(), (VS{"card:down", "card:up", "card:click"}));
  // The flag on hand covers its child card, so the same point now reaches the table underneath.
  group->blocksRaycasts = false;
  Click(10, 10);
  EXPECT_EQ(Take(), (VS{"table:down", "table:up", "table:click"}));
  // A nested group that ignores its parents takes rays again.
  hand->transform()->GetChild(0)->gameObject()->AddComponent<CanvasGroup>([](CanvasGroup& g) { g.ignoreParentGroups = true; });
  Click(10, 10);
  EXPECT_EQ(Take(), (VS{"card:down", "card:up", "card:click"}));
}

TEST_F(EventRouting, EventsBubbleToTheNearestHandlingParent) {
  Image* row = Panel("row", 0, 0, 300, 100);
  Handle<Clicker>(row);
  Image* cell = Panel("cell", 0, 0, 100, 100, row->transform());
  Handle<Clicker>(cell);
  Panel("icon", 10, 10, 50, 50, cell->transform());  // no handler of its own
  // The point lies in icon, cell and row alike. The search goes up from icon and stops at cell, so
  // row hears nothing.
  Click(20, 20);
  EXPECT_EQ(Take(), (VS{"cell:down", "cell:up", "cell:click"}));
  Click(200, 20);
  EXPECT_EQ(Take(), (VS{"row:down", "row:up", "row:click"}));
}

TEST_F(EventRouting, ClickNeedsDownAndUpOnTheSameElement) {
  Handle<Clicker>(Panel("a", 0, 0, 100, 100));
  Handle<Clicker>(Panel("b", 200, 0, 100, 100));
  Frame(50, 50, true);
  Frame(250, 50, true);
  // The release goes to a, which was pressed, though the pointer is over b; b gets no event at
  // all, and a no click.
  Frame(250, 50, false);
  EXPECT_EQ(Take(), (VS{"a:down", "a:up"}));
  // Moving about inside the same element still clicks.
  Frame(50, 50, true);
  Frame(60, 60, true);
  Frame(55, 55, false);
  EXPECT_EQ(Take(), (VS{"a:down", "a:up", "a:click"}));
}

TEST_F(EventRouting, FullDragSequence) {
  Image* cardImage = Panel("card", 0, 0, 100, 100);
  Probe* card = Handle(cardImage);
  Probe* tile = Handle(Panel("tile", 400, 0, 100, 100));
  Frame(50, 50, true);
  Frame(55, 50, true);  // under the threshold: no drag yet
  EXPECT_EQ(Take(), (VS{"card:down", "card:enter"}));
  // The dragged card lets rays through to what lies under it.
  cardImage->raycastTarget = false;
  // Two moves for two stages: at (80, 50) the card is left and the drag begins, at (450, 50) the
  // tile is entered and the drag goes on.
  Frame(80, 50, true);
  Frame(450, 50, true);
  // The delta counts from the last frame, 450 - 80, not from the press at 50.
  EXPECT_EQ(card->lastDelta.x, 370.f);
  Frame(450, 50, false);
  // The release is at the same point as the last move, so it adds no card:drag. No click follows
  // either, as the pointer is not over the card.
  EXPECT_EQ(Take(), (VS{"card:exit", "card:begin", "card:drag", "tile:enter", "card:drag", "card:up", "tile:drop", "card:end"}));
  EXPECT_EQ(tile->dropped, card->gameObject());
}

TEST_F(EventRouting, AnObjectDraggedBackOntoItselfIsStillClicked) {
  Handle(Panel("card", 0, 0, 100, 100));
  Frame(20, 50, true);
  Frame(80, 50, true);
  // The card still takes rays here, so it is both the pressed element and the drop target: it gets
  // a click and a drop on itself.
  Frame(80, 50, false);
  EXPECT_EQ(Take(), (VS{"card:down", "card:enter", "card:begin", "card:drag", "card:up", "card:click", "card:drop", "card:end"}));
}

TEST_F(EventRouting, DragFromAPressedChildCancelsTheChildsPress) {
  Image* list = Panel("list", 0, 0, 300, 300);
  Handle(list);
  Handle<Clicker>(Panel("entry", 0, 0, 300, 50, list->transform()));
  // The entry has no drag handler: the list drags, the entry's press ends without a click, and the
  // drop on the entry bubbles up to the list.
  Frame(10, 10, true);
  Frame(10, 40, true);
  Frame(10, 40, false);
  // entry:up comes when the drag begins, not at the release, so the release frame brings the list
  // only its drop and end.
  EXPECT_EQ(Take(), (VS{"entry:down", "list:enter", "entry:up", "list:begin", "list:drag", "list:drop", "list:end"}));
}

TEST_F(EventRouting, HoverEntersAndExitsTheChain) {
  Image* parent = Panel("parent", 0, 0, 300, 300);
  Handle(parent);
  Handle(Panel("child", 0, 0, 100, 100, parent->transform()));
  // Hover goes on up the chain, the innermost handler first, unlike a press, which stops at the
  // nearest one.
  Frame(10, 10, false);
  EXPECT_EQ(Take(), (VS{"child:enter", "parent:enter"}));
  Frame(200, 200, false);
  EXPECT_EQ(Take(), (VS{"child:exit"}));
  Frame(600, 600, false);
  EXPECT_EQ(Take(), (VS{"parent:exit"}));
}

TEST_F(EventRouting, WorldObjectsGetThePointerWhenTheCanvasDoesNot) {
  GameObject* unit = NewObject("unit");
  unit->AddComponent<Clicker>();
  // Returns the world object at a pointer position, or null for none; here anything right of x =
  // 600 counts as the unit.
  system->worldRaycast = [unit](Vector2 p) { return p.x > 600 ? unit : nullptr; };
  Handle<Clicker>(Panel("button", 600, 0, 100, 100));
  // At (650, 50) both the button and the world ray would hit, and the canvas wins; at (900, 300)
  // only the unit is there.
  Click(650, 50);
  Click(900, 300);
  EXPECT_EQ(Take(), (VS{"button:down", "button:up", "button:click", "unit:down", "unit:up", "unit:click"}));
  EXPECT_FALSE(system->IsPointerOverGameObject());
  EXPECT_EQ(system->pointer().pointerCurrentRaycast.gameObject.get(), unit);
}

TEST_F(EventRouting, ACardDraggedOffTheCanvasDropsOnTheWorldObjectBelow) {
  Image* cardImage = Panel("card", 0, 0, 100, 100);
  Probe* card = Handle(cardImage);
  GameObject* tile = NewObject("tile");
  tile->AddComponent<Probe>();
  system->worldRaycast = [tile](Vector2 p) { return p.x > 300 ? tile : nullptr; };
  Frame(50, 50, true);
  cardImage->raycastTarget = false;  // as a dragged card does
  Frame(400, 50, true);
  Frame(400, 50, false);
  // Hover moves first in a frame, then the drag.
  EXPECT_EQ(Take(), (VS{"card:down", "card:enter", "card:exit", "tile:enter", "card:begin", "card:drag", "card:up",
                        "tile:drop", "card:end"}));
  EXPECT_EQ(tile->GetComponent<Probe>()->dropped, card->gameObject());
  EXPECT_FALSE(system->pointer().pointerCurrentRaycast.isUI);
}

TEST_F(EventRouting, PointerMapsThroughTheCanvasScale) {
  Canvas::SetScreenSize(1920, 1080);
  Handle<Clicker>(Panel("centre", 600, 320, 80, 80));
  // Input reports reference pixels: the centre of the reference screen is the canvas centre.
  Click(640, 360);
  Click(100, 100);
  EXPECT_EQ(Take(), (VS{"centre:down", "centre:up", "centre:click"}));
  // The last click was at x = 100, and the screen is 1920 / 1280 = 1.5 times the reference, so
  // 150.
  EXPECT_NEAR(system->pointer().position.x, 150.f, 0.01f);  // screen pixels
}

TEST_F(EventRouting, MaskedChildrenAreHitOnlyInsideTheMask) {
  RectTransform* view = Box("view", 0, 0, 100, 100);
  view->gameObject()->AddComponent<RectMask2D>();
  // The row spans y from -50 to 250, the mask only 0 to 100.
  Handle<Clicker>(Panel("row", 0, -50, 100, 300, view->transform()));
  Click(50, 50);
  Click(50, 150);  // the row reaches here, the mask does not
  EXPECT_EQ(Take(), (VS{"row:down", "row:up", "row:click"}));
}

TEST_F(EventRouting, ButtonsClickWhenInteractableAndTint) {
  Image* img = Panel("Buy", 0, 0, 100, 50);
  auto* button = img->gameObject()->AddComponent<Button>();
  int clicks = 0;
  button->onClick.Subscribe([&] { ++clicks; });
  Frame(10, 10, true);
  EXPECT_EQ(img->tint, button->colors.pressedColor);
  Frame(10, 10, false);
  EXPECT_EQ(clicks, 1);
  button->interactable = false;
  Click(10, 10);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(img->tint, button->colors.disabledColor);
  button->interactable = true;
  // The button's own flag is on again, but a group on the same object switches it off just as
  // well.
  img->gameObject()->AddComponent<CanvasGroup>([](CanvasGroup& g) { g.interactable = false; });
  Click(10, 10);
  EXPECT_EQ(clicks, 1);
}

// The tint keeps the groups it found on the chain up to the root until that chain changes: a group
// added, destroyed or switched above the button, or the button moved under another group, shows in
// the next frame; changes elsewhere under the same root leave it.
TEST_F(EventRouting, ButtonTintFollowsTheCanvasGroupsAboveIt) {
  RectTransform* outer = Box("outer", 0, 0, 400, 400);
  RectTransform* inner = Box("inner", 0, 0, 200, 200, outer->transform());
  // This group is off from the start but not above the button, so the first tint must still be
  // normal.
  RectTransform* other = Box("other", 200, 200, 100, 100);
  other->gameObject()->AddComponent<CanvasGroup>([](CanvasGroup& g) { g.interactable = false; });
  Image* img = Panel("Buy", 0, 0, 100, 50, inner->transform());
  auto* button = img->gameObject()->AddComponent<Button>();
  const Color normal = button->colors.normalColor, off = button->colors.disabledColor;
  // The pointer stays clear of the button throughout, so no hover or press colour mixes in.
  Frame(500, 500, false);
  EXPECT_EQ(img->tint, normal);

  auto* group = outer->gameObject()->AddComponent<CanvasGroup>([](CanvasGroup& g) { g.interactable = false; });
  Frame(500, 500, false);
  EXPECT_EQ(img->tint, off) << "a group added two levels up";
  Box("sibling", 0, 0, 10, 10, outer->transform());
  Frame(500, 500, false);
  EXPECT_EQ(img->tint, off) << "a new sibling changes nothing";
  group->interactable = true;
  Frame(500, 500, false);
  EXPECT_EQ(img->tint, normal) << "the flag is read each frame";
  inner->gameObject()->AddComponent<CanvasGroup>([](CanvasGroup& g) { g.interactable = false; });
  group->interactable = false;
  // Ignoring parents here only cuts off groups above outer; inner's group lies below it and still
  // turns the button off.
  group->ignoreParentGroups = true;
  Frame(500, 500, false);
  EXPECT_EQ(img->tint, off);
  Destroy(inner->gameObject()->GetComponent<CanvasGroup>());
  group->interactable = true;
  Frame(500, 500, false);
  EXPECT_EQ(img->tint, normal) << "a destroyed group no longer counts";

  img->transform()->SetParent(other->transform());
  Frame(500, 500, false);
  EXPECT_EQ(img->tint, off) << "moved under another group";
  // The chain is now Buy, other, inner, outer. inner's group is destroyed, so what counts is
  // whether other shuts out the group on outer.
  other->transform()->SetParent(inner->transform());
  other->gameObject()->GetComponent<CanvasGroup>()->ignoreParentGroups = true;
  other->gameObject()->GetComponent<CanvasGroup>()->interactable = true;
  group->interactable = false;
  Frame(500, 500, false);
  EXPECT_EQ(img->tint, normal) << "its parent moved under a group that its own group ignores";
  // With the cut removed the walk reaches outer, whose group is off, although other's own group is
  // on.
  other->gameObject()->GetComponent<CanvasGroup>()->ignoreParentGroups = false;
  Frame(500, 500, false);
  EXPECT_EQ(img->tint, off) << "its parent moved under a non-interactable group";
}

TEST_F(EventRouting, ScriptsClickObjectsByName) {
  auto* button = Panel("Start", 500, 500, 100, 50)->gameObject()->AddComponent<Button>();
  int clicks = 0;
  button->onClick.Subscribe([&] { ++clicks; });
  Panel("Label", 0, 0, 10, 10);
  ASSERT_TRUE(InputScript::clickHandler);
  // The handler delivers the click within the call; no frame is stepped here.
  EXPECT_TRUE(InputScript::clickHandler("Start"));
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(InputScript::clickHandler("Label"));  // nothing there takes clicks
  EXPECT_FALSE(InputScript::clickHandler("Nobody"));
  button->gameObject()->SetActive(false);
  EXPECT_FALSE(InputScript::clickHandler("Start"));
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventRouting, AnInputScriptClickReachesTheButton) {
  auto* button = Panel("Start", 500, 500, 100, 50)->gameObject()->AddComponent<Button>();
  int clicks = 0;
  button->onClick.Subscribe([&] { ++clicks; });
  std::string error;
  auto script = InputScript::Parse("2 click Start\n", &error);
  ASSERT_TRUE(script) << error;
  for (int frame = 1; frame <= 3; ++frame) {
    Input::BeginFrame();
    // The script acts after BeginFrame and before the step, where Frame sets the pointer. The
    // frames before and after 2 show that the click comes once and not again.
    script->Apply(frame);
    world.Step();
  }
  EXPECT_EQ(clicks, 1);
}

// A wait holds the script until the button takes clicks (shown and interactable), and everything
// after it comes that much later.
TEST_F(EventRouting, AScriptWaitHoldsLaterEventsUntilTheButtonTakesClicks) {
  auto* button = Panel("Start", 500, 500, 100, 50)->gameObject()->AddComponent<Button>();
  std::vector<int> clicks;
  // Declared outside the loops because the click callback holds a reference to it and records the
  // frame of each click.
  int frame = 0;
  button->onClick.Subscribe([&] { clicks.push_back(frame); });
  button->gameObject()->SetActive(false);
  std::string error;
  auto script = InputScript::Parse("2 wait Start\n2 click Start\n4 click Start\n", &error);
  ASSERT_TRUE(script) << error;
  for (frame = 1; frame <= 20; ++frame) {
    if (frame == 5) {
      button->gameObject()->SetActive(true);
      button->interactable = false;
    }
    if (frame == 8) button->interactable = true;
    Input::BeginFrame();
    script->Apply(frame);
    world.Step();
  }
  // The wait was due in frame 2 and ended in 8, so what follows moves by 6: the clicks of frames 2
  // and 4 come in 8 and 10.
  EXPECT_EQ(clicks, (std::vector<int>{8, 10}));
  EXPECT_TRUE(script->finished(11));

  // Of alternatives, any one that takes clicks ends the wait.
  clicks.clear();
  // No object is called Other, yet Start alone is enough; it takes clicks at once, so nothing is
  // delayed.
  script = InputScript::Parse("1 wait Other|Start\n1 click Start\n", &error);
  ASSERT_TRUE(script) << error;
  for (frame = 1; frame <= 3; ++frame) {
    Input::BeginFrame();
    script->Apply(frame);
    world.Step();
  }
  EXPECT_EQ(clicks, (std::vector<int>{1}));
}

TEST_F(EventRouting, LinksInTextReportTheirId) {
  Image* panel = Panel("panel", 0, 0, 400, 100);
  Handle<Clicker>(panel);
  auto* text = Box("caption", 0, 50, 400, 50, panel->transform())->gameObject()->AddComponent<Text>([](Text& t) {
    t.fontSize = 20.f;
    t.text = "ab<link=rules>cd</link>";
  });
  std::vector<std::string> links;
  text->onLinkClick.Subscribe([&](const std::string& id) { links.push_back(id); });
  // The link takes the click for itself: the panel still gets down and up, but no click.
  Click(30, 95);  // on "cd" (x 22..44 of the first line)
  Click(5, 95);   // on "ab": an ordinary click, bubbling to the panel
  EXPECT_EQ(links, (VS{"rules"}));
  EXPECT_EQ(Take(), (VS{"panel:down", "panel:up", "panel:down", "panel:up", "panel:click"}));
}

}  // namespace
