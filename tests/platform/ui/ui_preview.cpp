// Draws a sample screen of the interface through the renderer into a PNG, so that a person can see
// panels, text, buttons, a slider, an Arabic input field and filled bars as the player would:
//   nimbrel-ui-preview [out.png] [WIDTH HEIGHT]
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/input/input.h"
#include "platform/render/image_codec.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_scaler.h"
#include "platform/ui/canvas/canvases.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/input_field.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/events/event_system.h"
#include "platform/ui/events/pointer_input_module.h"
#include "platform/ui/graphics/ui_image.h"
#include "platform/ui/graphics/ui_resources.h"
#include "platform/ui/graphics/ui_text.h"
#include "platform/ui/ui_components.h"
#include "platform/window/window.h"

namespace nimbrel {
namespace {

constexpr int kCorner = 24;  // the rounded corner's radius in the panel picture

// Builds one font from two faces, Play first and the Arabic one second. The second is needed
// because Run types an Arabic name into the input field. NIMBREL_TEST_DATA is fixed when the
// program is built, so the font folder does not depend on where the program is started.
std::shared_ptr<const Font> LoadFont() {
  const std::string fonts = std::string(NIMBREL_TEST_DATA) + "/fonts/";
  return std::make_shared<Font>(std::vector{FontFace::FromFile(fonts + "Play-Regular.ttf"),
                                            FontFace::FromFile(fonts + "NotoSansArabicUI-Regular.ttf")});
}

/// A white square with rounded corners and a soft rim, for sliced panels and buttons.
std::shared_ptr<Sprite> RoundedSprite() {
  // Two corners of 24 pixels and a strip of 8 between them, 56 in all. The strip is the part that
  // slicing may stretch.
  const int size = kCorner * 2 + 8;
  Image picture(size, size, 4);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // The pixel's centre is clamped into the inner square from 24 to 32, so the distance below
      // is measured to the nearest point of that square. It is 0 inside the square, runs straight
      // out along the sides and turns into an arc at the corners.
      const float cx = std::clamp(static_cast<float>(x) + 0.5f, float(kCorner), float(size - kCorner));
      const float cy = std::clamp(static_cast<float>(y) + 0.5f, float(kCorner), float(size - kCorner));
      const float distance = std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
      // Opacity falls from 1 to 0 over the last pixel, which smooths the edge. At x = 0, y = 28
      // the distance is 23.5 and the opacity 0.5; at the corner pixel 0, 0 the distance is about
      // 33.2 and the opacity 0.
      const float inside = std::clamp(float(kCorner) - distance, 0.0f, 1.0f);
      // The outer three pixels stay white and the rest is dimmed to 209, so a tinted panel still
      // shows a lighter edge.
      const float rim = distance > kCorner - 3 ? 1.0f : 0.82f;
      uint8_t* p = picture.Row(y) + x * 4;
      p[0] = p[1] = p[2] = static_cast<uint8_t>(255 * rim);
      p[3] = static_cast<uint8_t>(255 * inside);
    }
  }
  auto texture = Texture::Create(picture, TextureOptions{false, false});
  // The border equals the corner radius, so the whole arc lies in the unstretched corner pieces.
  // Changing one without the other would distort the corners.
  const float border = kCorner;
  return Sprite::Create(texture, {0, 0, float(size), float(size)}, {0.5f, 0.5f},
                        Sprite::kDefaultPixelsPerUnit, {border, border, border, border});
}

/// A ring, for the aiming indicator's radial fill.
std::shared_ptr<Sprite> RingSprite() {
  const int size = 128;
  const float outer = 62, inner = 46;
  Image picture(size, size, 4);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float d =
          std::hypot(static_cast<float>(x) + 0.5f - size / 2.0f, static_cast<float>(y) + 0.5f - size / 2.0f);
      // The product of two one-pixel ramps: the first cuts the picture off outside radius 62, the
      // second clears the hole inside 46. At distance 50 both are 1, at 61.5 the result is 0.5,
      // and at 46 or less it is 0.
      const float alpha = std::clamp(outer - d, 0.0f, 1.0f) * std::clamp(d - inner, 0.0f, 1.0f);
      uint8_t* p = picture.Row(y) + x * 4;
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<uint8_t>(255 * alpha);
    }
  }
  return Sprite::Create(Texture::Create(picture, TextureOptions{false, false}),
                        {0, 0, float(size), float(size)}, {0.5f, 0.5f}, Sprite::kDefaultPixelsPerUnit);
}

/// A night-sky gradient behind the interface, so that translucency shows.
std::shared_ptr<Texture> Backdrop() {
  const int width = 64, height = 64;
  Image picture(width, height, 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint8_t* p = picture.Row(y) + x * 3;
      // Both fractions stop at 63/64, so the sums below stay within a byte: red runs from 30 to
      // 89, green from 50 to 118, and blue falls from 200 to 111.
      const float t = static_cast<float>(y) / height, s = static_cast<float>(x) / width;
      p[0] = static_cast<uint8_t>(30 + 60 * s);
      p[1] = static_cast<uint8_t>(50 + 70 * t);
      p[2] = static_cast<uint8_t>(110 + 90 * (1 - t));
    }
  }
  return Texture::Create(picture);
}

// Shortens the making of interface objects. Each helper builds on Rect and returns a reference to
// the component it added, so the caller can go on adjusting it or reach its object to add
// children. The scene is held by reference and must outlive the builder.
struct Builder {
  Scene& scene;
  std::shared_ptr<Sprite> rounded;

  RectTransform& Rect(SceneObject& parent, const char* name, glm::vec2 at, glm::vec2 size) {
    SceneObject& object = scene.CreateObject(name, &parent);
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(at);
    return rect;
  }
  // Starts with the shared rounded sprite, drawn sliced. A caller that wants another look replaces
  // the sprite and the image type afterwards, as the fuel bar and the aiming ring do.
  UiImage& Panel(SceneObject& parent, const char* name, glm::vec2 at, glm::vec2 size, Color color) {
    auto& image = Rect(parent, name, at, size).Object().AddComponent<UiImage>();
    image.SetSprite(rounded);
    image.SetImageType(UiImage::ImageType::Sliced);
    image.color = color;
    return image;
  }
  UiText& Text(SceneObject& parent, const char* name, glm::vec2 at, glm::vec2 size, std::string_view text,
               int fontSize, TextAnchor alignment = TextAnchor::MiddleCenter) {
    auto& label = Rect(parent, name, at, size).Object().AddComponent<UiText>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetAlignment(alignment);
    // A label lies on top of its button or field. Left as a raycast target it could take the click
    // meant for the graphic below.
    label.raycastTarget = false;
    return label;
  }
  Button& MakeButton(SceneObject& parent, const char* name, glm::vec2 at, const char* caption, Color color) {
    UiImage& look = Panel(parent, name, at, {220, 64}, color);
    auto& button = look.Object().AddComponent<Button>();
    ColorBlock colors;
    // No fade, so a change of state shows in full at once. Run steps through just four frames, and
    // a slower fade could be caught halfway in the picture.
    colors.fadeDuration = 0;
    colors.highlightedColor = {1.25f, 1.25f, 1.25f, 1};
    button.SetColors(colors);
    button.SetTargetGraphic(&look);
    Text(look.Object(), "Text", {0, 0}, {200, 60}, caption, 26);
    return button;
  }
};

// Sets up the window, the scene and the interface, plays a short scripted session against them,
// then draws one picture and saves it. Failures leave as exceptions, which main turns into a
// message and exit code 1.
int Run(const std::string& path, int width, int height) {
  Window window(WindowOptions{"interface preview", width, height, false, true});
  Renderer renderer(window);
  // Layout, pointer positions and collection all use the size the renderer reports instead of the
  // size asked for, so they agree with the picture that is drawn.
  const glm::ivec2 screen = renderer.PictureSize();
  // Time moves only when it is advanced by hand below, so the session does not depend on the
  // machine's speed.
  auto time = std::make_shared<ManualTimeSource>();
  Scene scene(time);
  RegisterUiComponents();
  UiResources::SetDefaultFont(LoadFont());
  Canvases::SetScreenSize(screen);
  Builder build{scene, RoundedSprite()};

  SceneObject& systemObject = scene.CreateObject("EventSystem");
  systemObject.AddComponent<EventSystem>();
  systemObject.AddComponent<PointerInputModule>();

  SceneObject& canvas = scene.CreateObject("Interface");
  canvas.AddComponent<RectTransform>();
  canvas.AddComponent<Canvas>();
  auto& scaler = canvas.AddComponent<CanvasScaler>();
  // Matching by height alone makes one canvas unit screen height / 1080 pixels: 0.667 for a
  // picture 720 high. The scale used for the scripted clicks further down repeats this rule and
  // has to change with it.
  scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler.referenceResolution = {1920, 1080};
  scaler.matchWidthOrHeight = 1;
  canvas.AddComponent<GraphicRaycaster>();

  auto& backdrop = build.Rect(canvas, "Backdrop", {0, 0}, {0, 0}).Object().AddComponent<RawImage>();
  // Anchored to the parent's opposite corners with a size delta of zero, the backdrop covers the
  // whole canvas at any picture size.
  backdrop.Rectangle()->SetAnchors({0, 0}, {1, 1});
  backdrop.texture = Backdrop();

  UiImage& panel =
      build.Panel(canvas, "SettingsDialogPanel", {0, 0}, {900, 760}, {0.05f, 0.06f, 0.09f, 0.82f});
  SceneObject& p = panel.Object();
  build.Text(p, "Title", {0, 320}, {820, 70}, "Settings", 48);
  build.Text(p, "Subtitle", {0, 268}, {820, 36},
             "Music <color=#FFC040>volume</color> and your <b>pilot name</b>", 24);

  // A slider at 40 %.
  build.Text(p, "MusicLabel", {-290, 190}, {220, 40}, "Music", 28, TextAnchor::MiddleLeft);
  UiImage& track = build.Panel(p, "MusicSlider", {90, 190}, {500, 18}, {0.25f, 0.28f, 0.35f, 1});
  RectTransform& fillArea = build.Rect(track.Object(), "FillArea", {0, 0}, {0, 0});
  fillArea.SetAnchors({0, 0}, {1, 1});
  UiImage& fill = build.Panel(fillArea.Object(), "Fill", {0, 0}, {0, 0}, {0.3f, 0.7f, 1, 1});
  // The fill starts with no width, at the left end of its area and over the full height. The
  // slider takes charge of this rectangle and the handle's below.
  fill.Rectangle()->SetAnchors({0, 0}, {0, 1});
  UiImage& knob = build.Panel(fillArea.Object(), "Handle", {0, 0}, {40, 40}, {0.95f, 0.95f, 1, 1});
  auto& slider = track.Object().AddComponent<Slider>();
  slider.SetFillRect(fill.Rectangle());
  slider.SetHandleRect(knob.Rectangle());
  slider.SetValue(0.4f);

  // The pilot's name, typed in Arabic, with the caret after it.
  build.Text(p, "NameLabel", {-290, 100}, {220, 40}, "Name", 28, TextAnchor::MiddleLeft);
  UiImage& fieldLook = build.Panel(p, "NameField", {90, 100}, {500, 64}, {0.9f, 0.92f, 0.96f, 1});
  // Empty until the field puts the typed text here. It is aligned to the right because the name is
  // Arabic, while the English placeholder sits on the left.
  UiText& typed = build.Text(fieldLook.Object(), "Text", {0, 0}, {460, 56}, "", 30, TextAnchor::MiddleRight);
  typed.color = {0.08f, 0.09f, 0.12f, 1};
  UiText& hint = build.Text(fieldLook.Object(), "Placeholder", {0, 0}, {460, 56}, "Enter your name", 26,
                            TextAnchor::MiddleLeft);
  hint.color = {0.45f, 0.47f, 0.52f, 1};
  auto& field = fieldLook.Object().AddComponent<InputField>();
  field.SetTextComponent(&typed);
  field.SetPlaceholder(&hint);

  // Fuel as a horizontal bar and the aiming ring as a radial fill.
  build.Text(p, "FuelLabel", {-290, 10}, {220, 40}, "Fuel", 28, TextAnchor::MiddleLeft);
  build.Panel(p, "FuelBack", {90, 10}, {500, 30}, {0.2f, 0.22f, 0.28f, 1});
  // Smaller than its back by 12 units at each end and 7 above and below, which leaves a frame.
  // Filled to 0.65, it shows about 309 of its 476 units.
  UiImage& fuel = build.Panel(p, "FuelBar", {90, 10}, {476, 16}, {0.35f, 0.9f, 0.45f, 1});
  // Drops the rounded sprite that Panel gave it, so the bar is a plain rectangle.
  fuel.SetSprite(nullptr);
  fuel.SetImageType(UiImage::ImageType::Filled);
  fuel.SetFillAmount(0.65f);
  UiImage& ring = build.Panel(p, "AimingRing", {0, -120}, {150, 150}, {1, 0.55f, 0.2f, 0.9f});
  ring.SetSprite(RingSprite());
  ring.SetImageType(UiImage::ImageType::Filled);
  ring.SetFillMethod(UiImage::FillMethod::Radial360);
  ring.SetFillOrigin(2);
  // The caption below is written by hand, so it has to be changed together with this amount.
  ring.SetFillAmount(0.7f);
  build.Text(ring.Object(), "Value", {0, 0}, {150, 150}, "70%", 30);

  build.MakeButton(p, "SettingsDialogCloseButton", {-250, -300}, "Close", {0.55f, 0.2f, 0.22f, 1});
  build.MakeButton(p, "SaveButton", {0, -300}, "Save", {0.2f, 0.45f, 0.75f, 1});
  Button& locked = build.MakeButton(p, "ChangeUsername", {250, -300}, "Rename", {0.2f, 0.45f, 0.75f, 1});
  locked.SetInteractable(false);

  // The player clicks into the field, types a name and leaves the mouse over Save.
  Input& input = Input::Current();
  std::vector<DeviceEvent> pending;
  // Input must take in the pending events before the event system runs, or the interface would
  // react a frame late. Clearing the list afterwards delivers each event once. The hook refers to
  // locals of this function, so the scene may run frames only while they live.
  scene.SetInputHook([&] {
    input.Update(pending, 1.0f / 60);
    pending.clear();
    EventSystem::ProcessFrame(scene, screen);
  });
  const float scale = static_cast<float>(screen.y) / 1080;
  // Turns a point in canvas units, counted from the centre, into screen pixels. In a picture of
  // 1280 by 720 the field at 90, 100 lands at about 700, 427.
  const auto at = [&](glm::vec2 canvasPoint) { return glm::vec2(screen) / 2.0f + canvasPoint * scale; };
  const auto frame = [&] {
    time->Advance(1.0 / 60);
    scene.Frame();
  };
  // Press and release go into separate frames, as with a real click. The text follows in a later
  // frame, when the click has already given the field the focus.
  pending.push_back(MouseButtonEvent{MouseButton::Left, true, at({90, 100})});
  frame();
  pending.push_back(MouseButtonEvent{MouseButton::Left, false, at({90, 100})});
  frame();
  pending.push_back(TextEvent{"سارة الفضائية"});
  frame();
  // The pointer rests on Save in the last frame, so that the picture shows a highlighted button
  // beside a plain and a disabled one.
  pending.push_back(MouseMoveEvent{at({0, -300})});
  frame();

  FrameDescription description;
  Camera camera;
  camera.clearMode = ClearMode::SolidColor;
  description.cameras.push_back(camera);
  // Collected after the last frame, so the picture holds the state that the whole session led to.
  description.interface = Canvases::Collect(scene, screen);
  // The picture has to be requested before the frame is drawn and can be taken only afterwards.
  renderer.RequestPicture();
  renderer.Draw(description);
  const std::vector<uint8_t> png = ImageCodec::EncodePng(renderer.TakePicture());
  // The stream is a temporary: it is flushed and closed at the end of this statement, before the
  // line about the file is printed.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  std::printf("%s: %zu quads, %d draw calls, typed \"%s\"\n", path.c_str(), description.interface.size(),
              renderer.LastStats().drawCalls, field.Text().c_str());
  UiResources::Reset();
  return 0;
}

}  // namespace
}  // namespace nimbrel

int main(int argc, char** argv) {
  const std::string path = argc > 1 ? argv[1] : "/tmp/nimbrel-interface.png";
  // The size counts only when both numbers are given. With a width alone the picture is 1280 by
  // 720.
  const int width = argc > 3 ? std::atoi(argv[2]) : 1280;
  const int height = argc > 3 ? std::atoi(argv[3]) : 720;
  try {
    return nimbrel::Run(path, width, height);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
}
