/*
 * Tests the message box, the screenshot dialog and the confirmation panel in a signed-in UI
 * session. The first two change state outside themselves, the blur on the main camera and for the
 * message box also the game clock, so the tests close them both by OK and by destroying them and
 * check that this state is restored. One test looks at the collected quads to see what the blur
 * covers. The last follows a click on the confirmation button through to the records it sends.
 */
#include <gmock/gmock.h>

#include "platform/ui/canvas/canvases.h"
#include "ui/dialogs/confirmation_dialog.h"
#include "ui/i18n/i18n.h"
#include "ui_session_fixture.h"

namespace nimbrel::test {
namespace {

class Dialogs : public UiSessionTest {
 protected:
  static bool Blurred() {
    const Ref<SceneObject> camera = Registry::MainCamera();
    // No camera, or a camera that has no blur component yet, counts as not blurred, so this can be
    // asked before any dialog was shown.
    return camera && camera->GetComponent<ScreenBlur>() && camera->GetComponent<ScreenBlur>()->IsEnabled();
  }
};

TEST_F(Dialogs, AMessageBoxSlowsAndBlursUntilItGoesHoweverItGoes) {
  SignIn();
  int oks = 0;
  DialogMessage* first = DialogMessage::Show(
      "Error", "Failed to connect to the server. Please check your internet connection.", [&] { ++oks; });
  ASSERT_NE(first, nullptr) << "the message box is a built-in resource";
  EXPECT_EQ(first->title->Text(), I18n::Instance().__("Error")) << "translated, in the player's language";
  // Without this the check above would also pass if the translation simply gave back its key.
  EXPECT_NE(first->title->Text(), "Error") << "a new account speaks Arabic";
  // The clock runs at a twentieth of its speed while the box is open.
  EXPECT_FLOAT_EQ(GameTime::Scale(), 0.05f);
  EXPECT_TRUE(Blurred());

  // Its OK runs the caller's action, then closes it.
  const Ref<SceneObject> firstObject(&first->Object());
  first->okButton->Press();
  EXPECT_EQ(oks, 1);
  // The clock and the blur are restored during the press itself; the object goes only with the
  // next frame.
  EXPECT_FLOAT_EQ(GameTime::Scale(), 1.0f);
  EXPECT_FALSE(Blurred());
  Frame();
  EXPECT_FALSE(firstObject) << "destroyed, not hidden";

  // Destroyed without its OK, with its scene for instance, it still gives the clock back.
  DialogMessage* second =
      DialogMessage::Show("Sign In Failed", "Please sign in using a google play account.", {});
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(Blurred());
  // Destroys at once, with no frame in between, so the clean-up has to hang on the destruction and
  // not on the OK button. The empty action is never run here.
  scene->DestroyNow(second->Object());
  EXPECT_FLOAT_EQ(GameTime::Scale(), 1.0f);
  EXPECT_FALSE(Blurred());
}

TEST_F(Dialogs, AMessageBoxBlursTheInterfaceBeneathItAndStaysSharp) {
  SignIn();
  // The splash's logo is interface, not scene: it is softened with the picture, the box is not.
  Make(
      R"({"name": "Splash", "components": [{"type": "RectTransform"}, {"type": "Canvas", "fields": {"sortingOrder": 10}}],
           "children": [{"name": "Logo", "components": [{"type": "RectTransform"}, {"type": "UiImage"}]}]})");
  const glm::ivec2 screen{1280, 720};
  const auto underBlur = [&] {
    size_t count = 0;
    // The flag adds 1 for each quad that lies under the blur.
    for (const UiQuad& quad : Canvases::Collect(*scene, screen)) count += quad.underBlur;
    return count;
  };
  EXPECT_EQ(underBlur(), 0u) << "without a dialog nothing is blurred";
  DialogMessage* box = DialogMessage::Show(
      "Error", "Failed to connect to the server. Please check your internet connection.", {});
  ASSERT_NE(box, nullptr);
  const std::vector<UiQuad> quads = Canvases::Collect(*scene, screen);
  ASSERT_FALSE(quads.empty());
  EXPECT_GE(underBlur(), 1u) << "the logo lies under the blur";
  // Quads are listed in drawing order, so the last one belongs to the box on top.
  EXPECT_FALSE(quads.back().underBlur) << "the box itself is drawn sharp";
  const auto firstSharp =
      std::find_if(quads.begin(), quads.end(), [](const UiQuad& q) { return !q.underBlur; });
  // The blurred quads must form one unbroken run at the front. Blurred, blurred, sharp passes;
  // blurred, sharp, blurred would fail, as the last quad would come after a sharp one.
  EXPECT_TRUE(std::none_of(firstSharp, quads.end(), [](const UiQuad& q) { return q.underBlur; }))
      << "what is blurred is drawn first, beneath the rest";
  box->okButton->Press();
  Frame();
  // The box is gone after the frame above, and the logo, which is still there, must be sharp
  // again.
  EXPECT_EQ(underBlur(), 0u);
}

TEST_F(Dialogs, TheScreenshotDialogHandsOverTheCommentAndNeverLeavesTheBlurOn) {
  SignIn();
  Image shot(64, 36, 4);
  std::vector<std::string> comments;
  DialogScreenshot* dialog = DialogScreenshot::ShowInputMessageBox(
      "Please provide a comment.", [&](const std::string& c) { comments.push_back(c); }, shot);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(Blurred());
  EXPECT_FLOAT_EQ(GameTime::Scale(), 1.0f) << "it does not slow the clock";
  EXPECT_TRUE(dialog->iconImage->Object().IsActiveSelf());
  ASSERT_TRUE(dialog->iconImage->GetSprite());
  // The sprite has to cover the whole 64 by 36 picture, not a part of it.
  EXPECT_EQ(dialog->iconImage->GetSprite()->PixelRect(), (Rect{0, 0, 64, 36}));
  dialog->okButton->Press();
  // Nothing was typed, yet the caller still gets exactly one call, with an empty comment.
  EXPECT_THAT(comments, ::testing::ElementsAre(""));
  EXPECT_FALSE(Blurred());

  // Gone without its OK, the blur goes with it.
  DialogScreenshot* again = DialogScreenshot::ShowInputMessageBox("Please provide a comment.", {}, shot);
  ASSERT_NE(again, nullptr);
  // A typed comment must not keep the dialog from cleaning up. There is no callback this time,
  // only the blur to check.
  again->inputField->SetText("the beacon is inside a rock");
  EXPECT_TRUE(Blurred());
  scene->DestroyNow(again->Object());
  EXPECT_FALSE(Blurred());
}

TEST_F(Dialogs, AConfirmationRunsOnlyTheLastActionBeforeItsClickIsRecorded) {
  SignIn();
  // Has to come before Make, which looks the component up by the type name in the JSON.
  ComponentTypes::Register<ConfirmationDialog>();
  SceneObject& panel = Make(R"({"name": "ConfirmationMessage", "active": false,
      "components": [{"type": "RectTransform"}, {"type": "ConfirmationDialog", "fields": {"btnConfirm": "ConfirmationOk", "txtMessage": "Text"}}],
      "children": [{"name": "Text", "components": [{"type": "RectTransform"}, {"type": "I18nText"}]},
                   {"name": "ConfirmationOk", "components": [{"type": "RectTransform"}, {"type": "UiImage"}, {"type": "RecordingButton"}]}]})");
  auto& dialog = *panel.GetComponent<ConfirmationDialog>();
  std::vector<std::string> done;
  dialog.SetConfirmDialog("No Enough Gold", [&] { done.push_back("first"); });
  // The second call replaces the first action instead of adding to it, so reusing the panel cannot
  // run what an earlier question asked for.
  dialog.SetConfirmDialog("No Enough Gold", [&] {
    done.push_back("second");
    // Checked inside the action, the only moment at which the order of the two can be seen.
    EXPECT_THAT(SentClicks(), ::testing::IsEmpty()) << "the action runs before the click is recorded";
  });
  EXPECT_EQ(dialog.txtMessage->Text(), I18n::Instance().__("No Enough Gold"));
  Wait(0.6f);
  PointerEventData data;
  // Calls the button's handler directly, so neither a pointer position nor a hit test plays a
  // part.
  dialog.btnConfirm->OnPointerClick(data);
  EXPECT_THAT(done, ::testing::ElementsAre("second"));
  // One click leaves two records, the design event first and then the general one.
  EXPECT_THAT(SentClicks(), ::testing::ElementsAre("design PointerClick_ConfirmationOk",
                                                   "event PointerClick_ConfirmationOk ConfirmationOk 0"));
}

}  // namespace
}  // namespace nimbrel::test
