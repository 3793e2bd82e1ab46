/*
 * Draws a camera's meshes and sky with OpenGL, using instancing for repeated meshes. DrawSolid
 * first runs Collect, which culls and sorts the frame's meshes, groups equal neighbours into
 * batches and uploads one shared array of matrices; DrawBatches then picks a shader variant per
 * batch and sets program, material and instance state. DrawBlended draws batches gathered by that
 * same Collect, so it must follow DrawSolid for the same view, with the frame's mesh list
 * unchanged because batches point into it. DrawSky reads no batches and fills pixels still at the
 * far depth.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>

#include "platform/render/gl/passes.h"
#include "platform/render/gl/shaders.h"

namespace nimbrel::gl {
namespace {

constexpr int kMaxPointLights = 8;
constexpr float kMinShininess = 2;
constexpr float kShininessRange = 10;  // powers of two above the least

// What a surface's shader must do, one bit each.
enum SurfaceVariant : unsigned {
  kLit = 1u << 0,
  kPerPixel = 1u << 1,
  kAdditive = 1u << 2,
  kTextured = 1u << 3,
  kColored = 1u << 4,
  kPainted = 1u << 5,
  kFaceted = 1u << 6,
};

// Above this many triangles, the solid surfaces drawn so far are handed over to be filled.
constexpr int kTrianglesPerHandOver = 8192;

// Every flag is written, as 0 or 1, because the shaders test them with #if and GLSL ES does not
// take an undefined name as 0 there.
std::string Defines(unsigned variant) {
  std::string text;
  const struct {
    const char* name;
    unsigned bit;
  } flags[] = {{"LIT", kLit},           {"PER_PIXEL", kPerPixel}, {"ADDITIVE", kAdditive},
               {"TEXTURED", kTextured}, {"COLORED", kColored},    {"PAINTED", kPainted},
               {"FACETED", kFaceted}};
  for (const auto& flag : flags) {
    text += std::string("#define ") + flag.name + ((variant & flag.bit) ? " 1\n" : " 0\n");
  }
  return text + "#define MAX_POINTS " + std::to_string(kMaxPointLights) + "\n";
}

// Replaces the first LIGHTING in the body with the shared Shade code. A body without that marker
// makes replace throw std::out_of_range, since find then returns npos.
std::string WithLighting(const char* body) {
  std::string text(body);
  const std::string marker = "LIGHTING";
  text.replace(text.find(marker), marker.size(), shaders::kLighting);
  return text;
}

glm::vec3 Rgb(const Color& c, float scale = 1) {
  return glm::vec3(c.r, c.g, c.b) * scale;
}

bool IsBlended(const Material& material) {
  return material.shading == Shading::Additive || material.transparent;
}

}  // namespace

// The sky's triangle comes from gl_VertexID, so its vertex array needs no attributes. The OpenGL
// context must be current here.
SurfacePass::SurfacePass(Defaults& shared)
    : defaults(shared), sky("sky", "", shaders::kSkyVertex, shaders::kSkyFragment) {
  glGenVertexArrays(1, &skyVertexArray);
}

// The variant bits are the key under which a program is built on first use and then kept. A lit,
// textured material with per-pixel lighting gives 1 + 2 + 8 = 11. Transparency has no bit because
// it changes only the blend state.
Program& SurfacePass::ProgramFor(const Material& material, const Mesh& mesh, const QualitySettings& quality) {
  unsigned variant = 0;
  if (material.shading == Shading::Lit) {
    variant |= kLit;
    if (quality.perPixelLighting) variant |= kPerPixel;
    // The facet normal comes from screen derivatives, which exist only in the fragment shader, so
    // per-vertex lighting cannot use this bit.
    if (quality.perPixelLighting && material.faceted) variant |= kFaceted;
  } else if (material.shading == Shading::Additive) {
    variant |= kAdditive;
  }
  if (material.texture) variant |= kTextured;
  if (mesh.HasColors()) variant |= kColored;
  if (mesh.HasPaint()) variant |= kPainted;
  auto found = programs.find(variant);
  if (found == programs.end()) {
    const std::string name = (variant & kLit) ? "lit" : (variant & kAdditive) ? "additive" : "unlit";
    found = programs
                .emplace(variant, Program(name, Defines(variant), WithLighting(shaders::kSurfaceVertex),
                                          WithLighting(shaders::kSurfaceFragment)))
                .first;
  }
  return found->second;
}

void SurfacePass::Collect(CameraView& view) {
  solid.clear();
  blended.clear();
  for (const MeshDraw& draw : view.frame.meshes) {
    if (!draw.mesh || !draw.material || draw.mesh->IndexCount() == 0 || !view.Sees(draw.layer)) continue;
    if (draw.material->shading == Shading::Sky) continue;
    const Bounds world = draw.mesh->LocalBounds().Transformed(draw.transform);
    if (!TestPlanesAabb(view.planes, world)) {
      ++view.stats.meshesCulled;
      continue;
    }
    ++view.stats.meshesDrawn;
    const float distance = glm::distance(world.center, view.camera.position);
    (IsBlended(*draw.material) ? blended : solid).push_back({&draw, distance});
  }
  // Solid surfaces go by shader, material and mesh so that equal neighbours become one instanced draw,
  // and roughly front to back within a mesh so that hidden pixels are skipped early.
  std::sort(solid.begin(), solid.end(), [](const Visible& a, const Visible& b) {
    const Material* ma = a.draw->material.get();
    const Material* mb = b.draw->material.get();
    if (ma->shading != mb->shading) return ma->shading < mb->shading;
    if (ma != mb) return ma < mb;
    if (a.draw->mesh != b.draw->mesh) return a.draw->mesh < b.draw->mesh;
    return a.distance < b.distance;
  });
  // Blended surfaces go by their order, then from far to near so that nearer glass covers farther.
  std::stable_sort(blended.begin(), blended.end(), [](const Visible& a, const Visible& b) {
    const int oa = a.draw->material->renderOrder, ob = b.draw->material->renderOrder;
    if (oa != ob) return oa < ob;
    return a.distance > b.distance;
  });

  matrices.clear();
  solidBatches.clear();
  blendedBatches.clear();
  // Appends matrices in drawing order and lets batches refer to runs of them. Solid draws of
  // meshes A, A, B in one material become a batch at offset 0 with 2 instances and one at offset 2
  // with 1; the first blended draw then starts at offset 3.
  const auto group = [&](const std::vector<Visible>& items, std::vector<Batch>& batches, bool merge) {
    for (const Visible& item : items) {
      const bool joins = merge && !batches.empty() && batches.back().first->mesh == item.draw->mesh &&
                         batches.back().first->material == item.draw->material;
      if (joins) {
        ++batches.back().instances;
      } else {
        batches.push_back({item.draw, matrices.size(), 1});
      }
      matrices.push_back(item.draw->transform);
    }
  };
  group(solid, solidBatches, true);
  // Glass must stay sorted one by one, so blended surfaces never merge.
  group(blended, blendedBatches, false);
  if (!matrices.empty()) instances.Upload(matrices.data(), matrices.size() * sizeof(glm::mat4));
}

// Fills the uniforms that Shade reads; the program must already be in use. The first directional
// light becomes the key, the second the fill, and further ones are ignored. Point lights without
// range or intensity drop out, which also keeps the division by the squared range below away from
// zero.
void SurfacePass::SetLights(Program& program, CameraView& view) {
  const FrameDescription& frame = view.frame;
  const Light* key = nullptr;
  const Light* fill = nullptr;
  std::vector<const Light*> points;
  for (const Light& light : frame.lights) {
    if (light.type == LightType::Directional) {
      if (!key) {
        key = &light;
      } else if (!fill) {
        fill = &light;
      }
    } else if (light.range > 0 && light.intensity > 0) {
      points.push_back(&light);
    }
  }
  const glm::vec3 eye = view.camera.position;
  // The lights nearest the viewer matter most when the quality level allows only a few.
  std::sort(points.begin(), points.end(), [&](const Light* a, const Light* b) {
    return glm::distance(a->position, eye) < glm::distance(b->position, eye);
  });
  const int count = std::min({static_cast<int>(points.size()), view.quality.maxPointLights, kMaxPointLights});
  glm::vec4 places[kMaxPointLights];
  glm::vec3 colors[kMaxPointLights];
  for (int i = 0; i < count; ++i) {
    // The w component holds one over the squared range, which the shader multiplies by the squared
    // distance. With range 10 and a light 5 away, 25 * 0.01 = 0.25, so the falloff is 0.75 and its
    // square 0.5625.
    places[i] = glm::vec4(points[i]->position, 1.0f / (points[i]->range * points[i]->range));
    colors[i] = Rgb(points[i]->color, points[i]->intensity);
  }
  const auto direction = [](const Light* light) {
    const float length = light ? glm::length(light->direction) : 0;
    // A missing light or zero-length direction becomes straight down, avoiding a division by zero.
    // This matters even without a key light, because the rim term in Shade reads the key direction
    // whatever its colour.
    return length > 0 ? light->direction / length : glm::vec3(0, -1, 0);
  };
  program.Set("uCameraPosition", eye);
  program.Set("uKeyDirection", direction(key));
  program.Set("uKeyColor", key ? Rgb(key->color, key->intensity) : glm::vec3(0));
  program.Set("uFillDirection", direction(fill));
  program.Set("uFillColor", fill ? Rgb(fill->color, fill->intensity) : glm::vec3(0));
  program.Set("uAmbientSky", Rgb(frame.environment.ambientSky));
  program.Set("uAmbientEquator", Rgb(frame.environment.ambientEquator));
  program.Set("uAmbientGround", Rgb(frame.environment.ambientGround));
  program.Set("uRimColor", Rgb(frame.environment.rimColor));
  // GLSL leaves pow undefined for a zero base with an exponent of zero or less, and the base is 0
  // where the surface squarely faces the viewer.
  program.Set("uRimPower", std::max(frame.environment.rimPower, 0.01f));
  program.Set("uPointCount", count);
  if (count > 0) {
    glUniform4fv(program.Location("uPointPlace"), count, &places[0].x);
    glUniform3fv(program.Location("uPointColor"), count, &colors[0].x);
  }
}

void SurfacePass::DrawBatches(CameraView& view, const std::vector<Batch>& batches) {
  Program* current = nullptr;
  const Material* bound = nullptr;
  int sinceHandOver = 0;
  for (const Batch& batch : batches) {
    const Material& material = *batch.first->material;
    const Mesh& mesh = *batch.first->mesh;
    Program& program = ProgramFor(material, mesh, view.quality);
    if (&program != current) {
      current = &program;
      // Uniform values belong to a program, so after a switch the material's must be set again
      // even if the material is the same.
      bound = nullptr;
      program.Use();
      program.Set("uViewProjection", view.viewProjection);
      program.Set("uTexture", 0);
      if (material.shading == Shading::Lit) SetLights(program, view);
    }
    if (&material != bound) {
      bound = &material;
      program.Set("uColor", material.color);
      program.Set("uPaint1", Rgb(material.paintColor1));
      program.Set("uPaint2", Rgb(material.paintColor2));
      program.Set("uEmission", Rgb(material.emission));
      program.Set("uTextureTransform", glm::vec4(material.textureScale, material.textureOffset));
      if (material.shading == Shading::Lit) {
        const float smoothness = std::clamp(material.smoothness, 0.0f, 1.0f);
        // Each tenth of smoothness doubles the exponent: 0 gives 2, 0.5 gives 32 * 2 = 64 and 1
        // gives 2048.
        program.Set("uShininess", std::exp2(kShininessRange * smoothness) * kMinShininess);
        program.Set("uSpecularStrength", view.quality.specular ? 0.15f + 0.85f * smoothness : 0.0f);
      }
      defaults.samplers.Bind(0, material.texture ? *material.texture : *defaults.white);
      if (material.doubleSided) {
        glDisable(GL_CULL_FACE);
      } else {
        glEnable(GL_CULL_FACE);
      }
      if (material.shading == Shading::Additive) {
        glEnable(GL_BLEND);
        // The additive shader has already multiplied the colour by its alpha, so it is added as it
        // is.
        glBlendFunc(GL_ONE, GL_ONE);
      } else if (material.transparent) {
        glEnable(GL_BLEND);
        // Alpha has its own factors so that coverage builds up: 0.5 over 1 gives 0.5 + 0.5 = 1,
        // where the colour factors would give 0.25 + 0.5 = 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      } else {
        glDisable(GL_BLEND);
      }
    }
    glBindVertexArray(mesh.VertexArray());
    instances.Bind();
    for (GLuint column = 0; column < kInstanceSlots; ++column) {
      // The pointers are moved for each batch because the draw call has no first-instance
      // argument. For a batch at offset 2, column 1 starts at 2 * 64 + 16 = 144 bytes.
      const size_t offset = batch.instanceOffset * sizeof(glm::mat4) + column * sizeof(glm::vec4);
      glEnableVertexAttribArray(kInstance0 + column);
      glVertexAttribPointer(kInstance0 + column, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                            gl::BufferOffset(offset));
      glVertexAttribDivisor(kInstance0 + column, 1);
    }
    glDrawElementsInstanced(GL_TRIANGLES, mesh.IndexCount(),
                            mesh.ShortIndices() ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT, nullptr,
                            batch.instances);
    ++view.stats.drawCalls;
    view.stats.triangles += mesh.TriangleCount() * batch.instances;
    sinceHandOver += mesh.TriangleCount() * batch.instances;
    if (sinceHandOver >= kTrianglesPerHandOver) {
      view.HandOver();
      sinceHandOver = 0;
    }
  }
  glBindVertexArray(0);
}

void SurfacePass::DrawSolid(CameraView& view) {
  Collect(view);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CCW);
  DrawBatches(view, solidBatches);
  view.HandOver();
}

// Blended surfaces test depth, so solid ones hide them, but do not write it, so they cannot hide
// one another through the depth test. The mask is turned on again afterwards because it also
// governs clearing the depth buffer.
void SurfacePass::DrawBlended(CameraView& view) {
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  DrawBatches(view, blendedBatches);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void SurfacePass::DrawSky(CameraView& view) {
  const Environment& environment = view.frame.environment;
  const Material* material = environment.sky.get();
  // The sky lies at infinity: only the camera's turn matters, not where it stands.
  glm::mat4 turnOnly = view.camera.WorldToCameraMatrix();
  turnOnly[3] = glm::vec4(0, 0, 0, 1);
  const glm::mat4 inverse = glm::inverse(view.camera.ProjectionMatrix() * turnOnly);
  sky.Use();
  sky.Set("uInverseViewProjection", inverse);
  sky.Set("uSky", 1);
  const bool hasCube = material && material->cubeMap;
  sky.Set("uHasCube", hasCube ? 1 : 0);
  const float exposure = material ? material->skyExposure : 1.0f;
  sky.Set("uTint", material ? Rgb(material->color, exposure) : glm::vec3(1));
  const float turn = glm::radians(material ? material->skyRotation : 0.0f);
  // The shader turns the direction about the y axis with this cosine and sine: 90 degrees gives
  // (0, 1) and sends +x to +z.
  sky.Set("uTurn", glm::vec2(std::cos(turn), std::sin(turn)));
  sky.Set("uTop", Rgb(environment.ambientSky));
  sky.Set("uHorizon", Rgb(environment.ambientEquator));
  sky.Set("uBottom", Rgb(environment.ambientGround));
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_CUBE_MAP, hasCube ? material->cubeMap->Id() : 0);
  glBindSampler(1, 0);
  glEnable(GL_DEPTH_TEST);
  // The vertex shader places the sky at depth 1, equal to a depth buffer cleared to 1, so a plain
  // less-than test would reject it there.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glBindVertexArray(skyVertexArray);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++view.stats.drawCalls;
  view.HandOver();
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glActiveTexture(GL_TEXTURE0);
}

}  // namespace nimbrel::gl
