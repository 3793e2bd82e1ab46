#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/rect.h"
#include "platform/render/frame.h"
#include "platform/ui/ui_types.h"

namespace nimbrel {

/// How the immediate-mode interface draws one kind of element.
struct GuiStyle {
  static constexpr int kDefaultFontSize = 14;

  int fontSize = 0;  // 0 draws at kDefaultFontSize
  Color textColor{1, 1, 1, 1};
  TextAnchor alignment = TextAnchor::UpperLeft;
  Color background{0, 0, 0, 0};  // fully transparent draws none
  Color hoverBackground{0, 0, 0, 0};
  Color activeBackground{0, 0, 0, 0};
  float padding = 4;
};

/// The styles every immediate-mode element starts from; a caller copies one and changes it.
struct GuiSkin {
  GuiStyle window;
  GuiStyle box;
  GuiStyle label;
  GuiStyle button;
};

/// An interface drawn anew by code every frame, for debug windows: components call it from OnGui,
/// and what they draw appears over the canvases in the same frame. Rectangles are in screen pixels
/// from the upper left corner, y downward, and inside a window from the window's upper left corner.
/// A button reports a click in the frame the mouse is released over it after being pressed on it.
namespace Gui {

GuiSkin& Skin();

/// Draws a window with its title and runs `contents` (given the window's id) for what lies inside;
/// returns the window's rectangle.
Rect Window(int id, const Rect& rect, const std::function<void(int)>& contents, std::string_view title,
            const GuiStyle& style);
void Box(const Rect& rect, std::string_view text, const GuiStyle& style);
void Label(const Rect& rect, std::string_view text, const GuiStyle& style);
bool Button(const Rect& rect, std::string_view text, const GuiStyle& style);
inline void Label(const Rect& rect, std::string_view text) {
  Label(rect, text, Skin().label);
}
inline bool Button(const Rect& rect, std::string_view text) {
  return Button(rect, text, Skin().button);
}

/// Appends what was drawn since the last call and starts the next frame's drawing.
void TakeQuads(std::vector<UiQuad>& out);

}  // namespace Gui
}  // namespace nimbrel
