#pragma once

namespace nimbrel {

class SceneObject;

/// Puts the battle camera on a ship and takes it off again. With the follow camera on, the camera
/// hangs under one follow rig, made on first use and kept in the registry, that chases whichever
/// ship it is given; otherwise it sits in the ship's own camera mount. Either way the ship becomes
/// the one the battle camera follows. Main thread only.
namespace CameraUtils {

/// No camera means the registry's main camera (made when missing). `setCameraDirectly` puts the rig
/// straight behind the ship instead of letting it swing in from where it was.
void AddCameraToPlayer(SceneObject* camera, SceneObject& ship, bool setCameraDirectly);
/// Leaves the camera in the scene where it is, zoomed out, kept across scene loads.
void CameraToScene(SceneObject& camera);

}  // namespace CameraUtils
}  // namespace nimbrel
