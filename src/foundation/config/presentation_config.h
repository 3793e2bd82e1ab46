#pragma once
// How a battle is shown: the follow camera, the intro cut scene, zoom and shake, respawn yaw, start
// positions, the score panel, the health colours and the radar. Battle logic and the battle views
// read these from the game configuration.

#include <cstdint>
#include <string>

#include "foundation/math/spherical.h"
#include "foundation/math/vector.h"
#include "foundation/records/message_base.h"

namespace nimbrel {

/// When the follow rig moves the camera.
enum class UpdateType : int16_t { FixedUpdate = 0, LateUpdate = 1, ManualUpdate = 2 };

/// The camera that follows a ship in battle, and switching between the ships watched.
struct BattleCameraClass : Config<BattleCameraClass, MsgType::BattleCameraClass> {
  bool Enabled = true;
  float MoveSpeed = 3.0f;
  float TurnSpeed = 3.0f;
  float RollSpeed = 0.2f;
  bool FollowVelocity = true;
  bool FollowTilt = true;
  float SpinTurnLimit = 90.0f;
  float TargetVelocityLowerLimit = 4.0f;
  float SmoothTurnTime = 0.2f;
  // Qualified, since the field takes the type's own name.
  nimbrel::UpdateType UpdateType = nimbrel::UpdateType::LateUpdate;
  Vector3 CameraOffset{0.0f, 1.5f, -6.0f};
  float CameraPivotBackoff = -3.0f;
  float SpawnCameraOffset = -10.0f;
  bool AlwaysShowChangeButtons = false;
  bool AutoSwitchBetweenPlayers = false;
  float TimeToSwitchBetweenPlayers = 10.0f;
  NIMBREL_FIELDS(Enabled, MoveSpeed, TurnSpeed, RollSpeed, FollowVelocity, FollowTilt, SpinTurnLimit,
                 TargetVelocityLowerLimit, SmoothTurnTime, UpdateType, CameraOffset, CameraPivotBackoff,
                 SpawnCameraOffset, AlwaysShowChangeButtons, AutoSwitchBetweenPlayers,
                 TimeToSwitchBetweenPlayers)
};

/// The cut scene before a battle: how long each cut lasts and how the strips leave.
struct BattleIntroClass : Config<BattleIntroClass, MsgType::BattleIntroClass> {
  bool Enabled = true;
  float MinCutDuration = 4.0f;
  float MixCutDuration = 8.0f;
  float CutStripOutDuration = 3.0f;
  bool CutStripOutEnabled = false;
  std::string FirstEnvironment = "EnvironmentRiyadh.prefab";
  bool ForceUseFirstEnvironment = false;
  NIMBREL_FIELDS(Enabled, MinCutDuration, MixCutDuration, CutStripOutDuration, CutStripOutEnabled,
                 FirstEnvironment, ForceUseFirstEnvironment)
};

/// An intro cut that circles the environment: random start and end points between the bounds.
struct BattleIntroEnvironmentSphericalClass
    : Config<BattleIntroEnvironmentSphericalClass, MsgType::BattleIntroEnvironmentSphericalClass> {
  Spherical MinStart{400.0f, 250.0f, 10.0f};
  Spherical MaxStart{450.0f, 280.0f, 15.0f};
  Spherical MinEnd{250.0f, 45.0f, 25.0f};
  Spherical MaxEnd{300.0f, 90.0f, 30.0f};
  Vector3 LookAt{0.0f, 10.0f, 0.0f};
  NIMBREL_FIELDS(MinStart, MaxStart, MinEnd, MaxEnd, LookAt)
};

/// An intro cut that flies straight across the environment.
struct BattleIntroEnvironmentLinearClass
    : Config<BattleIntroEnvironmentLinearClass, MsgType::BattleIntroEnvironmentLinearClass> {
  Vector3 MinStart{-144.0f, 200.0f, -240.0f};
  Vector3 MaxStart{-60.0f, 240.0f, -200.0f};
  Vector3 MinEnd{-120.0f, 200.0f, -50.0f};
  Vector3 MaxEnd{75.0f, 240.0f, 0.0f};
  Vector3 Rotation{50.0f, 30.0f, 0.0f};
  NIMBREL_FIELDS(MinStart, MaxStart, MinEnd, MaxEnd, Rotation)
};

/// An intro cut that circles the player's own ship.
struct BattleIntroPlayerSphericalClass
    : Config<BattleIntroPlayerSphericalClass, MsgType::BattleIntroPlayerSphericalClass> {
  Spherical MinStart{10.0f, 150.0f, 10.0f};
  Spherical MaxStart{25.0f, 180.0f, 15.0f};
  Vector3 LookAt{0.0f, 1.0f, 0.0f};
  NIMBREL_FIELDS(MinStart, MaxStart, LookAt)
};

/// An intro cut that passes the player's own ship in a straight line.
struct BattleIntroPlayerLinearClass
    : Config<BattleIntroPlayerLinearClass, MsgType::BattleIntroPlayerLinearClass> {
  Vector3 MinStart{-30.0f, 3.0f, 25.0f};
  Vector3 MaxStart{-15.0f, 6.0f, 35.0f};
  Vector3 LookAt{0.0f, 1.0f, 0.0f};
  NIMBREL_FIELDS(MinStart, MaxStart, LookAt)
};

/// Zooming the battle camera onto a locked target.
struct CameraZoomClass : Config<CameraZoomClass, MsgType::CameraZoomClass> {
  bool EnableZoom = true;
  bool EnableAutoZoomOnTarget = false;
  bool EnableChangePos = true;
  bool DontLoseDynamicTarget = false;
  float ZoomInFeildOfView = 20.0f;
  float ZoomOutFeildOfView = 40.0f;
  Vector3 ZoomInRightPos{1.5f, 1.0f, 0.0f};
  Vector3 ZoomInLeftPos{-1.5f, 1.0f, 0.0f};
  Vector3 ZoomOutPos{0.0f, 1.5f, 0.0f};
  float ZoomOutDelay = 1.0f;
  float ZoomInDuration = 1.0f;
  float ZoomOutDuration = 1.0f;
  /// A squared distance, so that no square root is taken each frame.
  float MinSqrDistanceToTarget = 1225.0f;
  NIMBREL_FIELDS(EnableZoom, EnableAutoZoomOnTarget, EnableChangePos, DontLoseDynamicTarget,
                 ZoomInFeildOfView, ZoomOutFeildOfView, ZoomInRightPos, ZoomInLeftPos, ZoomOutPos,
                 ZoomOutDelay, ZoomInDuration, ZoomOutDuration, MinSqrDistanceToTarget)
};

/// Camera shake when the ship is hit or fires.
struct JitterClass : Config<JitterClass, MsgType::JitterClass> {
  bool Enabled = true;
  float MinDuration = 0.1f;
  float MaxDuration = 0.3f;
  float ShotMinDuration = 0.1f;
  float ShotMaxDuration = 0.2f;
  float Intensity = 0.02f;
  float ReversePercentage = 0.75f;
  int32_t ShotIntensityFactor = 30;
  NIMBREL_FIELDS(Enabled, MinDuration, MaxDuration, ShotMinDuration, ShotMaxDuration, Intensity,
                 ReversePercentage, ShotIntensityFactor)
};

/// The yaw range, in degrees, of a ship that comes back into the battle.
struct RespawnClass : Config<RespawnClass, MsgType::RespawnClass> {
  float MinYRot = -60.0f;
  float MaxYRot = 60.0f;
  NIMBREL_FIELDS(MinYRot, MaxYRot)
};

/// Where the server lines the two teams up.
struct StartPositionsClass : Config<StartPositionsClass, MsgType::StartPositionsClass> {
  float Step = 100.0f;
  Vector3 StartPos{16.0f, 100.0f, -350.0f};
  Vector3 RightDir{-100.0f, 40.0f, -200.0f};
  Vector3 LeftDir{100.0f, 40.0f, -200.0f};
  NIMBREL_FIELDS(Step, StartPos, RightDir, LeftDir)
};

/// The battle score panel that slides away after a while.
struct AutoHideScoreClass : Config<AutoHideScoreClass, MsgType::AutoHideScoreClass> {
  bool EnableAutoHideScore = true;
  bool AutoShowScore = true;
  float AutoHideWaitTime = 6.0f;
  float AutoHideSlideTime = 1.0f;
  float gameobjectWidth = 400.0f;
  NIMBREL_FIELDS(EnableAutoHideScore, AutoShowScore, AutoHideWaitTime, AutoHideSlideTime, gameobjectWidth)
};

/// The health bar's colour between empty and full.
struct ChangePlayerHealthColorClass
    : Config<ChangePlayerHealthColorClass, MsgType::ChangePlayerHealthColorClass> {
  bool EnableChangePlayerHealthColor = true;
  std::string MinColor = "#FF0000FF";
  std::string MaxColor = "#009DFFFF";
  NIMBREL_FIELDS(EnableChangePlayerHealthColor, MinColor, MaxColor)
};

/// Target lock thresholds, the cross-hair and the on-screen trackers. Viewport distances are squared
/// and measured in viewport units, where the screen is one wide.
struct RadarClass : Config<RadarClass, MsgType::RadarClass> {
  float MaxVisibleSqrDistance = 250000.0f;
  float MaxVisibleAngle = 90.0f;
  bool ArrowIndicatorsEnabled = true;
  float ArrowIndicatorsRaduis = 800.0f;
  float MaxSqrViewportDistanceToLock = 0.005f;
  float MaxSqrViewportDistanceToUnLock = 0.006f;
  float MaxSqrViewportDistanceToUnLockZoomedIn = 0.02f;
  float MaxSqrViewportDistanceToTarget = 0.0625f;
  float CrossHairSpeed = 100.0f;
  bool MoveCrossHairRelativeToMovement = true;
  float CrossHairRelativeMovementMaxDistance = 100.0f;
  bool TrackerShowBehindObstacles = true;
  bool LockBehindObstacles = false;
  float CrossHairShowMaxDistance = 40.0f;
  float AbsoluteMaxCrossHairShowMaxDistance = 200.0f;
  float ChangeLockingTargetAfterNSeconds = 1.0f;
  float BeaconTargetImageSize = 50.0f;
  float BeaconTargetOffset = 2.0f;
  NIMBREL_FIELDS(MaxVisibleSqrDistance, MaxVisibleAngle, ArrowIndicatorsEnabled, ArrowIndicatorsRaduis,
                 MaxSqrViewportDistanceToLock, MaxSqrViewportDistanceToUnLock,
                 MaxSqrViewportDistanceToUnLockZoomedIn, MaxSqrViewportDistanceToTarget, CrossHairSpeed,
                 MoveCrossHairRelativeToMovement, CrossHairRelativeMovementMaxDistance,
                 TrackerShowBehindObstacles, LockBehindObstacles, CrossHairShowMaxDistance,
                 AbsoluteMaxCrossHairShowMaxDistance, ChangeLockingTargetAfterNSeconds, BeaconTargetImageSize,
                 BeaconTargetOffset)
};

// X(record) for every record of this file.
#define NIMBREL_PRESENTATION_CONFIG_RECORDS(X) \
  X(BattleCameraClass)                         \
  X(BattleIntroClass)                          \
  X(BattleIntroEnvironmentSphericalClass)      \
  X(BattleIntroEnvironmentLinearClass)         \
  X(BattleIntroPlayerSphericalClass)           \
  X(BattleIntroPlayerLinearClass)              \
  X(CameraZoomClass)                           \
  X(JitterClass)                               \
  X(RespawnClass)                              \
  X(StartPositionsClass)                       \
  X(AutoHideScoreClass)                        \
  X(ChangePlayerHealthColorClass)              \
  X(RadarClass)

}  // namespace nimbrel
