#pragma once

#include <functional>
#include <memory>

#include "client/device/device_facts.h"
#include "foundation/records/wire.h"
#include "platform/core/image.h"

namespace nimbrel {

class AdvertisingIdService;
class AnalyticsService;
class GamesService;
class HttpClient;
class Preferences;
class SecretStore;

/// The device services the client runs on, made once per process by src/app/ (or by a test) before the
/// host boots, and kept across every restart: the player's preferences and sealed secrets, the games
/// service, analytics, the advertising identifier, downloads, the device's description and the screen
/// capture. Whoever owns the frame loop polls `http` once a frame.
struct ClientServices {
  std::shared_ptr<Preferences> preferences;
  /// Where the account password is kept; it is never written to the preferences.
  std::shared_ptr<SecretStore> secrets;
  std::shared_ptr<GamesService> games;
  std::shared_ptr<AnalyticsService> analytics;
  std::shared_ptr<AdvertisingIdService> advertisingId;
  std::shared_ptr<HttpClient> http;
  std::function<DeviceFacts()> readDevice;
  /// Asks for the whole screen as the next frame draws it; `done` gets the picture once it is drawn.
  std::function<void(std::function<void(const Image& picture)> done)> captureScreen;
  std::function<ByteArray(const Image& picture, int quality)> encodeJpeg;

  static std::shared_ptr<const ClientServices> Current();
  static void Set(ClientServices services);
};

}  // namespace nimbrel
