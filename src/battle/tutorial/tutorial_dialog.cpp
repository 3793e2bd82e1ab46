/*
 * Fills the tutorial bubble and points its arrow at a target. Init places the bubble at a named
 * anchor, sets icon and text, and decides whether there is anything to point at. While there is,
 * each update recomputes the two ends of the arrow's path from the current positions and slides
 * the arrow between them.
 */
#include "battle/tutorial/tutorial_dialog.h"

#include <cmath>

#include "foundation/scene/registry.h"
#include "platform/scene/game_time.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"

namespace nimbrel {

namespace {
// Rises from 0 to `length` and falls back to 0 as `value` runs through each interval of twice that.
float PingPong(float value, float length) {
  // With length 1, a value of 0.5 gives 0.5, 1 gives 1, and 1.5 falls back to 0.5.
  const float cycle = std::fmod(std::fabs(value), 2.0f * length);
  return length - std::fabs(cycle - length);
}
}  // namespace

// Init looks these names up in the scene, so they must match the names of the anchor objects
// there.
const char* TutorialDialog::AnchorName(UITutorialAlignments alignment) {
  switch (alignment) {
    case UITutorialAlignments::UpperLeft:
      return "UpperLeft";
    case UITutorialAlignments::UpperCenter:
      return "UpperCenter";
    case UITutorialAlignments::UpperRight:
      return "UpperRight";
    case UITutorialAlignments::MiddleLeft:
      return "MiddleLeft";
    case UITutorialAlignments::MiddleCenter:
      return "MiddleCenter";
    case UITutorialAlignments::MiddleRight:
      return "MiddleRight";
    case UITutorialAlignments::LowerLeft:
      return "LowerLeft";
    case UITutorialAlignments::LowerCenter:
      return "LowerCenter";
    case UITutorialAlignments::LowerRight:
      return "LowerRight";
  }
  return "";
}

// The picture must not be null; its size is read at once.
std::shared_ptr<Sprite> TutorialDialog::IconOf(const std::shared_ptr<Texture>& picture) {
  const Rect whole{0.0f, 0.0f, static_cast<float>(picture->Width()), static_cast<float>(picture->Height())};
  return Sprite::Create(picture, whole, glm::vec2(0.5f), Sprite::kDefaultPixelsPerUnit);
}

void TutorialDialog::OnCreate() {
  // The asset command may have filed the pop-up already under its name.
  if (Registry::GetStaticGameObject(Object().Name()) != &Object()) Registry::Add(Object());
}

void TutorialDialog::Init(std::shared_ptr<Sprite> icon, UITutorialAlignments alignment,
                          Ref<RectTransform> target, const std::string& msg) {
  targetPos = std::move(target);
  // A missing anchor leaves the bubble where it was.
  if (TutorialPanel) {
    if (SceneObject* anchor = Object().GetScene().Find(AnchorName(alignment)))
      TutorialPanel->Object().SetPosition(anchor->Position());
  }
  if (Icon) Icon->SetSprite(std::move(icon));
  if (TutorialMessage) TutorialMessage->SetText(msg);
  if (!Arrow) return;
  // The dialog is reused, so an arrow left moving by an earlier target is hidden and stopped here.
  if (!targetPos) {
    Arrow->Object().SetActive(false);
    animate = false;
    return;
  }
  Arrow->Object().SetActive(true);
  UpdateArrowPosition();
  animate = true;
}

void TutorialDialog::UpdateArrowPosition() {
  if (!Arrow || !TutorialPanel || !targetPos) return;
  const Vector3 bubble = TutorialPanel->Object().Position();
  const Vector3 d = targetPos->Object().Position() - bubble;
  const float m = glm::length(d);
  // A target right on the bubble has no direction; a zero vector avoids dividing by zero.
  const Vector3 u = m > 0.0f ? d / m : Vector3(0.0f);
  pos1 = bubble + u * m;
  // `pos1` is the target itself and `pos2` lies back toward the bubble by a share of the distance:
  // for a target 10 away, at 10 - 10 * kArrowSlide.
  pos2 = bubble + u * (m - m * kArrowSlide);
  SceneObject& arrow = Arrow->Object();
  arrow.SetPosition(pos1);
  // A target straight to the right gives 0 degrees, one straight above gives 90.
  arrow.SetLocalEulerAngles(Vector3(0.0f, 0.0f, std::atan2(u.y, u.x) * kDegreesPerRadian));
}

void TutorialDialog::OnUpdate() {
  if (!animate) return;
  UpdateArrowPosition();
  if (!Arrow || !targetPos) return;
  // The doubled time makes a full trip take 1 unit of game time: at 0 the arrow is at `pos1`, at
  // 0.5 at `pos2`, at 1 back again.
  const float t = PingPong(2.0f * GameTime::Now(), 1.0f);
  Arrow->Object().SetPosition(pos1 + (pos2 - pos1) * t);
}

}  // namespace nimbrel
