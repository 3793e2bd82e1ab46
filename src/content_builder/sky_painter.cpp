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
constexpr float kFaintest = 1000;       // a star's light counts down to a thousandth of its peak
constexpr float kFacingAtLeast = 0.3f;  // of a direction along a face's axis, for its light to reach it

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
  pixelAngle = glm::half_pi<float>() / static_cast<float>(sky.size);
  PlaceStars();
}

void SkyPainter::PlaceStars() {
  struct Layer {
    float cells;   // grid cells across the sphere's radius
    float chance;  // that a cell near the sphere holds a star
    float brightness;
    float spreadPixels;  // the core's radius, in pixels of a face
    float halo;
  };
  const float density = std::sqrt(sky.starDensity);
  // Faint dust of stars, a middle layer, and a few bright ones with halos.
  const Layer layers[] = {{34 * density, 0.55f, 0.55f, 0.55f, 0.0f},
                          {12 * density, 0.45f, 1.6f, 0.75f, 0.0f},
                          {3.5f * density, 0.5f, 5.0f, 1.0f, 0.05f}};
  for (size_t index = 0; index < std::size(layers); ++index) {
    const Layer& layer = layers[index];
    const auto seed = static_cast<uint32_t>(sky.seed * 31 + index) ^ kStarSeedSalt;
    const int extent = static_cast<int>(std::ceil(layer.cells)) + 1;
    for (int x = -extent; x <= extent; ++x) {
      for (int y = -extent; y <= extent; ++y) {
        for (int z = -extent; z <= extent; ++z) {
          const glm::vec3 at =
              glm::vec3(x, y, z) + glm::vec3(GridRandom(x, y, z, seed + 1), GridRandom(x, y, z, seed + 2),
                                             GridRandom(x, y, z, seed + 3));
          // Only cells near the sphere, so that the stars lie evenly over it.
          const float radius = glm::length(at);
          if (std::fabs(radius - layer.cells) > 0.5f) continue;
          const glm::vec3 direction = at / radius;
          const float band = Band(direction);
          const float crowd = index == 0 ? 0.35f + 1.3f * band : 0.7f + 0.6f * band;
          if (GridRandom(x, y, z, seed) > layer.chance * crowd) continue;
          const float kind = GridRandom(x, y, z, seed + 4);
          const float strength =
              layer.brightness * sky.starBrightness * std::pow(GridRandom(x, y, z, seed + 5), 3.0f);
          if (strength <= 0) continue;
          const glm::vec3 colour = kStarColours[std::min(static_cast<size_t>(kind * 5), size_t{4})];
          const float spread = layer.spreadPixels * pixelAngle;
          const float halo = layer.halo * strength;
          // Far enough out that what is left lies below a step of 8 bits.
          const float coreReach = spread * std::sqrt(std::max(0.0f, std::log(strength * kFaintest)));
          const float haloReach =
              halo > 0
                  ? spread * 1.5f *
                        std::sqrt(std::max(0.0f, std::cbrt(std::pow(halo * strength * kFaintest, 2.0f)) - 1))
                  : 0;
          stars.push_back({direction, colour * strength, spread, halo, std::max(coreReach, haloReach)});
        }
      }
    }
  }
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

float SkyPainter::Band(glm::vec3 direction) const {
  const float across = glm::dot(direction, bandNormal) / kBandWidth;
  return std::exp(-across * across);
}

glm::vec3 SkyPainter::Clouds(glm::vec3 direction) const {
  const float band = Band(direction);
  const float background = clouds.Fractal(direction * 0.8f + offsets[5], 3) * 0.5f + 0.5f;
  glm::vec3 light = Linear(sky.palette.front()) * kBackgroundLight * (0.6f + 0.8f * background);
  light += PaletteAt(0.15f) * band * 0.06f;
  light += Nebula(direction, band);
  return light;
}

void SkyPainter::DrawStars(int face, std::vector<glm::vec3>& light) const {
  const int size = sky.size;
  for (const Star& star : stars) {
    // Where the star lies on the plane of this face, as a GL cube map reads it.
    const glm::vec3 d = star.direction;
    float major = 0, sc = 0, tc = 0;
    switch (face) {
      case 0:
        major = d.x, sc = -d.z, tc = -d.y;
        break;
      case 1:
        major = -d.x, sc = d.z, tc = -d.y;
        break;
      case 2:
        major = d.y, sc = d.x, tc = d.z;
        break;
      case 3:
        major = -d.y, sc = d.x, tc = -d.z;
        break;
      case 4:
        major = d.z, sc = d.x, tc = -d.y;
        break;
      default:
        major = -d.z, sc = -d.x, tc = -d.y;
        break;
    }
    if (major <= kFacingAtLeast) continue;  // too far round to reach this face
    const float column = (sc / major + 1) / 2 * static_cast<float>(size) - 0.5f;
    const float row = (tc / major + 1) / 2 * static_cast<float>(size) - 0.5f;
    // A pixel near a face's corner spans a third of the angle of one at its middle.
    const float reachPixels = star.reach / pixelAngle * 3 + 1;
    const int left = std::max(0, static_cast<int>(std::floor(column - reachPixels)));
    const int right = std::min(size - 1, static_cast<int>(std::ceil(column + reachPixels)));
    const int top = std::max(0, static_cast<int>(std::floor(row - reachPixels)));
    const int bottom = std::min(size - 1, static_cast<int>(std::ceil(row + reachPixels)));
    for (int y = top; y <= bottom; ++y) {
      for (int x = left; x <= right; ++x) {
        const float distance = glm::length(SkyDirection(face, size, x, y) - d);
        if (distance > star.reach) continue;
        const float core = std::exp(-(distance * distance) / (star.spread * star.spread));
        // A glow that falls off steeply from the core, and only round the brightest stars.
        const float ratio = distance / (star.spread * 1.5f);
        const float halo = star.halo / std::pow(1 + ratio * ratio, 1.5f);
        light[static_cast<size_t>(y) * size + x] += star.light * (core + halo);
      }
    }
  }
}

Image SkyPainter::PaintFace(int face) const {
  const int size = sky.size;
  std::vector<glm::vec3> light(static_cast<size_t>(size) * size);
  for (int row = 0; row < size; ++row) {
    for (int column = 0; column < size; ++column)
      light[static_cast<size_t>(row) * size + column] = Clouds(SkyDirection(face, size, column, row));
  }
  DrawStars(face, light);

  Image image(size, size, 3);
  const auto seed = static_cast<uint32_t>(sky.seed) + static_cast<uint32_t>(face) * 7919u;
  for (int row = 0; row < size; ++row) {
    uint8_t* out = image.Row(row);
    for (int column = 0; column < size; ++column) {
      const glm::vec3 seen = light[static_cast<size_t>(row) * size + column];
      const glm::vec3 mapped = glm::pow(glm::vec3(1) - glm::exp(-seen * kExposure), glm::vec3(kGamma));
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
