#pragma once

#include <memory>

#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "platform/scene/component.h"

namespace nimbrel {

/// A range is one number, or [min, max].
template <>
struct FieldTraits<FloatRange> {
  static void Read(FloatRange& field, const DataValue& value, const FieldContext& context);
  static void Copy(FloatRange& field, const FloatRange& original, const CloneMap&) { field = original; }
};

/// A burst is {"time": seconds, "count": particles}.
template <>
struct FieldTraits<ParticleBurst> {
  static void Read(ParticleBurst& field, const DataValue& value, const FieldContext& context);
  static void Copy(ParticleBurst& field, const ParticleBurst& original, const CloneMap&) { field = original; }
};

/// The settings are an object of the settings' own names ("rateOverTime", "startColor", "bursts",
/// ...); the names it leaves out keep their defaults.
template <>
struct FieldTraits<ParticleSettings> {
  static void Read(ParticleSettings& field, const DataValue& value, const FieldContext& context);
  static void Copy(ParticleSettings& field, const ParticleSettings& original, const CloneMap&) {
    field = original;
  }
};

/// A particle emitter on a scene object: sparks, smoke, exhaust, the stream of a particle weapon.
/// It emits from its object's place along the object's forward axis and moves on with the game clock
/// (a slowed game slows it) once a frame, after every object has moved. Particles simulated in the
/// world stay where they were born; simulated locally they ride with the object. Stopping ends the
/// emission and lets the living particles run out; deactivating the object clears them. Changes to
/// `settings` apply from the next step.
class ParticleSystemComponent : public Component {
 public:
  ParticleSettings settings;
  std::shared_ptr<Material> material;  // an additive or transparent unlit material: the particle's picture
  bool playOnAwake = true;             // starts each time its object becomes active

  /// `withChildren` acts on the emitters of the active objects below too, as an explosion made of
  /// several emitters needs.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true);
  void Clear(bool withChildren = true);
  /// Emits at once from where the object stands now.
  void Emit(int count);

  bool IsPlaying() const { return system.IsEmitting(); }
  /// Emitting, or with particles still alive.
  bool IsAlive() const { return system.IsAlive(); }
  int ParticleCount() const { return system.ParticleCount(); }
  /// The emitter as the frame draws it.
  const ParticleSystem& System() const { return system; }

  NIMBREL_COMPONENT(ParticleSystemComponent, Component, settings, material, playOnAwake)

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnLateUpdate() override;
  void OnDisable() override;

 private:
  template <class Act>
  void ForEach(bool withChildren, Act&& act);
  void Follow();

  ParticleSystem system;
};

}  // namespace nimbrel
