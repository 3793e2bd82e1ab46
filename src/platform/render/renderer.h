#pragma once

#include <memory>

#include <glm/vec2.hpp>

#include "platform/core/image.h"
#include "platform/render/frame.h"
#include "platform/render/quality.h"

namespace nimbrel {

class Window;

/// What the last frame cost, for the performance overlay and for tests.
struct RenderStats {
  int drawCalls = 0;
  int triangles = 0;
  int meshesDrawn = 0;   // mesh placements that passed the layer and frustum tests, summed over cameras
  int meshesCulled = 0;  // placements left out by the frustum
  int particles = 0;
  int interfaceQuads = 0;
};

/// Draws frame descriptions into a window.
///
/// A frame goes into a picture of the window's picture size: every camera in order of depth, each clearing
/// and drawing its own rectangle (solid surfaces, then the sky behind them, then transparent and additive
/// surfaces, lines, particles and debug lines), then bloom, the screen blur under dialogs, and the interface
/// quads on top. The picture is then shown in the window, scaled to fit. A headless window draws only the
/// frames whose picture was asked for.
class Renderer {
 public:
  /// The window's context must be current; throws std::runtime_error when a shader does not build.
  explicit Renderer(Window& window);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  /// Levels 0 to 5; others take the nearest.
  void SetQualityLevel(int level);
  int QualityLevel() const { return qualityLevel; }

  /// Draws and shows one frame.
  void Draw(const FrameDescription& frame);
  /// The next frame is drawn even when the window is headless, so that `TakePicture` can read it.
  void RequestPicture() { pictureRequested = true; }
  /// The last picture drawn, with the interface, as RGB rows from the top; empty when none has been drawn. A
  /// frame whose glow is added while it is shown holds it only when asked for with `RequestPicture`.
  Image TakePicture();
  /// Waits until the graphics card has finished everything asked of it.
  void Finish();

  glm::ivec2 PictureSize() const;
  const RenderStats& LastStats() const { return stats; }

 private:
  struct Impl;
  Window& window;
  std::unique_ptr<Impl> impl;
  int qualityLevel = QualitySettings::kHighest;
  bool pictureRequested = false;
  RenderStats stats;
};

}  // namespace nimbrel
