/*
 * Moves the camera between a follow rig, a ship's own mount and the open scene by changing its
 * parent, and marks on the player models whom it follows. AddCameraToPlayer chooses rig or mount
 * by the Enabled setting; FollowRig takes the rig from the registry or makes and files it, so
 * later calls retarget the same one. CameraToScene only frees the camera: the rig and the followed
 * marks stay as they were.
 */
#include "battle_view/camera/camera_utils.h"

#include <glm/gtc/quaternion.hpp>

#include "battle/player.h"
#include "battle_view/camera/camera_follower.h"
#include "battle_view/ship/player_view.h"
#include "foundation/config/game_config.h"
#include "foundation/scene/registry.h"
#include "platform/components/camera_component.h"
#include "platform/scene/scene.h"

namespace nimbrel::CameraUtils {

namespace {
constexpr const char* kPivotName = "CameraPivot";

CameraFollower& FollowRig(SceneObject& ship) {
  if (auto* existing = dynamic_cast<CameraFollower*>(Registry::CameraFollower().Get())) return *existing;
  const auto config = ConfigProvider::GetGameConfig()->BattleCamera;
  SceneObject& pivot = ship.GetScene().CreateObject(kPivotName);
  // The offset runs along the ship's forward axis, so a negative setting puts the pivot behind the
  // ship.
  pivot.SetPosition(ship.Position() + ship.Forward() * config->CameraPivotBackoff);
  auto& rig = pivot.AddComponent<CameraFollower>();
  rig.Init(config, nullptr);
  Registry::Add(rig);
  return rig;
}
}  // namespace

void AddCameraToPlayer(SceneObject* camera, SceneObject& ship, bool setCameraDirectly) {
  if (!camera) camera = &Registry::CreateDefaultCamera();
  const auto config = ConfigProvider::GetGameConfig()->BattleCamera;
  if (config->Enabled) {
    CameraFollower& rig = FollowRig(ship);
    SceneObject& pivot = rig.Object();
    camera->SetParent(&pivot, true);
    if (setCameraDirectly) {
      pivot.SetPosition(ship.Position() + ship.Forward() * config->SpawnCameraOffset);
      pivot.SetRotation(ship.LocalRotation());
    }
    rig.SetTarget(&ship);
    // The pivot must hang under nothing, or a parent's motion would be added to its own chase.
    pivot.SetParent(nullptr, true);
    camera->SetLocalPosition(config->CameraOffset);
  } else {
    // Without an entry for this ship the mount stays empty, and the camera becomes a root object
    // at the origin.
    Ref<SceneObject> mount;
    for (const auto& [view, pivot] : Registry::PlayerCameraRig()) {
      if (view && &view->Object() == &ship) mount = pivot;
    }
    camera->SetParent(mount.Get(), true);
    camera->SetLocalPosition(Vector3(0.0f));
  }
  camera->SetLocalRotation(glm::quat(1, 0, 0, 0));
  // Clearing every registered player's mark before setting one keeps the previous ship from
  // staying marked when the camera changes ships.
  for (const auto& [object, view] : Registry::Players()) {
    if (auto* shipView = dynamic_cast<PlayerView*>(view.Get()); shipView && shipView->player)
      shipView->player->SetCameraFollowing(false);
  }
  if (auto* followed = ship.GetComponent<PlayerView>(); followed && followed->player)
    followed->player->SetCameraFollowing(true);
}

void CameraToScene(SceneObject& camera) {
  camera.SetParent(nullptr, true);
  if (auto* lens = camera.GetComponent<CameraComponent>())
    lens->fieldOfView = ConfigProvider::GetGameConfig()->CameraZoomConfig->ZoomOutFeildOfView;
  camera.KeepAcrossLoads();
}

}  // namespace nimbrel::CameraUtils
