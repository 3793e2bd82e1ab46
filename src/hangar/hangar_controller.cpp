/*
 * Prepares the hangar scene on start and then watches for the Escape key in each frame. Escape
 * only asks the question; the exit itself follows in AssetsLocalHandler, which reacts to the name
 * ConfirmCloseGame.
 */
#include "hangar/hangar_controller.h"

#include "client/host/instance.h"
#include "client/session/game_instance.h"
#include "foundation/config/game_config.h"
#include "foundation/scene/registry.h"
#include "platform/input/input.h"
#include "platform/scene/scene.h"

namespace nimbrel {
namespace {

constexpr const char* kCameraRig = "SphericalCameraController";
constexpr const char* kExitQuestion = "Are you sure you want to exit the game?";
constexpr const char* kConfirmCloseGame = "ConfirmCloseGame";

}  // namespace

void HangarController::OnStart() {
  // Filed before the event goes out, because the server's answer to that event relies on finding
  // the rig.
  FileCameraRig();
  if (GameInstance* session = Instance::Get()) session->DesignEvent("HangarControllerStart", 0);
}

void HangarController::FileCameraRig() {
  SceneObject* rig = GetScene().Find(kCameraRig);
  if (!rig) {
    // A missing rig is only logged, and OnStart still reports the hangar as started.
    Log.w("The hangar has no ", kCameraRig);
    return;
  }
  Registry::Add(*rig);
}

void HangarController::OnUpdate() {
  if (!Input::Current().GetKeyDown(Key::Escape)) return;
  const auto game = ConfigProvider::GetGameConfig();
  if (!game || !game->EscapeButtonConfig || !game->EscapeButtonConfig->EnableEscapeButton) return;
  GameInstance* session = Instance::Get();
  if (!session || session->UserInTutorial) return;
  session->Confirm(kExitQuestion, kConfirmCloseGame, "");
}

}  // namespace nimbrel
