#pragma once

#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/render/frame.h"

namespace nimbrel {

class Scene;

/// Turns the live scene into the frame the renderer draws, once a frame: its enabled cameras, lights
/// and sky, its mesh renderers on the layers some camera draws, its particle systems and lines, its
/// debug lines, the cameras' lens glare, and over it the interface quads that the interface toolkit hands
/// over through its hook.
/// Inactive objects and disabled components are never looked at. The frame's storage is kept from one
/// frame to the next, so a steady scene costs no allocation.
class FrameCollector {
 public:
  /// Appends the interface quads, in drawing order, for a picture of `pictureSize` pixels.
  using InterfaceHook = std::function<void(Scene& scene, std::vector<UiQuad>& quads, glm::ivec2 pictureSize)>;

  void SetInterfaceHook(InterfaceHook hook) { interfaceHook = std::move(hook); }

  /// The frame of the scene as it stands now. It points into the scene's particle systems and debug
  /// lines, so it is for drawing at once.
  const FrameDescription& Collect(Scene& scene, glm::ivec2 pictureSize);
  const FrameDescription& Frame() const { return frame; }
  /// After the frame is drawn, or would have been: timed debug lines run down by `deltaSeconds`.
  void FinishFrame(Scene& scene, float deltaSeconds);

 private:
  FrameDescription frame;
  InterfaceHook interfaceHook;
};

}  // namespace nimbrel
