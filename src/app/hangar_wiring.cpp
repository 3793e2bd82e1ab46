#include "app/hangar_wiring.h"

#include "assets/asset_hooks.h"
#include "battle_view/input/touch_input.h"
#include "hangar/hangar_hooks.h"
#include "hangar/local_notification_manager.h"
#include "platform/engine/engine.h"
#include "platform/scene/scene_object.h"
#include "ui/recording/recording_button.h"

namespace nimbrel {
namespace {

/// The server points at a button (the collectors' after the first battle) with the tutorial's pulse.
bool Highlight(SceneObject& object) {
  auto* button = object.GetComponent<RecordingButton>();
  if (!button) return false;
  button->Highlight();
  return true;
}

}  // namespace

void InstallHangarHooks(Engine& engine) {
  LocalNotificationManager::SetService(&engine.Notifications());

  HangarHooks hangar;
  hangar.quit = [&engine] { engine.RequestQuit(); };
  hangar.moveToBackground = [&engine] { engine.GetWindow().Minimise(); };
  HangarHooks::Set(std::move(hangar));

  AssetHooks assets = AssetHooks::Get();
  assets.highlight = &Highlight;
  AssetHooks::Set(std::move(assets));

  // A desktop display that does not say keeps the stick's default reach.
  if (const float dpi = engine.GetWindow().Dpi(); dpi > 0) TouchInput::screenDpi = dpi;
}

}  // namespace nimbrel
