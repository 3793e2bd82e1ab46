/*
 * Loads scenes, plays music and flies the camera into the hangar on the server's command. The name
 * of the last accepted scene lives in a string shared with running fly-ins, which read it every
 * frame and stop when a battle is requested. A fly-in is a coroutine run by the host: it waits for
 * the camera and its controller, switches the controller's behaviours off, moves the camera and
 * switches them on again. Callbacks and coroutines hold the session weakly, since a restart may
 * replace it meanwhile.
 */
#include "assets/commands/scene_handler.h"

#include <chrono>
#include <ctime>

#include "assets/asset_loader.h"
#include "assets/audio/music_player.h"
#include "assets/screens/loading_progress.h"
#include "client/host/client_hooks.h"
#include "client/host/instance.h"
#include "client/session/game_instance.h"
#include "client/watchdog/pause_detect.h"
#include "foundation/config/foundation_config.h"
#include "foundation/math/easing.h"
#include "foundation/records/server_records.h"
#include "foundation/scene/registry.h"
#include "platform/audio/audio_clip.h"
#include "platform/components/camera_component.h"
#include "platform/core/random.h"
#include "platform/scene/scene.h"

namespace nimbrel {
namespace {

constexpr int kSecondsPerHour = 3600;
// The limit for each of the two searches at the start of the fly-in; a search waits one frame per
// try, so this bounds frames, not seconds.
constexpr int kTrials = 100;
constexpr float kMillisecondsPerSecond = 1000;
constexpr float kHalfTurn = 180;
constexpr float kLowered = 45;
// The same text serves in two roles: here as the name of an object in the registry, below as the
// class name of a behaviour.
constexpr const char* kCameraController = "SphericalCameraController";
constexpr const char* kOrbitCamera = "SphericalCameraController";
constexpr const char* kDriftCamera = "MovingCamera";

// Seconds since local midnight, so 14:30:15 gives 52215. localtime_r fills a struct of our own
// instead of the buffer that localtime shares between callers.
int LocalSecondsOfDay() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_hour * kSecondsPerHour + local.tm_min * 60 + local.tm_sec;
}

/// The hangar camera's own behaviours, found by class name: the orbit and the idle drift.
void EnableCameraBehaviours(SceneObject& controller, bool enabled) {
  for (const auto& component : controller.Components()) {
    const ComponentType& type = component->Type();
    if (type.IsA(kOrbitCamera) || type.IsA(kDriftCamera)) component->SetEnabled(enabled);
  }
}

}  // namespace

SceneHandler::SceneHandler(std::shared_ptr<GameConfigClass> config) : MessageHandler(std::move(config)) {}

// The cast yields null for a message of another type, so the first match decides, and a message
// that matches none is ignored.
void SceneHandler::Handle(MessageResponse& res) {
  if (res.As<ResSceneLoad>()) return HandleResSceneLoad(res);
  if (res.As<ResSceneHangarStartCameraAnimation>()) return HandleResSceneHangarStartCameraAnimation(res);
  if (res.As<ResScenePlayMusic>()) return HandleResScenePlayMusic(res);
  if (res.As<ResSceneShuffleMusic>()) return HandleResSceneShuffleMusic(res);
}

std::string SceneHandler::ChooseScene(const std::string& scene, const HangarSkyBoxClass& sky,
                                      int secondsOfDay) {
  if (scene != kHangar) return scene;
  // Both ends are exclusive: with hours 6 and 18, second 21600 is still night and 21601 is day. A
  // start later than the end leaves no second for the day, so a span across midnight always gives
  // the night scene.
  const bool day =
      secondsOfDay > sky.DayTimeStart * kSecondsPerHour && secondsOfDay < sky.DayTimeEnd * kSecondsPerHour;
  return day ? sky.DayScene : sky.NightScene;
}

void SceneHandler::HandleResSceneLoad(MessageResponse& res) {
  const auto& msg = *res.As<ResSceneLoad>();
  GameInstance& session = res.GameInstance;
  const auto game = session.GameConfig();
  const HangarSkyBoxClass sky = game && game->HangarSkyBox ? *game->HangarSkyBox : HangarSkyBoxClass();
  const std::string chosen = ChooseScene(msg.scene, sky, LocalSecondsOfDay());
  // The first scene holds the host, which builds the session; only a restart goes back there, and a
  // session sent there by the server would wait on the splash screen for ever.
  if (chosen == Scene::Current().FirstSceneName()) {
    Log.w("Refusing to load the first scene ", chosen, ": only a restart goes back there");
    return;
  }
  *toLoadScene = chosen;
  // Asked of the requested name, because the chosen one has already become the day or the night
  // scene.
  const bool hangar = msg.scene == kHangar;
  std::weak_ptr<GameInstance> owner = session.weak_from_this();
  Scene::Current().LoadScene(*toLoadScene, [owner, hangar] {
    const std::shared_ptr<GameInstance> loaded = owner.lock();
    if (!hangar || !loaded) return;
    // Whole seconds, as the watchdog counts them.
    const int seconds = ServerConfigClass::WatchdogThreadSleepTime / static_cast<int>(kMillisecondsPerSecond);
    // A fraction of a second is dropped: a sleep time of 2500 milliseconds gives a limit of 2.
    const auto limit = static_cast<float>(seconds);
    if (loaded->pauseDetect) loaded->pauseDetect->Enable(true, limit);
    const auto hooks = ClientHooks::Current();
    if (hooks && hooks->refreshNotifications)
      hooks->refreshNotifications(*loaded->UserConfig(), *loaded->GameConfig());
  });
}

void SceneHandler::HandleResSceneHangarStartCameraAnimation(MessageResponse& res) {
  Instance* host = Instance::GetInstance();
  if (!host) return;
  // The task gets the shared string itself, not a copy of its text, so a scene requested during
  // the flight is seen there.
  host->StartTask(HangarStartCameraAnimation(toLoadScene, res.GameInstance.weak_from_this()));
}

// The one name serves as both bundle and asset. The camera is looked up only when the clip
// arrives, because the scene may have changed during the load.
void SceneHandler::HandleResScenePlayMusic(MessageResponse& res) {
  const std::string asset = res.As<ResScenePlayMusic>()->asset;
  AssetLoader::LoadUnkept<AudioClip>(asset, asset, [](std::shared_ptr<AudioClip> clip) {
    CameraComponent* camera = CameraComponent::Main();
    if (!camera) return;
    if (auto* player = camera->Object().GetComponent<MusicPlayer>()) player->PlayMusic(std::move(clip));
  });
}

void SceneHandler::HandleResSceneShuffleMusic(MessageResponse& res) {
  SceneObject* camera = Registry::MainCamera().Get();
  if (!camera) return;
  auto* player = camera->GetComponent<MusicPlayer>();
  if (!player) return;
  const auto game = res.GameInstance.GameConfig();
  // Without a game config the player receives a null music config along with the track names.
  player->ShuffleMusic(res.As<ResSceneShuffleMusic>()->tracksNames, game ? game->Music : nullptr);
}

// The index is read in parts: its lowest bit adds the half turn, the next one picks the minimum or
// maximum location, and 4 and above lower the elevation. Index 5 is thus the minimum location,
// turned by 180 and lowered by 45. The index must not be negative; the caller treats -1
// separately.
Spherical SceneHandler::StartPoint(const HangarEnteranceCameraClass& flight, int index) {
  const Spherical& min = flight.MinStartLocation;
  const Spherical& max = flight.MaxStartLocation;
  const Spherical& base = (index / 2) % 2 == 0 ? min : max;
  const float turn = index % 2 == 0 ? 0.0f : kHalfTurn;
  const float lowered = index >= 4 ? kLowered : 0.0f;
  return Spherical(base.r, base.p + turn, base.e - lowered);
}

// The parameters are taken by value because the coroutine outlives the call that starts it;
// references would dangle after the first wait.
Task SceneHandler::HangarStartCameraAnimation(std::shared_ptr<const std::string> toLoadScene,
                                              std::weak_ptr<GameInstance> session) {
  Logger log = Logger::Get("SceneHandler");
  Ref<SceneObject> camera = Registry::MainCamera();
  const auto game = ConfigProvider::GetGameConfig();
  const HangarEnteranceCameraClass flight =
      game && game->HangarCameraAnimation ? *game->HangarCameraAnimation : HangarEnteranceCameraClass();
  int trials = kTrials;
  while (!camera) {
    // The count is lowered before the look, so at most 99 frames are waited. A camera found inside
    // the loop still costs one more frame.
    if (--trials <= 0) break;
    camera = Registry::MainCamera();
    log.d("Cannot find hangar spherical camera");
    co_await NextFrame();
  }
  if (!camera) co_return;
  if (const auto owner = session.lock(); owner && owner->Loader()) owner->Loader()->Hide();

  trials = kTrials;
  Ref<SceneObject> controller(Registry::GetStaticGameObject(kCameraController));
  while (!controller) {
    if (--trials <= 0) break;
    controller = Ref<SceneObject>(Registry::GetStaticGameObject(kCameraController));
    log.d("SphericalCameraController is still not loaded null");
    co_await NextFrame();
  }
  if (!controller) co_return;
  // The orbit and the drift would otherwise move the camera against the flight. Every path from
  // here on reaches the line that enables them again.
  EnableCameraBehaviours(*controller, false);

  Clock& clock = Scene::Current().GetClock();
  const float start = clock.Time();
  const float duration = Random::Shared().Range(flight.DurationMin, flight.DurationMax);
  // The upper bound of the range is exclusive. Both flags allow all eight points and RandomUp
  // alone the first four; with neither, -1 remains and the flight starts at the minimum location.
  int index = -1;
  if (flight.RandomUp && flight.RandomDown) {
    index = Random::Shared().Range(0, 8);
  } else if (flight.RandomUp) {
    index = Random::Shared().Range(0, 4);
  } else if (flight.RandomDown) {
    // Index 3 and the four lowered points.
    index = Random::Shared().Range(3, 8);
  }
  const Spherical from = index < 0 ? flight.MinStartLocation : StartPoint(flight, index);
  // The easing takes a start and a change, not an end: from radius 100 to 20 the change is -80.
  // Interpolating in spherical coordinates leads the camera around the centre instead of straight
  // through it.
  const Spherical change = flight.EndLocation - from;
  // Either battle ends the flight: left running, it would go on flying the camera away from the ship.
  while (Scene::Current().GetClock().Time() < start + duration && *toLoadScene != kBattle &&
         *toLoadScene != kBattleTutorial) {
    // The camera can vanish with its scene between two frames, so it is fetched anew each time.
    if (SceneObject* moving = camera.Get()) {
      const float now = Scene::Current().GetClock().Time();
      const Vector3 position = Easing::EaseInOutSine(now - start, duration, from, change);
      moving->SetPosition(position);
      moving->LookAt(glm::vec3(0.0f));
    }
    co_await NextFrame();
  }
  // Reached after a full flight and after one cut short by a battle; in the latter case the
  // controller may already be gone. The event below is sent either way, to the session that is
  // current now.
  if (SceneObject* still = controller.Get()) EnableCameraBehaviours(*still, true);
  if (GameInstance* current = Instance::Get()) current->DesignEvent("HangarCameraAnimationEnd", 0);
}

}  // namespace nimbrel
