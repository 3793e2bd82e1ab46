#pragma once

#include <string>

#include "foundation/math/vector.h"
#include "foundation/records/client_records.h"
#include "foundation/scene/model.h"
#include "platform/scene/component.h"

namespace nimbrel {

/// Steers a ship of a recorded session being replayed: it takes the ship's recorded control records,
/// as the replay reaches them, and gives back their steering, fire, place and heading. Each ship of
/// the replay has one, found by the ship's user id. Main thread only.
class ReplayInputController : public Component, public IPlayerController {
 public:
  /// A replayed ship always asks for the cruising speed.
  static constexpr float kReplaySpeed = 7.0f;

  /// The user whose records steer this ship.
  void Init(std::string userId);
  /// Hands the record to the live controller of its user; false when no ship of the replay has it.
  static bool Feed(const ReqBattlePlayerControl& record);

  Vector3 GetDirection() override { return last.directionInput; }
  bool GetButton1() override { return last.isFiringInput != 0; }
  float GetSpeed() override { return kReplaySpeed; }
  /// The last replayed heading, as Euler angles in degrees.
  Vector3 GetRotation() const { return last.rotation; }
  Vector3 GetPosition() const { return last.position; }
  /// Whether any record has been replayed yet.
  bool HasRecord() const { return fed; }
  const std::string& UserId() const { return userId; }

  NIMBREL_COMPONENT(ReplayInputController, Component)

 private:
  std::string userId;
  ReqBattlePlayerControl last;
  bool fed = false;
};

}  // namespace nimbrel
