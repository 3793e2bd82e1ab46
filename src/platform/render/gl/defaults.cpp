#include <cmath>

#include "platform/render/gl/passes.h"

namespace nimbrel::gl {
namespace {

constexpr int kParticleSpotSize = 64;

Image WhitePixel() {
  Image image(1, 1, 4);
  image.pixels = {255, 255, 255, 255};
  return image;
}

/// White with an alpha that falls off smoothly from the centre, so that particles read as soft light.
Image SoftSpot() {
  Image image(kParticleSpotSize, kParticleSpotSize, 4);
  const float half = kParticleSpotSize * 0.5f;
  for (int y = 0; y < kParticleSpotSize; ++y) {
    for (int x = 0; x < kParticleSpotSize; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f - half) / half;
      const float dy = (static_cast<float>(y) + 0.5f - half) / half;
      const float fade = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
      uint8_t* pixel = image.Row(y) + x * 4;
      pixel[0] = pixel[1] = pixel[2] = 255;
      pixel[3] = UnitToByte(fade * fade * (3 - 2 * fade));
    }
  }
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
  glBindSampler(unit, samplers[repeat ? (mip ? kRepeatMip : kRepeatFlat) : (mip ? kClampMip : kClampFlat)]);
}

void Samplers::BindFlat(GLuint unit, const Texture& texture) const {
  glActiveTexture(GL_TEXTURE0 + unit);
  glBindTexture(GL_TEXTURE_2D, texture.Id());
  glBindSampler(unit, samplers[texture.Options().repeat ? kRepeatFlat : kClampFlat]);
}

Defaults::Defaults()
    : white(Texture::Create(WhitePixel(), {.mipmaps = false})),
      particle(Texture::Create(SoftSpot(), {.mipmaps = false})) {}

}  // namespace nimbrel::gl
