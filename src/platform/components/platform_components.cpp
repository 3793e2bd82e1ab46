/*
 * Enters the platform's own component types in the ComponentTypes registry, in a single function
 * with one explicit call for each type.
 */
#include "platform/components/platform_components.h"

#include "platform/components/audio_source_component.h"
#include "platform/components/camera_component.h"
#include "platform/components/colliders.h"
#include "platform/components/follow_camera_rig.h"
#include "platform/components/lens_flare_layer.h"
#include "platform/components/light_component.h"
#include "platform/components/line_renderer.h"
#include "platform/components/mesh_renderer.h"
#include "platform/components/particle_system_component.h"
#include "platform/components/skybox.h"
#include "platform/scene/component_types.h"

namespace nimbrel {

// Including a component's header is not enough to enter it here: a new platform component needs
// its own Register line as well. Some headers bring more than one type, so the calls outnumber the
// component includes; ScreenBlur and AudioListener, for example, have lines of their own without
// an include of their own name.
void RegisterPlatformComponents() {
  ComponentTypes::Register<CameraComponent>();
  ComponentTypes::Register<ScreenBlur>();
  ComponentTypes::Register<MeshRenderer>();
  ComponentTypes::Register<LightComponent>();
  ComponentTypes::Register<LensFlareLayer>();
  ComponentTypes::Register<Skybox>();
  ComponentTypes::Register<ParticleSystemComponent>();
  ComponentTypes::Register<LineRenderer>();
  ComponentTypes::Register<BoxCollider>();
  ComponentTypes::Register<SphereCollider>();
  ComponentTypes::Register<CapsuleCollider>();
  ComponentTypes::Register<MeshCollider>();
  ComponentTypes::Register<AudioSourceComponent>();
  ComponentTypes::Register<AudioListener>();
  ComponentTypes::Register<FollowCameraRig>();
}

}  // namespace nimbrel
