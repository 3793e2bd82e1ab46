#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "content_builder/noise.h"
#include "platform/core/color.h"
#include "platform/core/image.h"

namespace nimbrel {

/// What a sky is made of: a seed and a palette from the deepest background to the hottest glow;
/// the rest has sound defaults.
struct SkyDescription {
  uint64_t seed = 1;
  int size = 512;  // pixels along a face's edge
  std::vector<Color> palette;
  float nebulaScale = 1.6f;    // larger: smaller clouds
  float nebulaDensity = 0.5f;  // how much of the sky the clouds cover, 0 to 1
  float warp = 0.9f;           // how far the clouds swirl
  float dust = 0.5f;           // how dark the lanes across them are, 0 to 1
  float brightness = 1.0f;     // of the clouds
  float starDensity = 1.0f;
  float starBrightness = 1.0f;
};

/// The six faces of a cube map in the order and orientation of GL cube maps: +x, -x, +y, -y, +z, -z,
/// each seen from inside with its first row at the top. In our space (y up, z forward) that is right,
/// left, up, down, front and back.
inline constexpr std::array<std::string_view, 6> kSkyFaces = {"Right", "Left", "Up", "Down", "Front", "Back"};

/// The direction through the middle of a face's pixel.
glm::vec3 SkyDirection(int face, int size, int column, int row);

/// Paints a sky as a function of direction alone, so that the faces meet without a seam. Layers, back
/// to front: a dark background that varies slowly; a band where stars crowd, as in a galaxy seen
/// edge on; two layers of nebula (warped fractal noise for the clouds, ridged noise for their bright
/// filaments, coloured along the palette by density and by region) crossed by dark dust lanes; and
/// three layers of stars of different colour and brightness, the brightest with a halo. Stars are
/// placed once, on grids in space, keeping those near the sphere the directions reach, so their
/// number does not depend on the face size; each face then draws the stars in front of it, and those
/// just beyond its edges whose light reaches over. Light adds up unbounded and is then tone-mapped,
/// so bright cores stay coloured.
class SkyPainter {
 public:
  /// Throws std::invalid_argument for a palette of fewer than two colours.
  explicit SkyPainter(SkyDescription description);

  /// One face as 8-bit RGB.
  Image PaintFace(int face) const;

 private:
  struct Star {
    glm::vec3 direction;
    glm::vec3 light;  // colour times brightness
    float spread;     // radius of the core, in radians
    float halo;       // strength of the wide glow, 0 for most
    float reach;      // radians beyond which it adds nothing that shows
  };

  void PlaceStars();
  glm::vec3 PaletteAt(float t) const;
  float Band(glm::vec3 direction) const;
  glm::vec3 Nebula(glm::vec3 direction, float band) const;
  /// The background and the clouds in a direction, before tone mapping.
  glm::vec3 Clouds(glm::vec3 direction) const;
  void DrawStars(int face, std::vector<glm::vec3>& light) const;

  SkyDescription sky;
  Noise3 clouds;
  Noise3 detail;
  Noise3 lanes;
  glm::vec3 bandNormal;
  glm::vec3 offsets[8];
  float pixelAngle;
  std::vector<Star> stars;
};

}  // namespace nimbrel
