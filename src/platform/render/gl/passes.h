#pragma once
// The stages of drawing a frame, each owning its shaders and buffers.

#include <memory>
#include <vector>

#include "platform/render/frame.h"
#include "platform/render/gl/gl.h"
#include "platform/render/gl/render_target.h"
#include "platform/render/quality.h"
#include "platform/render/renderer.h"

namespace nimbrel::gl {

/// Sampling states chosen by the quality level, laid over every texture of the scene.
class Samplers {
 public:
  Samplers();
  ~Samplers();
  Samplers(const Samplers&) = delete;
  Samplers& operator=(const Samplers&) = delete;

  void Configure(const QualitySettings& quality, bool anisotropic);
  /// Binds the texture to the unit with the sampler its options and the quality call for.
  void Bind(GLuint unit, const Texture& texture) const;
  /// Interface pictures: smooth, never blurred by a smaller copy.
  void BindFlat(GLuint unit, const Texture& texture) const;

 private:
  enum { kClampMip, kClampFlat, kRepeatMip, kRepeatFlat, kCount };
  GLuint samplers[kCount] = {};
};

/// What every stage of one camera's drawing needs.
struct CameraView {
  const Camera& camera;
  glm::mat4 viewProjection;
  FrustumPlanes planes;
  const FrameDescription& frame;
  const QualitySettings& quality;
  RenderStats& stats;
  // An emulated graphics card fills pixels on its own threads only once it is handed the work, while the
  // corners of triangles are worked out on the drawing thread: handing it over in parts keeps both busy.
  bool handOverInParts = false;

  bool Sees(int layer) const { return layer >= 0 && layer < 32 && (camera.cullingMask >> layer) & 1u; }
  /// Hands what was asked so far to the graphics card, when it draws better in parts.
  void HandOver() const {
    if (handOverInParts) glFlush();
  }
};

/// Pictures the stages fall back on.
struct Defaults {
  std::shared_ptr<Texture> white;
  Samplers samplers;

  Defaults();
};

/// Meshes (solid first, then transparent and additive, batched into instanced draws) and the sky.
class SurfacePass {
 public:
  explicit SurfacePass(Defaults& defaults);
  void DrawSolid(CameraView& view);
  void DrawSky(CameraView& view);
  void DrawBlended(CameraView& view);

 private:
  struct Visible {
    const MeshDraw* draw;
    float distance;
  };
  struct Batch {
    const MeshDraw* first;
    size_t instanceOffset;
    int instances;
  };
  void Collect(CameraView& view);
  void DrawBatches(CameraView& view, const std::vector<Batch>& batches);
  Program& ProgramFor(const Material& material, const Mesh& mesh, const QualitySettings& quality);
  void SetLights(Program& program, CameraView& view);

  Defaults& defaults;
  // Each kind of surface gets a shader that carries across its triangles only what it reads: a software
  // driver pays for every value blended across every pixel. Built when first needed, by the bits of
  // `SurfaceVariant`.
  std::unordered_map<unsigned, Program> programs;
  Program sky;
  GLuint skyVertexArray = 0;
  StreamBuffer instances;
  std::vector<Visible> solid;
  std::vector<Visible> blended;
  std::vector<glm::mat4> matrices;
  std::vector<Batch> solidBatches;
  std::vector<Batch> blendedBatches;
};

/// Particles, line ribbons and debug lines.
class EffectsPass {
 public:
  explicit EffectsPass(Defaults& defaults);
  ~EffectsPass();
  void Draw(CameraView& view);

 private:
  void DrawParticles(CameraView& view);
  void DrawLines(CameraView& view);
  void DrawDebug(CameraView& view);
  void UseBlend(const Material& material);

  Defaults& defaults;
  Program particleAlpha;
  Program particleAdditive;
  Program spotAlpha;
  Program spotAdditive;
  Program lineAlpha;
  Program lineAdditive;
  GLuint particleVertexArray = 0;
  GLuint cornerBuffer = 0;
  GLuint lineVertexArray = 0;
  StreamBuffer particleInstances;
  StreamBuffer lineVertices;
};

/// The interface's quads, in order, over the whole picture.
class InterfacePass {
 public:
  explicit InterfacePass(Defaults& defaults);
  ~InterfacePass();
  void Draw(const std::vector<UiQuad>& quads, glm::ivec2 pictureSize, RenderStats& stats);

 private:
  Defaults& defaults;
  Program program;
  GLuint vertexArray = 0;
  StreamBuffer vertexStream;
  GLuint indexBuffer = 0;
  size_t indexedQuads = 0;
};

/// Bloom and the screen blur, worked on the finished scene.
class PostProcess {
 public:
  PostProcess();
  ~PostProcess();
  void Bloom(RenderTarget& picture, const QualitySettings& quality, RenderStats& stats);
  /// Blurs the part of the picture a camera covers.
  void Blur(RenderTarget& picture, const Rect& pixels, RenderStats& stats);

 private:
  void Pass(Program& program, GLuint source, RenderTarget& target);

  Program bright;
  Program blur;
  Program copy;
  GLuint vertexArray = 0;
  RenderTarget bloomA;
  RenderTarget bloomB;
  RenderTarget blurA;
  RenderTarget blurB;
};

}  // namespace nimbrel::gl
