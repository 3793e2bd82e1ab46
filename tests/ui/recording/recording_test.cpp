/*
 * Checks how clicks and drags are recorded for the server and how the server's own are replayed.
 * Two plain tests pin down how coordinates and pointer ids become whole numbers. The session tests
 * sign in first, then make their controls and read SentClicks for what the client sent. Replay is
 * judged by that same list: a replayed click or drag runs the control's own handler, which records
 * it again.
 */
#include <gmock/gmock.h>

#include <limits>

#include "platform/scene/game_time.h"
#include "platform/ui/events/event_system.h"
#include "ui/recording/event_recorder.h"
#include "ui_session_fixture.h"

namespace nimbrel::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

/// A drag control that reports its drags, as the hangar's camera and the warehouse's swipe do.
class SwipeArea : public RecordingScroller {
 public:
  // Each handler only passes the event on with its type, so what reaches the server shows exactly
  // which handlers ran.
  void OnBeginDrag(PointerEventData& data) override { RecordEvent(data, PointerEventType::BeginDrag); }
  void OnDrag(PointerEventData& data) override { RecordEvent(data, PointerEventType::Drag); }
  void OnEndDrag(PointerEventData& data) override { RecordEvent(data, PointerEventType::EndDrag); }
  NIMBREL_COMPONENT(SwipeArea, RecordingScroller)
};

class Recording : public UiSessionTest {
 protected:
  // The type exists only in this test, so it must be registered before a JSON template can name
  // "SwipeArea".
  Recording() { ComponentTypes::Register<SwipeArea>(); }
};

TEST(RecordedPixels, AreCutTowardZeroAndKeepTheirLow16Bits) {
  const struct {
    float coordinate;
    uint16_t onWire;
  } cases[] = {{1919.7f, 1919}, {35.2f, 35}, {-5.0f, 0}, {-0.5f, 0}, {70000.0f, 70000 - 65536}, {0, 0}};
  // Negative coordinates become 0 and do not wrap round, while large ones do: 70000 is sent as
  // 70000 - 65536 = 4464.
  for (const auto& c : cases) EXPECT_EQ(EventRecorder::PixelOnWire(c.coordinate), c.onWire) << c.coordinate;
}

TEST(ReplayedPointerIds, AreCutTowardZeroAndOneNoIntegerHoldsIsTheFirstPointer) {
  const struct {
    float recorded;
    int id;
  } cases[] = {{3.9f, 3},
               {-2.5f, -2},
               {0, 0},
               {1e20f, 0},
               {-1e20f, 0},
               {2147483648.0f, 0},
               {std::numeric_limits<float>::quiet_NaN(), 0},
               {std::numeric_limits<float>::infinity(), 0}};
  // 2147483648 is 2 to the power 31, one more than the largest 32-bit int. Converting such a
  // float, or NaN, directly to int is undefined in C++, so these have to be caught before the
  // cast.
  for (const auto& c : cases) EXPECT_EQ(RecordedInputModule::PointerIdOf(c.recorded), c.id) << c.recorded;
}

TEST_F(Recording, AClickPastTheDebounceIsADesignEventThenItsRecordAndADroppedOneOnlyEndsTheHighlight) {
  SignIn();
  RecordingButton& button = MakeButton("SettingsDialogCloseButton");
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });
  PointerEventData data;
  // 0.6 seconds is longer than the debounce of half a second, so the first click counts.
  Wait(0.6f);
  button.OnPointerClick(data);
  EXPECT_EQ(clicks, 1);
  EXPECT_THAT(SentClicks(),
              ElementsAre("design PointerClick_SettingsDialogCloseButton",
                          "event PointerClick_SettingsDialogCloseButton SettingsDialogCloseButton 0"));

  // A click a frame later is dropped, but ends the highlight and runs the one-shot listeners.
  std::vector<std::string> heard;
  button.ListenOnce([&] { heard.push_back("first"); });
  button.ListenOnce([&] { heard.push_back("second"); });
  button.Highlight();
  // Highlighting twice must not take the highlight colour for the normal one: a single click below
  // has to bring back plain white.
  button.Highlight();
  Frame();
  EXPECT_TRUE(button.IsHighlighted());
  EXPECT_NE(button.Colors().normalColor, (Color{1, 1, 1, 1})) << "the pulse shows the highlight colour";
  button.OnPointerClick(data);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(SentClicks().size(), 2u);
  EXPECT_THAT(heard, ElementsAre("first", "second"));
  EXPECT_FALSE(button.IsHighlighted());
  EXPECT_EQ(button.Colors().normalColor, (Color{1, 1, 1, 1}));
  EXPECT_EQ(button.Colors().colorMultiplier, 1.0f);

  // Just past the debounce it is taken again; the listeners were for one click only.
  const float accepted = button.LastClickTime();
  while (GameTime::Now() - accepted <= 0.5f) Frame();
  // The loop above stops at the first frame more than 0.5 seconds after the accepted click.
  button.OnPointerClick(data);
  EXPECT_EQ(clicks, 2);
  EXPECT_THAT(heard, ElementsAre("first", "second"));

  // A button that cannot be used records nothing.
  Wait(0.6f);
  button.SetInteractable(false);
  button.OnPointerClick(data);
  EXPECT_EQ(clicks, 2);
  // Two accepted clicks with two records each, a design event and its interface record, make four.
  EXPECT_EQ(SentClicks().size(), 4u);
  ASSERT_TRUE(RunUntil([&] { return server.Count(MsgType::ReqEvent) == 2; }));
}

TEST_F(Recording, TheServersClicksAndDragsArePlayedOnTheNamedObjects) {
  SignIn();
  SceneObject& events = scene->CreateObject("EventSystem");
  events.AddComponent<EventSystem>();
  events.AddComponent<RecordedInputModule>();
  RecordingButton& toBattle = MakeButton("ToBattle");
  Make(
      R"({"name": "Swipe", "active": false, "components": [{"type": "RectTransform"}, {"type": "SwipeArea"}]})");
  Frame();
  Wait(0.6f);

  ReqEvent click;
  click.eventName = "anything";
  click.gameObjectName = "ToBattle";
  click.eventId = 7;  // any number replays as a click
  server.Push(click);
  ReqEventPointer drag;
  drag.gameObjectName = "Swipe";
  drag.positionX = 300;
  drag.positionY = 40;
  // 5 and 14 come back in the records as the drag and its end; 13 must leave no trace.
  for (const uint16_t kind : {13, 5, 14}) {  // BeginDrag is not played
    drag.eventId = kind;
    server.Push(drag);
  }
  // Pushed last, so its log line also tells that the earlier records have been handled. Its
  // eventId is left at the default, which the log names PointerEnter.
  ReqEvent nowhere;
  nowhere.gameObjectName = "Nowhere";
  server.Push(nowhere);
  ASSERT_TRUE(RunUntil([&] { return LogCount("Failed to find target game object Nowhere") == 1; }));
  EXPECT_THAT(LogText(),
              HasSubstr("Failed to find target game object Nowhere to handle recorded event PointerEnter"));
  EXPECT_THAT(SentClicks(),
              ElementsAre("design PointerClick_ToBattle", "event PointerClick_ToBattle ToBattle 0",
                          "pointer 5 Swipe 300,40", "pointer 14 Swipe 300,40"));

  // A target, once found, is kept: destroyed, its name finds nothing more, even a new object.
  scene->DestroyNow(toBattle.Object());
  MakeButton("ToBattle");
  Wait(0.6f);
  server.Push(click);
  ASSERT_TRUE(RunUntil([&] { return LogCount("Failed to find target game object ToBattle") == 1; }));
  // Had the click reached the new button, two more records would be here.
  EXPECT_EQ(SentClicks().size(), 4u);
}

}  // namespace
}  // namespace nimbrel::test
