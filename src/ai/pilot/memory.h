#pragma once

#include <memory>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "foundation/config/ai_config.h"
#include "foundation/log/logger.h"
#include "foundation/math/vector.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

namespace nimbrel {

class AIPlayerView;
class Player;

/// The blackboard of one AI pilot, shared by its behaviour modules: the goal it pursues (exploring a
/// point, attacking an enemy or taking a beacon), its two steering controls, the flags by which the
/// modules tell each other what they saw, and the level and configuration it was built with.
///
/// The goal is replaced whole by every change and never edited, so a module that read it earlier in
/// the frame still holds a consistent one. The pilot sees other ships and beacons only through the
/// registry of live battle objects. Main thread only.
class Memory {
 public:
  enum class AIStateType { EXPLORING = 0, ATTACK_ENEMY = 1, ATTACK_BEACON = 2 };
  enum class ObjectType { FRIEND = 0, ENEMY = 1, BEACON = 2, OTHER = 3 };

  /// One goal: what kind, which object (none while exploring) and which point (only while exploring).
  struct AIStateClass {
    AIStateType type = AIStateType::EXPLORING;
    Ref<SceneObject> target;
    std::optional<Vector3> point;
    /// "ATTACK_ENEMY, Target: Ship3, Point: " and the point, when there is one.
    std::string ToString() const;
  };

  Memory(std::shared_ptr<AIConfigClass> config, SceneObject& me, int index);

  const AIStateClass& GetState() const { return State; }
  Ref<SceneObject> GetTarget() const { return State.target; }
  /// Where the pilot is heading: the explore point (maybe none), or where its target is now (none
  /// once the target's object is gone).
  std::optional<Vector3> GetTargetPoint() const;
  /// A beacon becomes a beacon attack; anything else, a pickable weapon included, an enemy attack.
  void SetTarget(SceneObject& target);
  void Explore(std::optional<Vector3> point);
  bool IsExploring() const { return State.type == AIStateType::EXPLORING; }
  bool IsAttackingEnemy() const { return State.type == AIStateType::ATTACK_ENEMY; }

  /// The model of a registered ship; null for anything else.
  std::shared_ptr<Player> ShipPlayer(const SceneObject* object) const;
  bool IsEnemy(const SceneObject* object) const;
  bool IsTeamMate(const SceneObject* object) const;
  bool IsBeacon(const SceneObject* object) const;
  ObjectType GetType(const SceneObject* object) const;

  void IncExploredCount() { ++exploredCount; }
  int GetExploredCount() const { return exploredCount; }

  const Ref<SceneObject>& Me() const { return me; }
  AIPlayerView& MeAIView() const;
  /// The pilot's own ship model.
  std::shared_ptr<Player> MePlayer() const;
  const std::shared_ptr<AIConfigClass>& AIConfig() const { return aiConfig; }
  int Index() const { return index; }
  float aiLevel() const { return level; }

  glm::vec2 Direction{0};
  bool IsShooting = false;
  bool IsStuckInWall = false;
  bool IsLoopingWithEnemy = false;
  bool IsLoopingWithPoint = false;
  bool IsUnfollow = false;
  Vector3 CurrentWayPoint{0};

 private:
  std::optional<int32_t> ShipTeam(const SceneObject* object) const;

  Logger Log;
  AIStateClass State;
  int exploredCount = 0;
  Ref<SceneObject> me;
  Ref<AIPlayerView> meAIView;
  std::shared_ptr<AIConfigClass> aiConfig;
  int index = 0;
  float level = 0;
};

/// The goal's type as the debug window and the log show it: "EXPLORING", "ATTACK_ENEMY", "ATTACK_BEACON".
const char* ToString(Memory::AIStateType type);
/// "FRIEND", "ENEMY", "BEACON", "OTHER".
const char* ToString(Memory::ObjectType type);

}  // namespace nimbrel
