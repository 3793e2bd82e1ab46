/*
 * Builds a whole battle picture from formulas and small tables. Helpers in the unnamed namespace
 * make the images, meshes, particle systems and interface quads; BuildBattleScene turns them into
 * textures and materials and gathers everything in one FrameDescription. Positions and seeds are
 * fixed, so the same arguments give the same layout. The scene owns the particle systems while the
 * frame holds bare pointers to them, so Step changes what the next draw shows without touching the
 * frame.
 */
#include "render_scene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

namespace nimbrel::bench {
namespace {

constexpr int kSkyFaceSize = 256;
constexpr int kRockShapes = 6;
constexpr int kGlyphWidth = 3;
constexpr int kGlyphHeight = 5;

// Mixes a lattice point into a repeatable value from 0 to 1, both ends included; (0, 0, 0) gives
// exactly 0. The arithmetic is unsigned so that overflow wraps, where signed overflow would be
// undefined.
float Hash(glm::ivec3 p) {
  uint32_t h = static_cast<uint32_t>(p.x) * 374761393u + static_cast<uint32_t>(p.y) * 668265263u +
               static_cast<uint32_t>(p.z) * 2147483647u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

// Hashes the eight corners of the cell around p and blends them along x, y, then z. Neighbouring
// cells share corners, which keeps the noise continuous. Rounding down matters below zero: p.x of
// -0.25 lies in cell -1 with f.x 0.75.
float ValueNoise(glm::vec3 p) {
  const glm::vec3 cell = glm::floor(p);
  const glm::vec3 f = p - cell;
  // This weight has zero slope at 0 and 1, so no creases show at cell borders. An f of 0.25
  // becomes 0.0625 * 2.5 = 0.156.
  const glm::vec3 u = f * f * (3.0f - 2.0f * f);
  const glm::ivec3 c(cell);
  const auto corner = [&](int x, int y, int z) { return Hash(c + glm::ivec3(x, y, z)); };
  const float x00 = glm::mix(corner(0, 0, 0), corner(1, 0, 0), u.x);
  const float x10 = glm::mix(corner(0, 1, 0), corner(1, 1, 0), u.x);
  const float x01 = glm::mix(corner(0, 0, 1), corner(1, 0, 1), u.x);
  const float x11 = glm::mix(corner(0, 1, 1), corner(1, 1, 1), u.x);
  return glm::mix(glm::mix(x00, x10, u.y), glm::mix(x01, x11, u.y), u.z);
}

// Sums layers of noise, each at about twice the frequency and half the weight of the last. The
// weights add up to 1 - 0.5^octaves, so three octaves stay within 0 to 0.875 and a caller's
// thresholds depend on the count.
float Fbm(glm::vec3 p, int octaves) {
  float sum = 0, amplitude = 0.5f;
  for (int i = 0; i < octaves; ++i) {
    sum += ValueNoise(p) * amplitude;
    // Scaling alone would leave the origin on the same lattice corner in every octave; the offset
    // moves it off.
    p = p * 2.03f + glm::vec3(17.1f, 3.7f, 9.2f);
    amplitude *= 0.5f;
  }
  return sum;
}

// Maps s and t, each from -1 to 1, to a point on the cube, with faces in the cube map order +X,
// -X, +Y, -Y, +Z, -Z. The length reaches sqrt(3) at a corner, so the caller normalises it.
glm::vec3 FaceDirection(int face, float s, float t) {
  switch (face) {
    case 0:
      return {1, -t, -s};
    case 1:
      return {-1, -t, s};
    case 2:
      return {s, 1, t};
    case 3:
      return {s, -1, -t};
    case 4:
      return {s, -t, 1};
    default:
      return {-s, -t, -1};
  }
}

/// A violet and teal nebula over deep blue, with stars.
std::array<Image, 6> NebulaSky() {
  std::array<Image, 6> faces;
  for (int face = 0; face < 6; ++face) {
    Image image(kSkyFaceSize, kSkyFaceSize, 3);
    for (int y = 0; y < kSkyFaceSize; ++y) {
      for (int x = 0; x < kSkyFaceSize; ++x) {
        // Samples at pixel centres: s runs from -0.996 at x = 0 to 0.996 at x = 255 and never
        // lands on an edge shared by two faces.
        const float s = (static_cast<float>(x) + 0.5f) / kSkyFaceSize * 2 - 1;
        const float t = (static_cast<float>(y) + 0.5f) / kSkyFaceSize * 2 - 1;
        const glm::vec3 d = glm::normalize(FaceDirection(face, s, t));
        // Sampling the noise by direction, not by face coordinates, lets the clouds cross the
        // cube's edges without a seam.
        const float cloud = Fbm(d * 2.2f, 6);
        const float veil = Fbm(d * 5.0f + 11.0f, 4);
        // A bell curve around a tilted band: 1 where the sum in brackets is zero, about 0.37 where
        // it is 0.55 off. Far from the band, density still keeps 35 percent of the cloud.
        const float band = std::exp(-std::pow((d.y * 1.6f + d.x * 0.5f - 0.1f) / 0.55f, 2.0f));
        const float density = glm::smoothstep(0.38f, 0.78f, cloud) * (0.35f + 0.65f * band);
        glm::vec3 rgb = glm::vec3(0.008f, 0.012f, 0.035f);
        rgb = glm::mix(rgb, glm::vec3(0.30f, 0.09f, 0.42f), density);
        rgb = glm::mix(rgb, glm::vec3(0.07f, 0.36f, 0.48f), density * glm::smoothstep(0.45f, 0.75f, veil));
        rgb += glm::vec3(0.95f, 0.55f, 0.35f) * std::pow(density, 3.0f) * 0.6f;
        // Directions within one cell, 1/180 wide, share a hash, and about 0.35 percent of cells
        // pass the threshold. Brightness then rises from 0 to 1, so a hash of 0.99825 gives half a
        // star's light.
        const glm::ivec3 starCell(glm::floor(d * 180.0f));
        const float star = Hash(starCell);
        if (star > 0.9965f) rgb += glm::vec3(0.9f, 0.92f, 1.0f) * ((star - 0.9965f) / 0.0035f);
        uint8_t* pixel = image.Row(y) + x * 3;
        // Glow and stars can push a channel beyond 1, and casting a float that does not fit a byte
        // is undefined, so the clamp must come first.
        for (int k = 0; k < 3; ++k) pixel[k] = static_cast<uint8_t>(std::clamp(rgb[k], 0.0f, 1.0f) * 255);
      }
    }
    faces[static_cast<size_t>(face)] = std::move(image);
  }
  return faces;
}

/// Adds a flat-shaded triangle, turned so that it faces away from `inside`.
void Facet(MeshData& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec4 mask, glm::vec3 inside) {
  // The normal follows from the corner order, so swapping b and c must go with negating it. For
  // (0,0,0), (1,0,0), (0,1,0) it is (0,0,-1); with `inside` at (0,0,-1) the dot product is -1 and
  // the triangle is turned to face +Z. Callers may pass corners in either order.
  glm::vec3 normal = glm::cross(c - a, b - a);
  if (glm::dot(normal, (a + b + c) / 3.0f - inside) < 0) {
    std::swap(b, c);
    normal = -normal;
  }
  const float length = glm::length(normal);
  // A triangle without area has no normal and would divide by zero below, so it adds nothing.
  if (length <= 0) return;
  // Read before the corners are added. Each facet gets three vertices of its own, since a shared
  // vertex could carry just one normal and the hard edges would be lost.
  const auto base = static_cast<uint32_t>(mesh.positions.size());
  for (const glm::vec3& p : {a, b, c}) {
    mesh.positions.push_back(p);
    mesh.normals.push_back(normal / length);
    mesh.paintMask.push_back(mask);
  }
  mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2});
}

constexpr glm::vec4 kFirstPaint{1, 0, 0, 0};
constexpr glm::vec4 kSecondPaint{0, 1, 0, 0};
constexpr glm::vec4 kGlow{0, 0, 1, 0};
constexpr glm::vec4 kBare{0, 0, 0, 0};

/// A faceted fighter about two units long: a lofted eight-sided hull, swept wings, a fin and a glowing tail.
MeshData Fighter() {
  struct Section {
    float z, halfWidth, halfHeight;
  };
  const Section sections[] = {{1.1f, 0.02f, 0.02f},
                              {0.7f, 0.16f, 0.11f},
                              {0.25f, 0.3f, 0.19f},
                              {-0.35f, 0.33f, 0.2f},
                              {-0.85f, 0.25f, 0.16f}};
  constexpr int kSides = 8;
  MeshData mesh;
  const auto ring = [&](const Section& s, int i) {
    // The half step puts corners at 22.5 and 67.5 degrees and so on, leaving flat facets on top,
    // bottom and sides. Index kSides comes round to the first corner, so callers pass i + 1
    // without wrapping.
    const float angle = glm::two_pi<float>() * (static_cast<float>(i) + 0.5f) / kSides;
    return glm::vec3(std::cos(angle) * s.halfWidth, std::sin(angle) * s.halfHeight, s.z);
  };
  for (size_t k = 0; k + 1 < std::size(sections); ++k) {
    const glm::vec3 axis(0, 0, (sections[k].z + sections[k + 1].z) / 2);
    for (int i = 0; i < kSides; ++i) {
      const glm::vec3 a = ring(sections[k], i), b = ring(sections[k], i + 1);
      const glm::vec3 c = ring(sections[k + 1], i + 1), d = ring(sections[k + 1], i);
      // The upper facets carry the first paint, a stripe along the flanks the second.
      const float up = std::sin(glm::two_pi<float>() * (static_cast<float>(i) + 1) / kSides);
      // `up` is the sine at the facet's middle, (i + 1) * 45 degrees. In the second span facets 0,
      // 1 and 2 stay bare; in the third, all but the top (i = 1) and bottom (i = 5) take the
      // second paint.
      const glm::vec4 mask =
          k == 1 && up > 0.5f ? kBare : (std::abs(up) < 0.8f && k == 2 ? kSecondPaint : kFirstPaint);
      Facet(mesh, a, b, c, mask, axis);
      Facet(mesh, a, c, d, mask, axis);
    }
  }
  // Closes the hull with a shallow fan whose tip sits 0.02 behind the last ring. The inner point
  // lies ahead of the tail, so these facets face backwards.
  const Section& tail = sections[std::size(sections) - 1];
  const glm::vec3 inside(0, 0, tail.z + 0.2f);
  for (int i = 0; i < kSides; ++i) {
    Facet(mesh, glm::vec3(0, 0, tail.z - 0.02f), ring(tail, i), ring(tail, i + 1), kGlow, inside);
  }
  // Each wing is a slab 0.07 thick: four outline points moved up and down by `lift`. Multiplying x
  // by `side` mirrors the wing and reverses its corner order, which Facet evens out by means of
  // `centre`.
  for (float side : {-1.0f, 1.0f}) {
    const glm::vec3 rootFront(side * 0.25f, -0.02f, 0.25f), rootBack(side * 0.3f, -0.02f, -0.7f);
    const glm::vec3 tip(side * 1.15f, -0.1f, -0.78f), tipFront(side * 1.05f, -0.09f, -0.5f);
    const glm::vec3 lift(0, 0.035f, 0);
    const glm::vec3 centre(side * 0.7f, -0.05f, -0.45f);
    const glm::vec3 top[] = {rootFront + lift, tipFront + lift, tip + lift, rootBack + lift};
    const glm::vec3 bottom[] = {rootFront - lift, tipFront - lift, tip - lift, rootBack - lift};
    Facet(mesh, top[0], top[1], top[2], kSecondPaint, centre);
    Facet(mesh, top[0], top[2], top[3], kSecondPaint, centre);
    Facet(mesh, bottom[0], bottom[1], bottom[2], kFirstPaint, centre);
    Facet(mesh, bottom[0], bottom[2], bottom[3], kFirstPaint, centre);
    for (int i = 0; i < 4; ++i) {
      const int j = (i + 1) % 4;
      Facet(mesh, top[i], top[j], bottom[j], kFirstPaint, centre);
      Facet(mesh, top[i], bottom[j], bottom[i], kFirstPaint, centre);
    }
  }
  const glm::vec3 finBase(0, 0.18f, -0.2f), finBack(0, 0.16f, -0.8f), finTip(0, 0.55f, -0.85f);
  const glm::vec3 thick(0.025f, 0, 0);
  // The fin is just 0.05 thick, so each side names an inner point well across on the other side.
  Facet(mesh, finBase + thick, finBack + thick, finTip + thick, kSecondPaint, {-1, 0.3f, -0.6f});
  Facet(mesh, finBase - thick, finBack - thick, finTip - thick, kSecondPaint, {1, 0.3f, -0.6f});
  Facet(mesh, finBase + thick, finTip + thick, finTip - thick, kFirstPaint, {0, 0.2f, -0.9f});
  Facet(mesh, finBase + thick, finTip - thick, finBase - thick, kFirstPaint, {0, 0.2f, -0.9f});
  return mesh;
}

/// A lumpy rock: a sphere pushed in and out by noise, its corners shared and its faces lit flat.
MeshData Rock(int shape, int segments, int rings) {
  MeshData rock = Primitives::Sphere(segments, rings);
  const glm::vec3 offset(static_cast<float>(shape) * 7.3f, 1.7f, 4.1f);
  for (glm::vec3& p : rock.positions) {
    const glm::vec3 d = glm::normalize(p);
    // Fbm with three octaves lies between 0 and 0.875, so the radius stays between 0.15 and 0.7625
    // and never reaches the centre. It depends on direction alone, so vertices that share a place
    // move together and no cracks open.
    p = d * (0.5f + 0.35f * (Fbm(d * 1.8f + offset, 3) - 0.5f) * 2.0f);
  }
  rock.RecalculateNormals();
  return rock;
}

/// A ring of a station, far off: a torus with panels of the first paint and lit windows.
MeshData StationRing(int around, int across) {
  MeshData ring;
  const float major = 1.0f, minor = 0.16f;
  const auto point = [&](int i, int j) {
    const float u = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(around);
    const float v = glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(across);
    return glm::vec3((major + minor * std::cos(v)) * std::cos(u), minor * std::sin(v),
                     (major + minor * std::cos(v)) * std::sin(u));
  };
  for (int i = 0; i < around; ++i) {
    const float u = glm::two_pi<float>() * (static_cast<float>(i) + 0.5f) / static_cast<float>(around);
    // The inner point is the tube's centre at this segment. The middle of the whole ring would not
    // do, since facets on the inner rim must face towards it.
    const glm::vec3 tube(std::cos(u) * major, 0, std::sin(u) * major);
    for (int j = 0; j < across; ++j) {
      // Windows sit on the inner rim, where v starts at 180 degrees, on every fourth segment: 96
      // segments give 24. Other panels change paint every four segments.
      const glm::vec4 mask =
          (j == across / 2 && i % 4 == 0) ? kGlow : (i % 8 < 4 ? kFirstPaint : kSecondPaint);
      Facet(ring, point(i, j), point(i + 1, j), point(i + 1, j + 1), mask, tube);
      Facet(ring, point(i, j), point(i + 1, j + 1), point(i, j + 1), mask, tube);
    }
  }
  return ring;
}

/// Streaks along the beam, so that its scrolling shows.
Image BeamStreaks() {
  Image image(64, 8, 4);
  for (int y = 0; y < 8; ++y) {
    const float across = 1.0f - std::abs((static_cast<float>(y) + 0.5f) / 4.0f - 1.0f);
    for (int x = 0; x < 64; ++x) {
      // Three whole waves fit in the 64 pixels, so the pattern meets itself when the texture
      // repeats. Just the alpha varies; the white leaves the tint to the material.
      const float streak = 0.55f + 0.45f * std::sin(static_cast<float>(x) / 64.0f * glm::two_pi<float>() * 3);
      uint8_t* p = image.Row(y) + x * 4;
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<uint8_t>(std::clamp(across * across * streak, 0.0f, 1.0f) * 255);
    }
  }
  return image;
}

// Digits and a colon, three by five: enough for the battle clock and the counters.
constexpr const char* kGlyphs[] = {"111101101101111", "010110010010111", "111001111100111", "111001111001111",
                                   "101101111001001", "111100111001111", "111100111101111", "111001001001001",
                                   "111101111101111", "111101111001111", "000010000010000"};
// Must match the number of entries in kGlyphs, where a digit's index is its value and the colon is
// at 10.
constexpr int kGlyphCount = 11;
constexpr int kGlyphScale = 4;  // atlas pixels per font pixel, so the text stays crisp when scaled

Image GlyphAtlas() {
  // A cell is one font column wider than its glyph, 16 pixels with 12 used, which keeps neighbours
  // apart when the texture is filtered.
  const int cellWidth = (kGlyphWidth + 1) * kGlyphScale, cellHeight = kGlyphHeight * kGlyphScale;
  Image atlas(cellWidth * kGlyphCount, cellHeight, 1);
  for (int g = 0; g < kGlyphCount; ++g) {
    for (int y = 0; y < cellHeight; ++y) {
      for (int x = 0; x < kGlyphWidth * kGlyphScale; ++x) {
        // Maps an atlas pixel back to its font pixel: x = 5, y = 9 is column 1 of row 2, character
        // 7 of the string.
        const char bit = kGlyphs[g][(y / kGlyphScale) * kGlyphWidth + x / kGlyphScale];
        atlas.Row(y)[g * cellWidth + x] = bit == '1' ? 255 : 0;
      }
    }
  }
  return atlas;
}

void Text(std::vector<UiQuad>& out, const std::shared_ptr<Texture>& atlas, const std::string& text,
          glm::vec2 at, float height, Color color) {
  const float glyphWidth = height * kGlyphWidth / kGlyphHeight;
  for (char ch : text) {
    // A character without a glyph gets an index outside the table; it draws nothing but still
    // moves the position on, like a space.
    const int g = ch == ':' ? 10 : ch - '0';
    if (g >= 0 && g < kGlyphCount) {
      const float cell = 1.0f / kGlyphCount;
      const float used = cell * kGlyphWidth / (kGlyphWidth + 1);
      UiQuad quad = UiQuad::FromRect({at.x, at.y, glyphWidth, height}, color, atlas, {g * cell, 0, used, 1});
      quad.kind = QuadKind::Text;
      out.push_back(quad);
    }
    at.x += glyphWidth * 1.35f;
  }
}

UiQuad Rotated(glm::vec2 centre, glm::vec2 half, float degrees, Color color) {
  const float a = glm::radians(degrees);
  // The rectangle's own axes, so half.x is measured along `degrees` and half.y across it. Callers
  // use this to choose between spokes and segments of a ring.
  const glm::vec2 x(std::cos(a), std::sin(a)), y(-std::sin(a), std::cos(a));
  UiQuad quad;
  quad.corners = {centre - x * half.x - y * half.y, centre + x * half.x - y * half.y,
                  centre + x * half.x + y * half.y, centre - x * half.x + y * half.y};
  quad.color = color;
  return quad;
}

/// About two hundred quads: the clock, team rows, health and boost bars, the cross-hair, trackers and
/// buttons.
void Hud(std::vector<UiQuad>& out, glm::vec2 size, const std::shared_ptr<Texture>& atlas) {
  const Color panel{0.03f, 0.05f, 0.09f, 0.62f};
  const Color accent{0.22f, 0.78f, 1.0f, 1};
  const Color enemy{1.0f, 0.28f, 0.22f, 1};
  const Color soft{0.82f, 0.9f, 1.0f, 0.9f};
  // Sizes follow the picture's height, 1.5 times as large at 1080, while its width moves elements
  // without stretching them.
  const float u = size.y / 720.0f;  // one unit of the reference layout
  // The clock and the score on a panel at the top.
  out.push_back(UiQuad::FromRect({size.x / 2 - 130 * u, size.y - 74 * u, 260 * u, 56 * u}, panel));
  out.push_back(UiQuad::FromRect({size.x / 2 - 130 * u, size.y - 76 * u, 260 * u, 2 * u}, accent));
  Text(out, atlas, "02:47", {size.x / 2 - 52 * u, size.y - 62 * u}, 30 * u, soft);
  Text(out, atlas, "12", {size.x / 2 - 118 * u, size.y - 58 * u}, 22 * u, accent);
  Text(out, atlas, "9", {size.x / 2 + 100 * u, size.y - 58 * u}, 22 * u, enemy);
  // Two team lists down the sides.
  for (int team = 0; team < 2; ++team) {
    for (int row = 0; row < 5; ++row) {
      const float x = team == 0 ? 24 * u : size.x - 224 * u;
      const float y = size.y - 150 * u - row * 40 * u;
      out.push_back(UiQuad::FromRect({x, y, 200 * u, 32 * u}, panel));
      out.push_back(
          UiQuad::FromRect({team == 0 ? x : x + 196 * u, y, 4 * u, 32 * u}, team == 0 ? accent : enemy));
      for (int i = 0; i < 3; ++i) {
        out.push_back(
            UiQuad::FromRect({x + 16 * u + i * 9 * u, y + 11 * u, 6 * u, 10 * u}, soft.WithAlpha(0.5f)));
      }
      Text(out, atlas, std::to_string((row * 7 + team * 3) % 20), {x + 160 * u, y + 9 * u}, 14 * u, soft);
    }
  }
  // Health and boost along the bottom.
  out.push_back(UiQuad::FromRect({size.x / 2 - 220 * u, 30 * u, 440 * u, 22 * u}, panel));
  out.push_back(UiQuad::FromRect({size.x / 2 - 216 * u, 34 * u, 300 * u, 14 * u}, accent));
  out.push_back(UiQuad::FromRect({size.x / 2 - 220 * u, 60 * u, 440 * u, 8 * u}, panel));
  out.push_back(UiQuad::FromRect({size.x / 2 - 220 * u, 60 * u, 180 * u, 8 * u}, {1.0f, 0.75f, 0.3f, 0.9f}));
  // The cross-hair: a ring of short ticks and four arms.
  const glm::vec2 centre = size / 2.0f;
  for (int i = 0; i < 36; ++i) {
    const float angle = static_cast<float>(i) * 10;
    const glm::vec2 at =
        centre + glm::vec2(std::cos(glm::radians(angle)), std::sin(glm::radians(angle))) * 38.0f * u;
    // Turned by their own angle, the ticks lie along the ring: 8 units long at steps of about 6.6,
    // so they overlap. Those at 0, 90, 180 and 270 degrees have full strength.
    out.push_back(Rotated(at, glm::vec2(1.2f, 4.0f) * u, angle, accent.WithAlpha(i % 9 == 0 ? 1.0f : 0.45f)));
  }
  for (int i = 0; i < 4; ++i) {
    const float angle = 45.0f + 90.0f * static_cast<float>(i);
    const glm::vec2 dir(std::cos(glm::radians(angle)), std::sin(glm::radians(angle)));
    out.push_back(Rotated(centre + dir * 16.0f * u, glm::vec2(7.0f, 1.2f) * u, angle, accent));
  }
  // Trackers on ships and beacons, and arrows at the edge for those off screen.
  for (int i = 0; i < 12; ++i) {
    const glm::vec2 at(size.x * (0.15f + 0.06f * static_cast<float>(i)),
                       size.y * (0.3f + 0.035f * static_cast<float>(i % 5)));
    const Color c = i % 3 == 0 ? accent : enemy;
    out.push_back(Rotated(at, glm::vec2(9, 9) * u, 45, c.WithAlpha(0.35f)));
    out.push_back(Rotated(at, glm::vec2(6, 6) * u, 45, c.WithAlpha(0.8f)));
    out.push_back(UiQuad::FromRect({at.x - 14 * u, at.y + 16 * u, 28 * u, 4 * u}, panel));
    out.push_back(UiQuad::FromRect({at.x - 14 * u, at.y + 16 * u, 20 * u, 4 * u}, c));
  }
  for (int i = 0; i < 6; ++i) {
    const float angle = 200.0f + 25.0f * static_cast<float>(i);
    const glm::vec2 dir(std::cos(glm::radians(angle)), std::sin(glm::radians(angle)));
    out.push_back(Rotated(centre + dir * 300.0f * u, glm::vec2(10, 5) * u, angle, enemy.WithAlpha(0.85f)));
  }
  // Fire and boost buttons.
  for (int i = 0; i < 2; ++i) {
    const glm::vec2 at(size.x - (90 + 110 * i) * u, 90 * u);
    // A square looks the same after 90 degrees, so eight steps of 11.25 spread its corners evenly
    // into a near circle.
    for (int k = 0; k < 8; ++k)
      out.push_back(Rotated(at, glm::vec2(34, 34) * u, 11.25f * k, panel.WithAlpha(0.14f)));
    out.push_back(Rotated(at, glm::vec2(12, 12) * u, 45, i == 0 ? enemy : accent));
  }
}

std::unique_ptr<ParticleSystem> Exhaust(const glm::mat4& at) {
  ParticleSettings s;
  s.rateOverTime = 800;
  s.startLifetime = {0.3f, 0.6f};
  s.startSpeed = {2.5f, 4.0f};
  s.startSize = {0.18f, 0.3f};
  s.endSize = 0.2f;
  s.coneAngle = 6;
  s.startColor = {0.45f, 0.75f, 1.0f, 0.5f};
  s.endColor = {0.6f, 0.3f, 1.0f, 0};
  s.space = SimulationSpace::World;
  auto system = std::make_unique<ParticleSystem>(s, 7);
  // The half turn acts in the emitter's own space, before `at`, so its forward axis points back
  // along the ship.
  system->SetTransform(at * glm::mat4_cast(glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0))));
  system->Play();
  return system;
}

std::unique_ptr<ParticleSystem> Explosion(glm::vec3 at, uint32_t seed) {
  ParticleSettings s;
  s.rateOverTime = 0;
  s.looping = true;
  // One burst per 1.2 second loop makes all the particles, and none starts with more than 1.1
  // seconds to live, so bursts do not pile up.
  s.duration = 1.2f;
  s.bursts = {{0, 700}};
  s.shape = EmitterShape::Sphere;
  s.shapeRadius = 0.3f;
  s.startLifetime = {0.6f, 1.1f};
  s.startSpeed = {1.5f, 6.0f};
  s.drag = 1.5f;
  s.startSize = {0.15f, 0.4f};
  s.endSize = 1.2f;
  s.startColor = {1.0f, 0.5f, 0.18f, 0.3f};
  s.endColor = {0.7f, 0.15f, 0.05f, 0};
  s.rotationSpeed = {-90, 90};
  auto system = std::make_unique<ParticleSystem>(s, seed);
  system->SetTransform(glm::translate(glm::mat4(1), at));
  system->Play();
  return system;
}

std::unique_ptr<ParticleSystem> Smoke(glm::vec3 at) {
  ParticleSettings s;
  s.rateOverTime = 30;
  s.startLifetime = {2.5f, 3.5f};
  s.startSpeed = {0.3f, 0.8f};
  s.startSize = {0.4f, 0.7f};
  s.endSize = 2.5f;
  s.coneAngle = 40;
  s.startColor = {0.35f, 0.33f, 0.36f, 0.55f};
  s.endColor = {0.6f, 0.6f, 0.7f, 0};
  s.rotationSpeed = {-30, 30};
  auto system = std::make_unique<ParticleSystem>(s, 11);
  // Swings the forward axis nearly straight up: (0, 0, 1) becomes about (0, 0.98, 0.17).
  system->SetTransform(glm::translate(glm::mat4(1), at) *
                       glm::mat4_cast(glm::angleAxis(glm::radians(-80.0f), glm::vec3(1, 0, 0))));
  system->Play();
  return system;
}

// Applies scale first, then roll, pitch, yaw and last the move. With yaw 90, scale 2 and `at` (5,
// 0, 0), the point (0, 0, 1) ends at (7, 0, 0).
glm::mat4 Placement(glm::vec3 at, float yaw, float pitch, float roll, float scale) {
  const glm::quat turn = glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)) *
                         glm::angleAxis(glm::radians(pitch), glm::vec3(1, 0, 0)) *
                         glm::angleAxis(glm::radians(roll), glm::vec3(0, 0, 1));
  return glm::scale(glm::translate(glm::mat4(1), at) * glm::mat4_cast(turn), glm::vec3(scale));
}

}  // namespace

void BattleScene::Step(float deltaSeconds) {
  for (auto& system : systems) system->Simulate(deltaSeconds);
}

int BattleScene::Triangles() const {
  int total = 0;
  // A mesh shared by many draws counts once per placement. Beams, particles and interface quads
  // are left out.
  for (const MeshDraw& draw : frame.meshes) total += draw.mesh->TriangleCount();
  return total;
}

int BattleScene::Particles() const {
  int total = 0;
  for (const auto& system : systems) total += system->ParticleCount();
  return total;
}

BattleScene BuildBattleScene(glm::ivec2 pictureSize, int rockTriangles) {
  BattleScene scene;
  FrameDescription& frame = scene.frame;

  Camera camera;
  camera.fieldOfView = 55;
  camera.position = {0.8f, 1.6f, -6.5f};
  camera.rotation = glm::angleAxis(glm::radians(8.0f), glm::vec3(1, 0, 0));
  camera.farClip = 2000;
  frame.cameras = {camera};

  auto sky = Material::Make(Shading::Sky);
  sky->cubeMap = CubeMap::Create(NebulaSky());
  frame.environment.sky = sky;
  frame.environment.ambientSky = {0.2f, 0.22f, 0.34f, 1};
  frame.environment.ambientEquator = {0.12f, 0.1f, 0.18f, 1};
  frame.environment.ambientGround = {0.05f, 0.04f, 0.07f, 1};
  frame.environment.rimColor = {0.35f, 0.5f, 0.85f, 1};
  // The first point light shares its place, (6, 1, 14), with the explosion and the end of the blue
  // beam, so the three must move together.
  frame.lights = {
      {LightType::Directional,
       {},
       glm::normalize(glm::vec3(0.6f, -0.55f, 0.6f)),
       {1.0f, 0.93f, 0.84f, 1},
       1.15f},
      {LightType::Directional,
       {},
       glm::normalize(glm::vec3(-0.7f, 0.2f, -0.3f)),
       {0.35f, 0.45f, 0.8f, 1},
       0.35f},
      {LightType::Point, {6, 1, 14}, {}, {1.0f, 0.6f, 0.3f, 1}, 2.5f, 9},
      {LightType::Point, {-0.4f, 0.2f, 9}, {}, {0.4f, 0.8f, 1.0f, 1}, 1.5f, 5},
  };

  auto fighter = Mesh::Create(Fighter());
  const struct {
    glm::vec3 at;
    float yaw, pitch, roll;
    Color first, second;
  } ships[] = {
      {{0, 0, 0}, 0, -4, -8, Color::Hex(0x2E6FD8FF), Color::Hex(0xE8EEF5FF)},
      {{-3.2f, 1.2f, 9}, 160, 5, 25, Color::Hex(0xD83A2EFF), Color::Hex(0x23262BFF)},
      {{4.5f, -0.6f, 14}, 205, -10, -30, Color::Hex(0xD83A2EFF), Color::Hex(0x23262BFF)},
      {{1.4f, 2.8f, 22}, 180, 0, 10, Color::Hex(0xE0B020FF), Color::Hex(0x23262BFF)},
  };
  for (const auto& ship : ships) {
    auto paint = Material::Make(Shading::Lit, {0.32f, 0.34f, 0.38f, 1});
    paint->paintColor1 = ship.first;
    paint->paintColor2 = ship.second;
    paint->emission = {0.35f, 0.7f, 1.25f, 1};
    paint->smoothness = 0.7f;
    const glm::mat4 at = Placement(ship.at, ship.yaw, ship.pitch, ship.roll, 1);
    frame.meshes.push_back({fighter, paint, at});
    // The offset is in the ship's space, so the exhaust starts just behind the tail however the
    // ship is turned.
    scene.systems.push_back(Exhaust(at * glm::translate(glm::mat4(1), glm::vec3(0, 0, -0.9f))));
  }

  auto station = Mesh::Create(StationRing(96, 12));
  auto stationPaint = Material::Make(Shading::Lit, {0.5f, 0.5f, 0.55f, 1});
  stationPaint->paintColor1 = Color::Hex(0x8A93A3FF);
  stationPaint->paintColor2 = Color::Hex(0x3A4150FF);
  stationPaint->emission = {1.6f, 1.2f, 0.7f, 1};
  frame.meshes.push_back({station, stationPaint, Placement({-40, 10, 120}, 20, 70, 15, 38)});

  // The rock field: a few shapes, many placements, so that instancing draws them.
  std::vector<std::shared_ptr<Mesh>> rocks;
  for (int shape = 0; shape < kRockShapes; ++shape) rocks.push_back(Mesh::Create(Rock(shape, 18, 12)));
  auto stone = Material::Make(Shading::Lit, {0.42f, 0.38f, 0.36f, 1});
  stone->smoothness = 0.15f;
  stone->faceted = true;
  int placed = 0;
  // Adds whole rocks until the target is reached, so the field can exceed it by less than one
  // rock; a target of 0 or less adds none. The loop ends only because rocks have triangles.
  for (int i = 0; placed < rockTriangles; ++i) {
    const float fi = static_cast<float>(i);
    // Placement depends on the index alone: x stays within 60 of the middle, y within 14, and z
    // runs from 12 to 122. Rock 0 sits at (0, 0, 12) with scale 0.5, rock 1 near (12, 13.5, 25.1)
    // with scale 1.425.
    const glm::vec3 at(std::sin(fi * 2.4f) * (10 + std::fmod(fi * 7.7f, 50.0f)), std::sin(fi * 1.3f) * 14,
                       12 + std::fmod(fi * 13.1f, 110.0f));
    const float scale = 0.5f + std::fmod(fi * 0.37f, 1.0f) * 2.5f;
    const auto& rock = rocks[static_cast<size_t>(i) % rocks.size()];
    frame.meshes.push_back({rock, stone, Placement(at, fi * 37, fi * 53, fi * 11, scale)});
    placed += rock->TriangleCount();
  }

  // Two beams crossing the view, and two glowing bolts.
  auto beamLook = Material::Make(Shading::Additive, {0.35f, 0.85f, 1.0f, 1});
  beamLook->texture = Texture::Create(BeamStreaks(), {.mipmaps = true, .repeat = true});
  LineDraw beam;
  beam.points = {{0.15f, -0.05f, 1.1f}, {2.5f, 0.0f, 6.5f}, {6, 1, 14}};
  beam.startWidth = 0.12f;
  beam.endWidth = 0.32f;
  beam.startColor = {1, 1, 1, 1};
  beam.endColor = {1, 1, 1, 0.85f};
  beam.tileTexture = true;
  beam.material = beamLook;
  // The list takes a copy, so `beam` can be reused below for the red one, which keeps the widths,
  // colours and tiling set here.
  frame.lines.push_back(beam);
  auto redBeam = Material::Make(Shading::Additive, {1.0f, 0.3f, 0.22f, 1});
  redBeam->texture = beamLook->texture;
  beam.points = {{-3.2f, 1.1f, 8.0f}, {-1.6f, 0.6f, 4.0f}, {-0.4f, 0.2f, 1.0f}};
  beam.material = redBeam;
  frame.lines.push_back(beam);
  auto bolt = Material::Make(Shading::Additive, {1.0f, 0.75f, 0.35f, 1});
  auto boltMesh = Mesh::Create(Primitives::Sphere(12, 8));
  for (int i = 0; i < 3; ++i) {
    const glm::vec3 at(2.8f + i * 0.9f, -0.2f + i * 0.35f, 5.5f + i * 2.4f);
    // The stretch is the rightmost factor, so it acts along the sphere's own Z before the turn and
    // each bolt stays straight.
    frame.meshes.push_back(
        {boltMesh, bolt,
         Placement(at, 20, 0, 0, 1) * glm::scale(glm::mat4(1), glm::vec3(0.12f, 0.12f, 0.9f))});
  }

  scene.systems.push_back(Explosion({6, 1, 14}, 3));
  // The smoke must be added last: the loop below gives the last system `puff` and the others
  // `spark`.
  scene.systems.push_back(Smoke({-3.2f, 1.2f, 9}));
  auto spark = Material::Make(Shading::Additive);
  auto puff = Material::Make(Shading::Unlit);
  puff->transparent = true;
  for (size_t i = 0; i < scene.systems.size(); ++i) {
    const bool smoke = i + 1 == scene.systems.size();
    // Pointers are taken once the list is complete. Returning the scene moves the owning pointers,
    // not the systems, so these stay valid; removing a system means removing its entry here too.
    frame.particles.push_back({scene.systems[i].get(), smoke ? puff : spark});
  }
  // Half a second in, the exhaust trails and the explosion are under way.
  for (int i = 0; i < 30; ++i) scene.Step(1.0f / 60);

  auto atlas = Texture::Create(GlyphAtlas(), {.mipmaps = false});
  // The quads are laid out in pixels of this size, so a picture of another size needs its own
  // scene.
  Hud(frame.interface, glm::vec2(pictureSize), atlas);
  return scene;
}

}  // namespace nimbrel::bench
