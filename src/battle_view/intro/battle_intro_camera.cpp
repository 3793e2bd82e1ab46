/*
 * Plays the camera pass before a battle as a chain of coroutines. Animate stores the configuration
 * and the camera's object, then starts RunIntroCutScene, which picks two cuts and runs them one
 * after the other as separate tasks. The tasks share the cutDone flag: the scene clears it before
 * a cut starts and polls it once per frame, and the cut sets it as its last step. After both cuts
 * the camera goes to a HUD hook, the strip widens to the full view and the callback runs.
 */
#include "battle_view/intro/battle_intro_camera.h"

#include <deque>

#include <glm/common.hpp>

#include "battle/player.h"
#include "battle_view/hud/hud_hooks.h"
#include "battle_view/hud/registered_ships.h"
#include "foundation/config/presentation_config.h"
#include "foundation/scene/registry.h"
#include "platform/components/camera_component.h"
#include "platform/core/random.h"
#include "platform/scene/game_time.h"

namespace nimbrel {
namespace {

// The strip is centred: 0.2 below it, 0.6 of picture and 0.2 above it add up to the full height.
constexpr float kStripY = 0.2f;
constexpr float kStripHeight = 0.6f;
constexpr float kSwapAbove = 0.5f;

float Between(float a, float b) {
  return Random::Shared().Range(a, b);
}

const char* kNoLocalPlayer = "Local player not found in the registry";

}  // namespace

// The axes are drawn independently, so the result can lie anywhere in the box between the two
// corners and not just on its diagonal.
Vector3 BattleIntroCamera::RandomVector3Range(Vector3 min, Vector3 max) {
  const float x = Between(min.x, max.x);
  const float y = Between(min.y, max.y);
  const float z = Between(min.z, max.z);
  return {x, y, z};
}

void BattleIntroCamera::Randomize(Vector3 minStart, Vector3 maxStart, Vector3 minEnd, Vector3 maxEnd,
                                  Vector3& start, Vector3& end) {
  start = RandomVector3Range(minStart, maxStart);
  end = RandomVector3Range(minEnd, maxEnd);
  // Swapping after both draws reverses the direction of travel and leaves the configured bounds as
  // they are.
  if (Random::Shared().Value() > kSwapAbove) std::swap(start, end);
}

void BattleIntroCamera::Randomize(const Spherical& minStart, const Spherical& maxStart,
                                  const Spherical& minEnd, const Spherical& maxEnd, Spherical& start,
                                  Spherical& end) {
  start = Spherical::RandomRange(minStart, maxStart, &Between);
  end = Spherical::RandomRange(minEnd, maxEnd, &Between);
  if (Random::Shared().Value() > kSwapAbove) std::swap(start, end);
}

CameraComponent* BattleIntroCamera::Camera() const {
  return mainCamera ? mainCamera->GetComponent<CameraComponent>() : nullptr;
}

BattleIntroCamera::RandomEasing BattleIntroCamera::PickEasing() const {
  // The index depends on the integer Range leaving out its upper bound: with three easings it
  // gives 0, 1 or 2.
  const int drawn = Random::Shared().Range(0, static_cast<int>(possibleEasing.size()));
  return possibleEasing[static_cast<size_t>(drawn)];
}

void BattleIntroCamera::Animate(std::shared_ptr<GameConfigClass> config, std::function<void()> done) {
  gameConfig = std::move(config);
  mainCamera = Ref<SceneObject>(&Object());
  StartTask(RunIntroCutScene(Ref<BattleIntroCamera>(this), std::move(done)));
}

// Static and with by-value parameters, so the coroutine frame owns the callback and its reference
// to the component across suspensions.
Task BattleIntroCamera::RunIntroCutScene(Ref<BattleIntroCamera> self, std::function<void()> done) {
  const std::shared_ptr<BattleIntroClass> intro = self->gameConfig->BattleIntro;
  CameraComponent* camera = self->Camera();
  const uint32_t keptMask = camera ? camera->cullingMask : ~0u;
  // With an empty mask no layer is drawn until the first cut has placed the camera; otherwise the
  // view from its old position could show for a frame.
  if (camera) {
    camera->cullingMask = 0;
    camera->clearMode = ClearMode::SolidColor;
  }
  std::deque<CameraCut> cuts;
  // Both orders put the arena first, so the scene ends on a player cut, which heads for the ship's
  // CameraOffset position.
  if (Random::Shared().Range(0, 2) == 0) {
    cuts = {&BattleIntroCamera::EnvironmentSpherical, &BattleIntroCamera::PlayerLinear};
  } else {
    cuts = {&BattleIntroCamera::EnvironmentLinear, &BattleIntroCamera::PlayerSpherical};
  }
  while (!cuts.empty()) {
    // Must be cleared before the cut starts. A cut can end at once, as the player cuts do without
    // a local player, and clearing the flag afterwards would wipe out that signal and leave the
    // wait below without an end.
    self->cutDone = false;
    const CameraCut cut = cuts.front();
    cuts.pop_front();
    const float length = Between(intro->MinCutDuration, intro->MixCutDuration);
    Task running = (self.Get()->*cut)(length);
    self->StartTask(std::move(running));
    // Gives the cut a frame to set its first position before the picture is switched on. The
    // camera is looked up again after the wait because it may have changed meanwhile.
    co_await NextFrame{};
    camera = self->Camera();
    if (camera) {
      camera->cullingMask = keptMask;
      if (intro->CutStripOutEnabled) camera->rect = Rect{0, kStripY, 1, kStripHeight};
      camera->clearMode = ClearMode::Sky;
    }
    while (!self->cutDone) co_await NextFrame{};
  }
  const Ref<View> local = Registry::LocalPlayer();
  // With a local player but no hook set, the camera stays where the last cut left it and nothing
  // is logged.
  if (local && HudHooks::Get().addCameraToPlayer) {
    HudHooks::Get().addCameraToPlayer(*self->mainCamera, *local, false);
  } else if (!local) {
    self->Log.w(kNoLocalPlayer);
  }
  if (intro->CutStripOutEnabled) {
    const float start = GameTime::Now();
    const float end = start + intro->CutStripOutDuration;
    // A duration of zero skips the loop, so the division below has a positive divisor. With a
    // duration of 2, half a second in gives k = 0.25, a bottom edge of 0.15 and a height of 0.7,
    // which is still centred.
    while (GameTime::Now() < end) {
      const float k = glm::clamp((GameTime::Now() - start) / intro->CutStripOutDuration, 0.0f, 1.0f);
      if ((camera = self->Camera()))
        camera->rect = Rect{0, glm::mix(kStripY, 0.0f, k), 1, glm::mix(kStripHeight, 1.0f, k)};
      co_await NextFrame{};
    }
    // The last step of the loop stops short of k = 1, so the full view is set exactly here.
    if ((camera = self->Camera())) camera->rect = Rect{0, 0, 1, 1};
  }
  if (done) done();
}

Task BattleIntroCamera::EnvironmentLinear(float totalDuration) {
  const RandomEasing easing = PickEasing();
  const float startTime = GameTime::Now();
  // Held for the whole cut: a later intro may replace the configuration while this one runs.
  const std::shared_ptr<BattleIntroEnvironmentLinearClass> held = gameConfig->BattleIntroEnvironmentLinear;
  const BattleIntroEnvironmentLinearClass& config = *held;
  Vector3 start{0};
  Vector3 end{0};
  Randomize(config.MinStart, config.MaxStart, config.MinEnd, config.MaxEnd, start, end);
  Log.d("EnvironmentLinear Start location is ", VectorText(start), ", end location is ", VectorText(end));
  // The rotation is set once and the loop changes just the position, so the camera slides without
  // turning.
  mainCamera->SetEulerAngles(config.Rotation);
  while (GameTime::Now() < startTime + totalDuration) {
    const float t = (GameTime::Now() - startTime) / totalDuration;
    mainCamera->SetPosition(glm::mix(start, end, easing(t)));
    co_await NextFrame{};
  }
  cutDone = true;
}

Task BattleIntroCamera::EnvironmentSpherical(float totalDuration) {
  const RandomEasing easing = PickEasing();
  const float startTime = GameTime::Now();
  // Held for the whole cut: a later intro may replace the configuration while this one runs.
  const std::shared_ptr<BattleIntroEnvironmentSphericalClass> held =
      gameConfig->BattleIntroEnvironmentSpherical;
  const BattleIntroEnvironmentSphericalClass& config = *held;
  Spherical start;
  Spherical end;
  Randomize(config.MinStart, config.MaxStart, config.MinEnd, config.MaxEnd, start, end);
  Log.d("EnvironmentSpherical Start location is ", start.ToString(), ", end location is ", end.ToString());
  Log.d("EnvironmentSpherical Start location is ", VectorText(Vector3(start)), ", end location is ",
        VectorText(Vector3(end)));
  // Drawn once per cut, since a new sign in each frame could make the camera jump between two
  // paths.
  const int factor = Random::Shared().Value() > kSwapAbove ? 1 : -1;
  while (GameTime::Now() < startTime + totalDuration) {
    const float t = (GameTime::Now() - startTime) / totalDuration;
    mainCamera->SetPosition(Vector3(Spherical::Lerp(start, end, easing(t), factor)));
    // Aiming has to follow the move, because the direction to the target depends on where the
    // camera now stands.
    mainCamera->LookAt(config.LookAt);
    co_await NextFrame{};
  }
  cutDone = true;
}

Task BattleIntroCamera::PlayerLinear(float totalDuration) {
  const RandomEasing easing = PickEasing();
  const float startTime = GameTime::Now();
  // Held for the whole cut: a later intro may replace the configuration while this one runs.
  const std::shared_ptr<BattleIntroPlayerLinearClass> held = gameConfig->BattleIntroPlayerLinear;
  const BattleIntroPlayerLinearClass& config = *held;
  const Vector3 offset = gameConfig->BattleCamera->CameraOffset;
  const Ref<View> local = Registry::LocalPlayer();
  Vector3 start = RandomVector3Range(config.MinStart, config.MaxStart);
  // Half of the time the pass mirrors to the ship's other side.
  if (Random::Shared().Value() > kSwapAbove) start.x = -start.x;
  Log.d("PlayerLinear Start location is ", VectorText(start));
  // Without a local ship the loop is skipped and the cut reports itself done straight away, so the
  // scene goes on.
  while (local && GameTime::Now() < startTime + totalDuration) {
    const float t = (GameTime::Now() - startTime) / totalDuration;
    const Vector3 s = local->Object().Position();
    // Both ends travel with the ship. With the ship at (100, 0, 50), a start of (10, 5, 0) and an
    // offset of (0, 3, -8), the path runs from (110, 5, 50) to (100, 3, 42).
    mainCamera->SetPosition(glm::mix(start + s, s + offset, easing(t)));
    mainCamera->LookAt(s + config.LookAt);
    co_await NextFrame{};
  }
  cutDone = true;
}

Task BattleIntroCamera::PlayerSpherical(float totalDuration) {
  const RandomEasing easing = PickEasing();
  const float startTime = GameTime::Now();
  // Held for the whole cut: a later intro may replace the configuration while this one runs.
  const std::shared_ptr<BattleIntroPlayerSphericalClass> held = gameConfig->BattleIntroPlayerSpherical;
  const BattleIntroPlayerSphericalClass& config = *held;
  const Ref<View> local = Registry::LocalPlayer();
  if (!local) Log.w(kNoLocalPlayer);
  const Spherical start = Spherical::RandomRange(config.MinStart, config.MaxStart, &Between);
  // The end is not random: it is the CameraOffset turned into spherical form, the same place
  // PlayerLinear heads for.
  const Spherical end(gameConfig->BattleCamera->CameraOffset);
  Log.d("PlayerSpherical Start location is ", start.ToString(), ", end location is ", end.ToString());
  Log.d("PlayerSpherical Start location is ", VectorText(Vector3(start)), ", end location is ",
        VectorText(Vector3(end)));
  while (local && GameTime::Now() < startTime + totalDuration) {
    const float t = (GameTime::Now() - startTime) / totalDuration;
    const Vector3 s = local->Object().Position();
    // The arc is interpolated around the origin and then moved to the ship, so it keeps its shape
    // while the ship flies.
    mainCamera->SetPosition(s + Vector3(Spherical::Lerp(start, end, easing(t), 1)));
    mainCamera->LookAt(s + config.LookAt);
    co_await NextFrame{};
  }
  cutDone = true;
}

}  // namespace nimbrel
