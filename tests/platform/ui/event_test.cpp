/*
 * Checks which objects receive pointer events and in what order, from hovering and clicking to
 * dragging and scrolling. The recorders append "name:event" strings to one shared log, and the
 * tests compare it as a sequence or count entries in it. The log is emptied whenever it is taken,
 * so a check sees what arrived since the last one. Down, Move and Up are followed by a Step before
 * the log is read, and several of them may share one Step to test their order.
 */
#include <gtest/gtest.h>

#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "ui_fixture.h"

using namespace platform;
using uitest::Recorder;
using uitest::UiTest;
using Events = std::vector<std::string>;

namespace {

class DragRecorder : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  // Borrowed, not owned. It has to be set before the first drag event, since the handlers use it
  // without a check.
  Events* log = nullptr;
  void OnBeginDrag(PointerEventData&) override { log->push_back(name() + ":begin"); }
  void OnDrag(PointerEventData&) override { log->push_back(name() + ":drag"); }
  void OnEndDrag(PointerEventData&) override { log->push_back(name() + ":end"); }
};

// Relays only the end of a drag, like a "load more at the end" helper beside a scroll view.
class EndDragRelay : public Component, public IEndDragHandler {
 public:
  int ends = 0;
  void OnEndDrag(PointerEventData&) override { ++ends; }
};

// Passes the clicks it gets to one target among the objects under the pointer, like a cover with a
// hole that lets taps reach the highlighted control below.
class PassThrough : public Component, public IPointerClickHandler {
 public:
  Ref<GameObject> target;
  void OnPointerClick(PointerEventData& d) override {
    std::vector<RaycastResult> hits;
    // Uses the position in the event being handled, so the list holds the objects under this very
    // pointer.
    EventSystem::current()->RaycastAll(d, hits);
    for (const RaycastResult& h : hits) {
      if (h.gameObject == target) {
        // Execute delivers to the target alone and does not climb to its parents. If the target is
        // not among the hits, the loop ends and the click goes nowhere.
        ExecuteEvents::Execute(target.Get(), d, ExecuteEvents::pointerClickHandler);
        return;
      }
    }
  }
};

class UiEventTest : public UiTest {
 protected:
  void SetUp() override {
    // The panel has no graphic of its own, so it gets its events by way of Left and Right; the gap
    // between them, x 490..590, hits nothing.
    panel = MakeRect("Panel", {0, 0}, {600, 200});  // x 240..840, y 860..1060
    Record(panel->gameObject());
    left = MakeImage("Left", {-150, 0}, {200, 200}, panel);   // x 290..490
    right = MakeImage("Right", {150, 0}, {200, 200}, panel);  // x 590..790
    Record(left->gameObject());
    Record(right->gameObject());
  }
  // Each call adds another Recorder, so calling it twice for one object logs that object's events
  // twice.
  void Record(GameObject& g) { g.AddComponent<Recorder>()->log = &log; }
  Events Take() {
    Events out;
    // The swap hands the entries over and leaves the log empty in one go.
    out.swap(log);
    return out;
  }

  Events log;
  RectTransform* panel = nullptr;
  Image* left = nullptr;
  Image* right = nullptr;
};

// Hover events run from the child outwards, and only for objects whose state changes.
TEST_F(UiEventTest, EnterAndExitFollowThePointerAndMovingObjects) {
  Move({390, 960});
  Step();
  EXPECT_EQ(Take(), (Events{"Left:enter", "Panel:enter"}));
  EXPECT_TRUE(events->IsPointerOverGameObject());
  Move({690, 960});
  Step();
  EXPECT_EQ(Take(), (Events{"Left:exit", "Right:enter"}));  // the common parent stays entered
  Move({50, 50});
  Step();
  EXPECT_EQ(Take(), (Events{"Right:exit", "Panel:exit"}));
  EXPECT_FALSE(events->IsPointerOverGameObject());

  // The pointer stands still; the object moves away under it.
  Move({390, 960});
  Step();
  Take();
  // Lifts Left to y 1360..1560, away from the pointer at y 960. The hover state follows with no
  // new input, because it is worked out again on a Step.
  left->rectTransform()->anchoredPosition = {-150, 500};
  Step();
  EXPECT_EQ(Take(), (Events{"Left:exit", "Panel:exit"}));
  Step();
  // The exits are reported once and not repeated in later frames.
  EXPECT_EQ(Take(), (Events{}));
}

TEST_F(UiEventTest, ClickOnlyWhenDownAndUpHitTheSameObject) {
  // Both events are handled in one Step, in their order. The release goes to Left, where the press
  // began, and only then does the hover pass to Right.
  Down({390, 960});
  Up({690, 960});
  Step();
  EXPECT_EQ(Take(),
            (Events{"Left:enter", "Panel:enter", "Left:down", "Left:up", "Left:exit", "Right:enter"}));
  Down({690, 960});
  // A shift of 5 px in each direction still ends on Right and is too small for a drag, so the
  // click stands.
  Up({695, 965});
  Step();
  EXPECT_EQ(Take(), (Events{"Right:down", "Right:up", "Right:click"}));
  // Down over nothing, up over an object: no click either.
  Move({50, 50});
  Down({50, 50});
  Step();
  Up({690, 960});
  Step();
  Events l = Take();
  EXPECT_EQ(std::count(l.begin(), l.end(), "Right:click"), 0);
}

TEST_F(UiEventTest, TouchEntersBeforeDownAndExitsAfterUp) {
  // The second argument is the touch id. A touch has no position before it lands, so the enter
  // events come along with the press.
  Down({390, 960}, 0);
  Step();
  EXPECT_EQ(Take(), (Events{"Left:enter", "Panel:enter", "Left:down"}));
  Step();  // held still: nothing new
  EXPECT_EQ(Take(), (Events{}));
  Up({390, 960}, 0);
  Step();
  // Lifting the finger removes the pointer, hence the exits; after a mouse release the object
  // stays entered.
  EXPECT_EQ(Take(), (Events{"Left:up", "Left:click", "Left:exit", "Panel:exit"}));
  EXPECT_FALSE(events->IsPointerOverGameObject(0));
}

TEST_F(UiEventTest, EventsGoToTheFirstHandlerUpTheChain) {
  // A child without handlers: its parent (with a handler) gets down, up and click.
  Image* icon = MakeImage("Icon", {0, 0}, {50, 50}, &right->transform());
  Tap({690, 960});
  Events l = Take();
  EXPECT_EQ(std::count(l.begin(), l.end(), "Right:click"), 1);
  // The search ends at Right, the first object with a handler, so Panel sees no click.
  EXPECT_EQ(std::count(l.begin(), l.end(), "Panel:click"), 0);
  (void)icon;

  // Every handler component on that first object gets the event.
  Record(right->gameObject());
  Tap({690, 960});
  l = Take();
  EXPECT_EQ(std::count(l.begin(), l.end(), "Right:click"), 2);

  // Delivery to one chosen object only.
  PointerEventData data;
  EXPECT_TRUE(ExecuteEvents::Execute(&panel->gameObject(), data, &IPointerClickHandler::OnPointerClick));
  EXPECT_EQ(Take(), (Events{"Panel:click"}));
  // Returns the object that took the event, here the icon's parent.
  EXPECT_EQ(ExecuteEvents::ExecuteHierarchy(&icon->gameObject(), data, &IPointerClickHandler::OnPointerClick),
            &right->gameObject());
  // No object from the icon upwards handles drags, so the lookup gives null.
  EXPECT_EQ(ExecuteEvents::GetEventHandler<IDragHandler>(&icon->gameObject()), nullptr);
}

TEST_F(UiEventTest, DragPastTheThresholdCancelsTheClickOfThePressedObject) {
  // Both drag handlers sit on Panel while Left is the object pressed, so the drag goes to an
  // ancestor of the click target.
  auto* drag = panel->gameObject().AddComponent<DragRecorder>();
  drag->log = &log;
  auto* relay = panel->gameObject().AddComponent<EndDragRelay>();

  // Within the threshold: a click, no drag.
  Down({390, 960});
  Step();
  // About 6.4 px from the press, which is still within the threshold; the second part moves 30 px.
  Move({395, 964});
  Step();
  Up({395, 964});
  Step();
  Events l = Take();
  EXPECT_EQ(std::count(l.begin(), l.end(), "Left:click"), 1);
  EXPECT_EQ(std::count(l.begin(), l.end(), "Panel:begin"), 0);

  Down({390, 960});
  Step();
  Take();
  Move({390, 990});
  Step();
  // At the start of the drag Left is released between the begin and the first drag event, which is
  // what rules out a click later.
  EXPECT_EQ(Take(), (Events{"Panel:begin", "Left:up", "Panel:drag"}));
  Move({390, 1000});
  Up({390, 1000});
  Step();
  l = Take();
  EXPECT_EQ(std::count(l.begin(), l.end(), "Left:click"), 0);
  EXPECT_EQ(std::count(l.begin(), l.end(), "Left:up"), 0);  // already released at drag start
  EXPECT_EQ(std::count(l.begin(), l.end(), "Panel:end"), 1);
  EXPECT_EQ(relay->ends, 1);  // both handlers on the drag object
}

TEST_F(UiEventTest, AnEventCanBePassedOnToAChosenObjectBelow) {
  // Covers the whole screen above the panel, so Left and Right get nothing unless the cover passes
  // it on.
  Image* cover = MakeImage("Cover", {540, 960}, {1080, 1920});
  auto* pass = cover->gameObject().AddComponent<PassThrough>();
  pass->target = Ref<GameObject>(&right->gameObject());
  Tap({690, 960});
  EXPECT_EQ(Take(), (Events{"Right:click"}));  // not its parent, not the left one
  // Left is under the pointer here, but the target Right is not, so nothing is passed on.
  Tap({390, 960});
  EXPECT_EQ(Take(), (Events{}));
}

TEST_F(UiEventTest, EventTriggerMapsEventsToListeners) {
  Image* t = MakeImage("Trigger", {540, 1500}, {100, 100});
  auto* trigger = t->gameObject().AddComponent<EventTrigger>();
  Events got;
  trigger->AddListener(EventTriggerType::PointerClick, [&](BaseEventData&) { got.push_back("click"); });
  trigger->AddListener(EventTriggerType::PointerDown, [&](BaseEventData& d) {
    // The cast holds because a PointerDown listener is given pointer data; it would be wrong for
    // an event type without a pointer.
    auto& p = static_cast<PointerEventData&>(d);
    got.push_back("down@" + std::to_string(static_cast<int>(p.position.y)));
  });
  trigger->AddListener(EventTriggerType::PointerClick, [&](BaseEventData&) { got.push_back("click2"); });
  Tap({540, 1500});
  // Listeners for one event type run in the order in which they were added.
  EXPECT_EQ(got, (Events{"down@1500", "click", "click2"}));
}

TEST_F(UiEventTest, ButtonInsideAScrollViewClicksOrScrolls) {
  RectTransform* view = MakeRect("View", {0, -600}, {400, 400});  // centred at (540, 360)
  view->gameObject().AddComponent<Image>();
  view->gameObject().AddComponent<RectMask2D>();
  auto* scroll = view->gameObject().AddComponent<ScrollRect>();
  // Stretched across the width and fixed to the view's top edge. At 1000 px high in a 400 px view,
  // it has 600 px to scroll.
  RectTransform* content = MakeRect("Content", view, {0, 0}, {0, 1000}, {0, 1}, {1, 1});
  content->pivot = {0.5f, 1};
  scroll->content = content;
  scroll->horizontal = false;
  Image* rowImage = MakeImage("Row", {0, -50}, {400, 100}, content);
  // Moves the anchors to the content's top edge, so the offset of -50 places the row's centre 50
  // px below it.
  rowImage->rectTransform()->anchorMin = rowImage->rectTransform()->anchorMax = {0.5f, 1};
  auto* button = rowImage->gameObject().AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  Step();

  Tap({540, 510});  // the row spans y 460..560
  EXPECT_EQ(clicks, 1);

  Down({540, 510});
  Step();
  // Five moves of 20 px with a frame after each, 100 px in all, so the drag passes the threshold
  // and then continues.
  for (int y = 530; y <= 610; y += 20) {
    Move({540, static_cast<float>(y)});
    Step();
  }
  EXPECT_TRUE(scroll->isDragging());
  Up({540, 610});
  Step();
  EXPECT_EQ(clicks, 1);
  // The content follows the finger upwards. The bound of 50 out of 100 px leaves room for the
  // distance used up before the drag begins.
  EXPECT_GT(content->anchoredPosition.y, 50);
}

}  // namespace
