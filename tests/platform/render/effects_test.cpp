/*
 * Steps the particle simulation and the store of debug lines by hand and checks what is left,
 * without drawing. Each particle test starts from the settings of Steady, changes some of them,
 * and only then builds its system from them. Particles come from Play followed by Simulate, or
 * straight from Emit, and they age as Simulate is called.
 */
#include <gtest/gtest.h>

#include <glm/ext/matrix_transform.hpp>

#include "platform/render/debug_drawing.h"
#include "platform/render/particle_system.h"

namespace nimbrel {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Both ends of each range are equal, so chance plays no part in lifetime or speed. At 100 a second
// and half a second of life, about 50 particles live at once.
ParticleSettings Steady() {
  ParticleSettings s;
  s.rateOverTime = 100;
  s.startLifetime = {0.5f, 0.5f};
  s.startSpeed = {1, 1};
  return s;
}

TEST(ParticleSystem, StoppingLetsTheLivingParticlesRunOut) {
  ParticleSystem system(Steady());
  system.Play();
  for (int i = 0; i < 30; ++i) system.Simulate(kFrame);
  EXPECT_NEAR(system.ParticleCount(), 50, 2);  // half a second of life at a hundred a second
  system.Stop();
  const int atStop = system.ParticleCount();
  // The first step leaves the particles born in the last quarter second before the stop. The
  // second brings the time to 0.55 s, longer than the 0.5 s any of them can live.
  system.Simulate(0.25f);
  EXPECT_GT(system.ParticleCount(), 0);
  EXPECT_LT(system.ParticleCount(), atStop);
  EXPECT_TRUE(system.IsAlive());
  system.Simulate(0.3f);
  EXPECT_EQ(system.ParticleCount(), 0);
  EXPECT_FALSE(system.IsAlive());
}

TEST(ParticleSystem, BurstsCapAndOneShotCycles) {
  ParticleSettings s = Steady();
  s.rateOverTime = 0;
  s.looping = false;
  s.duration = 0.5f;
  // Thirty at the start and thirty after 0.2 s. Lives of 5 s outlast the test, so nothing makes
  // room and only ten of the second burst fit under the cap of 40.
  s.bursts = {{0, 30}, {0.2f, 30}};
  s.maxParticles = 40;
  s.startLifetime = {5, 5};
  ParticleSystem system(s);
  system.Play();
  system.Simulate(kFrame);
  EXPECT_EQ(system.ParticleCount(), 30);
  // With the frame before, this makes 41 frames or about 0.68 s, past both the second burst and
  // the duration of 0.5 s.
  for (int i = 0; i < 40; ++i) system.Simulate(kFrame);
  EXPECT_EQ(system.ParticleCount(), 40) << "the second burst stops at the cap";
  EXPECT_FALSE(system.IsEmitting()) << "a system that does not loop stops after its duration";
}

TEST(ParticleSystem, LocalParticlesRideWithTheEmitterAndWorldOnesStay) {
  for (SimulationSpace space : {SimulationSpace::Local, SimulationSpace::World}) {
    ParticleSettings s = Steady();
    s.rateOverTime = 0;
    s.startSpeed = {0, 0};
    s.space = space;
    ParticleSystem system(s);
    system.Emit(1);
    // The emitter moves after the particle was born at the origin: a local particle is carried to
    // x = 10, a world one stays at 0.
    system.SetTransform(glm::translate(glm::mat4(1), glm::vec3(10, 0, 0)));
    const glm::vec3 at = system.WorldPosition(system.Particles()[0]);
    EXPECT_FLOAT_EQ(at.x, space == SimulationSpace::Local ? 10.0f : 0.0f);
  }
}

TEST(ParticleSystem, ColourAndSizeChangeOverALife) {
  ParticleSettings s = Steady();
  s.startColor = {1, 0.5f, 0, 1};
  s.endColor = {1, 1, 1, 0};
  s.startSize = {2, 2};
  s.endSize = 0.5f;
  s.startLifetime = {1, 1};
  ParticleSystem system(s);
  system.Emit(1);
  system.Simulate(0.25f - 5e-5f);
  system.Simulate(0.25f - 5e-5f);
  const auto& p = system.Particles()[0];
  // The end values multiply the start values as life goes on. At half life alpha is 1 * 0.5, green
  // stays 0.5 * 1 rather than moving toward 1, and size is 2 * 0.75 = 1.5.
  EXPECT_NEAR(system.ColorOf(p).a, 0.5f, 1e-3f);
  EXPECT_NEAR(system.ColorOf(p).g, 0.5f, 1e-3f);
  EXPECT_NEAR(system.SizeOf(p), 1.5f, 1e-3f);
}

TEST(DebugDrawing, LinesLastTheirDuration) {
  DebugDrawing debug;
  debug.Line({0, 0, 0}, {1, 0, 0}, {}, 0);
  debug.Line({0, 0, 0}, {0, 1, 0}, {}, 0.1f);
  debug.Line({0, 0, 0}, {0, 0, 1}, {}, DebugDrawing::kForever);
  // The frames add up over the rows: after 1 the line without duration is gone, after 6, about 0.1
  // s, the second still counts, after 8 it is gone, and after 1008 the lasting one remains.
  const struct {
    int frames;
    size_t left;
  } steps[] = {{1, 2}, {5, 2}, {2, 1}, {1000, 1}};
  for (const auto& step : steps) {
    for (int i = 0; i < step.frames; ++i) debug.Advance(1.0f / 60);
    EXPECT_EQ(debug.Segments().size(), step.left);
  }
}

TEST(DebugDrawing, WireShapesAreClosedOutlines) {
  DebugDrawing debug;
  // The second argument is the full size, not half of it: a box of size 2 has twelve edges of
  // length 2.
  debug.WireBox({0, 0, 0}, {2, 2, 2}, {});
  EXPECT_EQ(debug.Segments().size(), 12u);
  for (const auto& s : debug.Segments()) EXPECT_FLOAT_EQ(glm::distance(s.from, s.to), 2.0f);
}

}  // namespace
}  // namespace nimbrel
