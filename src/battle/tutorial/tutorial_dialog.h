#pragma once

#include <array>
#include <memory>
#include <string>

#include "foundation/math/vector.h"
#include "foundation/records/enums.h"
#include "platform/render/texture.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/ui_image.h"
#include "platform/ui/graphics/ui_text.h"

namespace nimbrel {

/// The bubble of a hint: an icon and a message, placed at one of nine anchors of its template, and an
/// arrow that points from the bubble at the button the hint is about. While it animates, the arrow
/// follows the button every frame and slides from it back toward the bubble and returns, once a
/// second. The template sets every reference; the hint fills in the rest.
class TutorialDialog : public Component {
 public:
  /// The arrow's slide back toward the bubble ends this far from the target, as a share of the way.
  static constexpr float kArrowSlide = 1.0f / 6.0f;
  static constexpr float kDegreesPerRadian = 57.295776f;
  /// The pop-up's name in the registry, and its panel, which is shown at (0, 0, 0) and hidden far away.
  static constexpr const char* kName = "PopUpTutorial";
  static constexpr const char* kPanel = "PopUpTutorialPanel";

  /// A hint's icon: the whole of the loaded picture.
  static std::shared_ptr<Sprite> IconOf(const std::shared_ptr<Texture>& picture);

  Ref<UiImage> Icon;
  Ref<RectTransform> Arrow;
  Ref<UiText> TutorialMessage;
  Ref<RectTransform> TutorialPanel;
  Ref<RectTransform> UpperLeft;
  Ref<RectTransform> UpperCenter;
  Ref<RectTransform> UpperRight;
  Ref<RectTransform> MiddleLeft;
  Ref<RectTransform> MiddleCenter;
  Ref<RectTransform> MiddleRight;
  Ref<RectTransform> LowerLeft;
  Ref<RectTransform> LowerCenter;
  Ref<RectTransform> LowerRight;
  bool animate = false;
  Vector3 pos1{0.0f};
  Vector3 pos2{0.0f};
  Ref<RectTransform> targetPos;

  /// Shows the icon and the message at the alignment's anchor, with the arrow on the target when
  /// there is one.
  void Init(std::shared_ptr<Sprite> icon, UITutorialAlignments alignment, Ref<RectTransform> target,
            const std::string& msg);
  void UpdateArrowPosition();
  void StopAnimation() { animate = false; }

  /// The name of the anchor object of each alignment, as the template names them.
  static const char* AnchorName(UITutorialAlignments alignment);

 protected:
  void OnCreate() override;
  void OnUpdate() override;

  NIMBREL_COMPONENT(TutorialDialog, Component, Icon, Arrow, TutorialMessage, TutorialPanel, UpperLeft,
                    UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter,
                    LowerRight)
};

}  // namespace nimbrel
