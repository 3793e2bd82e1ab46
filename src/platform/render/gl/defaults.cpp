/*
 * Owns the sampler objects that decide how textures are wrapped and filtered, and a white texture
 * for draws without one. Configure applies the quality settings to the samplers; the bind calls
 * then choose among them by each texture's own options. All of it needs a current GL context.
 */
#include "platform/render/gl/passes.h"

namespace nimbrel::gl {
namespace {

Image WhitePixel() {
  Image image(1, 1, 4);
  image.pixels = {255, 255, 255, 255};
  return image;
}

}  // namespace

Samplers::Samplers() {
  glGenSamplers(kCount, samplers);
}

Samplers::~Samplers() {
  glDeleteSamplers(kCount, samplers);
}

void Samplers::Configure(const QualitySettings& quality, bool anisotropic) {
  for (int i = 0; i < kCount; ++i) {
    const bool repeat = i == kRepeatMip || i == kRepeatFlat;
    // With mipmaps off in the settings, the mip samplers filter like the flat ones, so Bind can
    // choose without knowing the quality.
    const bool mip = (i == kClampMip || i == kRepeatMip) && quality.mipmaps;
    const GLuint s = samplers[i];
    glSamplerParameteri(s, GL_TEXTURE_WRAP_S, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    glSamplerParameteri(s, GL_TEXTURE_WRAP_T, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, mip ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    if (anisotropic) {
      glSamplerParameterf(s, kMaxAnisotropy, static_cast<float>(mip ? quality.anisotropy : 1));
    }
  }
}

void Samplers::Bind(GLuint unit, const Texture& texture) const {
  const bool repeat = texture.Options().repeat;
  const bool mip = texture.Options().mipmaps;
  glActiveTexture(GL_TEXTURE0 + unit);
  glBindTexture(GL_TEXTURE_2D, texture.Id());
  // A bound sampler overrides the texture's own parameters and stays on the unit until another
  // replaces it.
  glBindSampler(unit, samplers[repeat ? (mip ? kRepeatMip : kRepeatFlat) : (mip ? kClampMip : kClampFlat)]);
}

void Samplers::BindFlat(GLuint unit, const Texture& texture) const {
  glActiveTexture(GL_TEXTURE0 + unit);
  glBindTexture(GL_TEXTURE_2D, texture.Id());
  // Keeps the texture's wrapping but never reads its smaller mip levels.
  glBindSampler(unit, samplers[texture.Options().repeat ? kRepeatFlat : kClampFlat]);
}

Defaults::Defaults() : white(Texture::Create(WhitePixel(), {.mipmaps = false})) {}

}  // namespace nimbrel::gl
