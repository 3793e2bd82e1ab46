#include "platform/render/renderer.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/core/engine_log.h"
#include "platform/render/gl/gl.h"
#include "platform/render/gl/passes.h"
#include "platform/render/gl/render_target.h"
#include "platform/window/window.h"

namespace nimbrel {
namespace {

constexpr int kMultisamples = 4;

bool IsSoftwareRenderer() {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (!name) return true;
  const std::string renderer(name);
  for (const char* software : {"llvmpipe", "softpipe", "swrast", "SwiftShader"}) {
    if (renderer.find(software) != std::string::npos) return true;
  }
  return false;
}

bool HasExtension(const char* wanted) {
  GLint count = 0;
  glGetIntegerv(GL_NUM_EXTENSIONS, &count);
  for (GLint i = 0; i < count; ++i) {
    const auto* name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
    if (name && std::strcmp(name, wanted) == 0) return true;
  }
  return false;
}

void ClearCamera(const Camera& camera, const Rect& rect) {
  glEnable(GL_SCISSOR_TEST);
  glScissor(static_cast<GLint>(rect.x), static_cast<GLint>(rect.y), static_cast<GLsizei>(rect.width),
            static_cast<GLsizei>(rect.height));
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  const Color& c = camera.backgroundColor;
  glClearColor(c.r, c.g, c.b, 1);
  switch (camera.clearMode) {
    case ClearMode::Sky:
    case ClearMode::SolidColor:
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case ClearMode::DepthOnly:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case ClearMode::Nothing:
      break;
  }
  glDisable(GL_SCISSOR_TEST);
}

}  // namespace

struct Renderer::Impl {
  gl::Defaults defaults;
  gl::SurfacePass surfaces{defaults};
  gl::EffectsPass effects{defaults};
  gl::InterfacePass interface { defaults };
  gl::PostProcess post;
  gl::RenderTarget picture;
  gl::RenderTarget multisampled;
  // The picture with its glow, when one is asked for and the glow is otherwise added while showing it.
  gl::RenderTarget composed;
  const gl::RenderTarget* finished = &picture;
  QualitySettings quality;
  bool software = IsSoftwareRenderer();
  bool anisotropic = HasExtension("GL_EXT_texture_filter_anisotropic");
  bool pictureDrawn = false;

  void DrawCamera(const Camera& camera, const FrameDescription& frame, RenderStats& stats) {
    const Rect rect = camera.PixelRect();
    if (rect.width < 1 || rect.height < 1) return;
    ClearCamera(camera, rect);
    glViewport(static_cast<GLint>(rect.x), static_cast<GLint>(rect.y), static_cast<GLsizei>(rect.width),
               static_cast<GLsizei>(rect.height));
    const glm::mat4 viewProjection = camera.ViewProjectionMatrix();
    gl::CameraView view{camera, viewProjection, PlanesFromMatrix(viewProjection), frame, quality,
                        stats,  software};
    // Solid surfaces first, so that the sky behind them is only worked out where it shows.
    surfaces.DrawSolid(view);
    if (camera.clearMode == ClearMode::Sky) surfaces.DrawSky(view);
    surfaces.DrawBlended(view);
    effects.Draw(view);
  }
};

Renderer::Renderer(Window& target) : window(target), impl(std::make_unique<Impl>()) {
  SetQualityLevel(qualityLevel);
}

Renderer::~Renderer() = default;

void Renderer::SetQualityLevel(int level) {
  qualityLevel = std::clamp(level, QualitySettings::kLowest, QualitySettings::kHighest);
  impl->quality = QualitySettings::ForLevel(qualityLevel);
  if (impl->software) {
    // Emulated graphics run vertex shaders on one thread and every texture tap on the processor:
    // multisampling and anisotropic filtering each cost about half the frame there, and lighting per vertex
    // costs more than lighting per pixel.
    impl->quality.multisample = false;
    impl->quality.anisotropy = 1;
    impl->quality.perPixelLighting = true;
  }
  impl->defaults.samplers.Configure(impl->quality, impl->anisotropic);
}

glm::ivec2 Renderer::PictureSize() const {
  return window.PictureSize();
}

void Renderer::Draw(const FrameDescription& frame) {
  const bool wanted = pictureRequested;
  pictureRequested = false;
  if (window.Headless() && !wanted) return;
  stats = {};

  const glm::ivec2 size = window.PictureSize();
  impl->picture.Ensure(size.x, size.y, true);
  const bool multisample = impl->quality.multisample;
  if (multisample) {
    impl->multisampled.Ensure(size.x, size.y, true, kMultisamples);
    impl->multisampled.Bind();
  } else {
    impl->picture.Bind();
  }
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  std::vector<Camera> cameras = frame.cameras;
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera& a, const Camera& b) { return a.depth < b.depth; });
  for (Camera& camera : cameras) {
    camera.SetScreenSize(size.x, size.y);
    impl->DrawCamera(camera, frame, stats);
  }
  if (multisample) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, impl->multisampled.Framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, impl->picture.Framebuffer());
    glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }

  // The glow is added while the picture is shown, saving a pass over the whole picture, unless a camera's
  // blur must soften it too; the interface then goes over both.
  const bool bloom = impl->quality.bloom;
  const bool blurs = std::any_of(cameras.begin(), cameras.end(), [](const Camera& c) { return c.blur; });
  const bool composeBloom = bloom && !blurs;
  if (bloom) impl->post.Bloom(impl->picture, impl->quality, stats);
  if (bloom && !composeBloom) impl->post.AddBloom(impl->picture, impl->quality.bloomIntensity, stats);
  // The interface beneath a dialog that blurs is softened with the scene; the rest stays sharp.
  const std::vector<UiQuad>* sharp = &frame.interface;
  std::vector<UiQuad> above;
  if (blurs) {
    const auto firstSharp = std::find_if(frame.interface.begin(), frame.interface.end(),
                                         [](const UiQuad& quad) { return !quad.underBlur; });
    if (firstSharp != frame.interface.begin()) {
      impl->picture.Bind();
      impl->interface.Draw(std::vector<UiQuad>(frame.interface.begin(), firstSharp), size, stats);
      above.assign(firstSharp, frame.interface.end());
      sharp = &above;
    }
  }
  for (const Camera& camera : cameras) {
    if (camera.blur) impl->post.Blur(impl->picture, camera.PixelRect(), stats);
  }
  // A picture asked for is finished at its own size, to be read back; otherwise the glow and the interface go
  // straight onto the window.
  gl::RenderTarget* finished = &impl->picture;
  if (composeBloom && wanted) {
    impl->composed.Ensure(size.x, size.y, false);
    impl->composed.Bind();
    impl->post.ComposeBloom(impl->picture, impl->quality.bloomIntensity, stats);
    finished = &impl->composed;
  }
  const bool onWindow = composeBloom && !wanted;
  if (!onWindow) {
    finished->Bind();
    impl->interface.Draw(*sharp, size, stats);
  }
  impl->finished = finished;
  impl->pictureDrawn = true;

  // Shown scaled to fit the window, with black bars where the shapes differ.
  const glm::ivec2 drawable = window.DrawableSize();
  const Rect shown = window.PictureRect();
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glViewport(0, 0, drawable.x, drawable.y);
  const bool bars = shown.x > 0 || shown.y > 0 || shown.XMax() < static_cast<float>(drawable.x) ||
                    shown.YMax() < static_cast<float>(drawable.y);
  if (bars) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  if (onWindow) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(static_cast<GLint>(shown.x), static_cast<GLint>(shown.y), static_cast<GLsizei>(shown.width),
               static_cast<GLsizei>(shown.height));
    impl->post.ComposeBloom(impl->picture, impl->quality.bloomIntensity, stats);
    impl->interface.Draw(frame.interface, size, stats);
  } else {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, finished->Framebuffer());
    const bool sameSize = static_cast<int>(shown.width) == size.x && static_cast<int>(shown.height) == size.y;
    glBlitFramebuffer(0, 0, size.x, size.y, static_cast<GLint>(shown.x), static_cast<GLint>(shown.y),
                      static_cast<GLint>(shown.XMax()), static_cast<GLint>(shown.YMax()), GL_COLOR_BUFFER_BIT,
                      sameSize ? GL_NEAREST : GL_LINEAR);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  window.SwapBuffers();

  const GLenum error = glGetError();
  if (error != GL_NO_ERROR) EngineLog::Warning("Drawing the frame raised GL error " + std::to_string(error));
}

Image Renderer::TakePicture() {
  if (!impl->pictureDrawn) return {};
  const gl::RenderTarget& picture = *impl->finished;
  const int width = picture.Width();
  const int height = picture.Height();
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
  // The software driver can hand back the picture from before the last frame's draws unless they have all
  // finished first; a capture is rare enough to wait for them everywhere.
  glFinish();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, picture.Framebuffer());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // The framebuffer's first row is the bottom of the picture; an image's first row is its top.
  Image image(width, height, 3);
  for (int y = 0; y < height; ++y) {
    const uint8_t* from = rgba.data() + static_cast<size_t>(height - 1 - y) * width * 4;
    uint8_t* to = image.Row(y);
    for (int x = 0; x < width; ++x)
      std::memcpy(to + static_cast<ptrdiff_t>(x) * 3, from + static_cast<ptrdiff_t>(x) * 4, 3);
  }
  return image;
}

void Renderer::Finish() {
  glFinish();
}

}  // namespace nimbrel
