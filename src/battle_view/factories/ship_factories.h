#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "battle/player_template.h"
#include "foundation/config/foundation_config.h"
#include "foundation/math/vector.h"
#include "foundation/records/enums.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

namespace nimbrel {

class Beacon;
class IPlayerController;
class Player;
struct Material;

// The factories that turn a battle or hangar request into a finished scene object: made from its
// template in a downloaded bundle, placed, named, given the components that show and drive it and
// its combat model, filed in the registry and handed to the caller. A ship is handed over only once
// its camera rig and smoke container hang under it. Main thread only; each completion runs inside
// the call when the templates are at hand, else on a later frame.
namespace AssetLoader {

using Made = std::function<void(Ref<SceneObject>)>;

/// A bare ship with its camera rig and smoke container. The first run of digits in the name is the
/// index of its configuration; throws std::invalid_argument, before loading, for a name without one
/// or beyond the configured ships.
void SpaceShip(const std::string& name, bool enableCamera, Made done);
/// A recorded session is being replayed: its ships fly their recorded courses, not their pilots'.
bool Replaying();
/// Steers the ship by the replayed control records of that user.
std::shared_ptr<IPlayerController> AddReplayController(SceneObject& ship, const std::string& userId);
/// The local player's ship, flown by the player's input.
void LocalPlayer(PlayerTemplate playerTemplate, int spaceShipIndex, Made done, InputMethodEnum inputMethod);
/// The battle's heads-up display, named "PlayerControlBoard".
void PlayerControlBoard(Made done);
void PlayerTargetView(SceneObject* trackedObject, std::shared_ptr<Player> player, Made done);
void BeaconTargetView(SceneObject* trackedObject, std::shared_ptr<nimbrel::Beacon> beacon, Made done);
void Beacon(Vector3 position, Made done, uint16_t id, const std::string& name);
void PickableWeapon(Vector3 position, Made done, uint16_t id, WeaponType type);
/// Without a bundle, one of the nineteen skies of "Skyboxes.mat" at random.
void LoadSkybox(std::optional<std::string> assetBundle, std::optional<std::string> name,
                std::function<void(std::shared_ptr<Material>)> done);

}  // namespace AssetLoader
}  // namespace nimbrel
