/*
 * Enters the interface's component classes into the ComponentTypes table, one Register call for
 * each class.
 */
#include "platform/ui/ui_components.h"

#include "platform/scene/component_types.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/canvas_scaler.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/canvas/row_layout_group.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/input_field.h"
#include "platform/ui/controls/on_screen_stick.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/events/event_system.h"
#include "platform/ui/events/pointer_input_module.h"
#include "platform/ui/graphics/ui_image.h"
#include "platform/ui/graphics/ui_text.h"

namespace nimbrel {

// A new component class needs its own line here and its header included above, since Register is
// given the class itself as a template argument. Some headers bring in more than one of these
// classes, so the includes are not a full list of them. Graphic, the base of UiImage, RawImage and
// UiText, has no line of its own.
void RegisterUiComponents() {
  ComponentTypes::Register<RectTransform>();
  ComponentTypes::Register<Canvas>();
  ComponentTypes::Register<CanvasScaler>();
  ComponentTypes::Register<CanvasGroup>();
  ComponentTypes::Register<GraphicRaycaster>();
  ComponentTypes::Register<HorizontalLayoutGroup>();
  ComponentTypes::Register<VerticalLayoutGroup>();
  ComponentTypes::Register<UiImage>();
  ComponentTypes::Register<RawImage>();
  ComponentTypes::Register<UiText>();
  ComponentTypes::Register<Selectable>();
  ComponentTypes::Register<Button>();
  ComponentTypes::Register<Slider>();
  ComponentTypes::Register<InputField>();
  ComponentTypes::Register<OnScreenStick>();
  ComponentTypes::Register<OnScreenButton>();
  ComponentTypes::Register<EventSystem>();
  ComponentTypes::Register<BaseInputModule>();
  ComponentTypes::Register<PointerInputModule>();
}

}  // namespace nimbrel
