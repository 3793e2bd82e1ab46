/*
 * Owns an OpenGL framebuffer and its attachments, rebuilding them only when the wanted size, depth
 * or sample count changes. Ensure compares the request with the stored fields, frees the old
 * objects through Release and attaches new ones, while Bind directs drawing there and sets the
 * viewport to match. Ensure leaves the current framebuffer binding alone when nothing changed, so
 * call Bind before drawing. These calls and the destructor need the OpenGL context to be current.
 */
#include "platform/render/gl/render_target.h"

#include <stdexcept>
#include <string>

namespace nimbrel::gl {

RenderTarget::~RenderTarget() {
  Release();
}

void RenderTarget::Release() {
  if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
  if (colorTexture) glDeleteTextures(1, &colorTexture);
  if (colorBuffer) glDeleteRenderbuffers(1, &colorBuffer);
  if (depthBuffer) glDeleteRenderbuffers(1, &depthBuffer);
  // Zero handles mark the target as empty: Ensure rebuilds when framebuffer is 0, and a second
  // Release deletes nothing.
  framebuffer = colorTexture = colorBuffer = depthBuffer = 0;
  width = height = 0;
}

void RenderTarget::Ensure(int w, int h, bool depth, int samples) {
  w = std::max(w, 1);
  h = std::max(h, 1);
  if (framebuffer && w == width && h == height && depth == hasDepth && samples == sampleCount) return;
  Release();
  width = w;
  height = h;
  hasDepth = depth;
  sampleCount = samples;
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  if (samples > 0) {
    glGenRenderbuffers(1, &colorBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer);
  } else {
    glGenTextures(1, &colorTexture);
    glBindTexture(GL_TEXTURE_2D, colorTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter reads mipmaps; with only level 0 stored, the texture would be
    // incomplete under its own parameters.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
  }
  if (depth) {
    glGenRenderbuffers(1, &depthBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
    if (samples > 0) {
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
    } else {
      glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    }
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
  }
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    // Release zeroes width and height, so the message below uses the locals w and h.
    Release();
    throw std::runtime_error("The driver cannot draw into a " + std::to_string(w) + "x" + std::to_string(h) +
                             " picture (status " + std::to_string(status) + ")");
  }
}

void RenderTarget::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, width, height);
}

}  // namespace nimbrel::gl
