/*
 * Opens the SDL window with its OpenGL ES context and turns SDL's event queue into the engine's
 * own device events. The constructor starts SDL, checks the video driver, then creates window and
 * context, and throws WindowError when one of these fails; Impl owns the SDL handles and releases
 * them. PollEvents drains SDL through Translate, which maps keys and buttons with the helper
 * functions and sends pointer positions through ToPicture, then adds the supplied events and at
 * most one QuitEvent. ToPicture undoes the placement that PictureRect computes, so the two must
 * change together.
 */
#include "platform/window/window.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "platform/core/engine_log.h"

namespace nimbrel {
namespace {

constexpr int kGlMajorVersion = 3;
constexpr int kGlMinorVersion = 0;
constexpr float kAxisScale = 32767.0f;
/// A shading language version has a few digits; more is no version.
constexpr size_t kMostVersionDigits = 4;
// Thrown alone when no display is found, and with SDL's own error in brackets when SDL_Init fails.
constexpr const char* kNoDisplay =
    "No display to open a window on: start the game in a desktop session (with DISPLAY or WAYLAND_DISPLAY "
    "set), "
    "or run it headless";

// Letters, digits and function keys are mapped by their distance from the first of the run, so
// SDLK_c gives Key::A + 2. This needs A to Z, Digit0 to Digit9 and F1 to F12 to stay consecutive
// and in order in Key.
Key KeyFromSdl(SDL_Keycode code) {
  if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
  if (code >= SDLK_0 && code <= SDLK_9) {
    return static_cast<Key>(static_cast<int>(Key::Digit0) + (code - SDLK_0));
  }
  if (code >= SDLK_F1 && code <= SDLK_F12) {
    return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
  }
  switch (code) {
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_RETURN:
    // The keypad's Enter and the main one become the same key, so the game cannot tell them apart.
    case SDLK_KP_ENTER:
      return Key::Return;
    case SDLK_ESCAPE:
      return Key::Escape;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_DELETE:
      return Key::Delete;
    case SDLK_HOME:
      return Key::Home;
    case SDLK_END:
      return Key::End;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_LSHIFT:
      return Key::LeftShift;
    case SDLK_RSHIFT:
      return Key::RightShift;
    case SDLK_LCTRL:
      return Key::LeftControl;
    case SDLK_RCTRL:
      return Key::RightControl;
    case SDLK_LALT:
      return Key::LeftAlt;
    case SDLK_RALT:
      return Key::RightAlt;
    default:
      // Translate still sends an event for such a key, with Key::Unknown in it.
      return Key::Unknown;
  }
}

// False means the button has no counterpart, as with side buttons; `out` is then left unset and
// must not be read.
bool MouseButtonFromSdl(uint8_t button, MouseButton& out) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      out = MouseButton::Left;
      return true;
    case SDL_BUTTON_RIGHT:
      out = MouseButton::Right;
      return true;
    case SDL_BUTTON_MIDDLE:
      out = MouseButton::Middle;
      return true;
    default:
      return false;
  }
}

// Buttons not listed here, such as the stick clicks and the direction pad, return false with `out`
// unset, and Translate drops them.
bool GamepadButtonFromSdl(uint8_t button, GamepadButton& out) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      out = GamepadButton::South;
      return true;
    case SDL_CONTROLLER_BUTTON_B:
      out = GamepadButton::East;
      return true;
    case SDL_CONTROLLER_BUTTON_X:
      out = GamepadButton::West;
      return true;
    case SDL_CONTROLLER_BUTTON_Y:
      out = GamepadButton::North;
      return true;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      out = GamepadButton::LeftShoulder;
      return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      out = GamepadButton::RightShoulder;
      return true;
    case SDL_CONTROLLER_BUTTON_START:
      out = GamepadButton::Start;
      return true;
    case SDL_CONTROLLER_BUTTON_BACK:
      out = GamepadButton::Back;
      return true;
    default:
      return false;
  }
}

/// Stick y grows downward in the controller's own terms; the game reads up as positive.
float GamepadAxisValue(uint8_t axis, int16_t raw) {
  // SDL's axes run from -32768 to 32767, so the lowest reading divides to slightly below -1 and
  // the clamp brings it back.
  float value = std::clamp(static_cast<float>(raw) / kAxisScale, -1.0f, 1.0f);
  // A stick pushed fully up reads -32768, is clamped to -1 and comes out as 1.
  if (axis == SDL_CONTROLLER_AXIS_LEFTY || axis == SDL_CONTROLLER_AXIS_RIGHTY) value = -value;
  if (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
    // Triggers rest at 0 and have no negative half.
    value = std::max(value, 0.0f);
  }
  return value;
}

std::string GlText(GLenum name) {
  const auto* text = reinterpret_cast<const char*>(glGetString(name));
  // glGetString returns null on an error, and a std::string must not be built from null.
  return text ? text : "";
}

int GlNumber(GLenum name) {
  // Stays 0 when GL rejects the name, since glGetIntegerv then writes nothing.
  GLint value = 0;
  glGetIntegerv(name, &value);
  return value;
}

/// "OpenGL ES GLSL ES 3.20" gives 320: the digits of the first number with a point, point left out.
int ShadingLanguageVersion(const std::string& text) {
  // Text without a point gives 0, the answer for an unknown version.
  const size_t point = text.find('.');
  if (point == std::string::npos) return 0;
  // From the point, start walks back and end walks forward over digits: in "ES 3.20" they enclose
  // "3" and "20", which join to "320".
  size_t start = point;
  while (start > 0 && std::isdigit(static_cast<unsigned char>(text[start - 1]))) --start;
  size_t end = point + 1;
  while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
  const std::string digits = text.substr(start, point - start) + text.substr(point + 1, end - point - 1);
  // The limit on digits also keeps std::stoi within the range of int, and the empty check keeps it
  // from throwing on a point with no digits around it.
  return digits.empty() || digits.size() > kMostVersionDigits ? 0 : std::stoi(digits);
}

/// The current context's account of the graphics device.
GraphicsInfo ReadGraphics() {
  GraphicsInfo info;
  info.renderer = GlText(GL_RENDERER);
  info.vendor = GlText(GL_VENDOR);
  info.version = GlText(GL_VERSION);
  info.majorVersion = GlNumber(GL_MAJOR_VERSION);
  info.minorVersion = GlNumber(GL_MINOR_VERSION);
  info.shadingLanguageVersion = ShadingLanguageVersion(GlText(GL_SHADING_LANGUAGE_VERSION));
  info.maxTextureSize = GlNumber(GL_MAX_TEXTURE_SIZE);
  info.maxCubemapSize = GlNumber(GL_MAX_CUBE_MAP_TEXTURE_SIZE);
  info.maxDrawBuffers = GlNumber(GL_MAX_DRAW_BUFFERS);
  return info;
}

}  // namespace

// Keeps SDL's types out of the header and owns each handle stored in it.
struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  // Keyed by instance id, because that is what a removal event carries.
  std::map<SDL_JoystickID, SDL_GameController*> controllers;
  std::vector<SDL_Sensor*> sensors;
  // Set only once SDL_Init has succeeded, so a failed start does not call SDL_Quit.
  bool sdlStarted = false;

  // Devices, context and window go before SDL_Quit, which shuts down the subsystems they belong
  // to, and the context goes before its window. This also runs when the Window constructor throws,
  // because the impl member is complete by then, so the constructor needs no cleanup of its own.
  ~Impl() {
    for (auto& [id, controller] : controllers) SDL_GameControllerClose(controller);
    for (SDL_Sensor* sensor : sensors) SDL_SensorClose(sensor);
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    if (sdlStarted) SDL_Quit();
  }
};

// SDL reads the signal handler and video driver hints while it starts, so they are set before
// SDL_Init.
Window::Window(const WindowOptions& options) : impl(std::make_unique<Impl>()), headless(options.headless) {
  // The game installs its own SIGINT and SIGTERM handlers and asks for a clean quit through RequestQuit.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Touches and the mouse stay apart: the input layer reads each on its own.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // On X11 the context then comes from EGL instead of GLX.
  SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
  // A fullscreen window stays on screen when the player turns to another window.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");

  // Without a desktop, SDL falls back on drivers that show nothing, and a player would face a game that runs
  // unseen. Those drivers serve only when asked for by name, as headless runs and tests do.
  const bool driverNamed = headless || std::getenv("SDL_VIDEODRIVER");
  // Only the presence of the variables counts here. A display that is named but cannot be used is
  // caught by the checks after SDL_Init.
  if (!driverNamed && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    throw WindowError(kNoDisplay);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    throw WindowError(std::string(kNoDisplay) + " (" + SDL_GetError() + ")");
  }
  impl->sdlStarted = true;
  // SDL returns null when no video driver is active, hence the empty text.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  // SDL can start successfully on one of these drivers when the named display does not answer.
  if (!driverNamed && (driver == "offscreen" || driver == "dummy" || driver == "evdev")) {
    throw WindowError(kNoDisplay);
  }
  // Pads are not opened here: SDL reports those already connected as added devices too, and
  // Translate opens them when that event is polled.
  if (!headless) {
    // Pads and motion sensors are optional: a machine without them still plays with the keyboard.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
      EngineLog::Info(std::string("No game pads: ") + SDL_GetError());
    }
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) == 0) {
      for (int i = 0; i < SDL_NumSensors(); ++i) {
        // Only accelerometers are opened, so Translate can read a sensor update as acceleration
        // without checking its type.
        if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
        if (SDL_Sensor* sensor = SDL_SensorOpen(i)) impl->sensors.push_back(sensor);
      }
    }
  }

  // These attributes count for windows and contexts created afterwards, so they must come before
  // SDL_CreateWindow.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kGlMajorVersion);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kGlMinorVersion);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  // The scene is drawn into a picture of its own, so the window's framebuffer needs colour only.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

  // With high DPI allowed the framebuffer can have more pixels than the window has units, which is
  // why ToPicture scales between the two.
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (headless) {
    // A headless window ignores options.fullscreen.
    flags |= SDL_WINDOW_HIDDEN;
  } else {
    flags |= SDL_WINDOW_RESIZABLE;
    // This mode covers the desktop at its present resolution and leaves the display mode alone.
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  }
  impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  std::max(options.width, 1), std::max(options.height, 1), flags);
  // Without a window no context is tried, so SDL_GetError below still describes the step that
  // failed.
  if (impl->window) impl->context = SDL_GL_CreateContext(impl->window);
  if (!impl->window || !impl->context) {
    throw WindowError(std::string("No OpenGL ES 3.0 driver (") + SDL_GetError() +
                      "): install the Mesa drivers (packages libgl1-mesa-dri and libegl1) or your graphics "
                      "card's driver.");
  }
  SDL_GL_MakeCurrent(impl->window, impl->context);
  // A timer, not the display, holds the game at its frame rate.
  SDL_GL_SetSwapInterval(0);
  // GL answers these queries for the current context only, so this must follow SDL_GL_MakeCurrent.
  graphics = ReadGraphics();
  EngineLog::Info("Drawing with " +
                  (graphics.version.empty() ? std::string("an unknown GL") : graphics.version) + " on " +
                  graphics.renderer);
  // SDL sends SDL_TEXTINPUT events only while text input is on.
  if (!headless) SDL_StartTextInput();
}

// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares it.
Window::~Window() = default;

// Each side is at least 1, so PictureRect and ToPicture never divide by a zero size taken from
// here.
glm::ivec2 Window::DrawableSize() const {
  int width = 0, height = 0;
  SDL_GL_GetDrawableSize(impl->window, &width, &height);
  return {std::max(width, 1), std::max(height, 1)};
}

glm::ivec2 Window::PictureSize() const {
  if (pictureSize.x > 0 && pictureSize.y > 0) return pictureSize;
  return DrawableSize();
}

// One side of zero or less discards the whole size: (1920, 0) is stored as (0, 0), and PictureSize
// then follows the drawable.
void Window::SetPictureSize(glm::ivec2 size) {
  pictureSize = (size.x > 0 && size.y > 0) ? size : glm::ivec2(0, 0);
}

// The smaller of the two ratios makes the picture fit both ways. A 1280x720 picture in a 1920x1200
// drawable has ratios 1.5 and 1.67, so it is shown at 1920x1080 from (0, 60), with bars below and
// above. Rounding down puts the corner on a whole pixel.
Rect Window::PictureRect() const {
  const glm::vec2 drawable = DrawableSize();
  const glm::vec2 picture = PictureSize();
  const float scale = std::min(drawable.x / picture.x, drawable.y / picture.y);
  const glm::vec2 shown = picture * scale;
  return {std::floor((drawable.x - shown.x) / 2), std::floor((drawable.y - shown.y) / 2), shown.x, shown.y};
}

float Window::Dpi() const {
  float across = 0;
  const int display = SDL_GetWindowDisplayIndex(impl->window);
  // Only the horizontal figure is asked for; the null pointers skip the diagonal and vertical
  // ones.
  if (display < 0 || SDL_GetDisplayDPI(display, nullptr, &across, nullptr) != 0) return 0;
  return std::isfinite(across) && across > 0 ? across : 0;
}

void Window::SetFullscreen(bool fullscreen) {
  SDL_SetWindowFullscreen(impl->window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Window::SetSize(int width, int height) {
  SDL_SetWindowSize(impl->window, std::max(width, 1), std::max(height, 1));
}

void Window::Minimise() {
  SDL_MinimizeWindow(impl->window);
}

void Window::SwapBuffers() {
  // A headless window is hidden, so there is nothing to present.
  if (!headless) SDL_GL_SwapWindow(impl->window);
}

// Takes SDL's window units, counted from the upper left. With a 1280x720 window and picture and a
// 2560x1440 drawable, (320, 180) becomes (640, 1080) in drawable pixels from the lower left, then
// (320, 540) in the picture. Nothing is clamped: a point on the bars beside the picture comes out
// negative or beyond the picture's size.
glm::vec2 Window::ToPicture(float windowX, float windowY) const {
  int windowWidth = 0, windowHeight = 0;
  SDL_GetWindowSize(impl->window, &windowWidth, &windowHeight);
  const glm::vec2 drawable = DrawableSize();
  // The ratio across serves for both directions; 1 stands in when the window reports no width.
  const float pixelsPerPoint = windowWidth > 0 ? drawable.x / static_cast<float>(windowWidth) : 1.0f;
  // Window pixels from the lower left, then into the picture shown inside the window.
  const glm::vec2 fromLowerLeft{windowX * pixelsPerPoint, drawable.y - windowY * pixelsPerPoint};
  const Rect shown = PictureRect();
  const glm::vec2 picture = PictureSize();
  return {(fromLowerLeft.x - shown.x) * picture.x / shown.width,
          (fromLowerLeft.y - shown.y) * picture.y / shown.height};
}

void Window::PollEvents(std::vector<DeviceEvent>& events) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) Translate(&event, events);
  events.insert(events.end(), supplied.begin(), supplied.end());
  supplied.clear();
  // Runs after the SDL queue is drained, so closing the window is reported by the same call that
  // reads it. quitRequested stays set, and quitReported keeps later calls from sending a second
  // QuitEvent.
  if (quitRequested.load() && !quitReported) {
    quitReported = true;
    events.emplace_back(QuitEvent{});
  }
}

// Takes a void pointer so that the header needs no SDL type. Events without a case here are
// dropped.
void Window::Translate(const void* sdlEvent, std::vector<DeviceEvent>& events) {
  const SDL_Event& event = *static_cast<const SDL_Event*>(sdlEvent);
  switch (event.type) {
    case SDL_QUIT:
      // Only sets the flag; PollEvents sends the event, so a closed window and RequestQuit
      // together still give one.
      quitRequested.store(true);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      events.emplace_back(
          KeyEvent{KeyFromSdl(event.key.keysym.sym), event.type == SDL_KEYDOWN, event.key.repeat != 0});
      break;
    case SDL_TEXTINPUT:
      events.emplace_back(TextEvent{event.text.text});
      break;
    case SDL_MOUSEMOTION:
      // SDL marks mouse events it makes from touches with this id. The finger itself arrives as a
      // TouchEvent, so passing these on would report it twice.
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      events.emplace_back(
          MouseMoveEvent{ToPicture(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y))});
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      MouseButton button;
      // MouseButtonFromSdl must return true before `button` is read.
      if (event.button.which == SDL_TOUCH_MOUSEID || !MouseButtonFromSdl(event.button.button, button)) break;
      events.emplace_back(MouseButtonEvent{
          button, event.type == SDL_MOUSEBUTTONDOWN,
          ToPicture(static_cast<float>(event.button.x), static_cast<float>(event.button.y))});
      break;
    }
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
      float delta = event.wheel.preciseY;
      // SDL marks a wheel set to scroll the other way as flipped; negating gives the same sign for
      // the same turn of the wheel.
      if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) delta = -delta;
      events.emplace_back(MouseWheelEvent{delta});
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger positions are fractions of the window, so they are scaled to window units for
      // ToPicture: x 0.25 in a window 1280 wide is 320.
      int windowWidth = 0, windowHeight = 0;
      SDL_GetWindowSize(impl->window, &windowWidth, &windowHeight);
      const auto phase = event.type == SDL_FINGERDOWN ? TouchEvent::Phase::Began
                         : event.type == SDL_FINGERUP ? TouchEvent::Phase::Ended
                                                      : TouchEvent::Phase::Moved;
      events.emplace_back(TouchEvent{static_cast<int64_t>(event.tfinger.fingerId), phase,
                                     ToPicture(event.tfinger.x * static_cast<float>(windowWidth),
                                               event.tfinger.y * static_cast<float>(windowHeight))});
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which)) {
        // Here event.cdevice.which is a device index, which can change as devices come and go; on
        // removal it is the instance id. The opened controller supplies the id that the removal
        // will look for.
        impl->controllers[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller))] = controller;
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (auto found = impl->controllers.find(event.cdevice.which); found != impl->controllers.end()) {
        SDL_GameControllerClose(found->second);
        // Must leave the map, or ~Impl would close the controller a second time.
        impl->controllers.erase(found);
      }
      break;
    case SDL_CONTROLLERAXISMOTION:
      // Neither axis nor button events say which pad sent them, so several pads act as one.
      events.emplace_back(
          GamepadAxisEvent{event.caxis.axis, GamepadAxisValue(event.caxis.axis, event.caxis.value)});
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      GamepadButton button;
      if (GamepadButtonFromSdl(event.cbutton.button, button)) {
        events.emplace_back(GamepadButtonEvent{button, event.type == SDL_CONTROLLERBUTTONDOWN});
      }
      break;
    }
    case SDL_SENSORUPDATE: {
      // Sensors read metres per second squared, pushed toward the screen; the game reads g with gravity
      // pulling, so a phone lying face up reads (0, 0, -1).
      const float* data = event.sensor.data;
      events.emplace_back(AccelerationEvent{glm::vec3(-data[0], -data[1], -data[2]) /
                                            static_cast<float>(SDL_STANDARD_GRAVITY)});
      break;
    }
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        // SDL sends this for changes made through SetSize as well as by the player. The event's
        // own size is in window units, so the drawable's pixels are read instead.
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
          const glm::ivec2 size = DrawableSize();
          events.emplace_back(ResizeEvent{size.x, size.y});
          break;
        }
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
          events.emplace_back(FocusEvent{true});
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        // Minimising can bring both events, so the game may get the same FocusEvent twice in a
        // row.
        case SDL_WINDOWEVENT_MINIMIZED:
          events.emplace_back(FocusEvent{false});
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

}  // namespace nimbrel
