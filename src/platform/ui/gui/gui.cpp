/*
 * Collects the quads of an interface that its callers draw again each frame. An element turns its
 * rectangle into screen pixels from the lower left, then appends its background and its glyphs to
 * one shared list, so quads stand in the order of the calls. TakeQuads moves the list out and ends
 * the frame: numbering and origin start over, and text layouts the frame did not use are dropped.
 * Only the held button and the layouts still in use carry over to the next frame. The shared state
 * has no lock, so calls must not overlap between threads.
 */
#include "platform/ui/gui/gui.h"

#include <algorithm>
#include <map>
#include <string>

#include "platform/input/input.h"
#include "platform/text/text_layout.h"
#include "platform/ui/canvas/canvases.h"
#include "platform/ui/graphics/ui_resources.h"

namespace nimbrel::Gui {
namespace {

constexpr float kTitleHeightPerPixelOfType = 1.6f;

// Write sets `used` and TakeQuads clears it, so an entry goes at the end of the first frame that
// did not draw it.
struct CachedText {
  TextLayoutResult layout;
  uint64_t generation = 0;
  bool used = true;
};

struct State {
  std::vector<UiQuad> quads;
  glm::vec2 origin{0};
  int nextControl = 0;
  // Button numbers start at 1, so 0 means that no button is held.
  int activeControl = 0;
  std::map<std::string, CachedText> texts;
};

State& Shared() {
  static State state;
  return state;
}

GuiSkin MakeSkin() {
  GuiSkin skin;
  skin.window.background = {0.08f, 0.09f, 0.12f, 0.85f};
  skin.window.alignment = TextAnchor::UpperCenter;
  skin.box.background = {0.18f, 0.2f, 0.25f, 0.8f};
  skin.box.alignment = TextAnchor::UpperCenter;
  // Copied once the box is finished, so the button takes over its settings; a change made to the
  // box later does not reach it.
  skin.button = skin.box;
  skin.button.alignment = TextAnchor::MiddleCenter;
  skin.button.background = {0.26f, 0.29f, 0.36f, 0.9f};
  skin.button.hoverBackground = {0.34f, 0.38f, 0.47f, 0.95f};
  skin.button.activeBackground = {0.18f, 0.45f, 0.75f, 1};
  return skin;
}

float ScreenHeight() {
  return static_cast<float>(Canvases::ScreenSize().y);
}

/// A rectangle given from the upper left, inside the current window, as screen pixels from the lower left.
Rect ToScreen(const Rect& rect) {
  const State& state = Shared();
  // On a screen 600 high, a rectangle at y 10 and 20 high, in a window at y 100, has its top at
  // 110 from above and its lower edge at 600 - 110 - 20 = 470 from below.
  const float top = state.origin.y + rect.y;
  return {state.origin.x + rect.x, ScreenHeight() - top - rect.height, rect.width, rect.height};
}

void Fill(const Rect& screen, Color color) {
  if (color.a <= 0) return;
  Shared().quads.push_back(UiQuad::FromRect(screen, color));
}

void Write(const Rect& screen, std::string_view text, const GuiStyle& style) {
  const auto font = UiResources::DefaultFont();
  if (!font || text.empty()) return;
  TextSettings settings;
  settings.font = font;
  settings.size = style.fontSize > 0 ? style.fontSize : GuiStyle::kDefaultFontSize;
  settings.color = style.textColor;
  settings.horizontal = HorizontalOf(style.alignment);
  settings.vertical = VerticalOf(style.alignment);
  settings.richText = false;
  // The layout is made in a rectangle at (0, 0) and the position is added to each glyph below, so
  // an element that only moves keeps its cached layout.
  const Rect inner{0, 0, std::max(0.0f, screen.width - 2 * style.padding),
                   std::max(0.0f, screen.height - 2 * style.padding)};
  // The same label at the same size is laid out once while it keeps being drawn.
  std::string key(text);
  // The colour is left out of the key because the quads take it from the style, not from the
  // layout. The padding counts through the inner size.
  key += '\x1f' + std::to_string(settings.size) + '/' + std::to_string(inner.width) + 'x' +
         std::to_string(inner.height) + '/' + std::to_string(static_cast<int>(style.alignment));
  CachedText& cached = Shared().texts[key];
  // Size 0 marks a layout not made yet. The generation alone could not tell, since it starts at 0
  // here and in UiResources.
  if (cached.layout.size == 0 || cached.generation != UiResources::Generation()) {
    cached.layout = LayoutText(text, inner, settings, UiResources::Atlas());
    cached.generation = UiResources::Generation();
  }
  cached.used = true;
  const float x = screen.x + style.padding;
  const float y = screen.y + style.padding;
  for (const GlyphQuad& glyph : cached.layout.quads) {
    UiQuad quad = UiQuad::FromRect({glyph.rect.x + x, glyph.rect.y + y, glyph.rect.width, glyph.rect.height},
                                   style.textColor, UiResources::PageTexture(glyph.page),
                                   {glyph.u0, glyph.v0, glyph.u1 - glyph.u0, glyph.v1 - glyph.v0});
    quad.kind = QuadKind::Text;
    Shared().quads.push_back(std::move(quad));
  }
}

// The left and lower edges belong to the rectangle, the right and upper ones do not, so the mouse
// is never inside two buttons that merely touch.
bool MouseInside(const Rect& screen) {
  const glm::vec2 mouse = Input::Current().MousePosition();
  return mouse.x >= screen.x && mouse.x < screen.XMax() && mouse.y >= screen.y && mouse.y < screen.YMax();
}

}  // namespace

GuiSkin& Skin() {
  static GuiSkin skin = MakeSkin();
  return skin;
}

Rect Window(int id, const Rect& rect, const std::function<void(int)>& contents, std::string_view title,
            const GuiStyle& style) {
  const Rect screen = ToScreen(rect);
  Fill(screen, style.background);
  const float fontSize = static_cast<float>(style.fontSize > 0 ? style.fontSize : GuiStyle::kDefaultFontSize);
  // At size 14 with padding 4 this is 14 * 1.6 + 8 = 30.4 pixels, but never more than the window's
  // height.
  const float titleHeight =
      std::min(screen.height, fontSize * kTitleHeightPerPixelOfType + 2 * style.padding);
  Write({screen.x, screen.YMax() - titleHeight, screen.width, titleHeight}, title, style);
  if (contents) {
    State& state = Shared();
    const glm::vec2 saved = state.origin;
    // Added to the current origin, so a window inside another is placed relative to it. The title
    // strip is not taken off: contents at y 0 lie over the title.
    state.origin += glm::vec2(rect.x, rect.y);
    contents(id);
    Shared().origin = saved;
  }
  return rect;
}

void Box(const Rect& rect, std::string_view text, const GuiStyle& style) {
  const Rect screen = ToScreen(rect);
  Fill(screen, style.background);
  Write(screen, text, style);
}

void Label(const Rect& rect, std::string_view text, const GuiStyle& style) {
  Box(rect, text, style);
}

bool Button(const Rect& rect, std::string_view text, const GuiStyle& style) {
  State& state = Shared();
  // The number comes from the order of calls, so the same buttons must be called in the same order
  // from press to release, or the hold passes to another button.
  const int id = ++state.nextControl;
  const Rect screen = ToScreen(rect);
  const Input& input = Input::Current();
  const bool inside = MouseInside(screen);
  if (inside && input.GetMouseButtonDown(MouseButton::Left)) state.activeControl = id;
  bool clicked = false;
  // Tested after the press, so a press and release seen in the same frame still count as a click.
  // A release outside ends the hold without one.
  if (input.GetMouseButtonUp(MouseButton::Left) && state.activeControl == id) {
    clicked = inside;
    state.activeControl = 0;
  }
  Color background = style.background;
  if (inside && style.hoverBackground.a > 0) background = style.hoverBackground;
  // Comes after the hover test, so a held button looks held even with the mouse over it, or moved
  // away from it.
  if (state.activeControl == id && style.activeBackground.a > 0) background = style.activeBackground;
  Fill(screen, background);
  Write(screen, text, style);
  return clicked;
}

void TakeQuads(std::vector<UiQuad>& out) {
  State& state = Shared();
  out.insert(out.end(), std::make_move_iterator(state.quads.begin()),
             std::make_move_iterator(state.quads.end()));
  state.quads.clear();
  // activeControl is not cleared with the rest, because a button may be released many frames after
  // it was pressed.
  state.nextControl = 0;
  state.origin = glm::vec2(0);
  for (auto entry = state.texts.begin(); entry != state.texts.end();) {
    if (!entry->second.used) {
      entry = state.texts.erase(entry);
    } else {
      entry->second.used = false;
      ++entry;
    }
  }
}

}  // namespace nimbrel::Gui
