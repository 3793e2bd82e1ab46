/*
 * Turns the frame description of a BattleScene into live scene objects, so that the same battle
 * reaches the renderer through components. PlaceBattle walks the description list by list, creates
 * one object per camera, light, mesh, particle system and line, and copies the drawing values into
 * its component. The sky is written to the scene's Skybox instead of a new object. The interface
 * quads never become objects: a hook on the frame collector adds them from the battle itself,
 * which ties the battle's lifetime to the engine's frames.
 */
#include "battle_components.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "platform/components/camera_component.h"
#include "platform/components/light_component.h"
#include "platform/components/line_renderer.h"
#include "platform/components/mesh_renderer.h"
#include "platform/components/particle_system_component.h"
#include "platform/components/skybox.h"
#include "platform/core/rotation.h"
#include "platform/engine/engine.h"
#include "platform/scene/scene.h"

namespace nimbrel::bench {
namespace {

// Splits the matrix into the separate position, rotation and scale a scene object holds. Skew and
// perspective are computed by glm::decompose but dropped, so a sheared transform would not be
// reproduced exactly.
void Place(SceneObject& object, const glm::mat4& transform) {
  glm::vec3 scale, position, skew;
  glm::quat rotation;
  glm::vec4 perspective;
  glm::decompose(transform, scale, rotation, position, skew, perspective);
  object.SetLocalPosition(position);
  object.SetLocalRotation(rotation);
  object.SetLocalScale(scale);
}

}  // namespace

void PlaceBattle(Engine& engine, const BattleScene& battle) {
  Scene& scene = engine.GetScene();
  const FrameDescription& frame = battle.frame;

  for (const Camera& view : frame.cameras) {
    SceneObject& object = scene.CreateObject("MainCamera");
    object.SetTag("MainCamera");
    object.SetPositionAndRotation(view.position, view.rotation);
    auto& camera = object.AddComponent<CameraComponent>();
    camera.fieldOfView = view.fieldOfView;
    camera.nearClipPlane = view.nearClip;
    camera.farClipPlane = view.farClip;
    camera.clearMode = view.clearMode;
  }

  // Taken by reference, so the assignments below change the scene's own sky and not a copy.
  auto& sky = Skybox::ForScene(scene);
  sky.material = frame.environment.sky;
  sky.ambientSky = frame.environment.ambientSky;
  sky.ambientEquator = frame.environment.ambientEquator;
  sky.ambientGround = frame.environment.ambientGround;
  sky.rimColor = frame.environment.rimColor;
  sky.rimPower = frame.environment.rimPower;

  for (const Light& light : frame.lights) {
    SceneObject& object = scene.CreateObject(light.type == LightType::Point ? "Glow" : "Sun");
    // The light component is given no direction. The direction lives in the object's rotation, so
    // turning the object turns the light.
    object.SetPositionAndRotation(light.position, LookRotation(light.direction));
    auto& component = object.AddComponent<LightComponent>();
    component.type = light.type;
    component.color = light.color;
    component.intensity = light.intensity;
    component.range = light.range;
  }

  for (const MeshDraw& draw : frame.meshes) {
    SceneObject& object = scene.CreateObject("Mesh");
    Place(object, draw.transform);
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.mesh = draw.mesh;
    renderer.material = draw.material;
  }

  for (const ParticleDraw& draw : frame.particles) {
    SceneObject& object = scene.CreateObject("Particles");
    Place(object, draw.system->Transform());
    auto& particles = object.AddComponent<ParticleSystemComponent>();
    // Only the settings, material and placement are carried over here. Particles already alive in
    // the described system are not copied; the component's own playback is started by Play.
    particles.settings = draw.system->settings;
    particles.material = draw.material;
    particles.Play(false);
  }

  for (const LineDraw& draw : frame.lines) {
    // The object gets no placement, unlike the meshes and particles above: the line's shape comes
    // entirely from its points.
    auto& line = scene.CreateObject("Beam").AddComponent<LineRenderer>();
    line.SetPositions(draw.points);
    line.startWidth = draw.startWidth;
    line.endWidth = draw.endWidth;
    line.startColor = draw.startColor;
    line.endColor = draw.endColor;
    line.material = draw.material;
    line.tileTexture = draw.tileTexture;
  }

  // The battle is captured by reference and its quads are read on each call, so later changes to
  // them show up without placing the battle again. They are appended, which keeps quads already in
  // the list. The size argument is ignored, so the quads do not adapt to another picture size.
  engine.Frames().SetInterfaceHook([&battle](Scene&, std::vector<UiQuad>& quads, glm::ivec2) {
    quads.insert(quads.end(), battle.frame.interface.begin(), battle.frame.interface.end());
  });
}

}  // namespace nimbrel::bench
