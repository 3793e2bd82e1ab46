/*
 * Feeds mouse and touch input to overlapping interface objects and checks which object receives
 * which pointer event, and in what order. The watcher components write each event they handle into
 * one shared journal as "name:Kind#id", and a test compares the journal with the expected list.
 * Taking the journal also empties it, so tests take and drop the entries of their preparatory
 * moves before the part they check. An object without a handler for an event lets it pass to its
 * parent, which several tests rely on.
 */
#include <gtest/gtest.h>

#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/controls/button.h"
#include "ui_fixture.h"

namespace nimbrel {
namespace {

using testing::PointerJournal;

/// Takes every kind of pointer event and notes it with the pointer's id.
class PointerWatcher : public Component,
                       public PointerEnterHandler,
                       public PointerExitHandler,
                       public PointerDownHandler,
                       public PointerUpHandler,
                       public PointerClickHandler,
                       public BeginDragHandler,
                       public DragHandler,
                       public EndDragHandler,
                       public ScrollHandler {
 public:
  // The object's name and the pointer's id are part of the entry, so one list can show several
  // objects and fingers in their order.
  void Note(const char* kind, const PointerEventData& data) {
    PointerJournal().push_back(Name() + ":" + kind + "#" + std::to_string(data.pointerId));
  }
  void OnPointerEnter(PointerEventData& d) override { Note("Enter", d); }
  void OnPointerExit(PointerEventData& d) override { Note("Exit", d); }
  void OnPointerDown(PointerEventData& d) override { Note("Down", d); }
  void OnPointerUp(PointerEventData& d) override { Note("Up", d); }
  void OnPointerClick(PointerEventData& d) override { Note("Click", d); }
  void OnBeginDrag(PointerEventData& d) override { Note("BeginDrag", d); }
  void OnDrag(PointerEventData& d) override { Note("Drag", d); }
  void OnEndDrag(PointerEventData& d) override { Note("EndDrag", d); }
  void OnScroll(PointerEventData& d) override { Note("Scroll", d); }
  NIMBREL_COMPONENT(PointerWatcher, Component)
};

/// Takes only clicks and drags, like a card under a swipe area.
class ClickWatcher : public Component,
                     public PointerClickHandler,
                     public PointerDownHandler,
                     public PointerUpHandler {
 public:
  // This class writes the same entry format as PointerWatcher but handles no enter, drag or
  // scroll, so those events go to an object above it.
  void OnPointerClick(PointerEventData& d) override {
    PointerJournal().push_back(Name() + ":Click#" + std::to_string(d.pointerId));
  }
  void OnPointerDown(PointerEventData& d) override {
    PointerJournal().push_back(Name() + ":Down#" + std::to_string(d.pointerId));
  }
  void OnPointerUp(PointerEventData& d) override {
    PointerJournal().push_back(Name() + ":Up#" + std::to_string(d.pointerId));
  }
  NIMBREL_COMPONENT(ClickWatcher, Component)
};

class PointerEvents : public testing::UiTest {
 protected:
  // The journal is a static that outlives each test, so entries from an earlier one must be
  // cleared.
  PointerEvents() { PointerJournal().clear(); }
  // Returns the entries so far and leaves the journal empty, so the next call sees only what came
  // after.
  std::vector<std::string> Take() { return std::exchange(PointerJournal(), {}); }
};

TEST_F(PointerEvents, AClickReachesTheTopCanvasInSortingOrderAndBubblesToTheNearestHandler) {
  // The canvas made last is drawn below; inside it a nested layer sorts above everything, but only
  // takes pointers once it has a raycaster of its own.
  SceneObject& top = MakeCanvas("Top", 5);
  SceneObject& bottom = MakeCanvas("Bottom", 1);
  MakeImage(top, "TopPanel", {0, 0}, {400, 400}).Object().AddComponent<PointerWatcher>();
  SceneObject& button = MakeRect(bottom, "HintButton", {0, 0}, {200, 200});
  button.AddComponent<UiImage>();
  button.AddComponent<ClickWatcher>();
  UiImage& label = MakeImage(button, "Label", {0, 0}, {100, 50});
  auto& layer = label.Object().AddComponent<Canvas>();
  layer.overrideSorting = true;
  layer.sortingOrder = 10;

  const glm::vec2 centre(960, 540);
  Click(centre);
  // The label's layer has order 10 but no raycaster yet, so the panel on the canvas of order 5
  // wins over the one of order 1. The Enter comes from the move that begins a Click.
  EXPECT_EQ(Take(), (std::vector<std::string>{"TopPanel:Enter#0", "TopPanel:Down#0", "TopPanel:Up#0",
                                              "TopPanel:Click#0"}));

  label.Object().AddComponent<GraphicRaycaster>();
  // Moving away first makes the panel's Exit fall into the entries dropped here, not into the list
  // checked below.
  MouseTo({10, 10});
  Take();
  Click(centre);
  // The label has no handler: its press and click bubble to the button above it.
  EXPECT_EQ(Take(), (std::vector<std::string>{"HintButton:Down#0", "HintButton:Up#0", "HintButton:Click#0"}));
}

TEST_F(PointerEvents, FingersTakeTheLowestFreeIdFromZero) {
  SceneObject& canvas = MakeCanvas("Canvas");
  MakeImage(canvas, "Left", {-400, 0}, {300, 300}).Object().AddComponent<PointerWatcher>();
  MakeImage(canvas, "Right", {400, 0}, {300, 300}).Object().AddComponent<PointerWatcher>();
  const glm::vec2 left(560, 540), right(1360, 540);

  // The device's own touch numbers are arbitrary: 7001 becomes pointer 0 and 4242 becomes pointer
  // 1.
  Send(TouchEvent{7001, TouchEvent::Phase::Began, left});
  Send(TouchEvent{4242, TouchEvent::Phase::Began, right});
  Step();
  Send(TouchEvent{7001, TouchEvent::Phase::Ended, left});
  Step();
  // Pointer 0 is free again while 4242 still holds 1, so this new finger gets 0 and not 2.
  Send(TouchEvent{99, TouchEvent::Phase::Began, left});
  Step();
  // A lifted finger no longer hovers, so its Exit follows the Click. The right finger rests and
  // adds nothing after its Down.
  const std::vector<std::string> expected = {"Left:Enter#0", "Left:Down#0",  "Right:Enter#1",
                                             "Right:Down#1", "Left:Up#0",    "Left:Click#0",
                                             "Left:Exit#0",  "Left:Enter#0", "Left:Down#0"};
  EXPECT_EQ(Take(), expected);

  // Both fingers are lifted and their entries dropped, so the list below holds only the mouse,
  // which also reports as pointer 0.
  Send(TouchEvent{99, TouchEvent::Phase::Ended, left});
  Send(TouchEvent{4242, TouchEvent::Phase::Ended, right});
  Step();
  Take();
  Click(right);
  EXPECT_EQ(Take(),
            (std::vector<std::string>{"Right:Enter#0", "Right:Down#0", "Right:Up#0", "Right:Click#0"}));
}

TEST_F(PointerEvents, ADragPastTheThresholdTakesOverFromTheClickUnderneath) {
  SceneObject& canvas = MakeCanvas("Canvas");
  SceneObject& swipe = MakeImage(canvas, "Swipe", {0, 0}, {1000, 600}).Object();
  swipe.AddComponent<PointerWatcher>();
  // The card handles the press but not drags, so press and drag end up with different objects: the
  // card and the swipe area around it.
  MakeImage(swipe, "Card", {0, 0}, {300, 300}).Object().AddComponent<ClickWatcher>();
  const glm::vec2 start(960, 540);

  MouseTo(start);
  // Drops the swipe area's Enter, which the move onto the card causes because the card is its
  // child.
  Take();
  MouseDown(start);
  MouseTo(start + glm::vec2(-6, 0));  // within the threshold: nothing moves yet
  MouseTo(start + glm::vec2(-30, 0));
  MouseTo(start + glm::vec2(-60, 0));
  MouseUp(start + glm::vec2(-60, 0));
  // The move to -30 gives three entries: the drag begins, the card gets its Up without a Click,
  // and the first Drag follows. The move to -60 gives the second Drag, and the release only ends
  // the drag, with no second Up.
  const std::vector<std::string> expected = {"Card:Down#0",  "Swipe:BeginDrag#0", "Card:Up#0",
                                             "Swipe:Drag#0", "Swipe:Drag#0",      "Swipe:EndDrag#0"};
  EXPECT_EQ(Take(), expected);

  // A press and release without moving is the card's click, and the swipe area sees no drag; the
  // wheel scrolls the nearest object that takes it.
  MouseDown(start);
  MouseUp(start);
  Send(MouseWheelEvent{1});
  Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"Card:Down#0", "Card:Up#0", "Card:Click#0", "Swipe:Scroll#0"}));
}

// The release is still over the card, so a module that looked at the release before the distance
// moved would wrongly report a click.
TEST_F(PointerEvents, ADragLetGoInTheFrameItCrossesTheThresholdIsStillADragAndNoClick) {
  SceneObject& canvas = MakeCanvas("Canvas");
  SceneObject& swipe = MakeImage(canvas, "Swipe", {0, 0}, {1000, 600}).Object();
  swipe.AddComponent<PointerWatcher>();
  MakeImage(swipe, "Card", {0, 0}, {300, 300}).Object().AddComponent<ClickWatcher>();
  const glm::vec2 start(960, 540), end = start + glm::vec2(-60, 0);  // still over the card
  using Phase = TouchEvent::Phase;
  // The mouse moves and lets go in two events, while the finger's Ended event itself carries the
  // new position with no Moved before it. Both give a single Drag; only the finger adds an Exit.
  const struct {
    const char* device;
    std::vector<DeviceEvent> press, moveAndLetGo;
    std::vector<std::string> expected;
  } cases[] = {
      {"mouse",
       {MouseMoveEvent{start}, MouseButtonEvent{MouseButton::Left, true, start}},
       {MouseMoveEvent{end}, MouseButtonEvent{MouseButton::Left, false, end}},
       {"Swipe:Enter#0", "Card:Down#0", "Swipe:BeginDrag#0", "Card:Up#0", "Swipe:Drag#0", "Swipe:EndDrag#0"}},
      {"finger",
       {TouchEvent{5, Phase::Began, start}},
       {TouchEvent{5, Phase::Ended, end}},
       {"Swipe:Enter#0", "Card:Down#0", "Swipe:BeginDrag#0", "Card:Up#0", "Swipe:Drag#0", "Swipe:EndDrag#0",
        "Swipe:Exit#0"}},
  };
  for (const auto& c : cases) {
    // Parks the mouse outside the swipe area, which starts at x 460, so that each case begins with
    // a fresh Enter.
    MouseTo({10, 10});
    Take();
    for (const DeviceEvent& event : c.press) Send(event);
    Step();
    // All events are queued before the one Step, which puts the move and the release into the same
    // frame.
    for (const DeviceEvent& event : c.moveAndLetGo) Send(event);
    Step();
    EXPECT_EQ(Take(), c.expected) << c.device;
  }
}

TEST_F(PointerEvents, ACanvasGroupThatDoesNotBlockLetsClicksThroughAndOneThatIsNotInteractableStopsButtons) {
  SceneObject& canvas = MakeCanvas("Canvas");
  SceneObject& below = MakeRect(canvas, "Below", {0, 0}, {400, 200});
  below.AddComponent<UiImage>();
  auto& button = below.AddComponent<Button>();
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });
  SceneObject& overlay = MakeRect(canvas, "Overlay", {0, 0}, {800, 800});
  // The overlay has no handler of its own, but its image covers the button and stops the pointer
  // there.
  overlay.AddComponent<UiImage>();
  auto& group = overlay.AddComponent<CanvasGroup>();

  const glm::vec2 centre(960, 540);
  Click(centre);
  EXPECT_EQ(clicks, 0) << "the overlay is hit first";

  // The overlay stays visible but is skipped when the pointer looks for a target, so the click
  // reaches the button.
  group.blocksRaycasts = false;
  Click(centre);
  EXPECT_EQ(clicks, 1);

  // This group sits on the button's own object. The pointer still hits it, but the button counts
  // as disabled and the click count stays at 1.
  auto& panelGroup = below.AddComponent<CanvasGroup>();
  panelGroup.interactable = false;
  Click(centre);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(button.CurrentState(), Selectable::State::Disabled);
}

TEST_F(PointerEvents, AModuleCanRaiseEventsOnANamedObject) {
  SceneObject& canvas = MakeCanvas("Canvas");
  MakeImage(canvas, "PointerClick_Target", {0, 0}, {10, 10}).Object().AddComponent<PointerWatcher>();
  auto& module = events->Object().AddComponent<BaseInputModule>();
  // The event is made by hand, with no pointer over the object; the id 3 set here must come back
  // in the journal.
  PointerEventData data = module.NewPointerData();
  data.pointerId = 3;
  EXPECT_TRUE(module.ExecuteOn("PointerClick_Target", PointerEventKind::Drag, data));
  // An unknown name returns false and leaves no entry.
  EXPECT_FALSE(module.ExecuteOn("Missing", PointerEventKind::Drag, data));
  EXPECT_EQ(Take(), (std::vector<std::string>{"PointerClick_Target:Drag#3"}));
}

}  // namespace
}  // namespace nimbrel
