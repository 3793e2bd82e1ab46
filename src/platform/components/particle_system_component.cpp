/*
 * Reads particle settings from data and drives one emitter from its scene object. The readers
 * check the shape of the data strictly, so that a misspelt name fails instead of being passed
 * over. At run time the component's own `settings` and its object's transform are the source: they
 * are copied into the inner system before it plays, emits or steps. Enabling puts the emitter in
 * the scene's live list, and disabling takes it out and empties it.
 */
#include "platform/components/particle_system_component.h"

#include <string_view>

#include "platform/components/live_components.h"
#include "platform/scene/scene.h"

namespace nimbrel {
namespace {

/// Reads the setting `name` into `field` when the data gives it; counts what it read.
template <class V>
void ReadSetting(const DataValue& value, std::string_view name, V& field, const FieldContext& context,
                 size_t& read) {
  const auto found = value.Get(name);
  if (!found) return;
  FieldTraits<V>::Read(field, *found, context);
  // Counted only when the name was present, so the total can be compared with the size of the
  // whole object at the end.
  ++read;
}

}  // namespace

void FieldTraits<FloatRange>::Read(FloatRange& field, const DataValue& value, const FieldContext&) {
  if (value.IsNumber()) {
    const auto number = static_cast<float>(value.Number());
    // A single number becomes a range with equal ends: 3 reads as {3, 3}.
    field = {number, number};
    return;
  }
  // The two reads below rely on FailValue not returning, since they take elements 0 and 1 without
  // another check.
  if (!value.IsArray() || value.Size() != 2) detail::FailValue(value, "a number or [min, max]");
  field = {detail::Float(value.At(0)), detail::Float(value.At(1))};
}

void FieldTraits<ParticleBurst>::Read(ParticleBurst& field, const DataValue& value,
                                      const FieldContext& context) {
  const auto time = value.Get("time");
  const auto count = value.Get("count");
  // With both names found, a size of 2 proves there is no third one: a burst that also carries
  // "rate" has size 3 and fails.
  if (!time || !count || value.Size() != 2)
    detail::FailValue(value, "{\"time\": seconds, \"count\": particles}");
  FieldTraits<float>::Read(field.time, *time, context);
  FieldTraits<int>::Read(field.count, *count, context);
}

void FieldTraits<ParticleSettings>::Read(ParticleSettings& field, const DataValue& value,
                                         const FieldContext& context) {
  if (!value.IsObject()) detail::FailValue(value, "an object of particle settings");
  size_t read = 0;
  ReadSetting(value, "duration", field.duration, context, read);
  ReadSetting(value, "looping", field.looping, context, read);
  ReadSetting(value, "startLifetime", field.startLifetime, context, read);
  ReadSetting(value, "startSpeed", field.startSpeed, context, read);
  ReadSetting(value, "startSize", field.startSize, context, read);
  ReadSetting(value, "startRotation", field.startRotation, context, read);
  ReadSetting(value, "rotationSpeed", field.rotationSpeed, context, read);
  ReadSetting(value, "startColor", field.startColor, context, read);
  ReadSetting(value, "endColor", field.endColor, context, read);
  ReadSetting(value, "endSize", field.endSize, context, read);
  ReadSetting(value, "gravity", field.gravity, context, read);
  ReadSetting(value, "drag", field.drag, context, read);
  ReadSetting(value, "rateOverTime", field.rateOverTime, context, read);
  ReadSetting(value, "bursts", field.bursts, context, read);
  ReadSetting(value, "maxParticles", field.maxParticles, context, read);
  ReadSetting(value, "shape", field.shape, context, read);
  ReadSetting(value, "shapeRadius", field.shapeRadius, context, read);
  ReadSetting(value, "coneAngle", field.coneAngle, context, read);
  ReadSetting(value, "space", field.space, context, read);
  // Each name found added one to `read`, so a shortfall means the object holds a name not asked
  // for above. With "duration" and a misspelt "loopin", `read` is 1 and the size is 2. A new
  // setting therefore needs its own ReadSetting line, or data that uses it is refused. The check
  // comes last, when the known names have already been written to `field`.
  if (read != value.Size()) detail::FailValue(value, "particle settings of known names only");
}

void ParticleSystemComponent::OnCreate() {
  // Each emitter draws its own numbers, the same ones on every run.
  system = ParticleSystem(settings, static_cast<uint32_t>(Object().Id()));
}

void ParticleSystemComponent::OnEnable() {
  GetScene().Service<LiveComponents>().particles.Add(this);
  // Only this emitter is started: emitters below have their own OnEnable, and playing them from
  // here would override a `playOnAwake` of false.
  if (playOnAwake) Play(false);
}

void ParticleSystemComponent::OnDisable() {
  GetScene().Service<LiveComponents>().particles.Remove(this);
  // Stop ends the emission but leaves living particles in place, so Clear is needed as well for
  // the emitter to come back empty.
  system.Stop();
  system.Clear();
}

void ParticleSystemComponent::Follow() {
  // The whole settings are overwritten each time, so a change made directly to `system.settings`
  // would not last; change the component's `settings` instead.
  system.settings = settings;
  system.SetTransform(Object().LocalToWorld());
}

void ParticleSystemComponent::OnLateUpdate() {
  // Must come before the step, so that particles born in it use this frame's place and settings.
  Follow();
  system.Simulate(GetScene().GetClock().DeltaTime());
}

template <class Act>
void ParticleSystemComponent::ForEach(bool withChildren, Act&& act) {
  if (!withChildren) {
    act(*this);
    return;
  }
  // This emitter gets no call of its own here, so the search has to include the object itself and
  // not just those below it.
  for (ParticleSystemComponent* each : Object().GetComponentsInChildren<ParticleSystemComponent>())
    act(*each);
}

void ParticleSystemComponent::Play(bool withChildren) {
  ForEach(withChildren, [](ParticleSystemComponent& each) {
    // Each emitter follows its own object first; otherwise it would start from the transform and
    // settings it took at its last step.
    each.Follow();
    each.system.Play();
  });
}

void ParticleSystemComponent::Stop(bool withChildren) {
  ForEach(withChildren, [](ParticleSystemComponent& each) { each.system.Stop(); });
}

void ParticleSystemComponent::Clear(bool withChildren) {
  ForEach(withChildren, [](ParticleSystemComponent& each) { each.system.Clear(); });
}

void ParticleSystemComponent::Emit(int count) {
  // Emission can be asked for between steps, when the system still holds the place of the last
  // one. Unlike Play, this never reaches the emitters below.
  Follow();
  system.Emit(count);
}

}  // namespace nimbrel
