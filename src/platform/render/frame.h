#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/color.h"
#include "platform/core/rect.h"
#include "platform/render/camera.h"
#include "platform/render/debug_drawing.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/particle_system.h"
#include "platform/render/texture.h"

namespace nimbrel {

/// One mesh placed in the world. Draws of the same mesh and material become one instanced draw.
struct MeshDraw {
  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<Material> material;
  glm::mat4 transform{1};
  int layer = 0;  // 0 to 31, matched against each camera's culling mask
};

/// A particle system to draw as it stands; the system must outlive the call that draws the frame.
struct ParticleDraw {
  const ParticleSystem* system = nullptr;
  std::shared_ptr<Material> material;  // Additive or transparent Unlit; its texture is the particle's picture
  int layer = 0;
};

/// A ribbon through world points that always faces the camera: beams and trails.
struct LineDraw {
  std::vector<glm::vec3> points;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor;
  Color endColor;
  std::shared_ptr<Material> material;
  bool tileTexture =
      false;  // repeat the texture once per width along the line, instead of stretching it once
  int layer = 0;
};

/// How an interface quad reads its texture.
enum class QuadKind : uint8_t {
  Image,  // the texture's colour and alpha
  Text,   // a one-channel glyph atlas: the channel is coverage, the colour comes from the quad
};

/// One quad of the interface in picture pixels from the lower left, corners counter-clockwise from the lower
/// left. Any four corners will do, so the interface can send rotated arrows, the nine pieces of a sliced
/// image or the clipped part of a filled one.
struct UiQuad {
  std::array<glm::vec2, 4> corners;
  std::array<glm::vec2, 4> uvs{glm::vec2(0, 1), glm::vec2(1, 1), glm::vec2(1, 0), glm::vec2(0, 0)};
  Color color;
  std::shared_ptr<Texture> texture;  // none draws the colour alone
  QuadKind kind = QuadKind::Image;
  Rect clip{0, 0, -1, -1};  // pixels outside it are not drawn; a negative size clips nothing
  bool underBlur = false;   // beneath a canvas that blurs what lies under it: softened with the scene

  /// An upright rectangle showing `uv` of the texture (v from the top of the picture, as images are stored).
  static UiQuad FromRect(const Rect& rect, const Color& color, std::shared_ptr<Texture> texture = nullptr,
                         const Rect& uv = {0, 0, 1, 1});
};

/// Everything one frame shows. The scene fills it each frame; the renderer only reads it.
struct FrameDescription {
  std::vector<Camera> cameras;  // drawn by depth; the renderer sets each one's screen size to the picture's
  Environment environment;
  std::vector<Light> lights;
  std::vector<MeshDraw> meshes;
  std::vector<ParticleDraw> particles;
  std::vector<LineDraw> lines;
  const DebugDrawing* debug = nullptr;
  std::vector<UiQuad> interface;  // drawn in order after the scene, over every camera; a blurring camera
                                  // softens the leading quads marked `underBlur` with its picture
};

}  // namespace nimbrel
