#pragma once

#include "platform/render/gl/gl.h"

namespace nimbrel::gl {

/// A picture to draw into: a colour texture, or colour renderbuffers when multisampled, and optionally depth.
class RenderTarget {
 public:
  RenderTarget() = default;
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  /// Makes the target this size, keeping it when it already is. Throws std::runtime_error when the driver
  /// refuses the combination.
  void Ensure(int width, int height, bool depth, int samples = 0);
  void Bind() const;
  GLuint Framebuffer() const { return framebuffer; }
  GLuint ColorTexture() const { return colorTexture; }
  int Width() const { return width; }
  int Height() const { return height; }

 private:
  void Release();

  GLuint framebuffer = 0;
  GLuint colorTexture = 0;
  GLuint colorBuffer = 0;
  GLuint depthBuffer = 0;
  int width = 0;
  int height = 0;
  bool hasDepth = false;
  int sampleCount = 0;
};

}  // namespace nimbrel::gl
