#include "platform/components/lens_flare_layer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include <glm/geometric.hpp>

#include "platform/components/camera_component.h"
#include "platform/components/light_component.h"
#include "platform/components/live_components.h"
#include "platform/components/physics.h"
#include "platform/scene/scene.h"

namespace nimbrel {
namespace {

enum class Shape : uint8_t { Glow, Disc, Ring };

/// One piece of the glare: where it sits on the line from the sun (0) through the middle of the picture
/// (1) and beyond, how tall it is as a share of the picture's height and how many times wider than tall,
/// its tint and its strength.
struct Piece {
  float along;
  float size;
  float stretch;
  Shape shape;
  Color tint;
  float strength;
  bool followsMiddle;  // fades as the sun leaves the middle; the sun's own glow and streak do not
};

constexpr std::array kPieces{
    Piece{0.0f, 0.50f, 1, Shape::Glow, {1.0f, 0.92f, 0.78f, 1}, 0.30f, false},
    Piece{0.0f, 0.035f, 16, Shape::Glow, {0.75f, 0.88f, 1.0f, 1}, 0.45f, false},
    Piece{0.0f, 0.10f, 1, Shape::Glow, {1.0f, 1.0f, 1.0f, 1}, 0.95f, false},
    Piece{0.42f, 0.05f, 1, Shape::Disc, {0.55f, 0.80f, 1.0f, 1}, 0.20f, true},
    Piece{0.78f, 0.10f, 1, Shape::Ring, {0.50f, 1.0f, 0.75f, 1}, 0.16f, true},
    Piece{1.22f, 0.035f, 1, Shape::Disc, {1.0f, 0.62f, 0.30f, 1}, 0.28f, true},
    Piece{1.55f, 0.18f, 1, Shape::Ring, {0.45f, 0.60f, 1.0f, 1}, 0.12f, true},
    Piece{1.95f, 0.07f, 1, Shape::Disc, {0.75f, 0.50f, 1.0f, 1}, 0.16f, true},
};

constexpr int kPictureSize = 64;
constexpr float kDistanceToSun = 500;  // far enough that a ship near the camera stands in front of it
constexpr float kOffPicture = 0.08f;   // a sun this far past an edge of the viewport still glares

float AlphaOf(Shape shape, float r) {
  switch (shape) {
    case Shape::Glow:
      return r >= 1 ? 0 : std::pow(1 - r, 4.0f);
    case Shape::Disc:
      return std::clamp((1 - r) / 0.25f, 0.0f, 1.0f) * 0.8f;
    case Shape::Ring:
      return std::exp(-std::pow((r - 0.82f) / 0.09f, 2.0f));
  }
  return 0;
}

std::shared_ptr<Texture> MakePicture(Shape shape) {
  Image image(kPictureSize, kPictureSize, 4);
  for (int y = 0; y < kPictureSize; ++y) {
    uint8_t* row = image.Row(y);
    for (int x = 0; x < kPictureSize; ++x) {
      const glm::vec2 offset((x + 0.5f) / kPictureSize * 2 - 1, (y + 0.5f) / kPictureSize * 2 - 1);
      const float alpha = AlphaOf(shape, glm::length(offset));
      uint8_t* pixel = row + x * 4;
      pixel[0] = pixel[1] = pixel[2] = 255;
      pixel[3] = static_cast<uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255));
    }
  }
  return Texture::Create(image, TextureOptions{true, false});
}

/// The three pictures, made once, on the thread that draws.
const std::shared_ptr<Texture>& PictureOf(Shape shape) {
  static const std::array<std::shared_ptr<Texture>, 3> pictures{
      MakePicture(Shape::Glow), MakePicture(Shape::Disc), MakePicture(Shape::Ring)};
  return pictures[static_cast<size_t>(shape)];
}

const LightComponent* KeyLight(Scene& scene) {
  for (const LightComponent* light : scene.Service<LiveComponents>().lights.Items())
    if (light->type == LightType::Directional) return light;
  return nullptr;
}

glm::vec3 SunPoint(const Camera& camera, const Light& sun) {
  return camera.position - glm::normalize(sun.direction) * kDistanceToSun;
}

}  // namespace

void LensFlareLayer::OnEnable() {
  GetScene().Service<LiveComponents>().flares.Add(this);
}

void LensFlareLayer::OnDisable() {
  GetScene().Service<LiveComponents>().flares.Remove(this);
  visibility = 0;
}

void LensFlareLayer::OnLateUpdate() {
  bool seen = false;
  const CameraComponent* camera = Object().GetComponent<CameraComponent>();
  const LightComponent* light = KeyLight(GetScene());
  if (camera && camera->IsEnabled() && light) {
    const Camera view = camera->View();
    const Light sun = light->View();
    const glm::vec3 onViewport = view.WorldToViewportPoint(SunPoint(view, sun));
    const bool onPicture = onViewport.z > 0 && onViewport.x > -kOffPicture &&
                           onViewport.x < 1 + kOffPicture && onViewport.y > -kOffPicture &&
                           onViewport.y < 1 + kOffPicture;
    seen = onPicture && !Physics::Raycast(view.position, -glm::normalize(sun.direction), kDistanceToSun);
  }
  const float step = std::max(0.0f, fadeSpeed) * GetScene().GetClock().DeltaTime();
  visibility = seen ? std::min(1.0f, visibility + step) : std::max(0.0f, visibility - step);
}

void LensFlareLayer::AppendQuads(std::vector<UiQuad>& quads) const {
  if (visibility <= 0 || brightness <= 0) return;
  const CameraComponent* component = Object().GetComponent<CameraComponent>();
  const LightComponent* light = KeyLight(GetScene());
  if (!component || !component->IsEnabled() || !light) return;
  const Camera camera = component->View();
  const Light sun = light->View();
  const glm::vec3 onScreen = camera.WorldToScreenPoint(SunPoint(camera, sun));
  if (onScreen.z <= 0) return;
  const Rect area = camera.PixelRect();
  const glm::vec2 middle(area.x + area.width / 2, area.y + area.height / 2);
  const glm::vec2 source(onScreen.x, onScreen.y);
  // Near the middle the ghosts are at their strongest; at the picture's corners they are gone.
  const float reach = 0.5f * std::sqrt(area.width * area.width + area.height * area.height);
  const float nearMiddle = 1 - std::clamp(glm::length(source - middle) / std::max(reach, 1.0f), 0.0f, 1.0f);
  for (const Piece& piece : kPieces) {
    const float strength =
        brightness * visibility * piece.strength * (piece.followsMiddle ? nearMiddle : 1.0f);
    if (strength <= 0.004f) continue;
    const glm::vec2 centre = source + (middle - source) * piece.along;
    const float halfHeight = piece.size * area.height / 2;
    const float halfWidth = halfHeight * piece.stretch;
    const Color color{piece.tint.r * sun.color.r, piece.tint.g * sun.color.g, piece.tint.b * sun.color.b,
                      std::min(1.0f, strength)};
    UiQuad quad =
        UiQuad::FromRect({centre.x - halfWidth, centre.y - halfHeight, 2 * halfWidth, 2 * halfHeight}, color,
                         PictureOf(piece.shape));
    quad.clip = area;
    quads.push_back(std::move(quad));
  }
}

}  // namespace nimbrel
