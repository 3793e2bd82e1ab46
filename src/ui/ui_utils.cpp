/*
 * Animates and places interface elements, lays out carousel cards and cuts round pictures. The
 * tweens of position, size, scale and alpha each wrap their element in a channel of three
 * functions and share one coroutine, which reads the start value, follows the easing curve and
 * writes each step. The wrappers copy the element reference, because the coroutine goes on after
 * the call that made it has returned. Waiting and flickering are coroutines of their own, while
 * placing by name, card layout and cropping finish within the call.
 */
#include "ui/ui_utils.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <utility>

#include "foundation/math/easing.h"
#include "foundation/scene/gameobject_utils.h"

namespace nimbrel {
namespace {

// How a tween reaches its element: whether it still stands, its value now, and how to write one.
struct Channel {
  // Asked before the first read and again after each wait, since the element can be destroyed in
  // between. The other two functions use the element without checking it.
  std::function<bool()> alive;
  std::function<Vector3()> read;
  std::function<void(Vector3)> write;
};

using Announce = std::function<void(Vector3 start)>;

// The curve is applied to the progress as accumulated, which may pass 1 on the last step; only the
// blend is clamped, so a tween ends a hair short of its target when the increments overshoot.
Task Tween(Channel channel, Vector3 target, float duration, EasingFunction easing, UIUtils::Action done,
           Announce announce) {
  if (!channel.alive()) co_return;
  // Read when the task first runs, not when it is made, so the tween sets out from wherever the
  // element is by then.
  const Vector3 start = channel.read();
  if (announce) announce(start);
  float t = 0;
  do {
    // A duration of 0.5 adds 0.1 a step, which makes ten steps. A duration of zero makes the
    // progress infinite, and the loop ends after a single pass.
    t += UIUtils::deltaValue / duration;
    // From 100 to 300, a blend of 0.25 writes 150. A curve that rises above 1 or dips below 0 is
    // held at the target or the start, so no overshoot is seen.
    const float blend = std::clamp(easing(t), 0.0f, 1.0f);
    channel.write(start + (target - start) * blend);
    co_await Seconds(UIUtils::courotineWait);
    // Leaves without calling the completion, which therefore runs only when the element outlived
    // the last wait.
    if (!channel.alive()) co_return;
  } while (t < 1);  // a progress that is not a number ends the tween too
  if (done) done();
}

Channel LocalPosition(const Ref<SceneObject>& transform) {
  return {[transform] { return transform.IsAlive(); }, [transform] { return transform->LocalPosition(); },
          [transform](Vector3 value) { transform->SetLocalPosition(value); }};
}

Announce Moving(const Ref<SceneObject>& object, Vector3 target) {
  // The start value is known only once the tween runs, so the line is logged from there, after the
  // check that the element is alive, which makes reading its name possible.
  return [object, target](Vector3 start) {
    UIUtils::Log().d("Moving ", object->Name(), " from ", VectorText(start), " to ", VectorText(target));
  };
}

// Picture sizes and corners come from the caller as floats; one that no int can hold is refused.
int ToPixel(float value, const char* what) {
  // The largest int has no exact float and rounds up to 2147483648, so the upper test must refuse
  // equality too. Infinities and values that are not numbers fail the first test.
  if (!std::isfinite(value) || value <= static_cast<float>(std::numeric_limits<int>::min()) ||
      value >= static_cast<float>(std::numeric_limits<int>::max())) {
    throw std::invalid_argument(std::string("Avatar crop ") + what + " is out of range");
  }
  // Cuts toward zero: 10.9 becomes 10 and -0.5 becomes 0.
  return static_cast<int>(value);
}

// Writes four bytes, whatever the source holds. The caller must have checked that x and y lie
// inside the source, as nothing is checked here.
void CopyPixel(const Image& source, int64_t x, int64_t y, uint8_t* into) {
  const uint8_t* from = source.Row(static_cast<int>(y)) + static_cast<size_t>(x) * source.channels;
  if (source.channels >= 3) {
    std::copy(from, from + 3, into);
    // A source of three channels has no alpha, so its pixels become opaque.
    into[3] = source.channels == 4 ? from[3] : 255;
  } else {
    // With one or two channels, the first is repeated as red, green and blue, giving grey; a
    // second one is not read.
    std::fill(into, into + 3, from[0]);
    into[3] = 255;
  }
}

}  // namespace

Logger& UIUtils::Log() {
  static Logger log = Logger::Get("UIUtils", LogLevel::INFO);
  return log;
}

Task UIUtils::MoveToPosition(const Ref<SceneObject>& transform, Vector3 position, float duration,
                             Action done) {
  return MoveToPosition(transform, position, duration, EasingSingle::Exponential::Out, std::move(done));
}

Task UIUtils::MoveToPosition(const Ref<SceneObject>& transform, Vector3 position, float duration,
                             EasingFunction easing, Action done) {
  Channel channel = LocalPosition(transform);
  Announce announce = Moving(transform, position);
  return Tween(std::move(channel), position, duration, std::move(easing), std::move(done),
               std::move(announce));
}

Task UIUtils::MoveToPosition(const Ref<RectTransform>& rectTransform, Vector3 position, float duration,
                             Action done) {
  // The rectangle's anchored position has two axes, so z is read as 0 and dropped when writing;
  // the target's z has no effect.
  Channel channel{[rectTransform] { return rectTransform.IsAlive(); },
                  [rectTransform] { return Vector3(rectTransform->AnchoredPosition(), 0); },
                  [rectTransform](Vector3 value) {
                    rectTransform->SetAnchoredPosition({value.x, value.y});
                  }};
  Announce announce = [rectTransform, position](Vector3 start) {
    Log().d("Moving ", rectTransform->Name(), " from ", VectorText(start), " to ", VectorText(position));
  };
  return Tween(std::move(channel), position, duration, EasingSingle::Exponential::Out, std::move(done),
               std::move(announce));
}

Task UIUtils::RectScale(const Ref<RectTransform>& rectTransform, Vector3 size, float duration, Action done) {
  // Starts from the drawn width and height but writes the size delta: the same thing for a
  // rectangle whose anchors do not stretch it, which is every one the screens scale.
  Channel channel{[rectTransform] { return rectTransform.IsAlive(); },
                  [rectTransform] { return Vector3(rectTransform->Size(), 0); },
                  [rectTransform](Vector3 value) {
                    rectTransform->SetSizeDelta({value.x, value.y});
                  }};
  return Tween(std::move(channel), size, duration, EasingSingle::Exponential::Out, std::move(done), {});
}

Task UIUtils::Scale(const Ref<SceneObject>& transform, Vector3 scale, float duration, EasingFunction easing,
                    Action done) {
  Channel channel{[transform] { return transform.IsAlive(); },
                  [transform] { return transform->LocalScale(); },
                  [transform](Vector3 value) { transform->SetLocalScale(value); }};
  return Tween(std::move(channel), scale, duration, std::move(easing), std::move(done), {});
}

Task UIUtils::SetAlpha(const Ref<CanvasGroup>& canvasGroup, float alpha, float duration,
                       EasingFunction easing, Action done) {
  // The alpha rides in x; the other two components stay zero throughout.
  Channel channel{[canvasGroup] { return canvasGroup.IsAlive(); },
                  [canvasGroup] { return Vector3(canvasGroup->alpha, 0, 0); },
                  [canvasGroup](Vector3 value) { canvasGroup->alpha = value.x; }};
  Announce announce = [canvasGroup, alpha](Vector3 start) {
    Log().d("SetAlpha ", canvasGroup->Name(), " from ", start.x, " to ", alpha);
  };
  return Tween(std::move(channel), Vector3(alpha, 0, 0), duration, std::move(easing), std::move(done),
               std::move(announce));
}

Task UIUtils::Wait(float waitDuration, Action done) {
  Log().d("Waiting for", waitDuration);
  co_await Seconds(waitDuration);
  // No element is involved, so the completion runs whatever happened to the scene during the wait.
  if (done) done();
}

Task UIUtils::Flicker(Ref<SceneObject> transform, int flickerTimes, float waitBetwwenFlicking, Action done) {
  // An even number of toggles leaves the element as it was found, an odd number leaves it flipped.
  // Zero or less skips the loop and completes at once.
  for (int count = 0; count < flickerTimes; ++count) {
    // Checked before each toggle but not after the final wait, so a completion should not assume
    // that the element still exists.
    if (!transform.IsAlive()) co_return;
    transform->SetActive(!transform->IsActiveSelf());
    co_await Seconds(waitBetwwenFlicking);
  }
  if (done) done();
}

void UIUtils::SetUIPositionElement(const std::string& element, Vector3 position) {
  SceneObject* found = GameobjectUtils::FindObj(element);
  if (!found) {
    Log().w("Failed to find gameObject ", element);
    return;
  }
  auto* rect = found->GetComponent<RectTransform>();
  if (!rect) {
    Log().w("Failed to find RectTransform on ", element);
    return;
  }
  // Sets all three axes, unlike the rectangle tween, which leaves z alone.
  rect->SetAnchoredPosition3D(position);
}

void UIUtils::SetUIPositionElement(const Ref<RectTransform>& rectTransform, Vector3 position) {
  if (!rectTransform) {
    Log().w("element is null ");
    return;
  }
  rectTransform->SetAnchoredPosition3D(position);
}

Vector3 UIUtils::SlotPosition(const WarehouseScrollAnimationClass& config, int centre, int i) {
  // The order of the tests matters, as the last return is reached only for centre + 2. With centre
  // 5, card 4 is left, 3 is out left, 2 and below are extra out left; 6 is right, 7 is out right,
  // 8 and above are extra out right.
  if (i == centre) return config.centerPos;
  if (i == centre - 1) return config.leftPos;
  if (i < centre - 2) return config.extraOutLeftPos;
  if (i == centre - 2) return config.outLeftPos;
  if (i == centre + 1) return config.rightPos;
  if (i > centre + 2) return config.extraOutRightPos;
  return config.outRightPos;
}

void UIUtils::LoadItem(const WarehouseScrollAnimationClass& config, int centre, int i, SceneObject& card,
                       const TransformCallback& centred) {
  // Cards off the centre are set back to scale 1, so one that was enlarged earlier does not keep
  // its size.
  card.SetLocalScale(i == centre ? Vector3(config.scale) : Vector3(1.0f));
  card.SetLocalPosition(SlotPosition(config, centre, i));
  if (i == centre && centred) centred(Ref<SceneObject>(&card));
}

Image UIUtils::CropCircle(float height, float width, float radius, float centerX, float centerY,
                          const Image& source) {
  // Crossed on purpose: the avatar is square, where it makes no difference.
  Image circle(std::max(ToPixel(height, "height"), 0), std::max(ToPixel(width, "width"), 0), 4);
  // The corner of the square around the circle, in source pixels. A centre of 50 and a radius of
  // 20.5 give 29.5, cut to 29.
  const int x0 = ToPixel(centerX - radius, "left edge");
  const int y0 = ToPixel(centerY - radius, "bottom edge");
  // Only the new picture's own pixels are visited; a circle larger than it, or reaching past the
  // source's edges, is cut off there and reads as transparent.
  for (int dx = 0; dx < circle.width && static_cast<float>(int64_t{x0} + dx) < centerX + radius; ++dx) {
    // The sum is made in 64 bits because a corner near the largest int plus the offset would
    // overflow an int.
    for (int dy = 0; dy < circle.height && static_cast<float>(int64_t{y0} + dy) < centerY + radius; ++dy) {
      const int64_t x = int64_t{x0} + dx;
      const int64_t y = int64_t{y0} + dy;
      const float ox = static_cast<float>(x) - centerX;
      const float oy = static_cast<float>(y) - centerY;
      const float distance = std::sqrt(ox * ox + oy * oy);
      // Skipped pixels keep the new picture's initial value. With centre (50, 50) and radius 10,
      // pixel (56, 58) lies exactly 10 away and is kept, while (57, 58) at about 10.6 is left out.
      // The bounds tests must come before the copy, which relies on them.
      if (distance > radius || x < 0 || y < 0 || x >= source.width || y >= source.height) continue;
      // Source coordinates are shifted by the corner: with a corner at (40, 40), source pixel (56,
      // 58) lands in column 16 of row 18. The factor 4 is the new picture's channel count, not the
      // source's.
      CopyPixel(source, x, y, circle.Row(dy) + static_cast<size_t>(dx) * 4);
    }
  }
  return circle;
}

std::shared_ptr<Texture> UIUtils::CalculateTexture(float height, float width, float radius, float centerX,
                                                   float centerY, const Image& sourceTexture) {
  // An out-of-range size or corner throws here, before any texture is created.
  Image circle = CropCircle(height, width, radius, centerX, centerY, sourceTexture);
  return Texture::Create(circle);
}

}  // namespace nimbrel
