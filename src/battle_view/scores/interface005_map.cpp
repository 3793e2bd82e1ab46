/*
 * Drifts a background picture towards random points and fills team lists with player rows. OnStart
 * finds the picture and the lists by object name and works out the allowed range, the first target
 * and the speed; OnUpdate then takes one step per frame and picks a new target when the old one is
 * near. AddPlayer requests a row template and hangs it under its team's list when it arrives,
 * which may be after the screen is gone.
 */
#include "battle_view/scores/interface005_map.h"

#include "assets/asset_loader.h"
#include "client/host/instance.h"
#include "foundation/config/game_config.h"
#include "platform/core/random.h"
#include "platform/scene/game_time.h"
#include "platform/text/arabic_shaper.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/ui_image.h"
#include "platform/ui/graphics/ui_text.h"

namespace nimbrel {
namespace {

constexpr const char* kBackGround = "MapBackGround";
constexpr const char* kTeamList = "MapTeamList";
constexpr const char* kTeam1Row = "InterfaceMapTeam1Entry.prefab";
constexpr const char* kTeam2Row = "InterfaceMapTeam2Entry.prefab";

// Steps straight towards the target without overshooting. From (0, 0) to (30, 40) with a step of
// 10, the distance is 50 and the result is (6, 8).
glm::vec2 MoveTowards(glm::vec2 from, glm::vec2 to, float most) {
  const glm::vec2 toGo = to - from;
  const float left = glm::length(toGo);
  if (left <= most || left == 0) return to;
  return from + toGo / left * most;
}

}  // namespace

glm::vec2 Interface005Map::RandomPoint() const {
  const float x = Random::Shared().Range(minPos.x, maxPos.x);
  const float y = Random::Shared().Range(minPos.y, maxPos.y);
  return {x, y};
}

float Interface005Map::DistanceToTarget() const {
  return glm::length(backGround->AnchoredPosition() - toPos);
}

void Interface005Map::OnStart() {
  Object().ForEachInTree(
      [this](SceneObject& object) {
        if (object.Name() == kBackGround)
          backGround = Ref<RectTransform>(object.GetComponent<RectTransform>());
        // A list's place in this vector is the team id that AddPlayer looks up, so the order of
        // the matching objects in the tree matters.
        if (object.Name().find(kTeamList) != std::string::npos) teamsListsTransform.emplace_back(&object);
      },
      false);
  config = Instance::Get() ? ConfigProvider::GetGameConfig()->MapAnimation
                           : std::make_shared<GameConfigClass>()->MapAnimation;
  if (!backGround) return;
  const RectTransform* screen = Object().GetComponentInParent<RectTransform>();
  const glm::vec2 p = screen ? screen->Size() : glm::vec2(0);
  const glm::vec2 b = backGround->Size();
  // From P - B/2 to B/2 - P on each axis: the picture always covers the screen.
  minPos = (p - b) + b * 0.5f;
  // For a screen 1000 wide and a picture 3000 wide the range is -500 to 500. The lower bound stays
  // below the upper one as long as the picture is more than twice the screen's size.
  maxPos = (b - p) - b * 0.5f;
  toPos = RandomPoint();
  backGround->SetAnchoredPosition(RandomPoint());
  if (config->Mode == MapAnimationClass::AnimationMode::ConstantTimeInterval) {
    // In this mode speed is in units per second: 300 units in an interval of 20 give 15. An
    // interval of zero or less gives speed 0, and the picture stands still.
    timeInterval = config->TimeInterval;
    speed = timeInterval > 0 ? DistanceToTarget() / timeInterval : 0;
  } else if (config->Mode == MapAnimationClass::AnimationMode::ConstantSpeed) {
    speed = config->Speed;
  }
}

void Interface005Map::OnUpdate() {
  if (!backGround || !config) return;
  switch (config->Mode) {
    case MapAnimationClass::AnimationMode::ConstantSpeed:
      if (DistanceToTarget() < kNewTargetWithin) toPos = RandomPoint();
      // A step per frame, whatever the frame's length.
      backGround->SetAnchoredPosition(MoveTowards(backGround->AnchoredPosition(), toPos, speed));
      break;
    case MapAnimationClass::AnimationMode::ConstantTimeInterval:
      if (DistanceToTarget() < kNewTargetWithin) {
        toPos = RandomPoint();
        // Each new target lies at a different distance, so the speed is worked out again to keep
        // the time per drift the same.
        speed = timeInterval > 0 ? DistanceToTarget() / timeInterval : 0;
      }
      backGround->SetAnchoredPosition(
          MoveTowards(backGround->AnchoredPosition(), toPos, GameTime::Delta() * speed));
      break;
  }
}

void Interface005Map::AddPlayer(const std::string& playerName, int32_t teamId,
                                const std::shared_ptr<Texture>& avatar) {
  const std::string name = ArabicShaper::Shape(playerName);
  const TeamClass& teams = *ConfigProvider::GetGameConfig()->Team;
  const char* row = teamId == teams.Team1ID ? kTeam1Row : teamId == teams.Team2ID ? kTeam2Row : nullptr;
  if (!row) return;
  // The callback may run later, so it holds a reference it can test instead of a bare this.
  const Ref<Interface005Map> self(this);
  AssetLoader::Create<Template>(kBundle, row, [self, name, teamId, avatar](const Ref<SceneObject>& entry) {
    if (!entry) return;
    // A row for a list the screen does not have, or for a screen that is gone, is dropped.
    if (!self || teamId < 0 || static_cast<size_t>(teamId) >= self->teamsListsTransform.size() ||
        !self->teamsListsTransform[teamId]) {
      entry->GetScene().Destroy(*entry);
      return;
    }
    if (auto* text = entry->GetComponentInChildren<UiText>(true)) text->SetText(name);
    if (auto* picture = entry->GetComponentInChildren<RawImage>(true)) picture->texture = avatar;
    entry->SetParent(self->teamsListsTransform[teamId].Get(), true);
    // Set after the change of parent, so the row ends at unit scale whatever that change did to
    // it.
    entry->SetLocalScale(glm::vec3(1));
  });
}

void Interface005Map::Hide() {
  Object().SetActive(false);
}

}  // namespace nimbrel
