#pragma once

#include <functional>
#include <memory>
#include <optional>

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
  /// The whole screen as drawn this frame, or nothing when nothing is drawn.
  std::function<std::optional<Image>()> captureScreen;
  std::function<ByteArray(const Image& picture, int quality)> encodeJpeg;
  /// For a self-test: the frame rate to hold, and a screen that never dims or sleeps.
  std::function<void(int framesPerSecond)> setTargetFrameRate;
  std::function<void()> keepScreenOn;

  static std::shared_ptr<const ClientServices> Current();
  static void Set(ClientServices services);
};

}  // namespace nimbrel
