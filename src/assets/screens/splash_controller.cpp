/*
 * Plays the logo animation while a session listener waits for a failed connection. Start registers
 * the listener before the animation begins, and destruction removes it by the same owner key,
 * `this`. The animation is a chain of tasks started on this component, and each continuation looks
 * the component up again through a Ref before using it. A failed connection leads to the message
 * box, whose callback restarts the game, and then, when the configuration asks for a self-test, to
 * the completion of the test harness.
 */
#include "assets/screens/splash_controller.h"

#include "assets/asset_hooks.h"
#include "client/host/client_hooks.h"
#include "client/host/instance.h"
#include "client/session/game_instance.h"
#include "foundation/config/game_config.h"
#include "foundation/math/easing.h"
#include "foundation/scene/registry.h"
#include "platform/device/test_lab.h"
#include "ui/ui_utils.h"

namespace nimbrel {
namespace {

constexpr const char* kErrorTitle = "Error";
constexpr const char* kConnectFailed =
    "Failed to connect to the server. Please check your internet connection.";
constexpr float kNumberSlide = -300;
constexpr float kDigitSlide = -100;

void SendDesignEvent(const char* name) {
  // Without a session the event is dropped, so callers need no check of their own.
  if (GameInstance* session = Instance::Get()) session->DesignEvent(name, 0);
}

}  // namespace

void SplashController::OnStart() {
  SendDesignEvent("SplashControllerStart");
  ListenToEvents(true);
  Registry::CreateDefaultCamera().KeepAcrossLoads();
  StartLogoAnimation();
}

void SplashController::OnDestroyed() {
  ListenToEvents(false);
}

void SplashController::ListenToEvents(bool listen) {
  GameInstance* session = Instance::Get();
  if (!session) return;
  auto& failed = session->Client().OnConnectFailed;
  if (!listen) {
    failed.RemoveOwner(this);
    return;
  }
  // The listener holds a Ref rather than `this`, so a call that comes after the component is gone
  // does nothing.
  Ref<SplashController> self(this);
  failed.Add(
      [self](const std::shared_ptr<TcpConnection>&) {
        if (SplashController* splash = self.Get()) splash->HandleOnConnectFailed();
      },
      this);
}

void SplashController::StartLogoAnimation() {
  SendDesignEvent("TarvexAnimationStart");
  if (CanvasGroup* group = logo.Get()) group->alpha = 1;
  Ref<CanvasGroup> fading = logo;
  Ref<SplashController> self(this);
  // Fade-out is chained behind the first fade and a wait of duration - 3 * fadeDuration = 4 - 3 *
  // 1 = 1, so it begins at about 1 + 1 = 2 after the start.
  StartTask(UIUtils::SetAlpha(fading, 1, fadeDuration, EasingSingle::Quadratic::Out, [self, fading] {
    SplashController* splash = self.Get();
    if (!splash) return;
    splash->Log.d("UIUtils start wait");
    splash->StartTask(UIUtils::Wait(duration - 3 * fadeDuration, [self, fading] {
      SplashController* later = self.Get();
      if (!later) return;
      later->Log.d("UIUtils start fade out");
      later->StartTask(UIUtils::SetAlpha(fading, 0, fadeDuration, EasingSingle::Quadratic::In, {}));
    }));
  }));
  // Runs beside the fade chain: the parts start to move at 0.5. Each part is optional and is
  // skipped when its reference is empty.
  StartTask(UIUtils::Wait(fadeDuration * 0.5f, [self] {
    SplashController* splash = self.Get();
    if (!splash) return;
    const auto exponential = EasingSingle::Exponential::Out;
    if (splash->logoWord) {
      splash->StartTask(UIUtils::MoveToPosition(splash->logoWord, Vector3(0.0f), duration, exponential, {}));
    }
    if (splash->logoNumber) {
      const Vector3 to = splash->logoNumber->LocalPosition() + Vector3(kNumberSlide, 0, 0);
      splash->StartTask(UIUtils::MoveToPosition(splash->logoNumber, to, duration, exponential, {}));
    }
    // The end event hangs on this slide's completion, so a logo without this part sends no
    // "TarvexAnimationEnd".
    if (splash->logoDigit) {
      const Vector3 to = splash->logoDigit->LocalPosition() + Vector3(kDigitSlide, 0, 0);
      splash->StartTask(UIUtils::MoveToPosition(splash->logoDigit, to, duration, exponential,
                                                [] { SendDesignEvent("TarvexAnimationEnd"); }));
    }
  }));
}

void SplashController::ShowFailureDialog() {
  const auto hooks = ClientHooks::Current();
  if (hooks && hooks->showMessage) {
    hooks->showMessage(kErrorTitle, kConnectFailed, [] { Instance::RestartGame(); });
  } else {
    Logger::Get("SplashController").w("There is no message box to show: ", kConnectFailed);
  }
}

void SplashController::HandleOnConnectFailed() {
  SendDesignEvent("HandleOnConnectFailed");
  Log.d("We knew connection failed from main thread");
  ShowFailureDialog();
  const auto game = ConfigProvider::GetGameConfig();
  if (game && game->Connection && game->Connection->SelfTest) {
    const auto& makeTestLab = AssetHooks::Get().makeTestLab;
    // The factory hook may be empty or return null; the failure is then logged but no harness is
    // completed.
    std::shared_ptr<TestLabHarness> lab = makeTestLab ? makeTestLab() : nullptr;
    Log.w("Scenario Failed");
    if (lab) lab->Complete();
  }
}

}  // namespace nimbrel
