#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "foundation/config/hangar_config.h"
#include "platform/scene/component.h"
#include "platform/scene/reflection.h"

namespace nimbrel {

class RectTransform;
class Texture;

/// The waiting screen while a battle is composed: a large map picture drifting slowly behind two
/// team lists that fill with one row (name and avatar) per joining player. The battle logic adds the
/// rows and hides the screen when the battle starts. The drift keeps to the range where the picture
/// still covers the screen, at a constant speed per frame or in drifts of a constant time. Main thread
/// only.
class Interface005Map : public Component {
 public:
  static constexpr const char* kBundle = "Interface005Map.prefab";
  static constexpr float kNewTargetWithin = 10;

  /// Adds a row for a player of team `teamId`; a team with no list or template gets none.
  void AddPlayer(const std::string& playerName, int32_t teamId, const std::shared_ptr<Texture>& avatar);
  void Hide();

  glm::vec2 MinPos() const { return minPos; }
  glm::vec2 MaxPos() const { return maxPos; }
  glm::vec2 ToPos() const { return toPos; }
  RectTransform* BackGround() const { return backGround.Get(); }
  const std::vector<Ref<SceneObject>>& TeamsListsTransform() const { return teamsListsTransform; }

  NIMBREL_COMPONENT(Interface005Map, Component)

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  glm::vec2 RandomPoint() const;
  float DistanceToTarget() const;

  Ref<RectTransform> backGround;
  std::vector<Ref<SceneObject>> teamsListsTransform;
  glm::vec2 toPos{0};
  glm::vec2 minPos{0};
  glm::vec2 maxPos{0};
  float speed = 0;
  float timeInterval = 0;
  std::shared_ptr<MapAnimationClass> config;
};

}  // namespace nimbrel
