#include "app/component_table.h"

#include "assets/audio/music_player.h"
#include "assets/audio/voice_over_player.h"
#include "assets/screens/interface001_loading.h"
#include "assets/screens/splash_controller.h"
#include "client/host/instance.h"
#include "client/session/custome_google_analytics_v3.h"
#include "client/watchdog/disconnected_controller.h"
#include "hangar/hangar_controller.h"
#include "platform/scene/component_types.h"
#include "ui/i18n/i18n_text.h"
#include "ui/i18n/i18n_text_mesh.h"

namespace nimbrel {

void ComponentTable::RegisterAll() {
  // The client.
  ComponentTypes::Register<Instance>();
  ComponentTypes::Register<Custome_GoogleAnalyticsV3>();
  ComponentTypes::Register<DisconnectedController>();
  // The interface, assets, battle, its presentation, the AI pilots and the hangar follow, in that order.
  // The interface: translated texts.
  ComponentTypes::Register<I18nText>();
  ComponentTypes::Register<I18nTextMesh>();
  // Assets: the splash and loading screens, music and voice-over.
  ComponentTypes::Register<SplashController>();
  ComponentTypes::Register<Interface001Loading>();
  ComponentTypes::Register<MusicPlayer>();
  ComponentTypes::Register<VoiceOverPlayer>();
  // The hangar.
  ComponentTypes::Register<HangarController>();
}

}  // namespace nimbrel
