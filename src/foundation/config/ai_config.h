#pragma once
// The tuning of the AI pilots and their navigation. Where a module has a Min/Max pair, the pilot's
// level places its threshold between the two when the pilot is built.

#include <memory>

#include "foundation/records/message_base.h"

namespace nimbrel {

/// Carried for the server; no pilot reads it.
struct ControlClass : Config<ControlClass, MsgType::ControlClass> {
  float RescanInterval = 1.0f;
  NIMBREL_FIELDS(RescanInterval)
};

/// The navigation graph built at run time when an arena brings none: its grid step and margin; and
/// whether a pilot may search a path on the main thread when its next waypoint is hidden.
struct PathFindClass : Config<PathFindClass, MsgType::PathFindClass> {
  int32_t NavPointsDistance = 10;
  int32_t NavExapandFactor = 4;
  bool UsePrimaryThreadIfSecondryFails = false;
  NIMBREL_FIELDS(NavPointsDistance, NavExapandFactor, UsePrimaryThreadIfSecondryFails)
};

/// The probe step of the path search that works without a graph.
struct PathFindDynamicClass : Config<PathFindDynamicClass, MsgType::PathFindDynamicClass> {
  float NodeDistance = 10.0f;
  NIMBREL_FIELDS(NodeDistance)
};

/// How a pilot steers to its point: the angles at which it starts and stops turning, how far a
/// control moves per frame, when it counts a waypoint as reached or itself as circling, and how
/// often it asks for a path.
struct FollowTargetClass : Config<FollowTargetClass, MsgType::FollowTargetClass> {
  float AngleDifferenceToStartRotation = 10.0f;
  float AngleDifferenceToStopRotation = 3.0f;
  float MinSqrDistanceToWaypointToConsiderArrival = 4.0f;
  float MinDistanceToWaypointToConsiderArrival = 2.0f;
  float MinVerticalAngleToUp = 20.0f;
  float MaxVerticalAngleToUp = 170.0f;
  float MaxControlDelta = 0.05f;
  float MinTimeBetweenStuckTrigger = 0.0f;
  float MinTimeBetweenPathFind = 0.2f;
  float MinSqrDistanceToPointToConsiderLooping = 196.0f;
  float MaxAngleToPointToConsiderLooping = 45.0f;
  float CollidedCoolDownTime = 0.5f;
  bool ForceFindBathInBackgroundThread = true;
  bool UpdateWaypointWhileCollided = false;
  std::shared_ptr<PathFindClass> PathFind = std::make_shared<PathFindClass>();
  float ChangeInAngleWhenStopping = 10.5f;
  NIMBREL_FIELDS(AngleDifferenceToStartRotation, AngleDifferenceToStopRotation,
                 MinSqrDistanceToWaypointToConsiderArrival, MinDistanceToWaypointToConsiderArrival,
                 MinVerticalAngleToUp, MaxVerticalAngleToUp, MaxControlDelta, MinTimeBetweenStuckTrigger,
                 MinTimeBetweenPathFind, MinSqrDistanceToPointToConsiderLooping,
                 MaxAngleToPointToConsiderLooping, CollidedCoolDownTime, ForceFindBathInBackgroundThread,
                 UpdateWaypointWhileCollided, PathFind, ChangeInAngleWhenStopping)
};

/// How a pilot chooses its target: the penalties that make beacons and weapons count as farther
/// than enemies, how often it reconsiders and how far it reaches by level, and how long it ignores
/// an enemy it has been circling.
struct PickTargetClass : Config<PickTargetClass, MsgType::PickTargetClass> {
  float SqrDistanceEnemyAddFactor = 0.0f;
  float SqrDistanceBeaconAddFactor = 625.0f;
  float SqrDistancePickableWeaponAddFactor = 625.0f;
  float MinChanceRetreat = 0.1f;
  float MaxChanceRetreat = 0.6f;
  float MinTimeBetweenPickingTarget = 0.0f;
  float MaxTimeBetweenPickingTarget = 5.0f;
  bool OnlyPickInLOSTargets = false;
  float MaxMaxSqrDistanceToPickTarget = 10000.0f;
  float MinMaxSqrDistanceToPickTarget = 25.0f;
  float MinTimeToIgnoreTarget = 3.0f;
  float MaxTimeToIgnoreTarget = 6.0f;
  NIMBREL_FIELDS(SqrDistanceEnemyAddFactor, SqrDistanceBeaconAddFactor, SqrDistancePickableWeaponAddFactor,
                 MinChanceRetreat, MaxChanceRetreat, MinTimeBetweenPickingTarget, MaxTimeBetweenPickingTarget,
                 OnlyPickInLOSTargets, MaxMaxSqrDistanceToPickTarget, MinMaxSqrDistanceToPickTarget,
                 MinTimeToIgnoreTarget, MaxTimeToIgnoreTarget)
};

/// How a pilot shoots, by level: within which distance and cone, how often it aims to hit, and how
/// it spares its weapon's fire capacity.
struct CombatClass : Config<CombatClass, MsgType::CombatClass> {
  float MinDistanceShootEnemy = 30.0f;
  float MaxStartShootEnemy = 90.0f;
  float MinAngleToShootEnemy = 5.0f;
  float MaxAngleToShootEnemy = 30.0f;
  float MinChanceToHitTarget = 0.2f;
  float MaxChanceToHitTarget = 1.0f;
  float MinChanceToDepleteShots = 0.1f;
  float MaxChanceToDepleteShots = 0.2f;
  float MinAmmoLevelToShootAgain = 10.0f;
  float MaxAmmoLevelToShootAgain = 100.0f;
  NIMBREL_FIELDS(MinDistanceShootEnemy, MaxStartShootEnemy, MinAngleToShootEnemy, MaxAngleToShootEnemy,
                 MinChanceToHitTarget, MaxChanceToHitTarget, MinChanceToDepleteShots, MaxChanceToDepleteShots,
                 MinAmmoLevelToShootAgain, MaxAmmoLevelToShootAgain)
};

/// When a pilot with no target counts its explore point as reached. The other fields are carried
/// for the server.
struct ExploreClass : Config<ExploreClass, MsgType::ExploreClass> {
  float MinSqrDistanceToNodeToConsiderExplored = 25.0f;
  float ChanceChangePitch = 0.6f;
  float MinDistanceChangeDirectionBeforeCollide = 5.0f;
  float MaxDistanceChangeDirectionBeforeCollide = 20.0f;
  float MaxTravelDistanceWithoutChangeDirection = 50.0f;
  float MinTravelDistanceWithoutChangeDirection = 10.0f;
  NIMBREL_FIELDS(MinSqrDistanceToNodeToConsiderExplored, ChanceChangePitch,
                 MinDistanceChangeDirectionBeforeCollide, MaxDistanceChangeDirectionBeforeCollide,
                 MaxTravelDistanceWithoutChangeDirection, MinTravelDistanceWithoutChangeDirection)
};

/// How a pilot notices that it is circling: two windows of sampled steering controls, a pause
/// between them, and how close their averages must be.
struct PreventLoopClass : Config<PreventLoopClass, MsgType::PreventLoopClass> {
  int32_t PointsSampledLength = 10;
  float NextPointWait = 0.2f;
  float NextSapmleWait = 0.5f;
  float EndWait = 1.0f;
  float Margin = 0.2f;
  NIMBREL_FIELDS(PointsSampledLength, NextPointWait, NextSapmleWait, EndWait, Margin)
};

/// How long an enemy target may stay out of a pilot's sight before it gives the enemy up.
struct UnfollowTargetClass : Config<UnfollowTargetClass, MsgType::UnfollowTargetClass> {
  float UnfollowWait = 4.0f;
  NIMBREL_FIELDS(UnfollowWait)
};

/// The whole tuning of the AI pilots, one record per behaviour. A pilot keeps the record it was
/// built with.
struct AIConfigClass : Config<AIConfigClass, MsgType::AIConfigClass> {
  bool EnableAIUpdate = true;
  float IndexTimeOffset = 0.05f;
  std::shared_ptr<ControlClass> Control = std::make_shared<ControlClass>();
  std::shared_ptr<PathFindClass> PathFind = std::make_shared<PathFindClass>();
  std::shared_ptr<PathFindDynamicClass> PathFindDynamic = std::make_shared<PathFindDynamicClass>();
  std::shared_ptr<FollowTargetClass> FollowTarget = std::make_shared<FollowTargetClass>();
  std::shared_ptr<PickTargetClass> PickTarget = std::make_shared<PickTargetClass>();
  std::shared_ptr<CombatClass> Combat = std::make_shared<CombatClass>();
  std::shared_ptr<ExploreClass> Explore = std::make_shared<ExploreClass>();
  std::shared_ptr<PreventLoopClass> PreventLoop = std::make_shared<PreventLoopClass>();
  std::shared_ptr<UnfollowTargetClass> UnfollowTarget = std::make_shared<UnfollowTargetClass>();
  NIMBREL_FIELDS(EnableAIUpdate, IndexTimeOffset, Control, PathFind, PathFindDynamic, FollowTarget,
                 PickTarget, Combat, Explore, PreventLoop, UnfollowTarget)
};

/// The step of the AI difficulty change; carried for the server, no pilot reads it.
struct AdaptiveDifficultyClass : Config<AdaptiveDifficultyClass, MsgType::AdaptiveDifficultyClass> {
  float AIDifficultyChange = 0.05f;
  NIMBREL_FIELDS(AIDifficultyChange)
};

// X(record) for every record of this file.
#define NIMBREL_AI_CONFIG_RECORDS(X) \
  X(ControlClass)                    \
  X(PathFindClass)                   \
  X(PathFindDynamicClass)            \
  X(FollowTargetClass)               \
  X(PickTargetClass)                 \
  X(CombatClass)                     \
  X(ExploreClass)                    \
  X(PreventLoopClass)                \
  X(UnfollowTargetClass)             \
  X(AIConfigClass)                   \
  X(AdaptiveDifficultyClass)

}  // namespace nimbrel
