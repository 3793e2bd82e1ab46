#include "content_builder/sky_painter.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/common.hpp>
#include <glm/exponential.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace nimbrel {
namespace {

constexpr float kExposure = 2.0f;
constexpr float kGamma = 1 / 2.2f;
constexpr float kBandWidth = 0.22f;        // of the crowded band, as a sine of the angle from its plane
constexpr float kBackgroundLight = 0.55f;  // of the darkest palette colour
constexpr int kWarpOctaves = 4;
constexpr int kCloudOctaves = 6;
constexpr int kFilamentOctaves = 5;
constexpr int kLaneOctaves = 5;
constexpr uint32_t kStarSeedSalt = 0x5EED5u;

// From blue-white through white to orange: star colours by temperature.
constexpr glm::vec3 kStarColours[] = {
    {0.62f, 0.74f, 1.0f}, {0.85f, 0.9f, 1.0f}, {1.0f, 1.0f, 1.0f}, {1.0f, 0.9f, 0.72f}, {1.0f, 0.72f, 0.5f}};

float Smoothstep(float low, float high, float x) {
  const float t = std::clamp((x - low) / (high - low), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

glm::vec3 RandomUnit(uint64_t& state) {
  for (;;) {
    const glm::vec3 v(static_cast<float>(SplitMix(state) >> 40) / static_cast<float>(1u << 23) - 1,
                      static_cast<float>(SplitMix(state) >> 40) / static_cast<float>(1u << 23) - 1,
                      static_cast<float>(SplitMix(state) >> 40) / static_cast<float>(1u << 23) - 1);
    const float length = glm::length(v);
    if (length > 0.1f && length <= 1) return v / length;
  }
}

glm::vec3 Linear(const Color& colour) {
  return glm::pow(glm::vec3(colour.r, colour.g, colour.b), glm::vec3(2.2f));
}

uint8_t ToByte(float value, float dither) {
  return static_cast<uint8_t>(std::clamp(value * 255.0f + 0.5f + dither, 0.0f, 255.0f));
}

}  // namespace

glm::vec3 SkyDirection(int face, int size, int column, int row) {
  const float s = 2 * (static_cast<float>(column) + 0.5f) / static_cast<float>(size) - 1;
  const float t = 2 * (static_cast<float>(row) + 0.5f) / static_cast<float>(size) - 1;
  glm::vec3 d;
  switch (face) {
    case 0:
      d = {1, -t, -s};
      break;
    case 1:
      d = {-1, -t, s};
      break;
    case 2:
      d = {s, 1, t};
      break;
    case 3:
      d = {s, -1, -t};
      break;
    case 4:
      d = {s, -t, 1};
      break;
    default:
      d = {-s, -t, -1};
      break;
  }
  return glm::normalize(d);
}

SkyPainter::SkyPainter(SkyDescription description)
    : sky(std::move(description)), clouds(sky.seed), detail(sky.seed ^ 0xD1CEu), lanes(sky.seed ^ 0x1A4Eu) {
  if (sky.palette.size() < 2) throw std::invalid_argument("a sky's palette needs at least two colours");
  uint64_t state = sky.seed;
  bandNormal = RandomUnit(state);
  for (glm::vec3& offset : offsets) offset = RandomUnit(state) * 17.0f;
  const float density = std::sqrt(sky.starDensity);
  // Faint dust of stars, a middle layer, and a few bright ones with halos.
  layers = {{{34 * density, 0.55f, 0.55f, 0.55f, 0.0f},
             {12 * density, 0.45f, 1.6f, 0.75f, 0.0f},
             {3.5f * density, 0.5f, 5.0f, 1.0f, 0.05f}}};
  pixelAngle = glm::half_pi<float>() / static_cast<float>(sky.size);
}

glm::vec3 SkyPainter::PaletteAt(float t) const {
  const float scaled = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(sky.palette.size() - 1);
  const auto index = std::min(static_cast<size_t>(scaled), sky.palette.size() - 2);
  const float fraction = scaled - static_cast<float>(index);
  return glm::mix(Linear(sky.palette[index]), Linear(sky.palette[index + 1]), fraction);
}

glm::vec3 SkyPainter::Nebula(glm::vec3 direction, float band) const {
  const glm::vec3 p = direction * sky.nebulaScale;
  const glm::vec3 swirl(clouds.Fractal(p + offsets[0], kWarpOctaves),
                        clouds.Fractal(p + offsets[1], kWarpOctaves),
                        clouds.Fractal(p + offsets[2], kWarpOctaves));
  const glm::vec3 q = p + swirl * sky.warp * 2.0f;

  // Cloud complexes gather in some parts of the sky and leave the rest dark, which gives it depth.
  const float gathered = clouds.Fractal(direction * 0.9f + offsets[6], 3) * 0.5f + 0.5f + band * 0.2f;
  const float region =
      Smoothstep(0.45f - sky.nebulaDensity * 0.35f, 0.8f - sky.nebulaDensity * 0.25f, gathered);

  // The near layer: billowing clouds with bright filaments and hot cores.
  const float cloud = clouds.Fractal(q, kCloudOctaves) * 0.5f + 0.5f;
  const float cover = Smoothstep(0.35f, 0.95f, cloud) * region;
  const float filaments = detail.Ridged(q * 2.2f + offsets[3], kFilamentOctaves);
  const float sharp = std::pow(filaments, 6.0f);
  // Each complex glows in its own stretch of the palette.
  const float hue = detail.Fractal(direction * 1.1f + offsets[7], 3);
  const float glow = std::pow(cover, 1.5f) * 1.6f + sharp * cover * 2.5f + std::pow(cover, 4.0f) * 4.0f;
  glm::vec3 light = PaletteAt(0.2f + cover * 0.75f + sharp * cover * 0.35f + hue * 0.25f) * glow;

  // A smooth haze behind, in the cooler end of the palette.
  const float haze = Smoothstep(0.3f, 1.0f, detail.Fractal(q * 0.8f + offsets[4], 4) * 0.5f + 0.5f);
  light += PaletteAt(0.15f + haze * 0.3f) * haze * haze * (0.25f + 0.5f * region);

  // Dust lanes swallow the light of both.
  const float lane =
      Smoothstep(0.45f, 0.7f, lanes.Fractal(q * 1.6f + offsets[5], kLaneOctaves) * 0.5f + 0.5f);
  light *= 1 - sky.dust * 0.92f * lane;
  return light * sky.brightness;
}

glm::vec3 SkyPainter::Stars(glm::vec3 direction, float band) const {
  glm::vec3 light(0);
  for (size_t layer = 0; layer < layers.size(); ++layer) {
    const StarLayer& stars = layers[layer];
    const glm::vec3 p = direction * stars.cells;
    const glm::ivec3 cell(glm::floor(p));
    const float spread = stars.spreadPixels * pixelAngle * stars.cells;
    const auto seed = static_cast<uint32_t>(sky.seed * 31 + layer) ^ kStarSeedSalt;
    for (int dx = -1; dx <= 1; ++dx) {
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dz = -1; dz <= 1; ++dz) {
          const glm::ivec3 c = cell + glm::ivec3(dx, dy, dz);
          const float roll = GridRandom(c.x, c.y, c.z, seed);
          const float crowd = layer == 0 ? 0.35f + 1.3f * band : 0.7f + 0.6f * band;
          if (roll > stars.chance * crowd) continue;
          const glm::vec3 at = glm::vec3(c) + glm::vec3(GridRandom(c.x, c.y, c.z, seed + 1),
                                                        GridRandom(c.x, c.y, c.z, seed + 2),
                                                        GridRandom(c.x, c.y, c.z, seed + 3));
          // Only stars near the sphere count, so that each is seen whole from the cells around it.
          const float radius = glm::length(at);
          if (std::fabs(radius - stars.cells) > 0.5f) continue;
          const float distance = glm::length(p - at * (stars.cells / radius));
          if (distance > spread * 12) continue;
          const float kind = GridRandom(c.x, c.y, c.z, seed + 4);
          const float strength =
              stars.brightness * sky.starBrightness * std::pow(GridRandom(c.x, c.y, c.z, seed + 5), 3.0f);
          const glm::vec3 colour = kStarColours[std::min(static_cast<size_t>(kind * 5), size_t{4})];
          const float core = std::exp(-(distance * distance) / (spread * spread));
          // A glow that falls off steeply from the core, and only round the brightest stars.
          const float ratio = distance / (spread * 1.5f);
          const float halo = stars.halo * strength / std::pow(1 + ratio * ratio, 1.5f);
          light += colour * strength * (core + halo);
        }
      }
    }
  }
  return light;
}

glm::vec3 SkyPainter::Radiance(glm::vec3 direction) const {
  const float across = glm::dot(direction, bandNormal) / kBandWidth;
  const float band = std::exp(-across * across);
  const float background = clouds.Fractal(direction * 0.8f + offsets[5], 3) * 0.5f + 0.5f;
  glm::vec3 light = Linear(sky.palette.front()) * kBackgroundLight * (0.6f + 0.8f * background);
  light += PaletteAt(0.15f) * band * 0.06f;
  light += Nebula(direction, band);
  light += Stars(direction, band);
  return light;
}

Image SkyPainter::PaintFace(int face) const {
  Image image(sky.size, sky.size, 3);
  const auto seed = static_cast<uint32_t>(sky.seed) + static_cast<uint32_t>(face) * 7919u;
  for (int row = 0; row < sky.size; ++row) {
    uint8_t* out = image.Row(row);
    for (int column = 0; column < sky.size; ++column) {
      const glm::vec3 light = Radiance(SkyDirection(face, sky.size, column, row));
      const glm::vec3 mapped = glm::pow(glm::vec3(1) - glm::exp(-light * kExposure), glm::vec3(kGamma));
      // A touch of noise below one step of 8 bits breaks the bands of the dark gradients.
      const float dither = GridRandom(column, row, face, seed) - 0.5f;
      out[column * 3 + 0] = ToByte(mapped.r, dither);
      out[column * 3 + 1] = ToByte(mapped.g, dither);
      out[column * 3 + 2] = ToByte(mapped.b, dither);
    }
  }
  return image;
}

}  // namespace nimbrel
