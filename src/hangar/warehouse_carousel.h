#pragma once
// The slots of the warehouse carousels: the centred card, enlarged, and the cards one, two and three
// or more places to either side of it. Cards are placed at once when a tab is built and tweened into
// their slots when the carousel moves; each card hosts its own tweens.

#include <functional>

#include "foundation/config/hangar_config.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"
#include "ui/ui_utils.h"

namespace nimbrel::Carousel {

using TransformCallback = std::function<void(Ref<SceneObject> card)>;

/// Card i's slot when card `centre` is centred.
inline Vector3 SlotPosition(const WarehouseScrollAnimationClass& config, int centre, int i) {
  if (i == centre) return config.centerPos;
  if (i == centre - 1) return config.leftPos;
  if (i < centre - 2) return config.extraOutLeftPos;
  if (i == centre - 2) return config.outLeftPos;
  if (i == centre + 1) return config.rightPos;
  if (i > centre + 2) return config.extraOutRightPos;
  return config.outRightPos;
}

/// Puts the card into its slot at once; the centred card's callback runs once it is there.
inline void LoadItem(const WarehouseScrollAnimationClass& config, int centre, int i, SceneObject& card,
                     const TransformCallback& centred = {}) {
  card.SetLocalScale(i == centre ? Vector3(config.scale) : Vector3(1.0f));
  card.SetLocalPosition(SlotPosition(config, centre, i));
  if (i == centre && centred) centred(Ref<SceneObject>(&card));
}

/// Tweens one card into its slot. The centred card's callback runs when its scale tween ends; the
/// others' callbacks run at once, before any tween.
template <class T>
void ScrollItem(const WarehouseScrollAnimationClass& config, int centre, int i, T& card,
                const EasingFunction& easing, const TransformCallback& centred = {},
                const TransformCallback& other = {}) {
  const Ref<SceneObject> transform(&card.Object());
  if (i == centre) {
    UIUtils::Action done;
    if (centred) done = [centred, transform] { centred(transform); };
    card.StartTask(
        UIUtils::Scale(transform, Vector3(config.scale), config.duration, easing, std::move(done)));
    card.StartTask(UIUtils::MoveToPosition(transform, config.centerPos, config.duration, easing, nullptr));
    return;
  }
  if (other) other(transform);
  card.StartTask(UIUtils::Scale(transform, Vector3(1.0f), config.duration, easing, nullptr));
  card.StartTask(
      UIUtils::MoveToPosition(transform, SlotPosition(config, centre, i), config.duration, easing, nullptr));
}

/// Stops the tweens of every card and tweens each into its slot around the new centre.
template <class T>
void ScrollContainerItems(const WarehouseScrollAnimationClass& config, int centre,
                          const std::vector<Ref<T>>& cards, EasingFunction easing,
                          const TransformCallback& centred = {}, const TransformCallback& other = {}) {
  for (size_t i = 0; i < cards.size(); ++i) {
    T* card = cards[i].Get();
    if (!card) continue;
    card->StopAllTasks();
    ScrollItem(config, centre, static_cast<int>(i), *card, easing, centred, other);
  }
}

}  // namespace nimbrel::Carousel
