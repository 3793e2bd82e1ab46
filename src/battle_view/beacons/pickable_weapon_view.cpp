/*
 * Runs the cycle of lying, being taken and coming back for one arena weapon, driven by the time
 * passed to UpdateTime. Init binds the model and finds the art node; after that each check either
 * looks for ships in reach and spins the weapon, or waits for the respawn moment. The pickedUP
 * flag selects between the two: CheckNearObjects sets it together with nextRespawnTime, and
 * Respawn clears it. The effect is loaded at a pick-up and, once it is there, only shown and
 * hidden.
 */
#include "battle_view/beacons/pickable_weapon_view.h"

#include <stdexcept>

#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/norm.hpp>

#include "assets/asset_loader.h"
#include "battle/pickable_weapon.h"
#include "battle_view/hud/registered_ships.h"
#include "platform/scene/game_time.h"

namespace nimbrel {
namespace {
constexpr const char* kArtHolder = "ArtHolder";
}  // namespace

Logger& PickableWeaponView::Log() {
  static Logger log("PickableWeaponView");
  return log;
}

// The model's type is tested before anything is stored, so a wrong model throws and leaves the
// view as it was. If several nodes carry the art name, the last one visited is used.
void PickableWeaponView::Init(std::shared_ptr<nimbrel::Model> model) {
  auto shown = std::dynamic_pointer_cast<PickableWeapon>(model);
  if (!shown) throw std::invalid_argument("A pickable weapon view shows a pickable weapon");
  View::Init(model);
  weapon = std::move(shown);
  childrenHolder.Reset();
  Object().ForEachInTree(
      [this](SceneObject& object) {
        if (object.Name() == kArtHolder) childrenHolder = Ref<SceneObject>(&object);
      },
      false);
  if (!childrenHolder) Log().w("ArtHolder not found.");
}

void PickableWeaponView::OnUpdate() {
  UpdateTime(GameTime::Now());
}

void PickableWeaponView::UpdateTime(float time) {
  if (!weapon) return;
  const PickableWeaponClass& config = *weapon->Config;
  // The test is strict: with an interval of 0.5 and the last check at 10.0, time 10.5 is skipped
  // and 10.6 runs. The respawn sits behind the same gate, so it happens at the first check after
  // nextRespawnTime.
  if (!(time - config.CheckPickUpInterval > lastTimeCheck)) return;
  lastTimeCheck = time;
  if (!pickedUP) {
    CheckNearObjects(time);
    // The spin follows the check frames, so it turns by the last frame's step only. It turns about the
    // weapon's own vertical axis, whichever way the weapon leans.
    const float degrees = config.RotationSpeed * GameTime::Delta();
    Object().SetLocalRotation(Object().LocalRotation() *
                              glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)));
  }
  if (time > nextRespawnTime && pickedUP) Respawn();
}

void PickableWeaponView::CheckNearObjects(float time) {
  const PickableWeaponClass& config = *weapon->Config;
  const glm::vec3 here = Object().Position();
  for (const RegisteredShip& ship : RegisteredShips()) {
    if (OnPickingUp.Empty()) return;
    // Both sides are squared: a setting of 25 means a reach of 5, and a ship at exactly 5 is out
    // of it.
    if (glm::distance2(ship.object->Position(), here) >= config.SqrDistanceToCheck) continue;
    OnPickingUp.Raise(ship.player->UserId(), weapon);
    // A listener may destroy this view during Raise, so the loop stops before using its objects
    // again.
    if (IsDestroyed()) return;
    ShowEffect();
    if (childrenHolder) childrenHolder->SetActive(false);
    pickedUP = true;
    nextRespawnTime = time + config.ReSpawningTime;
  }
}

void PickableWeaponView::ShowEffect() {
  if (weaponPickedUpEffect) {
    weaponPickedUpEffect->SetActive(true);
    return;
  }
  // The load can end after this view is gone. The Ref then tests false and the callback destroys
  // the effect, which would otherwise stay in the scene without an owner.
  const Ref<PickableWeaponView> self(this);
  AssetLoader::Create<Template>(kBundle, kPickedUpEffect, [self](const Ref<SceneObject>& effect) {
    if (!effect) return;
    if (!self) {
      effect->GetScene().Destroy(*effect);
      return;
    }
    if (self->weaponPickedUpEffect) {
      // A second ship took the weapon in the same check; one effect is enough.
      effect->GetScene().Destroy(*effect);
      return;
    }
    self->weaponPickedUpEffect = effect;
    effect->SetPosition(self->Object().Position());
    effect->SetParent(&self->Object(), true);
    // An effect that arrives after the weapon came back stays hidden.
    effect->SetActive(self->pickedUP);
  });
}

void PickableWeaponView::Respawn() {
  if (weaponPickedUpEffect) weaponPickedUpEffect->SetActive(false);
  if (childrenHolder) childrenHolder->SetActive(true);
  pickedUP = false;
}

}  // namespace nimbrel
