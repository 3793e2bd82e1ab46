#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "battle/boundary_class.h"
#include "foundation/config/battle_config.h"
#include "foundation/math/vector.h"
#include "foundation/scene/model.h"

namespace nimbrel {

class Weapon;

/// Who flies a ship. The local ship is LOCAL; every other ship the battle makes is AI. REMOTE is
/// part of the set but no ship is made with it.
enum class PlayerTypeEnum : int32_t { LOCAL = 0, REMOTE = 1, AI = 2 };

/// What a ship is made from. A new template holds the user's selected ship and a fresh weapon of the
/// user's selected kind, from the current configuration; callers overwrite what they know. Throws
/// std::out_of_range when the user's selection lies outside the configured lists.
struct PlayerTemplate {
  PlayerTemplate();

  std::shared_ptr<SpaceshipClass> Config;
  std::shared_ptr<nimbrel::Weapon> weapon;
  std::string UserId = "ID";
  std::string Name = "Name";
  Vector3 Position{0};
  Vector3 Rotation{0};
  int32_t TeamId = 0;
  BoundaryClass Boundary;
  std::weak_ptr<IPlayerController> PlayerController;
  PlayerTypeEnum PlayerType = PlayerTypeEnum::LOCAL;
  bool IsAI = false;
  float AILevel = 0;
};

}  // namespace nimbrel
