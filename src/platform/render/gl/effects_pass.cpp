/*
 * Draws a camera's blended effects: ribbons first, then particles, then debug lines. Draw sets the
 * depth and culling state that the three steps rely on and puts depth writing and blending back
 * afterwards. Ribbons and particles outside the view are dropped and the rest grouped by material;
 * each group is built on the CPU in world space, uploaded and drawn in one call. The buffers are
 * refilled for each group, so upload, attribute setup and draw have to stay in that order.
 */
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>

#include <glm/geometric.hpp>

#include "platform/render/gl/passes.h"
#include "platform/render/gl/shaders.h"

namespace nimbrel::gl {
namespace {

/// One particle as its quad's instance reads it.
struct ParticleInstance {
  // World position in the first three, size in the fourth, read as one attribute. The pointers in
  // DrawParticles follow this layout and must change with it.
  float centerSize[4];
  uint8_t color[4];
  float rotation;
};

/// One corner of a line ribbon or one end of a debug line.
struct LineVertex {
  float position[3];
  // On a ribbon, u runs along the line and v across it, 0 on one edge and 1 on the other. Debug
  // lines leave both at zero.
  float uv[2];
  uint8_t color[4];
};

// Spreads the particles that a lower quality level leaves out evenly through a system.
constexpr float kGoldenFraction = 0.6180339887f;

void Pack(uint8_t out[4], const Color& c) {
  out[0] = UnitToByte(c.r);
  out[1] = UnitToByte(c.g);
  out[2] = UnitToByte(c.b);
  out[3] = UnitToByte(c.a);
}

LineVertex MakeVertex(const glm::vec3& p, float u, float v, const Color& c) {
  LineVertex vertex{{p.x, p.y, p.z}, {u, v}, {}};
  Pack(vertex.color, c);
  return vertex;
}

Color Mix(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The macro is defined either way, as 1 or 0, so a shader has to test its value and not whether it
// exists.
std::string BlendDefine(bool additive) {
  return std::string("#define ADDITIVE ") + (additive ? "1" : "0") + "\n";
}

std::string ParticleDefines(bool additive, bool spot) {
  return BlendDefine(additive) + "#define SOFT_SPOT " + (spot ? "1" : "0") + "\n";
}

// glVertexAttribPointer records the buffer bound at that moment, so this is called with the line
// vertex array bound and after the vertices are uploaded. The colour bytes are normalised, so 255
// reads as 1.0 in the shader.
void PointLineAttributes() {
  const auto stride = static_cast<GLsizei>(sizeof(LineVertex));
  glEnableVertexAttribArray(kPosition);
  glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                        gl::BufferOffset(offsetof(LineVertex, position)));
  glEnableVertexAttribArray(kUv);
  glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, gl::BufferOffset(offsetof(LineVertex, uv)));
  glEnableVertexAttribArray(kColor);
  glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        gl::BufferOffset(offsetof(LineVertex, color)));
}

/// Appends the ribbon of one line as triangles, each point widened across the direction to the viewer.
void BuildRibbon(const LineDraw& line, const glm::vec3& eye, const glm::vec3& fallbackSide,
                 std::vector<LineVertex>& out) {
  const std::vector<glm::vec3>& p = line.points;
  const size_t count = p.size();
  float total = 0;
  for (size_t i = 1; i < count; ++i) total += glm::distance(p[i - 1], p[i]);
  // Points that all coincide have no direction to widen across, and t below would be zero divided
  // by zero.
  if (total <= 0) return;
  const float averageWidth = std::max((line.startWidth + line.endWidth) * 0.5f, 1e-4f);
  float travelled = 0;
  LineVertex previous[2];
  for (size_t i = 0; i < count; ++i) {
    if (i > 0) travelled += glm::distance(p[i - 1], p[i]);
    const float t = travelled / total;
    // Inner points take the direction between both neighbours, so the two pieces that meet there
    // share one edge and leave no gap at a bend. The end points have only one neighbour and use
    // that.
    const glm::vec3 along = p[std::min(i + 1, count - 1)] - p[i > 0 ? i - 1 : 0];
    // Perpendicular to both the line and the view, which turns the ribbon's flat side to the eye.
    // Where the line points straight at the eye the product vanishes and the fallback takes over.
    glm::vec3 side = glm::cross(along, eye - p[i]);
    const float sideLength = glm::length(side);
    side = sideLength > 1e-6f ? side / sideLength : fallbackSide;
    const float width = line.startWidth + (line.endWidth - line.startWidth) * t;
    const float u = line.tileTexture ? travelled / averageWidth : t;
    const Color color = Mix(line.startColor, line.endColor, t);
    const LineVertex left = MakeVertex(p[i] + side * (width * 0.5f), u, 0, color);
    const LineVertex right = MakeVertex(p[i] - side * (width * 0.5f), u, 1, color);
    if (i > 0) {
      // Two triangles join the previous pair of edge points to this one. Their winding is free to
      // flip, since Draw turns face culling off.
      out.insert(out.end(), {previous[0], previous[1], right, previous[0], right, left});
    }
    previous[0] = left;
    previous[1] = right;
  }
}

}  // namespace

EffectsPass::EffectsPass(Defaults& shared)
    : defaults(shared),
      particleAlpha("particle", ParticleDefines(false, false), shaders::kParticleVertex,
                    shaders::kParticleFragment),
      particleAdditive("additive particle", ParticleDefines(true, false), shaders::kParticleVertex,
                       shaders::kParticleFragment),
      spotAlpha("soft spot", ParticleDefines(false, true), shaders::kParticleVertex,
                shaders::kParticleFragment),
      spotAdditive("additive soft spot", ParticleDefines(true, true), shaders::kParticleVertex,
                   shaders::kParticleFragment),
      lineAlpha("line", BlendDefine(false), shaders::kLineVertex, shaders::kLineFragment),
      lineAdditive("additive line", BlendDefine(true), shaders::kLineVertex, shaders::kLineFragment) {
  // In triangle strip order: lower left, lower right, upper left, upper right. The quad is one
  // unit across and centred on zero.
  const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
  glGenVertexArrays(1, &particleVertexArray);
  glBindVertexArray(particleVertexArray);
  glGenBuffers(1, &cornerBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, cornerBuffer);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(kPosition);
  // This attribute has no divisor and so advances per corner; the per-particle attributes are set
  // in DrawParticles after each upload.
  glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glGenVertexArrays(1, &lineVertexArray);
  glBindVertexArray(0);
}

EffectsPass::~EffectsPass() {
  glDeleteVertexArrays(1, &particleVertexArray);
  glDeleteVertexArrays(1, &lineVertexArray);
  glDeleteBuffers(1, &cornerBuffer);
}

void EffectsPass::UseBlend(const Material& material) {
  glEnable(GL_BLEND);
  if (material.shading == Shading::Additive) {
    // Adds the colour without weighting it by alpha, so any fading has to be in the shader's
    // output already.
    glBlendFunc(GL_ONE, GL_ONE);
  } else {
    // Alpha gets its own factors so that the target gathers true coverage: 0.5 drawn over 0.5
    // gives 0.5 + 0.5 * 0.5 = 0.75. Weighting it like the colour would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }
}

void EffectsPass::Draw(CameraView& view) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Effects are hidden by solid things in front of them but must not hide one another, so depth is
  // tested and not written.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  DrawLines(view);
  DrawParticles(view);
  DrawDebug(view);
  // A depth clear obeys this mask too: left off, the next clear of the depth buffer would do
  // nothing.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void EffectsPass::DrawParticles(CameraView& view) {
  // Systems sharing a material are drawn together, in one instanced draw.
  std::map<const Material*, std::vector<const ParticleSystem*>> byMaterial;
  for (const ParticleDraw& draw : view.frame.particles) {
    if (!draw.system || !draw.material || draw.system->ParticleCount() == 0 || !view.Sees(draw.layer))
      continue;
    if (!TestPlanesAabb(view.planes, draw.system->WorldBounds())) continue;
    // Plain pointers are enough, since the frame keeps the materials and systems alive for the
    // whole call.
    byMaterial[draw.material.get()].push_back(draw.system);
  }
  if (byMaterial.empty()) return;

  const glm::vec3 eye = view.camera.position;
  const glm::vec3 forward = view.camera.Forward();
  const float share = std::clamp(view.quality.particleShare, 0.0f, 1.0f);
  std::vector<ParticleInstance> instances;
  std::vector<std::pair<float, ParticleInstance>> sorted;
  glBindVertexArray(particleVertexArray);
  for (const auto& [material, systems] : byMaterial) {
    const bool additive = material->shading == Shading::Additive;
    instances.clear();
    sorted.clear();
    for (const ParticleSystem* system : systems) {
      const auto particles = system->Particles();
      for (size_t i = 0; i < particles.size(); ++i) {
        // Judged by index, so the thinning is spread out and not cut off at the end. With a share
        // of 0.5, indices 0, 2, 4 and 5 stay (0, 0.236, 0.472, 0.090) while 1 and 3 go (0.618,
        // 0.854).
        if (share < 1 && std::fmod(static_cast<float>(i) * kGoldenFraction, 1.0f) >= share) continue;
        const glm::vec3 at = system->WorldPosition(particles[i]);
        ParticleInstance instance{
            {at.x, at.y, at.z, system->SizeOf(particles[i])}, {}, glm::radians(particles[i].rotation)};
        Pack(instance.color, system->ColorOf(particles[i]));
        // Sums come out the same in any order, so additive particles skip the sort. The others are
        // keyed by depth along the view axis, across all systems of the material, so that
        // overlapping systems mix correctly.
        if (additive) {
          instances.push_back(instance);
        } else {
          sorted.emplace_back(glm::dot(at - eye, forward), instance);
        }
      }
    }
    if (!additive) {
      // Smoke covers what lies behind it, so the farthest puffs go first.
      std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
      for (const auto& entry : sorted) instances.push_back(entry.second);
    }
    if (instances.empty()) continue;
    particleInstances.Upload(instances.data(), instances.size() * sizeof(ParticleInstance));
    const auto stride = static_cast<GLsizei>(sizeof(ParticleInstance));
    glEnableVertexAttribArray(kInstance0);
    glVertexAttribPointer(kInstance0, 4, GL_FLOAT, GL_FALSE, stride,
                          gl::BufferOffset(offsetof(ParticleInstance, centerSize)));
    // A divisor of 1 moves on once per instance, so the four corners of a quad read the same
    // particle.
    glVertexAttribDivisor(kInstance0, 1);
    glEnableVertexAttribArray(kInstance0 + 1);
    glVertexAttribPointer(kInstance0 + 1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          gl::BufferOffset(offsetof(ParticleInstance, color)));
    glVertexAttribDivisor(kInstance0 + 1, 1);
    glEnableVertexAttribArray(kInstance0 + 2);
    glVertexAttribPointer(kInstance0 + 2, 1, GL_FLOAT, GL_FALSE, stride,
                          gl::BufferOffset(offsetof(ParticleInstance, rotation)));
    glVertexAttribDivisor(kInstance0 + 2, 1);

    // A material without a texture uses the spot programs, and no texture is bound for them.
    const bool spot = !material->texture;
    Program& program =
        spot ? (additive ? spotAdditive : spotAlpha) : (additive ? particleAdditive : particleAlpha);
    program.Use();
    program.Set("uViewProjection", view.viewProjection);
    program.Set("uCameraRight", view.camera.Right());
    program.Set("uCameraUp", view.camera.Up());
    program.Set("uColor", material->color);
    program.Set("uTexture", 0);
    if (!spot) defaults.samplers.Bind(0, *material->texture);
    UseBlend(*material);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(instances.size()));
    ++view.stats.drawCalls;
    view.stats.particles += static_cast<int>(instances.size());
    view.stats.triangles += static_cast<int>(instances.size()) * 2;
  }
  glBindVertexArray(0);
}

void EffectsPass::DrawLines(CameraView& view) {
  std::map<const Material*, std::vector<const LineDraw*>> byMaterial;
  for (const LineDraw& line : view.frame.lines) {
    if (line.points.size() < 2 || !line.material || !view.Sees(line.layer)) continue;
    // Starts as a point on the line; a default box would stretch the bounds to the world's origin.
    Bounds bounds{line.points[0], glm::vec3(0)};
    for (const glm::vec3& p : line.points) bounds.Encapsulate(p);
    // The ribbon reaches half its width to a side that depends on the viewer, so the larger width
    // is added on every axis. That is more than needed and never culls a visible edge.
    bounds.extents += glm::vec3(std::max(line.startWidth, line.endWidth));
    if (!TestPlanesAabb(view.planes, bounds)) continue;
    byMaterial[line.material.get()].push_back(&line);
  }
  if (byMaterial.empty()) return;
  std::vector<LineVertex> vertices;
  glBindVertexArray(lineVertexArray);
  for (const auto& [material, lines] : byMaterial) {
    vertices.clear();
    for (const LineDraw* line : lines) BuildRibbon(*line, view.camera.position, view.camera.Up(), vertices);
    // Lines whose points all coincide add no vertices.
    if (vertices.empty()) continue;
    lineVertices.Upload(vertices.data(), vertices.size() * sizeof(LineVertex));
    PointLineAttributes();
    Program& program = material->shading == Shading::Additive ? lineAdditive : lineAlpha;
    program.Use();
    program.Set("uViewProjection", view.viewProjection);
    program.Set("uTextureTransform", glm::vec4(material->textureScale, material->textureOffset));
    program.Set("uColor", material->color);
    program.Set("uTexture", 0);
    // White leaves a colour multiplied by it unchanged, so materials without a texture can share
    // the same program.
    defaults.samplers.Bind(0, material->texture ? *material->texture : *defaults.white);
    UseBlend(*material);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    ++view.stats.drawCalls;
    view.stats.triangles += static_cast<int>(vertices.size() / 3);
  }
  glBindVertexArray(0);
}

void EffectsPass::DrawDebug(CameraView& view) {
  // Debug lines belong to the default layer, so that a camera that shows nothing shows none of them either.
  if (!view.frame.debug || view.frame.debug->Segments().empty() || !view.Sees(0)) return;
  std::vector<LineVertex> vertices;
  const auto segments = view.frame.debug->Segments();
  glBindVertexArray(lineVertexArray);
  lineAlpha.Use();
  lineAlpha.Set("uViewProjection", view.viewProjection);
  // Scale 1 and offset 0, so nothing is left over from the last ribbon material that used this
  // program.
  lineAlpha.Set("uTextureTransform", glm::vec4(1, 1, 0, 0));
  lineAlpha.Set("uColor", Color());
  lineAlpha.Set("uTexture", 0);
  defaults.samplers.Bind(0, *defaults.white);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // The depth test cannot change within a draw call, so the segments go in two batches. The
  // untested ones come second and lie over the tested ones.
  for (bool depthTest : {true, false}) {
    vertices.clear();
    for (const DebugDrawing::Segment& s : segments) {
      if (s.depthTest != depthTest) continue;
      vertices.push_back(MakeVertex(s.from, 0, 0, s.color));
      vertices.push_back(MakeVertex(s.to, 0, 0, s.color));
    }
    if (vertices.empty()) continue;
    if (depthTest) {
      glEnable(GL_DEPTH_TEST);
    } else {
      glDisable(GL_DEPTH_TEST);
    }
    lineVertices.Upload(vertices.data(), vertices.size() * sizeof(LineVertex));
    PointLineAttributes();
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(vertices.size()));
    ++view.stats.drawCalls;
  }
  // The second batch may have switched this off, and later drawing should not inherit that.
  glEnable(GL_DEPTH_TEST);
  glBindVertexArray(0);
}

}  // namespace nimbrel::gl
