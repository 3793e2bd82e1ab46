#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/config/hangar_config.h"
#include "foundation/log/logger.h"
#include "foundation/math/vector.h"
#include "platform/core/image.h"
#include "platform/render/texture.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/task.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"

namespace nimbrel {

/// A curve from progress to eased progress, such as EasingSingle::Exponential::Out.
using EasingFunction = std::function<float(float)>;

/// The toolbox every screen uses to animate and place its elements. Each tween returns a task that
/// does nothing until a host component starts it, and then moves its value one fixed increment a
/// step, waiting a thousandth of a game second (at least a frame) between steps: the pace is per
/// step, so a tween takes the same number of frames at any frame rate, and a slowed clock (an open
/// message box) stretches it. A tween whose element is destroyed ends quietly at its next step;
/// one stopped by its host never calls its completion.
///
/// Panels are shown by placing them at (0, 0, 0) and hidden by placing them far away, at a position
/// the caller chooses; the placement itself knows nothing of shown or hidden.
///
/// The warehouse carousels share the slot layout here: the centred card, enlarged, and the cards
/// one, two and three or more places to either side of it. Cards are placed at once when a tab is
/// built and tweened into their slots when the carousel moves; each card hosts its own tweens.
class UIUtils {
 public:
  using Action = std::function<void()>;

  /// Numerator of each step's progress increment: a tween of one second makes twenty steps.
  static constexpr float deltaValue = 0.05f;
  /// The game-time wait after each step.
  static constexpr float courotineWait = 0.001f;

  static Logger& Log();

  /// The local position of a scene element, on the exponential-out curve or the one given.
  static Task MoveToPosition(const Ref<SceneObject>& transform, Vector3 position, float duration,
                             Action done);
  static Task MoveToPosition(const Ref<SceneObject>& transform, Vector3 position, float duration,
                             EasingFunction easing, Action done);
  /// The anchored position of an interface rectangle; only x and y are written.
  static Task MoveToPosition(const Ref<RectTransform>& rectTransform, Vector3 position, float duration,
                             Action done);
  /// The size delta of an interface rectangle, from its current width and height.
  static Task RectScale(const Ref<RectTransform>& rectTransform, Vector3 size, float duration, Action done);
  static Task Scale(const Ref<SceneObject>& transform, Vector3 scale, float duration, EasingFunction easing,
                    Action done);
  static Task SetAlpha(const Ref<CanvasGroup>& canvasGroup, float alpha, float duration,
                       EasingFunction easing, Action done);
  static Task Wait(float waitDuration, Action done);
  /// Toggles the element's own active flag `flickerTimes` times, waiting after each toggle.
  static Task Flicker(Ref<SceneObject> transform, int flickerTimes, float waitBetwwenFlicking, Action done);

  /// Places the panel of that name; a missing object or rectangle is logged and changes nothing.
  static void SetUIPositionElement(const std::string& element, Vector3 position);
  static void SetUIPositionElement(const Ref<RectTransform>& rectTransform, Vector3 position);

  /// The circle of `source` of that radius around (centerX, centerY), in a new picture of
  /// (int)height × (int)width with transparent black outside the circle. Pixel (x, y) is column x
  /// of row y.
  static Image CropCircle(float height, float width, float radius, float centerX, float centerY,
                          const Image& source);
  /// The pilot's avatar: the circular crop, uploaded as a texture.
  static std::shared_ptr<Texture> CalculateTexture(float height, float width, float radius, float centerX,
                                                   float centerY, const Image& sourceTexture);

  using TransformCallback = std::function<void(Ref<SceneObject> card)>;

  /// Card i's slot when card `centre` is centred.
  static Vector3 SlotPosition(const WarehouseScrollAnimationClass& config, int centre, int i);
  /// Puts the card into its slot at once; the centred card's callback runs once it is there.
  static void LoadItem(const WarehouseScrollAnimationClass& config, int centre, int i, SceneObject& card,
                       const TransformCallback& centred = {});
  /// Tweens one card into its slot. The centred card's callback runs when its scale tween ends; the
  /// others' callbacks run at once, before any tween.
  template <class T>
  static void ScrollItem(const WarehouseScrollAnimationClass& config, int centre, int i, T& card,
                         const EasingFunction& easing, const TransformCallback& centred = {},
                         const TransformCallback& other = {});
  /// Stops the tweens of every card and tweens each into its slot around the new centre.
  template <class T>
  static void ScrollContainerItems(const WarehouseScrollAnimationClass& config, int centre,
                                   const std::vector<Ref<T>>& cards, const EasingFunction& easing,
                                   const TransformCallback& centred = {},
                                   const TransformCallback& other = {});
};

template <class T>
void UIUtils::ScrollItem(const WarehouseScrollAnimationClass& config, int centre, int i, T& card,
                         const EasingFunction& easing, const TransformCallback& centred,
                         const TransformCallback& other) {
  const Ref<SceneObject> transform(&card.Object());
  if (i == centre) {
    Action done;
    if (centred) done = [centred, transform] { centred(transform); };
    card.StartTask(Scale(transform, Vector3(config.scale), config.duration, easing, std::move(done)));
    card.StartTask(MoveToPosition(transform, config.centerPos, config.duration, easing, nullptr));
    return;
  }
  if (other) other(transform);
  card.StartTask(Scale(transform, Vector3(1.0f), config.duration, easing, nullptr));
  card.StartTask(
      MoveToPosition(transform, SlotPosition(config, centre, i), config.duration, easing, nullptr));
}

template <class T>
void UIUtils::ScrollContainerItems(const WarehouseScrollAnimationClass& config, int centre,
                                   const std::vector<Ref<T>>& cards, const EasingFunction& easing,
                                   const TransformCallback& centred, const TransformCallback& other) {
  for (size_t i = 0; i < cards.size(); ++i) {
    T* card = cards[i].Get();
    if (!card) continue;
    card->StopAllTasks();
    ScrollItem(config, centre, static_cast<int>(i), *card, easing, centred, other);
  }
}

}  // namespace nimbrel
