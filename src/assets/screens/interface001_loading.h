#pragma once

#include "platform/scene/component.h"
#include "platform/ui/graphics/ui_image.h"
#include "ui/i18n/i18n_text.h"

namespace nimbrel {

/// The root of the loading screen: its status line and its progress bar, which the loading controller
/// fills. It does nothing itself.
class Interface001Loading : public Component {
  NIMBREL_COMPONENT(Interface001Loading, Component, Status, Progress)

  Ref<I18nText> Status;
  Ref<UiImage> Progress;
};

}  // namespace nimbrel
