// Draws built content into pictures for a person to judge: not run by ctest.
//   nimbrel-content-preview mesh MODEL.glb OUT.png     four views of a model, lit by a key and a rim light
//   nimbrel-content-preview sky FOLDER NAME OUT.png    the six faces NAME_Right.png... unfolded as a cross
#include <stb_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec3.hpp>

#include "content_builder/files.h"
#include "content_builder/png_writer.h"
#include "content_builder/sky_painter.h"

namespace nimbrel {
namespace {

constexpr int kView = 480;
constexpr float kZoom = 0.42f;  // of the view's width per unit of the model, for a ship about 2 long

struct Corner {
  glm::vec3 position, normal, colour;
};
struct Triangle {
  Corner corner[3];
  bool emissive;
};

uint32_t Word(const std::vector<uint8_t>& b, size_t at) {
  uint32_t v = 0;
  std::memcpy(&v, b.data() + at, 4);
  return v;
}

/// Reads back what the builder writes: float attributes, no indices. Returns the triangles in our
/// own left-handed space, wound outwards.
std::vector<Triangle> ReadGlb(const std::string& file) {
  const std::vector<uint8_t> bytes = ReadFile(file);
  const uint32_t jsonLength = Word(bytes, 12);
  const auto gltf = nlohmann::json::parse(bytes.begin() + 20, bytes.begin() + 20 + jsonLength);
  const uint8_t* bin = bytes.data() + 20 + jsonLength + 8;
  const auto attribute = [&](int accessor) {
    const auto& a = gltf["accessors"][accessor];
    const auto& view = gltf["bufferViews"][a["bufferView"].get<int>()];
    std::vector<glm::vec3> values(a["count"].get<size_t>());
    std::memcpy(values.data(), bin + view["byteOffset"].get<size_t>(), values.size() * sizeof(glm::vec3));
    return values;
  };
  std::vector<Triangle> triangles;
  for (const auto& primitive : gltf["meshes"][0]["primitives"]) {
    const auto& material = gltf["materials"][primitive["material"].get<int>()];
    const auto p = attribute(primitive["attributes"]["POSITION"]);
    const auto n = attribute(primitive["attributes"]["NORMAL"]);
    const auto c = attribute(primitive["attributes"]["COLOR_0"]);
    for (size_t i = 0; i + 2 < p.size(); i += 3) {
      Triangle t{};
      t.emissive = material.contains("emissiveFactor");
      const size_t order[3] = {i, i + 2, i + 1};  // x is mirrored back, so the winding turns back too
      for (int k = 0; k < 3; ++k) {
        const size_t at = order[k];
        t.corner[k] = {{-p[at].x, p[at].y, p[at].z}, {-n[at].x, n[at].y, n[at].z}, c[at]};
      }
      triangles.push_back(t);
    }
  }
  return triangles;
}

glm::mat3 View(float yawDegrees, float pitchDegrees) {
  const float y = glm::radians(yawDegrees), x = glm::radians(pitchDegrees);
  const glm::mat3 yaw(std::cos(y), 0, std::sin(y), 0, 1, 0, -std::sin(y), 0, std::cos(y));
  const glm::mat3 pitch(1, 0, 0, 0, std::cos(x), -std::sin(x), 0, std::sin(x), std::cos(x));
  return pitch * yaw;
}

/// Draws the model as seen from `view` into one tile of the picture, with a z-buffer. Triangles whose
/// winding faces away are skipped, so a model wound inside out shows its holes.
void DrawView(const std::vector<Triangle>& model, const glm::mat3& view, Image& picture, int left, int top) {
  std::vector<float> depth(static_cast<size_t>(kView) * kView, 1e9f);
  const glm::vec3 key = glm::normalize(glm::vec3(-0.5f, 0.8f, -0.4f));
  const glm::vec3 rim = glm::normalize(glm::vec3(0.7f, 0.2f, 0.9f));
  const float scale = kView * kZoom;
  for (int y = 0; y < kView; ++y) {
    for (int x = 0; x < kView; ++x) {
      uint8_t* px = picture.Row(top + y) + (left + x) * 3;
      px[0] = 18, px[1] = 22, px[2] = 30;
    }
  }
  for (const Triangle& t : model) {
    glm::vec3 s[3];
    for (int k = 0; k < 3; ++k) {
      const glm::vec3 v = view * t.corner[k].position;
      s[k] = {kView / 2.0f + v.x * scale, kView / 2.0f - v.y * scale, v.z};
    }
    // In screen rows that run down, a triangle facing us (outward normal towards -z) runs clockwise.
    const float area = (s[1].x - s[0].x) * (s[2].y - s[0].y) - (s[1].y - s[0].y) * (s[2].x - s[0].x);
    if (area <= 0) continue;
    const glm::vec3 normal = glm::normalize(t.corner[0].normal);
    const glm::vec3 colour = t.corner[0].colour;
    glm::vec3 shade =
        colour * (0.18f + 0.8f * std::max(0.0f, glm::dot(normal, key))) +
        glm::vec3(0.35f, 0.45f, 0.6f) * std::pow(std::max(0.0f, glm::dot(normal, rim)), 2.0f) * 0.6f;
    if (t.emissive) shade = glm::min(colour * 1.6f + 0.25f, glm::vec3(1));
    const int x0 = std::max(0, static_cast<int>(std::min({s[0].x, s[1].x, s[2].x})));
    const int x1 = std::min(kView - 1, static_cast<int>(std::max({s[0].x, s[1].x, s[2].x})));
    const int y0 = std::max(0, static_cast<int>(std::min({s[0].y, s[1].y, s[2].y})));
    const int y1 = std::min(kView - 1, static_cast<int>(std::max({s[0].y, s[1].y, s[2].y})));
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
        const float w0 = (s[2].x - s[1].x) * (py - s[1].y) - (s[2].y - s[1].y) * (px - s[1].x);
        const float w1 = (s[0].x - s[2].x) * (py - s[2].y) - (s[0].y - s[2].y) * (px - s[2].x);
        const float w2 = (s[1].x - s[0].x) * (py - s[0].y) - (s[1].y - s[0].y) * (px - s[0].x);
        if (w0 < 0 || w1 < 0 || w2 < 0) continue;
        const float z = (w0 * s[0].z + w1 * s[1].z + w2 * s[2].z) / area;
        float& stored = depth[static_cast<size_t>(y) * kView + x];
        if (z >= stored) continue;
        stored = z;
        uint8_t* out = picture.Row(top + y) + (left + x) * 3;
        for (int c = 0; c < 3; ++c)
          out[c] = static_cast<uint8_t>(std::clamp(std::pow(shade[c], 1 / 2.2f) * 255.0f, 0.0f, 255.0f));
      }
    }
  }
}

int Mesh(const std::string& model, const std::string& out) {
  const std::vector<Triangle> triangles = ReadGlb(model);
  Image picture(kView * 2, kView * 2, 3);
  // Front three-quarter, side, top, rear three-quarter.
  DrawView(triangles, View(145, 20), picture, 0, 0);
  DrawView(triangles, View(90, 0), picture, kView, 0);
  DrawView(triangles, View(180, 89), picture, 0, kView);
  DrawView(triangles, View(-30, 15), picture, kView, kView);
  WriteFileAtomically(out, EncodePng(picture));
  std::printf("%zu triangles\n", triangles.size());
  return 0;
}

int Sky(const std::string& folder, const std::string& name, const std::string& out) {
  // Where each face sits in a cross of 4 x 3 tiles: up above front, down below it.
  const int tiles[6][2] = {{2, 1}, {0, 1}, {1, 0}, {1, 2}, {1, 1}, {3, 1}};
  int size = 0;
  Image picture;
  for (size_t face = 0; face < kSkyFaces.size(); ++face) {
    const std::string file = folder + "/" + name + "_" + std::string(kSkyFaces[face]) + ".png";
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(file.c_str(), &w, &h, &channels, 3);
    if (!pixels) {
      std::fprintf(stderr, "cannot read %s\n", file.c_str());
      return 1;
    }
    if (!size) {
      size = w;
      picture = Image(size * 4, size * 3, 3);
    }
    for (int y = 0; y < size; ++y)
      std::memcpy(picture.Row(tiles[face][1] * size + y) + tiles[face][0] * size * 3, pixels + y * size * 3,
                  static_cast<size_t>(size) * 3);
    stbi_image_free(pixels);
  }
  WriteFileAtomically(out, EncodePng(picture));
  return 0;
}

}  // namespace
}  // namespace nimbrel

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 3 && args[0] == "mesh") return nimbrel::Mesh(args[1], args[2]);
  if (args.size() == 4 && args[0] == "sky") return nimbrel::Sky(args[1], args[2], args[3]);
  std::fprintf(stderr, "usage: nimbrel-content-preview mesh MODEL.glb OUT.png | sky FOLDER NAME OUT.png\n");
  return 2;
}
