#pragma once

#include <cstdint>

#include "foundation/math/vector.h"
#include "platform/core/event.h"

namespace nimbrel {

/// A plain object of the combat model: a ship, a shot, a weapon, a beacon or a pickable weapon. It
/// has an id, a position and a rotation (Euler degrees), may collide with another model and
/// announces its destruction. Ids count 1, 2, 3, ... over every kind of model for the whole life of
/// the process, shifted by `Offset`; a restart does not reset them. Models are made on the main thread
/// only.
class Model {
 public:
  Model();
  Model(const Model&) = delete;
  Model& operator=(const Model&) = delete;
  virtual ~Model() = default;

  int32_t Id() const { return id; }
  Vector3 Position() const { return position; }
  Vector3 Rotation() const { return rotation; }
  /// Copies the scene's placement into the model (the ship view does so every frame).
  void SyncPosition(Vector3 value) { position = value; }
  void SyncRotation(Vector3 value) { rotation = value; }

  virtual void Collide(Model& other);
  /// Raises OnDestroy with the model itself.
  virtual void Destroy();

  /// Whether this client decides for the model; every model is made so.
  bool LocalAuthority = true;
  /// Added to every id handed out from then on; 0 unless a caller sets it.
  static inline int32_t Offset = 0;

  /// Adding and removing callbacks may happen on any thread.
  Event<Model&> OnDestroy;

 protected:
  Vector3 position{0};
  Vector3 rotation{0};

 private:
  static inline int32_t globalId = 1;
  const int32_t id;
};

/// What steers a ship: the local input, an AI pilot or a replay. The ship view, the heads-up
/// display, the shot view and the speed boost ask it every frame.
class IPlayerController {
 public:
  virtual ~IPlayerController() = default;
  /// The steering input; the ship view turns the ship by it each frame.
  virtual Vector3 GetDirection() = 0;
  /// True while the weapon should fire.
  virtual bool GetButton1() = 0;
  /// The requested speed, which the speed boost compares against its thresholds.
  virtual float GetSpeed() = 0;
};

}  // namespace nimbrel
