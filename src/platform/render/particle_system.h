#pragma once

#include <cstdint>
#include <random>
#include <span>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/core/color.h"
#include "platform/render/geometry.h"

namespace nimbrel {

/// A value picked uniformly between two bounds, both included.
struct FloatRange {
  float min = 0;
  float max = 0;
};

struct ParticleBurst {
  float time = 0;  // seconds into each cycle
  int count = 0;
};

enum class EmitterShape : uint8_t {
  Cone,    // out of a disc of `shapeRadius` along +z, spread up to `coneAngle`
  Sphere,  // from within a ball of `shapeRadius`, in every direction
};

enum class SimulationSpace : uint8_t {
  World,  // particles stay where they were born when the emitter moves: smoke trails
  Local,  // particles ride with the emitter: a flame on an engine
};

/// How an emitter behaves. Sizes and speeds are in world units, angles in degrees, times in seconds.
struct ParticleSettings {
  float duration = 1;  // one cycle of the emission
  bool looping = true;
  FloatRange startLifetime{1, 1};
  FloatRange startSpeed{2, 2};
  FloatRange startSize{0.3f, 0.3f};
  FloatRange startRotation{0, 0};
  FloatRange rotationSpeed{0, 0};
  Color startColor;
  Color endColor{1, 1, 1, 0};  // multiplies the start colour at the end of a particle's life
  float endSize = 1;           // multiplies the start size at the end of a particle's life
  glm::vec3 gravity{0};
  float drag = 0;           // fraction of speed lost per second
  float rateOverTime = 10;  // particles a second while emitting
  std::vector<ParticleBurst> bursts;
  int maxParticles = 1000;
  EmitterShape shape = EmitterShape::Cone;
  float shapeRadius = 0;
  float coneAngle = 25;
  SimulationSpace space = SimulationSpace::World;
};

/// A particle emitter simulated on the processor, stepped by its owner each frame and drawn as camera-facing
/// quads. Stopping it only stops the emission: the particles alive run out their lives, which is how a
/// weapon's stream fades after the trigger is released.
class ParticleSystem {
 public:
  struct Particle {
    glm::vec3 position;  // in the world, or in the emitter's space when it simulates locally
    glm::vec3 velocity;
    float age;
    float lifetime;
    float size;
    float rotation;
    float rotationSpeed;
    Color color;
  };

  ParticleSettings settings;

  explicit ParticleSystem(ParticleSettings settings = {}, uint32_t seed = 1);

  /// Where the emitter is in the world; its +z is the cone's axis.
  void SetTransform(const glm::mat4& world) { transform = world; }
  const glm::mat4& Transform() const { return transform; }

  void Play();
  /// Stops emitting; the living particles run out.
  void Stop();
  /// Removes every particle at once.
  void Clear();
  void Emit(int count);
  void Simulate(float deltaSeconds);

  bool IsEmitting() const { return emitting; }
  /// Emitting, or with particles still alive.
  bool IsAlive() const { return emitting || !particles.empty(); }
  int ParticleCount() const { return static_cast<int>(particles.size()); }
  std::span<const Particle> Particles() const { return particles; }

  Color ColorOf(const Particle& particle) const;
  float SizeOf(const Particle& particle) const;
  glm::vec3 WorldPosition(const Particle& particle) const;
  /// A box that holds every particle with its size.
  Bounds WorldBounds() const;

 private:
  float Pick(const FloatRange& range);
  void EmitOne();

  std::vector<Particle> particles;
  glm::mat4 transform{1};
  std::mt19937 random;
  float cycleTime = 0;
  float emissionCarry = 0;
  bool emitting = false;
};

}  // namespace nimbrel
