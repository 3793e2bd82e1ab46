/*
 * Gathers what a scene shows into one frame description for the renderer. Collect walks the live
 * lists of enabled components, skips meshes, particles and lines that no camera's mask takes in,
 * and ends with the interface quads. The description is a member refilled at each call, so the
 * returned reference holds only until the next Collect. FinishFrame then ages the debug lines.
 */
#include "platform/components/frame_collector.h"

#include "platform/components/camera_component.h"
#include "platform/components/lens_flare_layer.h"
#include "platform/components/light_component.h"
#include "platform/components/line_renderer.h"
#include "platform/components/live_components.h"
#include "platform/components/mesh_renderer.h"
#include "platform/components/particle_system_component.h"
#include "platform/components/screen.h"
#include "platform/components/skybox.h"
#include "platform/core/engine_log.h"
#include "platform/scene/scene.h"

namespace nimbrel {
namespace {

// Layer must be 0 to 31, the width of the mask. With mask binary 101, layer 2 gives 1 and layer 1
// gives 0.
bool Seen(uint32_t layers, int layer) {
  return (layers >> layer) & 1u;
}

}  // namespace

const FrameDescription& FrameCollector::Collect(Scene& scene, glm::ivec2 pictureSize) {
  // Must come before the cameras are read, since their views take the screen size from here.
  Screen::SetSize(pictureSize);
  LiveComponents& live = scene.Service<LiveComponents>();

  // Only what some camera draws is worth handing on.
  uint32_t drawnLayers = 0;
  frame.cameras.clear();
  for (const CameraComponent* camera : live.cameras.Items()) {
    frame.cameras.push_back(camera->View());
    drawnLayers |= camera->cullingMask;
  }

  frame.environment = live.skyboxes.Empty() ? Environment{} : live.skyboxes.First()->View();

  frame.lights.clear();
  for (const LightComponent* light : live.lights.Items()) frame.lights.push_back(light->View());

  frame.meshes.clear();
  for (MeshRenderer* renderer : live.meshes.Items()) {
    const int layer = renderer->Object().Layer();
    if (!renderer->mesh || !Seen(drawnLayers, layer)) continue;
    const std::shared_ptr<Material>& material = renderer->DrawnMaterial();
    if (!material) continue;
    frame.meshes.push_back({renderer->mesh, material, renderer->Object().LocalToWorld(), layer});
  }

  frame.particles.clear();
  for (const ParticleSystemComponent* emitter : live.particles.Items()) {
    const int layer = emitter->Object().Layer();
    if (!emitter->material || emitter->ParticleCount() == 0 || !Seen(drawnLayers, layer)) continue;
    // The particle system is handed on by pointer, not copied, so the frame must be used while the
    // emitter lives.
    frame.particles.push_back({&emitter->System(), emitter->material, layer});
  }

  // Lines keep their points' storage from frame to frame: a beam costs nothing new once it has drawn.
  size_t lineCount = 0;
  for (LineRenderer* line : live.lines.Items()) {
    const int layer = line->Object().Layer();
    if (line->positions.size() < 2 || !line->material || !Seen(drawnLayers, layer)) continue;
    // Slots left from the last frame are overwritten first, and one is added only when they run
    // out.
    if (lineCount == frame.lines.size()) frame.lines.emplace_back();
    LineDraw& draw = frame.lines[lineCount++];
    draw.points.assign(line->positions.begin(), line->positions.end());
    draw.startWidth = line->startWidth;
    draw.endWidth = line->endWidth;
    draw.startColor = line->startColor;
    draw.endColor = line->endColor;
    draw.material = line->DrawnMaterial();
    draw.tileTexture = line->tileTexture;
    draw.layer = layer;
  }
  // Drops leftover slots: after three lines last frame and two now, the third would otherwise be
  // drawn again.
  frame.lines.resize(lineCount);

  frame.debug = live.debug.Segments().empty() ? nullptr : &live.debug;

  frame.interface.clear();
  for (const LensFlareLayer* flare : live.flares.Items()) flare->AppendQuads(frame.interface);
  if (interfaceHook) {
    // A hook that throws is logged and the frame still goes out, with the quads added up to then.
    try {
      interfaceHook(scene, frame.interface, pictureSize);
    } catch (const std::exception& error) {
      EngineLog::Write(LogSeverity::Exception, std::string("interface: ") + error.what());
    }
  }
  return frame;
}

void FrameCollector::FinishFrame(Scene& scene, float deltaSeconds) {
  // Belongs after the frame has been drawn, because its debug pointer leads to these same lines.
  scene.Service<LiveComponents>().debug.Advance(deltaSeconds);
}

}  // namespace nimbrel
