/*
 * Edits the points of a ribbon, readies the private material it is drawn with, and keeps the line
 * in the scene's live list while it is enabled.
 */
#include "platform/components/line_renderer.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/components/live_components.h"
#include "platform/scene/scene.h"

namespace nimbrel {

void LineRenderer::SetPositionCount(int count) {
  // Growing from 2 points to 5 keeps the first two and puts three at the origin; a negative count
  // empties the line.
  positions.resize(static_cast<size_t>(std::max(count, 0)), glm::vec3(0));
}

void LineRenderer::SetPosition(int index, glm::vec3 position) {
  if (index < 0 || index >= PositionCount())
    throw std::out_of_range("a line of " + std::to_string(PositionCount()) + " points has no point " +
                            std::to_string(index));
  positions[static_cast<size_t>(index)] = position;
}

void LineRenderer::SetPositions(std::span<const glm::vec3> points) {
  positions.assign(points.begin(), points.end());
}

const std::shared_ptr<Material>& LineRenderer::DrawnMaterial() {
  if (!material) return material;
  // Made on the first call and overwritten on later ones, so the offset never reaches the shared
  // material.
  if (!own) own = std::make_shared<Material>();
  *own = *material;
  own->textureOffset = textureOffset;
  return own;
}

void LineRenderer::OnEnable() {
  GetScene().Service<LiveComponents>().lines.Add(this);
}

void LineRenderer::OnDisable() {
  GetScene().Service<LiveComponents>().lines.Remove(this);
}

}  // namespace nimbrel
