/*
 * Makes the glow and the screen blur by filling reduced copies of the picture with full-screen
 * draws. Both shrink the picture into the first of two targets, then blur back and forth between
 * the pair, ending in the first. Bloom leaves its result in bloomA, so it has to run before
 * AddBloom, which adds the glow onto the picture, or ComposeBloom, which draws picture and glow
 * together into the framebuffer already bound. Blur does its whole job in one call and writes back
 * to the picture.
 */
#include <string>

#include "platform/render/gl/passes.h"
#include "platform/render/gl/shaders.h"

namespace nimbrel::gl {
namespace {

// The glow is worked at a quarter of the picture's size: wide, soft and cheap.
constexpr int kBloomDivisor = 4;
constexpr float kBloomThreshold = 0.85f;
// The dialog's blur works at a quarter size too, and blurs twice for a frosted look.
constexpr int kBlurDivisor = 4;
constexpr int kBlurRounds = 2;

}  // namespace

PostProcess::PostProcess()
    : bright("bloom bright pass", "#define DIVISOR " + std::to_string(kBloomDivisor) + "\n",
             shaders::kFullscreenVertex, shaders::kBrightFragment),
      blur("blur", "#define WIDE 0\n", shaders::kFullscreenVertex, shaders::kBlurFragment),
      wideBlur("wide blur", "#define WIDE 1\n", shaders::kFullscreenVertex, shaders::kBlurFragment),
      copy("copy", "", shaders::kFullscreenVertex, shaders::kCopyFragment),
      compose("compose", "", shaders::kFullscreenVertex, shaders::kComposeFragment) {
  glGenVertexArrays(1, &vertexArray);
}

PostProcess::~PostProcess() {
  glDeleteVertexArrays(1, &vertexArray);
}

// Source must not be the target's own texture: reading a texture while drawing into it is
// undefined in GL. Uniforms set earlier survive the Use here, because GL stores them with the
// program.
void PostProcess::Pass(Program& program, GLuint source, RenderTarget& target) {
  target.Bind();
  program.Use();
  program.Set("uSource", 0);
  Fill(source);
}

void PostProcess::Fill(GLuint source) {
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, source);
  // A sampler object left on the unit would override the texture's own filtering and wrapping, so
  // it is taken off.
  glBindSampler(0, 0);
  glBindVertexArray(vertexArray);
  // No attribute arrays are set up on this vertex array; the draw just runs the vertex shader
  // three times.
  glDrawArrays(GL_TRIANGLES, 0, 3);
}

void PostProcess::BlurRounds(RenderTarget& a, RenderTarget& b, int rounds, RenderStats& stats) {
  const glm::vec2 texel(1.0f / static_cast<float>(a.Width()), 1.0f / static_cast<float>(a.Height()));
  // Two rounds at a time in one wider pass each way: the same blur for half the pictures filled.
  for (int left = rounds; left > 0; left -= 2) {
    // Five rounds become wide, wide and narrow, six draws in all. Each turn goes sideways into b
    // and then upright back into a, so the result is in a whatever the count, and b is only
    // scratch space of the same size.
    Program& program = left >= 2 ? wideBlur : blur;
    program.Use();
    program.Set("uStep", glm::vec2(texel.x, 0));
    Pass(program, a.ColorTexture(), b);
    program.Use();
    program.Set("uStep", glm::vec2(0, texel.y));
    Pass(program, b.ColorTexture(), a);
    stats.drawCalls += 2;
  }
}

void PostProcess::Bloom(RenderTarget& picture, const QualitySettings& quality, RenderStats& stats) {
  // A 1920 by 1080 picture gives 480 by 270. The floor of 1 keeps a tiny picture from asking for
  // an empty target.
  const int width = std::max(picture.Width() / kBloomDivisor, 1);
  const int height = std::max(picture.Height() / kBloomDivisor, 1);
  bloomA.Ensure(width, height, false);
  bloomB.Ensure(width, height, false);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);

  bright.Use();
  // The highest valid texel coordinates, set directly because Set has no overload for integer
  // pairs.
  glUniform2i(bright.Location("uLast"), picture.Width() - 1, picture.Height() - 1);
  bright.Set("uThreshold", kBloomThreshold);
  Pass(bright, picture.ColorTexture(), bloomA);
  ++stats.drawCalls;
  BlurRounds(bloomA, bloomB, std::max(quality.bloomBlurPasses, 1), stats);
  glBindVertexArray(0);
}

void PostProcess::AddBloom(RenderTarget& picture, float strength, RenderStats& stats) {
  glEnable(GL_BLEND);
  // Source and destination are summed, so the glow can only brighten the picture. Depth testing
  // and culling are not touched here and stay as Bloom left them.
  glBlendFunc(GL_ONE, GL_ONE);
  copy.Use();
  copy.Set("uSourceRect", glm::vec4(0, 0, 1, 1));
  copy.Set("uStrength", strength);
  Pass(copy, bloomA.ColorTexture(), picture);
  ++stats.drawCalls;
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

void PostProcess::ComposeBloom(const RenderTarget& picture, float strength, RenderStats& stats) {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  compose.Use();
  compose.Set("uSource", 0);
  compose.Set("uGlow", 1);
  compose.Set("uStrength", strength);
  // The glow goes on unit 1 first, since Fill switches to unit 0 for the picture and leaves that
  // unit active. The picture is only read here, so it must not be the bound framebuffer.
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, bloomA.ColorTexture());
  glBindSampler(1, 0);
  Fill(picture.ColorTexture());
  ++stats.drawCalls;
  glBindVertexArray(0);
}

void PostProcess::Blur(RenderTarget& picture, const Rect& pixels, RenderStats& stats) {
  if (pixels.width < 1 || pixels.height < 1) return;
  const int width = std::max(picture.Width() / kBlurDivisor, 1);
  const int height = std::max(picture.Height() / kBlurDivisor, 1);
  blurA.Ensure(width, height, false);
  blurB.Ensure(width, height, false);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);

  copy.Use();
  copy.Set("uSourceRect", glm::vec4(0, 0, 1, 1));
  copy.Set("uStrength", 1.0f);
  // The whole picture is shrunk and blurred, even when the camera covers only part of it; the
  // rectangle matters only on the way back.
  Pass(copy, picture.ColorTexture(), blurA);
  ++stats.drawCalls;
  BlurRounds(blurA, blurB, kBlurRounds, stats);

  // Back into the camera's own rectangle only: what other cameras drew beside it stays sharp.
  const auto pictureWidth = static_cast<float>(picture.Width());
  const auto pictureHeight = static_cast<float>(picture.Height());
  picture.Bind();
  const auto x = static_cast<GLint>(pixels.x), y = static_cast<GLint>(pixels.y);
  const auto w = static_cast<GLsizei>(pixels.width), h = static_cast<GLsizei>(pixels.height);
  // Pass is not used for this draw because the smaller viewport has to be set between binding the
  // picture and filling it.
  glViewport(x, y, w, h);
  copy.Use();
  // The same rectangle as fractions of the picture: the right half of 1920 by 1080 becomes 0.5, 0,
  // 0.5, 1. This way each part of the blur lands where it came from.
  copy.Set("uSourceRect", glm::vec4(pixels.x / pictureWidth, pixels.y / pictureHeight,
                                    pixels.width / pictureWidth, pixels.height / pictureHeight));
  copy.Set("uSource", 0);
  Fill(blurA.ColorTexture());
  ++stats.drawCalls;
  glBindVertexArray(0);
  // The viewport is global state, so it is widened again for whatever draws into the picture next.
  glViewport(0, 0, picture.Width(), picture.Height());
}

}  // namespace nimbrel::gl
