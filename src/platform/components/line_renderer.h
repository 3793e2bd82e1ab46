#pragma once

#include <memory>
#include <span>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/color.h"
#include "platform/render/material.h"
#include "platform/scene/component.h"

namespace nimbrel {

/// A ribbon through world points that always faces the camera, such as a beam from a muzzle to what it
/// hits. Its width and colour run from the start to the end. A beam scrolls its texture along its
/// length through `textureOffset`, which belongs to this line alone: every line draws with its own
/// copy of the shared material, taken afresh each frame.
class LineRenderer : public Component {
 public:
  std::vector<glm::vec3> positions;  // in the world
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor;
  Color endColor;
  std::shared_ptr<Material> material;
  bool tileTexture = false;  // repeat the texture once per width along the line instead of stretching it
  glm::vec2 textureOffset{0, 0};

  int PositionCount() const { return static_cast<int>(positions.size()); }
  /// New points are at the origin; zero points draw nothing.
  void SetPositionCount(int count);
  /// Throws std::out_of_range for an index past the points.
  void SetPosition(int index, glm::vec3 position);
  void SetPositions(std::span<const glm::vec3> points);

  /// What the frame draws it with: a copy of the shared material with this line's texture offset.
  /// Null without a material.
  const std::shared_ptr<Material>& DrawnMaterial();

  NIMBREL_COMPONENT(LineRenderer, Component, positions, startWidth, endWidth, startColor, endColor, material,
                    tileTexture, textureOffset)

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::shared_ptr<Material> own;
};

}  // namespace nimbrel
