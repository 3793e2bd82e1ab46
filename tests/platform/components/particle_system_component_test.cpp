/*
 * Builds particle emitters from JSON templates, steps their scene a tenth of a second at a time
 * and checks how many particles live. Counts follow the scene's clock, so frames times time scale
 * times rate gives the expected number. Several effects may share one scene within a test, and
 * stepping moves them all on together. The later cases cover children, particle space and refused
 * settings.
 */
#include "platform/components/particle_system_component.h"

#include "component_fixture.h"

namespace nimbrel {
namespace {

using testing::ComponentTest;

// Ten frames make one second, so a rate of 10 gives about one particle a frame.
constexpr double kFrame = 0.1;

class ParticleTest : public ComponentTest {
 protected:
  // The emitter must sit on the template's root object, since the result of GetComponent is
  // dereferenced unchecked. The reference belongs to the scene's object, not to the template,
  // which ends with this call.
  ParticleSystemComponent& Emitter(const char* json) {
    const Template made = Template::Parse(json);
    return *made.Instantiate(scene).GetComponent<ParticleSystemComponent>();
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Step(kFrame);
  }
};

TEST_F(ParticleTest, EmitsOnTheGameClock) {
  // Lifetime and duration of 100 seconds outlast the test, so no particle dies and the count
  // equals the number emitted.
  auto& sparks = Emitter(R"({"name": "Sparks", "components": [{"type": "ParticleSystemComponent",
      "fields": {"settings": {"rateOverTime": 10, "startLifetime": 100, "duration": 100}}}]})");
  Frames(10);  // a second
  EXPECT_NEAR(sparks.ParticleCount(), 10, 1);
  EXPECT_TRUE(sparks.IsPlaying());

  // A game slowed to half emits at half the rate.
  scene.GetClock().SetTimeScale(0.5f);
  // One real second at half speed is 0.5 s of game time: 5 more particles on top of the first 10.
  Frames(10);
  const int slowed = sparks.ParticleCount();
  EXPECT_NEAR(slowed, 15, 1);
  scene.GetClock().SetTimeScale(0);
  Frames(10);
  EXPECT_EQ(sparks.ParticleCount(), slowed) << "a stopped clock stops the emitter";
}

TEST_F(ParticleTest, BurstsStopsAndDeactivation) {
  // With no steady rate, the burst of 30 at time 0 is the only source of particles.
  auto& blast = Emitter(R"({"name": "Explosion", "components": [{"type": "ParticleSystemComponent",
      "fields": {"playOnAwake": false, "settings": {"rateOverTime": 0, "looping": false, "duration": 1,
                 "startLifetime": [0.5, 0.5], "bursts": [{"time": 0, "count": 30}]}}}]})");
  Frames(3);
  EXPECT_EQ(blast.ParticleCount(), 0) << "nothing until played";
  blast.Play();
  Frames(1);
  EXPECT_EQ(blast.ParticleCount(), 30);
  // Six frames after Play, 0.6 s have passed: more than the lifetime of 0.5 s, less than the cycle
  // of 1 s. IsPlaying therefore outlasts the last particle.
  Frames(5);
  EXPECT_EQ(blast.ParticleCount(), 0) << "they live half a second";
  EXPECT_TRUE(blast.IsPlaying()) << "within its one cycle of a second";
  Frames(5);
  EXPECT_FALSE(blast.IsAlive()) << "the cycle has ended and nothing lives";

  // Stopping ends the emission; the living run out.
  auto& smoke = Emitter(R"({"name": "Smoke", "components": [{"type": "ParticleSystemComponent",
      "fields": {"settings": {"rateOverTime": 20, "startLifetime": 0.45}}}]})");
  // The lifetime of 0.45 s is shorter than five frames, so the five that follow Stop outlast even
  // the youngest particle.
  Frames(5);
  const int alive = smoke.ParticleCount();
  EXPECT_GT(alive, 0);
  smoke.Stop();
  EXPECT_FALSE(smoke.IsPlaying());
  EXPECT_EQ(smoke.ParticleCount(), alive);
  Frames(5);
  EXPECT_EQ(smoke.ParticleCount(), 0);

  // Hidden by its pool, an effect shows nothing and starts afresh when shown again.
  smoke.Play();
  Frames(3);
  EXPECT_GT(smoke.ParticleCount(), 0);
  // Deactivating clears the particles at once, with no frame in between.
  smoke.Object().SetActive(false);
  EXPECT_EQ(smoke.ParticleCount(), 0);
  smoke.Object().SetActive(true);
  EXPECT_TRUE(smoke.IsPlaying()) << "it plays on waking";
}

TEST_F(ParticleTest, PlayingAnEffectPlaysItsChildren) {
  const Template made = Template::Parse(R"({"name": "Explosion", "components": [
      {"type": "ParticleSystemComponent", "fields": {"playOnAwake": false}}],
      "children": [{"name": "Debris", "components": [
      {"type": "ParticleSystemComponent", "fields": {"playOnAwake": false}}]}]})");
  SceneObject& explosion = made.Instantiate(scene);
  auto& root = *explosion.GetComponent<ParticleSystemComponent>();
  auto& debris = *explosion.Child(0).GetComponent<ParticleSystemComponent>();
  // Passing false keeps Play to this one emitter. Without an argument, Play and Stop reach the
  // children too.
  root.Play(false);
  EXPECT_FALSE(debris.IsPlaying());
  root.Play();
  EXPECT_TRUE(debris.IsPlaying());
  root.Stop();
  EXPECT_FALSE(root.IsPlaying());
  EXPECT_FALSE(debris.IsPlaying());
}

TEST_F(ParticleTest, WorldParticlesStayWhereTheyWereBorn) {
  // The two effects differ only in space. Rate and speed are zero, so nothing but Emit makes a
  // particle and nothing but the object's move can shift it.
  auto& trail = Emitter(R"({"name": "Trail", "components": [{"type": "ParticleSystemComponent",
      "fields": {"settings": {"rateOverTime": 0, "startSpeed": 0, "startLifetime": 100, "space": 0}}}]})");
  auto& flame = Emitter(R"({"name": "Flame", "components": [{"type": "ParticleSystemComponent",
      "fields": {"settings": {"rateOverTime": 0, "startSpeed": 0, "startLifetime": 100, "space": 1}}}]})");
  trail.Emit(1);
  flame.Emit(1);
  trail.Object().SetPosition({10, 0, 0});
  flame.Object().SetPosition({10, 0, 0});
  Frames(1);
  const auto& left = trail.System();
  const auto& riding = flame.System();
  // The particle in space 0 stays at x = 0, where it was emitted. The one in space 1 follows its
  // object to x = 10.
  EXPECT_EQ(left.WorldPosition(left.Particles()[0]).x, 0);
  EXPECT_EQ(riding.WorldPosition(riding.Particles()[0]).x, 10);
}

TEST_F(ParticleTest, RefusesSettingsItDoesNotKnow) {
  // The misspelt key gets through Parse, and the error comes only when Instantiate applies the
  // fields.
  const Template made = Template::Parse(R"({"name": "Bad", "components": [{"type": "ParticleSystemComponent",
      "fields": {"settings": {"rateOverTme": 5}}}]})");
  EXPECT_THROW(made.Instantiate(scene), TemplateError);
}

}  // namespace
}  // namespace nimbrel
