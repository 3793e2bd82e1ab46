// The host's own work: the screenshot gesture, the console hook, and the reminders refreshed when the
// game is paused, resumed or ends.

#include <gtest/gtest.h>

#include "client/host/instance.h"
#include "foundation/records/client_records.h"
#include "platform/core/engine_log.h"
#include "platform/input/input.h"
#include "support/session_fixture.h"

namespace nimbrel::test {
namespace {

// Fakes the services and hooks the gesture uses and counts what reaches them. The capture calls
// back before it returns, so no test has to wait for a picture.
class Host : public SessionTest {
 protected:
  Host() {
    services.captureScreen = [](std::function<void(const Image&)> done) { done(Image(8, 4, 4)); };
    // The fixed bytes let a test tell that the record sent carries the encoder's result.
    services.encodeJpeg = [](const Image&, int) { return ByteArray{0xFF, 0xD8}; };
    hooks.showScreenshotDialog = [this](const std::string& title, const Image& picture,
                                        std::function<void(const std::string&)> ok) {
      EXPECT_EQ(title, "Please provide a comment.");
      EXPECT_EQ(picture.width, 8);
      // Keeping the callback leaves the dialog unanswered until a test calls it.
      comment = std::move(ok);
      ++dialogs;
    };
    hooks.refreshNotifications = [this](const UserConfigClass&, const GameConfigClass&) { ++refreshed; };
  }
  // The input state is reached statically and outlives the fixture, so keys still down would carry
  // over into the next test.
  ~Host() override { Input::Current().Reset(); }

  // Sends no release, so the keys or touches stay down during the frames that follow.
  static void Press(std::vector<DeviceEvent> events) {
    Input::Current().Update(events, static_cast<float>(kFrame));
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }

  std::function<void(const std::string&)> comment;
  int dialogs = 0;
  int refreshed = 0;
};

TEST_F(Host, HoldingAAndSAsksForOneCommentedScreenshotAtATime) {
  Boot();
  Press({KeyEvent{Key::A, true, false}, KeyEvent{Key::S, true, false}});
  // The keys are held through all ten frames, yet one dialog opens: the gesture waits while a
  // comment is pending.
  Frames(10);
  EXPECT_EQ(dialogs, 1);
  ASSERT_TRUE(comment);
  comment("the beacon is hidden");
  const auto shots = outbox->RecordsOf(MsgType::ReqScreenShot);
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(static_cast<const ReqScreenShot&>(*shots[0]).message, "the beacon is hidden");
  EXPECT_EQ(static_cast<const ReqScreenShot&>(*shots[0]).screenshot, (ByteArray{0xFF, 0xD8}));
  // The answer ended the wait and the keys are still down, so the gesture fires again.
  Frames(2);
  EXPECT_EQ(dialogs, 2);
}

TEST_F(Host, ARestartLetsTheGestureWorkAgainThoughTheDialogWasNeverAnswered) {
  Boot();
  Press({KeyEvent{Key::A, true, false}, KeyEvent{Key::S, true, false}});
  Frames(3);
  ASSERT_EQ(dialogs, 1);
  // The first dialog's callback is never called, so only the restart can end the wait for it.
  Instance::RestartGame();
  Frames(3);
  EXPECT_EQ(dialogs, 2);
}

TEST_F(Host, MoreFingersThanTheConfiguredCountTakeAScreenshot) {
  for (const int fingers : {3, 4}) {
    dialogs = 0;
    Boot();
    std::vector<DeviceEvent> touches;
    for (int id = 0; id < fingers; ++id)
      touches.push_back(TouchEvent{id, TouchEvent::Phase::Began, {10.0f * id, 10}});
    Press(touches);
    Frames(2);
    // The comparison is strict: three fingers open nothing, the fourth opens a dialog.
    EXPECT_EQ(dialogs, fingers > 3 ? 1 : 0) << fingers;
    // These touches began but never ended; left in place, they would count towards the next pass.
    Input::Current().Reset();
    EndRun();
  }
}

TEST_F(Host, RefreshesTheRemindersWhenPausedResumedAndEnded) {
  Boot();
  scene->NotifyPause(true);
  scene->NotifyPause(false);
  // Pausing and resuming refresh once each; the end of the run adds the third.
  EXPECT_EQ(refreshed, 2);
  EndRun();
  EXPECT_EQ(refreshed, 3);
}

TEST_F(Host, TurnsTheEngineWarningsAndExceptionsIntoLogLines) {
  Boot();
  EngineLog::Warning("the mesh has no normals");
  EngineLog::Write(LogSeverity::Exception, "a component failed", "at OnUpdate");
  EngineLog::Error("only an error");
  Logger::Get("Hangar").w("a warning of the game's own");
  EXPECT_EQ(LogCount("Client side warning, the mesh has no normals"), 1u);
  EXPECT_EQ(LogCount("Client side exception, a component failed at OnUpdate"), 1u);
  EXPECT_EQ(LogCount("only an error"), 1u);  // in the engine's log, and nowhere else
  EXPECT_EQ(LogCount("Client side warning, " + std::string("a warning")), 0u);
}

}  // namespace
}  // namespace nimbrel::test
