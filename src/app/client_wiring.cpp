/*
 * Builds the callbacks and services that let the client, registry, asset, battle and lesson code
 * reach the screens and the engine. Install makes each table complete before handing it over with
 * a Set call; the services start in MakeServices and gain their engine-bound entries in Install.
 * Many callbacks look up the host, session or camera when they are called, so they hold no pointer
 * that a scene load could leave stale. Others capture the engine by reference, and it has to
 * outlive them. UseScenes is separate: it gives the scene its list of names and a loader for them.
 */
#include "app/client_wiring.h"

#include <chrono>

#include "app/battle_screens_wiring.h"
#include "app/component_table.h"
#include "app/device_reading.h"
#include "app/hangar_wiring.h"
#include "app/host_wiring.h"
#include "app/navigation_wiring.h"
#include "app/route_table.h"
#include "app/ship_wiring.h"
#include "app/tutorial_wiring.h"
#include "assets/asset_hooks.h"
#include "assets/asset_loader.h"
#include "assets/audio/music_player.h"
#include "assets/audio/voice_over_player.h"
#include "assets/effect_factories.h"
#include "assets/screens/loading_progress.h"
#include "assets/screens/splash_controller.h"
#include "battle/battle_hooks.h"
#include "battle/tutorial/tutorial_hooks.h"
#include "battle_view/ship/player_view.h"
#include "battle_view/shots/shot_view.h"
#include "client/host/instance.h"
#include "client/session/game_instance.h"
#include "foundation/debug/app_debug.h"
#include "foundation/scene/gameobject_utils.h"
#include "foundation/scene/registry.h"
#include "hangar/interface002_hangar.h"
#include "hangar/local_notification_manager.h"
#include "hangar/ui_swipe_controller.h"
#include "platform/components/audio_source_component.h"
#include "platform/components/camera_component.h"
#include "platform/components/colliders.h"
#include "platform/components/debug_lines.h"
#include "platform/components/lens_flare_layer.h"
#include "platform/device/analytics.h"
#include "platform/device/local_games_service.h"
#include "platform/device/test_lab.h"
#include "platform/engine/engine.h"
#include "platform/net/http_client.h"
#include "platform/render/image_codec.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/scene/task.h"
#include "platform/scene/template.h"
#include "platform/storage/built_in_resources.h"
#include "platform/storage/preferences.h"
#include "platform/storage/sealer.h"
#include "platform/storage/secret_store.h"
#include "platform/ui/controls/input_field.h"
#include "platform/ui/graphics/ui_resources.h"
#include "ui/built_in_templates.h"
#include "ui/diagnostics/perf_collector.h"
#include "ui/dialogs/confirmation_dialog.h"
#include "ui/dialogs/dialog_message.h"
#include "ui/dialogs/dialog_screenshot.h"
#include "ui/i18n/i18n.h"
#include "ui/i18n/i18n_text.h"
#include "ui/i18n/resource_fonts.h"
#include "ui/recording/recording_button.h"
#include "ui/settings/load_game_settings.h"
#include "ui/settings/settings_manager.h"
#include "ui/ui_hooks.h"
#include "ui/ui_utils.h"

namespace nimbrel {
namespace {

// Without its built-in resources the first scene holds the host alone; it boots the game, and stays
// across every later load.
constexpr const char* kBareBootScene =
    R"({"name": "Splash", "objects": [{"name": "Instance", "components": [{"type": "Instance"}]}]})";
// UseScenes joins this to a scene's name as plain text, so the closing slash matters: "Scenes/"
// and "Battle" give "Scenes/Battle".
constexpr const char* kScenesFolder = "Scenes/";

// Wall-clock time since the system clock's epoch, handed to the analytics as their clock. It
// follows changes to the device's clock and can step backwards, so it suits time stamps and not
// the measuring of durations.
int64_t MillisecondsNow() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// The self-test's results lie in the data directory; a run with the self-test plays its one scenario.
constexpr const char* kTestLabResults = "test-lab-results.txt";
// Only the lab made by MakeUiHooks is given this number; the one made for the asset hooks gets no
// scenario.
constexpr int kSelfTestScenario = 1;

/// The performance overlay is kept across scene loads; the next restart destroys it.
ClientHooks::PerfParts MakePerfCollector(GameInstance& session) {
  ClientHooks::PerfParts parts;
  // The template may yield no object. The collector is still made then, with a null overlay, and
  // the parts carry an empty reference.
  SceneObject* overlay = BuiltInTemplates::Instantiate(PerfCollector::kOverlayTemplate);
  if (overlay) overlay->KeepAcrossLoads();
  // Both the game configuration and its PerfCollector section are dereferenced here without a
  // test, so the session must have them before this hook is called.
  parts.collector =
      PerfCollector::Make(*session.GameConfig()->PerfCollector, overlay, Instance::GetInstance(), &session);
  parts.overlay = Ref<SceneObject>(overlay);
  return parts;
}

void AddInterfaceHooks(ClientHooks& hooks) {
  hooks.makePerfCollector = &MakePerfCollector;
  // The step's time is ignored, as UpdateTime takes no argument. A session without a collector
  // makes this a no-op.
  hooks.stepPerfCollector = [](GameInstance& session, float) {
    if (session.perfCollector) session.perfCollector->UpdateTime();
  };
  hooks.makeSettings = [](GameInstance&) { return std::make_shared<SettingsManager>(); };
  // A session that has no settings yet skips the notice, and nothing here repeats it once they are
  // made.
  hooks.settingsConfigChanged = [](GameInstance& session) {
    if (session.Settings()) session.Settings()->OnConfigChanged();
  };
  hooks.showMessage = [](const std::string& title, const std::string& text, std::function<void()> ok) {
    DialogMessage::Show(title, text, std::move(ok));
  };
  hooks.showScreenshotDialog = [](const std::string& title, const Image& picture,
                                  std::function<void(const std::string&)> ok) {
    // The argument order differs from the hook's: the dialog takes the callback before the
    // picture.
    DialogScreenshot::ShowInputMessageBox(title, std::move(ok), picture);
  };
  hooks.setConfirmDialog = [](SceneObject& confirmation, const std::string& msg, std::function<void()> ok) {
    auto* dialog = confirmation.GetComponentInChildren<ConfirmationDialog>(true);
    // False tells the caller that no question was put to the player; `ok` has then been neither
    // stored nor called.
    if (!dialog) return false;
    dialog->SetConfirmDialog(msg, std::move(ok));
    return true;
  };
}

// The hooks keep a reference to the engine but nothing of the options, which are read only while
// the table is built. Without the self-test, makeTestLab stays empty, so its presence is what
// marks such a run.
UiHooks MakeUiHooks(Engine& engine, const Options& options) {
  UiHooks hooks;
  hooks.setQualityLevel = [&engine](int level) { engine.GetRenderer().SetQualityLevel(level); };
  // The window stays as the options made it; the setting sizes the picture drawn into it.
  hooks.setScreenResolution = [&engine](int width, int height, bool) {
    // The hook's third argument is unnamed and has no effect here. A call with 1280, 720 and
    // either flag sets a picture of 1280 by 720.
    engine.GetWindow().SetPictureSize(glm::ivec2(width, height));
  };
  hooks.loadSound = [](const std::string& bundle, const std::string& sound,
                       std::function<void(std::shared_ptr<AudioClip>)> done) {
    AssetLoader::Create<AudioClip>(bundle, sound, std::move(done));
  };
  if (options.selfTest) {
    const std::filesystem::path results = engine.Directories().data / kTestLabResults;
    // The path is a local variable and is captured by value, since the hook is called after this
    // function has returned.
    hooks.makeTestLab = [&engine, results] {
      return std::make_shared<FileTestLab>(results, kSelfTestScenario, [&engine] { engine.RequestQuit(); });
    };
  }
  return hooks;
}

// The cast is unchecked, so `text` has to be an I18nText, which is what the findText hook returns.
// With `translate` the value goes to that class's own SetText; without it, the call is made
// through UiText, so that names and numbers are not taken for text to translate.
void SetText(Component& text, const std::string& value, bool translate) {
  auto& label = static_cast<I18nText&>(text);
  if (translate) {
    label.SetText(value);
  } else {
    static_cast<UiText&>(label).SetText(value);
  }
}

Registry::Hooks RegistryHooks() {
  Registry::Hooks hooks;
  hooks.isLocalPlayer = &PlayerView::IsLocalPlayer;
  // A camera that is present but disabled counts as none.
  hooks.camera.hasEnabledCamera = [](SceneObject& object) {
    const auto* camera = object.GetComponent<CameraComponent>();
    return camera && camera->IsEnabled();
  };
  // Adds a camera without looking for an existing one; hasEnabledCamera is the separate question
  // to ask first.
  hooks.camera.addCamera = [](SceneObject& object, float verticalFieldOfView, Color background) {
    auto& camera = object.AddComponent<CameraComponent>();
    camera.fieldOfView = verticalFieldOfView;
    camera.backgroundColor = background;
  };
  // The registry knows the dialog only as a Component, and the cast back is unchecked: passing
  // anything but a LoadGameSettings is undefined behaviour. The hangarScreenObjects hook asks the
  // same of its Interface002Hangar.
  hooks.changeUsernameLink = [](Component& settingsDialog) {
    return static_cast<LoadGameSettings&>(settingsDialog).ChangeUsernameLink.Get();
  };
  // A session without settings reads as false.
  hooks.settingChangeUsername = [](GameInstance& session) {
    return session.Settings() && session.Settings()->SettingChangeUsername;
  };
  hooks.camera.addAudioListener = [](SceneObject& object) { object.AddComponent<AudioListener>(); };
  hooks.camera.addVoiceOverPlayer = [](SceneObject& object) { object.AddComponent<VoiceOverPlayer>(); };
  hooks.camera.addMusicPlayer = [](SceneObject& object) { object.AddComponent<MusicPlayer>(); };
  hooks.camera.addLensFlareLayer = [](SceneObject& object) { object.AddComponent<LensFlareLayer>(); };
  // The return type is spelled out because a lambda would otherwise deduce a plain value and
  // return a copy of the blur, not the component on the object.
  hooks.camera.addScreenBlur = [](SceneObject& object) -> Component& {
    return object.AddComponent<ScreenBlur>();
  };
  hooks.hangarScreenObjects = [](Component& screen) {
    return static_cast<Interface002Hangar&>(screen).ScreenObjects();
  };
  HostWiring::AddPanelHooks(hooks);
  return hooks;
}

}  // namespace

namespace {

/// Waits game seconds, then calls `done`; a coroutine takes what it needs by value.
Task WaitThenCall(float seconds, std::function<void()> done) {
  co_await Seconds(seconds);
  // Called without a test for emptiness: an empty std::function would throw here, so callers must
  // pass a real one.
  done();
}

/// What the combat model needs of the running session: its battle's rules, the pooled explosions, the
/// host's tasks and the design events.
BattleHooks MakeBattleHooks() {
  BattleHooks hooks;
  // The session is looked up on each call, so the answer follows the current battle. No session or
  // no battle gives a null type, which the combat model has to expect.
  hooks.currentBattleType = []() -> std::shared_ptr<BattleType> {
    const GameInstance* session = Instance::Get();
    return session && session->Battle() ? session->Battle()->BattleType : nullptr;
  };
  hooks.explode = [](Vector3 position, std::function<void(Ref<SceneObject>)> placed) {
    AssetLoader::Explode(position, std::move(placed));
  };
  hooks.returnExplosion = [](Ref<SceneObject> explosion) {
    AssetLoader::ReturnToPool(std::move(explosion), "Explosions.prefab", std::nullopt);
  };
  hooks.waitOnHost = [](float seconds, std::function<void()> done) {
    // GetInstance gives the host component, which can run tasks, while Instance::Get gives the
    // game session.
    Component* host = Instance::GetInstance();
    // With no host, the result is false and `done` will not be called. True means only that the
    // wait has begun: with 1.5 seconds, `done` runs from the host's task after that much game
    // time.
    if (!host) return false;
    host->StartTask(WaitThenCall(seconds, std::move(done)));
    return true;
  };
  hooks.designEvent = [](const std::string& name, int32_t value) {
    // Without a session the event is dropped, not queued.
    if (GameInstance* session = Instance::Get()) session->DesignEvent(name, value);
  };
  return hooks;
}

/// The lessons' reach into the hangar's recording buttons and carousels. The heads-up display's
/// tutorial line and help come with the display's own wiring.
TutorialHooks MakeTutorialHooks() {
  TutorialHooks hooks;
  hooks.hasRecordingButton = [](SceneObject& object) {
    return object.GetComponent<RecordingButton>() != nullptr;
  };
  hooks.highlightButton = [](SceneObject& object, TutorialHooks::Clicked clicked) {
    auto* button = object.GetComponent<RecordingButton>();
    if (!button) return false;
    // The listener is in place before the button is highlighted. If the object has no button, the
    // hook returns false and `clicked` is discarded.
    button->ListenOnce(std::move(clicked));
    button->Highlight();
    return true;
  };
  // Unlike highlightButton, this works on an object that has no button of its own: it adds one,
  // and the first click removes it again.
  hooks.clickOnce = [](SceneObject& object, TutorialHooks::Clicked clicked) {
    auto& button = object.AddComponent<RecordingButton>();
    button.ListenOnce([clicked = std::move(clicked), added = Ref<RecordingButton>(&button)] {
      if (clicked) clicked();
      // The caller's function runs first and may itself destroy the object, so the button is held
      // through a Ref and tested again before it is removed.
      if (added) added->GetScene().Destroy(*added);
    });
  };
  // EnableDrag is a static member, so this switches dragging for the whole class and not for a
  // single carousel.
  hooks.enableSwipe = [](bool enabled) { UISwipeController::EnableDrag = enabled; };
  return hooks;
}

}  // namespace

ClientServices ClientWiring::MakeServices(const DataDirectories& directories) {
  // Comes first because the key, the stores and the analytics file below all live in these
  // directories.
  directories.Create();
  // One sealer serves both the secret store and the games service, so both depend on the same
  // device.key. Preferences are created without it.
  const Sealer sealer = Sealer::ForDevice(directories.data / "device.key");
  ClientServices services;
  services.preferences = std::make_shared<Preferences>(directories.data / "preferences.json");
  services.secrets = std::make_shared<SecretStore>(directories.data / "secrets.json", sealer);
  services.games = std::make_shared<LocalGamesService>(directories.data / "games", sealer);
  services.analytics =
      std::make_shared<FileAnalytics>(directories.state / "analytics.jsonl", &MillisecondsNow);
  services.advertisingId = MakeAdvertisingId();
  services.encodeJpeg = [](const Image& picture, int quality) {
    const std::vector<uint8_t> jpg = ImageCodec::EncodeJpeg(picture, quality);
    return ByteArray(jpg.begin(), jpg.end());
  };
  return services;
}

ClientHooks ClientWiring::MakeHooks(const Options& options) {
  ClientHooks hooks;
  // The options are captured by value, because the hook outlives the reference passed to this
  // function.
  hooks.applyDeploymentSettings = [options](GameConfigClass& config) { options.ApplyTo(config); };
  hooks.initTranslations = [] { I18n::InitConfig(); };
  hooks.translate = [](const std::string& text) { return I18n::Instance().__(text, true, false); };
  hooks.instantiateBuiltIn = &BuiltInTemplates::Instantiate;
  AddInterfaceHooks(hooks);
  HostWiring::AddHostHooks(hooks);
  hooks.makeLoader = [] { return std::make_shared<LoadingProgress>(); };
  hooks.bindLoadingScreen = [](GameInstance& session, SceneObject& screen) {
    if (session.Loader()) session.Loader()->SetUI(screen);
  };
  hooks.stopMusic = [] {
    SceneObject* camera = Registry::MainCamera().Get();
    // Either the main camera or its music player may be missing, for example between scenes; there
    // is then nothing to stop.
    if (auto* player = camera ? camera->GetComponent<MusicPlayer>() : nullptr) player->StopMusic();
  };
  hooks.updateBundleManifest = [](const std::string& manifest) {
    AssetLoader::UpdateBundleManifest(manifest);
  };
  hooks.stepShotViews = &ShotView::StepAll;
  // Showing a panel here means moving it to position zero.
  hooks.showPanel = [](const std::string& panel) { UIUtils::SetUIPositionElement(panel, Vector3(0.0f)); };
  hooks.findText = [](SceneObject& root) {
    return Ref<Component>(root.GetComponentInChildren<I18nText>(true));
  };
  hooks.setText = &SetText;
  // An empty optional means the object has no input field, which differs from a field whose text
  // is empty.
  hooks.inputText = [](SceneObject& field) -> std::optional<std::string> {
    if (const auto* input = field.GetComponent<InputField>()) return input->Text();
    return std::nullopt;
  };
  hooks.refreshNotifications = [](const UserConfigClass& user, const GameConfigClass& game) {
    LocalNotificationManager::RefreshAllNotifications(user, game);
  };
  // Height comes before width, here and in CropCircle, so swapped arguments compile unnoticed. The
  // picture moves from first place to last.
  hooks.cropToCircle = [](const Image& picture, int height, int width, int radius, int x, int y) {
    return UIUtils::CropCircle(static_cast<float>(height), static_cast<float>(width),
                               static_cast<float>(radius), static_cast<float>(x), static_cast<float>(y),
                               picture);
  };
  return hooks;
}

void ClientWiring::RegisterComponents() {
  ComponentTable::RegisterAll();
}

void ClientWiring::Install(Engine& engine, const Options& options) {
  // MakeServices leaves out the downloads, the screen capture and the device reading, which need
  // the engine. They are added below, and the pointer to the downloads has no owner, so dropping
  // the services does not delete the client.
  ClientServices services = MakeServices(engine.Directories());
  // The engine owns the downloads and closes them after the scene; the services only borrow them.
  services.http = std::shared_ptr<HttpClient>(std::shared_ptr<void>(), &engine.Http());
  services.captureScreen = [&engine](std::function<void(const Image&)> done) {
    engine.CapturePicture(std::move(done));
  };
  // The description is made at the first connection, once the window is open and has its size.
  services.readDevice = DeviceReader(
      options.headless,
      [&engine] {
        const glm::ivec2 size = engine.GetWindow().PictureSize();
        return ScreenReading{size.x, size.y, engine.GetWindow().Dpi()};
      },
      [&engine] { return engine.GetWindow().Graphics(); });
  // The table is moved away here, so every service must be filled in above this line.
  ClientServices::Set(std::move(services));
  ClientHooks::Set(MakeHooks(options));
  UiHooks::Set(MakeUiHooks(engine, options));
  RouteTable::Install();
  Registry::SetHooks(RegistryHooks());

  AssetHooks assets;
  // The bundle cache and the audio are passed as plain pointers to objects held by the engine,
  // which must outlive their use.
  assets.cache = &engine.Bundles();
  assets.audio = &engine.Audio();
  // Resolved at each call, because the host arrives with the first scene. The result may be null.
  assets.taskHost = []() -> Component* { return Instance::GetInstance(); };
  assets.restartGame = [](const std::string& reason) {
    // The reason goes to the log alone; the restart is not told of it, nor is the failure dialog
    // in the next hook.
    Logger::Get("Instance").w("Restarting: ", reason);
    Instance::RestartGame();
  };
  assets.askToTryAgain = [](const std::string& reason) {
    Logger::Get("Instance").w("Asking the player to try again: ", reason);
    SplashController::ShowFailureDialog();
  };
  const std::filesystem::path results = engine.Directories().data / kTestLabResults;
  // Set on every run, whether or not the self-test was asked for, and without a fixed scenario. It
  // writes to the same results file as the lab in MakeUiHooks.
  assets.makeTestLab = [results, &engine]() -> std::shared_ptr<TestLabHarness> {
    return std::make_shared<FileTestLab>(results, std::nullopt, [&engine] { engine.RequestQuit(); });
  };
  AssetHooks::Set(std::move(assets));
  InstallShipHooks();
  InstallNavigationSource();
  BattleHooks::Set(MakeBattleHooks());
  TutorialHooks::Set(MakeTutorialHooks());
  InstallBattleScreenHooks();
  InstallTutorialScreens();
  // Texts that are not translated (counts, times, names) draw in the game's font, with the Arabic
  // face for what it lacks.
  UiResources::SetDefaultFont(ResourceFonts::Get("Fonts/GOTHIC", {"Fonts/GOTHIC", "Fonts/CairoBlack"}));

  // The developer's markers and lines go to the scene's own debug drawing, which the renderer shows.
  AppDebug::SetHooks({.drawing = &DebugLines::Of(engine.GetScene()),
                      .addBoxCollider = [](SceneObject& box) { box.AddComponent<BoxCollider>(); }});
  GameobjectUtils::SetHooks({.setInteractable = [](SceneObject& object, bool interactable) {
    // Objects without a RecordingButton are left as they are.
    if (auto* button = object.GetComponent<RecordingButton>()) button->SetInteractable(interactable);
  }});
  // Clearing the asset loader's pools also resets the shots' update list, so code that empties the
  // pools need not know about shots.
  AssetLoader::SetPoolsClearedHook(&ShotView::ResetUpdateList);

  InstallHangarHooks(engine);
}

void ClientWiring::UseScenes(Scene& scene) {
  // The position in kScenes is the scene's index: Splash is 0, Battle 3 and BattleTutorial 4.
  // Reordering the array changes what a load by index brings up.
  std::vector<std::string> names(std::begin(kScenes), std::end(kScenes));
  scene.SetSceneSource(std::move(names), [](const std::string& name) -> std::optional<SceneData> {
    const std::string path = kScenesFolder + name;
    if (const std::optional<std::string> text = BuiltInResources::LoadText(path))
      return SceneData::Parse(*text, path);
    // Reached only when the built-in resource is absent, so a packaged Splash takes precedence
    // over the bare one. Any other absent scene, such as "Battle", gives an empty optional.
    if (name == kBootScene) return SceneData::Parse(kBareBootScene, "the first scene");
    return std::nullopt;
  });
}

}  // namespace nimbrel
