#pragma once

#include <cstdint>
#include <memory>

#include <glm/vec2.hpp>

#include "platform/core/color.h"
#include "platform/render/texture.h"

namespace nimbrel {

/// How a surface turns into colour.
enum class Shading : uint8_t {
  Lit,       // key light, rim light and sky ambient, with two paint colours and glowing parts
  Unlit,     // its colour and texture as they are
  Additive,  // adds light to what lies behind: shots, beams, flashes, sparks
  Sky,       // drawn behind everything from a cube map; set as the environment's sky
};

/// The look of a surface, shared by every mesh, line or particle system that shows it. Changing a field
/// changes all of them from the next frame on.
struct Material {
  Shading shading = Shading::Lit;
  Color color;                               // tints everything
  Color paintColor1{0.8f, 0.8f, 0.85f, 1};   // where the mesh's paint mask asks for its first paint
  Color paintColor2{0.2f, 0.22f, 0.25f, 1};  // and its second
  Color emission{0, 0, 0, 1};                // glow where the mask asks for it; brighter than 1 blooms
  float smoothness = 0.5f;                   // 0 matte, 1 a small sharp highlight
  bool transparent = false;                  // Lit and Unlit: blend by alpha, drawn after solid surfaces
  bool doubleSided = false;
  bool faceted =
      false;  // Lit: each triangle lit flat, whatever the mesh's normals, so shared corners suffice
  std::shared_ptr<Texture> texture;
  glm::vec2 textureScale{1, 1};
  glm::vec2 textureOffset{0, 0};     // a beam scrolls its texture along its length through this
  std::shared_ptr<CubeMap> cubeMap;  // Sky
  float skyRotation = 0;             // Sky: degrees about the vertical axis
  float skyExposure = 1;             // Sky
  int renderOrder = 0;               // among transparent and additive surfaces, lower draws first

  static std::shared_ptr<Material> Make(Shading shading, Color color = {}) {
    auto material = std::make_shared<Material>();
    material->shading = shading;
    material->color = color;
    return material;
  }
};

}  // namespace nimbrel
