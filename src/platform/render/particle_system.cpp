/*
 * Steps particles on the processor and works out how they look. Simulate moves the living ones,
 * drops the expired, then, while emitting, turns elapsed time into Emit calls, which add particles
 * until maxParticles is reached. Play and Stop only switch that emission, so nothing moves without
 * Simulate. ColorOf, SizeOf and WorldPosition derive their answers from a particle's stored start
 * values and the current settings, so changing an end colour also affects particles already alive.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

namespace nimbrel {
namespace {

float Lerp(float a, float b, float t) {
  return a + (b - a) * t;
}

// A step that long means the game was paused; the emitter catches up by at most this much.
constexpr float kLongestStep = 1.0f / 3.0f;

}  // namespace

ParticleSystem::ParticleSystem(ParticleSettings initial, uint32_t seed)
    : settings(std::move(initial)), random(seed) {}

// Does nothing while already emitting; after a stop the cycle restarts, so a burst at time 0 fires
// again.
void ParticleSystem::Play() {
  if (!emitting) {
    cycleTime = 0;
    emissionCarry = 0;
  }
  emitting = true;
}

void ParticleSystem::Stop() {
  emitting = false;
}

void ParticleSystem::Clear() {
  particles.clear();
}

float ParticleSystem::Pick(const FloatRange& range) {
  // Drawn even when both bounds are equal, so widening one range leaves the random numbers behind
  // the other picks unchanged.
  const float t = std::uniform_real_distribution<float>(0.0f, 1.0f)(random);
  return Lerp(range.min, range.max, t);
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
  if (static_cast<int>(particles.size()) >= settings.maxParticles) return;
  // Room for every particle it may hold at once, taken the first time it fills: a battle under way
  // then never waits on memory for its sparks.
  if (particles.size() == particles.capacity()) particles.reserve(static_cast<size_t>(settings.maxParticles));
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  glm::vec3 direction, offset;
  if (settings.shape == EmitterShape::Sphere) {
    // Even height plus even angle spreads directions evenly over the sphere; z = 0.6 gives a ring
    // of radius 0.8.
    const float z = unit(random) * 2 - 1;
    const float around = unit(random) * glm::two_pi<float>();
    const float ring = std::sqrt(std::max(0.0f, 1 - z * z));
    direction = {ring * std::cos(around), ring * std::sin(around), z};
    // Volume grows with the cube of the radius, so without the cube root particles would crowd the
    // centre: a draw of 0.125 lands at half the radius.
    offset = direction * settings.shapeRadius * std::cbrt(unit(random));
  } else {
    const float spread = glm::radians(std::clamp(settings.coneAngle, 0.0f, 90.0f)) * std::sqrt(unit(random));
    const float around = unit(random) * glm::two_pi<float>();
    const glm::vec2 across{std::cos(around), std::sin(around)};
    direction = {across.x * std::sin(spread), across.y * std::sin(spread), std::cos(spread)};
    // The square root fills the disc evenly, and reusing `across` makes each particle lean outward
    // from the side it starts on.
    offset = glm::vec3(across * settings.shapeRadius * std::sqrt(unit(random)), 0);
  }
  const float speed = Pick(settings.startSpeed);
  Particle particle{};
  if (settings.space == SimulationSpace::World) {
    particle.position = glm::vec3(transform * glm::vec4(offset, 1));
    // A w of 0 leaves out the emitter's position but keeps its rotation and scale.
    particle.velocity = glm::vec3(transform * glm::vec4(direction, 0)) * speed;
  } else {
    particle.position = offset;
    particle.velocity = direction * speed;
  }
  // The floor keeps the divisions by lifetime in ColorOf and SizeOf away from zero.
  particle.lifetime = std::max(Pick(settings.startLifetime), 1e-3f);
  particle.size = Pick(settings.startSize);
  particle.rotation = Pick(settings.startRotation);
  particle.rotationSpeed = Pick(settings.rotationSpeed);
  particle.color = settings.startColor;
  particles.push_back(particle);
}

void ParticleSystem::Simulate(float deltaSeconds) {
  const float dt = std::clamp(deltaSeconds, 0.0f, kLongestStep);
  // Drag 2 over a 0.1 s step keeps 0.8 of the velocity; the floor stops a particle instead of
  // reversing it.
  const float keep = std::max(0.0f, 1 - settings.drag * dt);
  for (Particle& p : particles) {
    p.age += dt;
    p.velocity = (p.velocity + settings.gravity * dt) * keep;
    p.position += p.velocity * dt;
    p.rotation += p.rotationSpeed * dt;
  }
  // Expired particles go before emission, freeing their places under the cap for this step's new
  // ones.
  std::erase_if(particles, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!emitting) return;

  const float duration = std::max(settings.duration, 1e-3f);
  const float before = cycleTime;
  cycleTime += dt;
  for (const ParticleBurst& burst : settings.bursts) {
    // The half-open interval stops a burst on a step boundary from firing twice.
    if (burst.time >= before && burst.time < cycleTime) Emit(burst.count);
  }
  emissionCarry += settings.rateOverTime * dt;
  // Whole particles are emitted and the fraction waits: 2.5 due emits two and carries 0.5.
  // Particles refused by the cap are not owed later.
  const int due = static_cast<int>(emissionCarry);
  emissionCarry -= static_cast<float>(due);
  Emit(due);
  if (cycleTime >= duration) {
    if (settings.looping) {
      cycleTime = std::fmod(cycleTime, duration);
      // Bursts at the start of the next cycle fire in the step that wraps into it.
      for (const ParticleBurst& burst : settings.bursts) {
        if (burst.time < cycleTime) Emit(burst.count);
      }
    } else {
      emitting = false;
    }
  }
}

Color ParticleSystem::ColorOf(const Particle& p) const {
  const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  const Color& e = settings.endColor;
  return {p.color.r * Lerp(1, e.r, t), p.color.g * Lerp(1, e.g, t), p.color.b * Lerp(1, e.b, t),
          p.color.a * Lerp(1, e.a, t)};
}

float ParticleSystem::SizeOf(const Particle& p) const {
  const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  return p.size * Lerp(1, settings.endSize, t);
}

glm::vec3 ParticleSystem::WorldPosition(const Particle& p) const {
  if (settings.space == SimulationSpace::World) return p.position;
  return glm::vec3(transform * glm::vec4(p.position, 1));
}

Bounds ParticleSystem::WorldBounds() const {
  if (particles.empty()) return {glm::vec3(transform[3]), glm::vec3(0)};
  // Starting inside out lets the first particle set both corners.
  glm::vec3 min(std::numeric_limits<float>::max()), max(-std::numeric_limits<float>::max());
  for (const Particle& p : particles) {
    const glm::vec3 at = WorldPosition(p);
    // Half a square's diagonal is about 0.71 of its side, so 0.75 covers a quad at any rotation.
    const float reach = std::max(p.size, p.size * settings.endSize) * 0.75f;
    min = glm::min(min, at - reach);
    max = glm::max(max, at + reach);
  }
  return Bounds::FromMinMax(min, max);
}

}  // namespace nimbrel
