#pragma once

#include <memory>
#include <string>

#include "foundation/log/logger.h"
#include "foundation/scene/view.h"
#include "platform/core/event.h"

namespace nimbrel {

class PickableWeapon;

/// Shows one weapon lying in the arena and decides its pick-ups. While it is there it spins and, at
/// each check interval, every registered ship within reach takes it (each with its own OnPickingUp,
/// AI and dead ships too); its art then hides behind the pick-up effect until the respawn time has
/// passed. Nobody can take it while nobody listens to OnPickingUp. Main thread only.
class PickableWeaponView : public View {
 public:
  static constexpr const char* kBundle = "PickableWeapon.prefab";
  static constexpr const char* kPickedUpEffect = "WeaponPickedUpEffect.prefab";

  void Init(std::shared_ptr<nimbrel::Model> model) override;
  void UpdateTime(float time) override;

  /// The taking ship's user id and the weapon.
  Event<const std::string&, const std::shared_ptr<PickableWeapon>&> OnPickingUp;
  std::shared_ptr<PickableWeapon> weapon;
  bool pickedUP = false;

  NIMBREL_COMPONENT(PickableWeaponView, View)

 protected:
  void OnUpdate() override;

 private:
  void CheckNearObjects(float time);
  void ShowEffect();
  void Respawn();

  static Logger& Log();

  Ref<SceneObject> weaponPickedUpEffect;
  Ref<SceneObject> childrenHolder;
  float lastTimeCheck = 0;
  float nextRespawnTime = 0;
};

}  // namespace nimbrel
