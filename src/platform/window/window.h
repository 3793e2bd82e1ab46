#pragma once

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/rect.h"
#include "platform/window/device_event.h"

namespace nimbrel {

struct WindowOptions {
  std::string title = "Nimbrel";
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  /// No visible window and no input devices: the picture is drawn offscreen, and only when one is asked for.
  bool headless = false;
};

/// What the window's GL context tells of the graphics device, read once when the window opens.
struct GraphicsInfo {
  std::string renderer;  // the device's name
  std::string vendor;
  std::string version;  // the context's version text
  int majorVersion = 0;
  int minorVersion = 0;
  /// The shading language's version without its point: 300 for "3.00".
  int shadingLanguageVersion = 0;
  int maxTextureSize = 0;  // pixels
  int maxCubemapSize = 0;  // pixels
  int maxDrawBuffers = 0;
};

/// Why no window could be opened, as one line that tells the player what to do.
class WindowError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The game's one window with its OpenGL ES 3.0 context, current on the thread that made it.
///
/// Each frame the game pumps it for device events. Pointer positions come out in picture pixels from the
/// lower left: the game's resolution setting sizes the picture, which the window shows scaled to fit, so the
/// game never sees the window's own size. Closing the window, or `RequestQuit`, ends in one `QuitEvent`; the
/// window installs no signal handlers, so the caller's own handlers call `RequestQuit`.
class Window {
 public:
  /// Throws WindowError when there is no display or no OpenGL ES 3.0 driver.
  explicit Window(const WindowOptions& options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Appends the events that arrived since the last call, then those supplied since.
  void PollEvents(std::vector<DeviceEvent>& events);
  /// An event as if the device had sent it, in picture coordinates, handed out by the next
  /// PollEvents: how a test or a replay plays at the keys and the pointer. Main thread only.
  void Supply(DeviceEvent event) { supplied.push_back(std::move(event)); }
  /// Shows what was drawn into the window's own framebuffer.
  void SwapBuffers();

  bool Headless() const { return headless; }
  /// The size of the window's framebuffer in pixels.
  glm::ivec2 DrawableSize() const;
  /// The size of the picture the game draws; the drawable size until one is set.
  glm::ivec2 PictureSize() const;
  /// A size of zero follows the window again.
  void SetPictureSize(glm::ivec2 size);
  /// Where the picture lies in the drawable, centred and as large as fits without changing its shape.
  Rect PictureRect() const;
  /// The display's dots per inch across, or 0 when the display does not say (as offscreen).
  float Dpi() const;
  const GraphicsInfo& Graphics() const { return graphics; }

  void SetFullscreen(bool fullscreen);
  void SetSize(int width, int height);
  /// Sends the game to the background.
  void Minimise();

  /// Safe to call from a signal handler or any thread: the next pump reports one QuitEvent.
  void RequestQuit() { quitRequested.store(true); }
  bool QuitRequested() const { return quitRequested.load(); }

 private:
  struct Impl;
  glm::vec2 ToPicture(float windowX, float windowY) const;
  void Translate(const void* sdlEvent, std::vector<DeviceEvent>& events);

  std::unique_ptr<Impl> impl;
  bool headless = false;
  GraphicsInfo graphics;
  glm::ivec2 pictureSize{0, 0};
  std::atomic<bool> quitRequested{false};
  bool quitReported = false;
  std::vector<DeviceEvent> supplied;
};

}  // namespace nimbrel
