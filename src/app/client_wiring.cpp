#include "app/client_wiring.h"

#include <chrono>

#include "app/component_table.h"
#include "app/device_reading.h"
#include "app/route_table.h"
#include "assets/asset_hooks.h"
#include "assets/asset_loader.h"
#include "client/host/instance.h"
#include "platform/bundles/bundle_cache.h"
#include "platform/device/analytics.h"
#include "platform/device/local_games_service.h"
#include "platform/net/http_client.h"
#include "platform/render/image_codec.h"
#include "platform/storage/preferences.h"
#include "platform/storage/sealer.h"
#include "platform/storage/secret_store.h"

namespace nimbrel {
namespace {

// The first scene holds the host alone; it boots the game, and stays across every later load.
constexpr const char* kBootSceneData =
    R"({"name": "Boot", "objects": [{"name": "Instance", "components": [{"type": "Instance"}]}]})";

int64_t MillisecondsNow() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

ClientServices ClientWiring::MakeServices(const DataDirectories& directories, const Options& options) {
  directories.Create();
  const Sealer sealer = Sealer::ForDevice(directories.data / "device.key");
  ClientServices services;
  services.preferences = std::make_shared<Preferences>(directories.data / "preferences.json");
  services.secrets = std::make_shared<SecretStore>(directories.data / "secrets.json", sealer);
  services.games = std::make_shared<LocalGamesService>(directories.data / "games", sealer);
  services.analytics =
      std::make_shared<FileAnalytics>(directories.state / "analytics.jsonl", &MillisecondsNow);
  services.advertisingId = MakeAdvertisingId();
  services.http = std::make_shared<HttpClient>();
  services.readDevice = DeviceReader(options.headless);
  services.encodeJpeg = [](const Image& picture, int quality) {
    const std::vector<uint8_t> jpg = ImageCodec::EncodeJpeg(picture, quality);
    return ByteArray(jpg.begin(), jpg.end());
  };
  return services;
}

ClientHooks ClientWiring::MakeHooks(const Options& options) {
  ClientHooks hooks;
  hooks.applyDeploymentSettings = [options](GameConfigClass& config) { options.ApplyTo(config); };
  hooks.updateBundleManifest = [](const std::string& manifest) {
    AssetLoader::UpdateBundleManifest(manifest);
  };
  return hooks;
}

ClientWiring::Run::Run() = default;
ClientWiring::Run::Run(Run&&) noexcept = default;
ClientWiring::Run& ClientWiring::Run::operator=(Run&&) noexcept = default;
ClientWiring::Run::~Run() {
  AssetHooks::Set({});
}

void ClientWiring::Run::Poll() const {
  if (services && services->http) services->http->Poll();
  if (bundles) bundles->Poll();
}

ClientWiring::Run ClientWiring::Install(const DataDirectories& directories, const Options& options) {
  ClientServices::Set(MakeServices(directories, options));
  ClientHooks::Set(MakeHooks(options));
  RouteTable::Install();
  ComponentTable::RegisterAll();
  Run run;
  run.services = ClientServices::Current();
  run.bundles = std::make_unique<BundleCache>(directories.cache / "bundles", *run.services->http);
  AssetHooks hooks;
  hooks.cache = run.bundles.get();
  hooks.taskHost = []() -> Component* { return Instance::GetInstance(); };
  hooks.restartGame = [](const std::string& reason) {
    Logger::Get("Instance").w("Restarting: ", reason);
    Instance::RestartGame();
  };
  AssetHooks::Set(std::move(hooks));
  return run;
}

void ClientWiring::UseScenes(Scene& scene) {
  scene.SetSceneSource({kBootScene}, [](const std::string& name) -> std::optional<SceneData> {
    if (name == kBootScene) return SceneData::Parse(kBootSceneData, "the first scene");
    return std::nullopt;
  });
}

}  // namespace nimbrel
