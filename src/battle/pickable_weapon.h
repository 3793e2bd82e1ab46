#pragma once

#include <memory>

#include "foundation/config/battle_config.h"
#include "foundation/scene/model.h"

namespace nimbrel {

/// A weapon lying in the arena where its record places it, which a ship takes by flying close to
/// it. When it was taken and when it comes back are its view's business.
class PickableWeapon : public Model {
 public:
  explicit PickableWeapon(std::shared_ptr<PickableWeaponClass> config);

  std::shared_ptr<PickableWeaponClass> Config;
};

}  // namespace nimbrel
