/*
 * Follows shots from the pools through their flight or burst and back to the pools. A test warms a
 * weapon's pools, fires through a pooled carrier holding a ShotView, and moves the views on with
 * ShotView::StepAll. What a shot is using is read from the pools: a piece in use is missing from
 * its free list, and is back once the shot has let it go. Later tests cover streams passed between
 * ships, the clearing of the pools, and the bundles of the content build.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "ai/pilot/pilot_hooks.h"
#include "app/ship_wiring.h"
#include "assets/effect_factories.h"
#include "battle/shot.h"
#include "battle_view/ship/ship_view_hooks.h"
#include "battle_view/shots/shot_factory.h"
#include "battle_view/shots/shot_view.h"
#include "battle_view_fixture.h"
#include "platform/components/audio_source_component.h"
#include "platform/components/light_component.h"
#include "platform/components/line_renderer.h"
#include "platform/components/particle_system_component.h"
#include "ui/ui_hooks.h"

namespace nimbrel::testing {
namespace {

// The beam needs a LineRenderer on its root for the two end points, and a child named Flare that
// is placed at the hit point.
constexpr const char* kBeam =
    R"({"name": "PlasmaBeam", "components": [{"type": "LineRenderer"}],
        "children": [{"name": "Muzzle"}, {"name": "Flare"}]})";
// The light's intensity of 2 is the level from which the fading test measures.
constexpr const char* kStream =
    R"({"name": "Seeker", "components": [{"type": "ParticleSystemComponent"}],
        "children": [{"name": "Light", "components": [{"type": "LightComponent", "fields": {"intensity": 2}}]},
                     {"name": "Secondary", "components": [{"type": "ParticleSystemComponent"}]}]})";

class ShotViewTest : public BattleViewTest {
 protected:
  ShotViewTest() {
    const std::string wav = Wav();
    PublishBundles({{"Shots.prefab",
                     {{"VulcanProjectile.prefab", Plain("VulcanProjectile")},
                      {"VulcanMuzzle.prefab", Plain("VulcanMuzzle")},
                      {"VulcanImpact.prefab", Plain("VulcanImpact")},
                      {"PlasmaBeam.prefab", kBeam},
                      {"Seeker.prefab", kStream}}},
                    {"ShotsSounds.wav",
                     {{"VulcanShot.wav", wav},
                      {"PlasmaBeamOpen.wav", wav},
                      {"PlasmaBeamLoop.wav", wav},
                      {"PlasmaBeamClose.wav", wav},
                      {"SeekerOpen.wav", wav},
                      {"SeekerLoop.wav", wav},
                      {"SeekerClose.wav", wav}}}});
    // Carriers are warmed up front because Fire expects its callback to have run by the time
    // AssetLoader::Shot returns.
    AssetLoader::WarmShot(Vector3(0), Vector3(0), nullptr);
  }

  /// Warms one weapon's pools and waits until every piece of them is in.
  void Warm(const std::string& name, WeaponTypeClass kind, const std::vector<std::string>& keys) {
    AssetLoader::WarmShotsPool(name, kind);
    // A list may be null or still short while its bundle loads, so both count as not ready. Only
    // the keys passed in are waited for.
    ASSERT_TRUE(RunUntil([&] {
      for (const auto& key : keys) {
        const auto list = AssetLoader::Pools().GetPoolList(key);
        if (!list || static_cast<int>(list->size()) < kPoolAmount) return false;
      }
      return true;
    }));
  }

  // Takes a carrier, names the firing ship and then starts the shot, in that order. The returned
  // reference stays usable after the shot ends, since the carrier goes back to its pool instead of
  // being destroyed; tests rely on this when they ask ShotEnded() afterwards.
  ShotView& Fire(const std::shared_ptr<Shot>& shot, SceneObject& ship) {
    ShotView* view = nullptr;
    // The position passed is off the origin on purpose of the check below: the carrier must come
    // at the origin whatever is asked for.
    AssetLoader::Shot(Vector3(5), Vector3(5), [&](Ref<SceneObject> carrier) {
      EXPECT_EQ(carrier->Position(), glm::vec3(0)) << "a carrier is handed over at the origin";
      view = carrier->GetComponent<ShotView>();
    });
    EXPECT_NE(view, nullptr);
    view->SetShootingPlayer(&ship);
    view->Init(shot);
    return *view;
  }

  /// Steps the live shot views at game time `at`, as the session does each frame.
  void StepTo(float at) {
    // Moves in steps of 1/60 s and may pass `at` by up to one step: StepTo(0.01f) from zero runs
    // one step and ends near 0.0167. A time already reached runs nothing.
    while (now < at) {
      now += 1.0f / 60;
      Frame();
      ShotView::StepAll(now);
    }
  }

  // Counts the pieces lying unused under a key. The list is dereferenced unchecked, so the key's
  // pool must exist already.
  size_t Free(const std::string& key) { return AssetLoader::Pools().GetPoolList(key)->size(); }

  // Game time carries on from call to call, so the views never see it run backwards within a test.
  float now = 0;
};

TEST_F(ShotViewTest, AProjectileFliesToItsHitPointShowsTheImpactAndGoesBackToItsPools) {
  Warm("Vulcan", WeaponTypeClass::Projectile,
       {"Shots.prefabVulcanProjectile.prefab", "Shots.prefabVulcanMuzzle.prefab",
        "Shots.prefabVulcanImpact.prefab", "ShotsSounds.wavVulcanShot.wav"});
  auto shooter = AddShip("shooter", 0, Vector3(0));
  SceneObject& ship = *Registry::Players().begin()->first;
  auto config = std::make_shared<ShotClass>();
  config->Speed = 100;
  config->LifeTime = 1;
  // At speed 100 a point 50 units away is reached after 0.5 s, well inside the lifetime of 1 s, so
  // the hit and the end of the view can be told apart.
  const Vector3 hitPoint(0, 0, 50);
  auto shot = std::make_shared<Shot>(config, Vector3(0, 0, 1), shooter, nullptr, hitPoint);

  // Counted after warming and before firing; the same figure must hold during the shot and after
  // it, which shows that pieces are reused.
  const size_t objects = scene.ObjectCount();
  ShotView& view = Fire(shot, ship);
  EXPECT_EQ(scene.ObjectCount(), objects) << "once the pools are warm, firing creates no scene objects";
  EXPECT_EQ(ShotView::LiveCount(), 1u);
  // Init has taken one muzzle flash and one sound, leaving one of two in each pool.
  EXPECT_EQ(Free("Shots.prefabVulcanMuzzle.prefab"), 1u);
  EXPECT_EQ(Free("ShotsSounds.wavVulcanShot.wav"), 1u);

  StepTo(0.25f);
  EXPECT_EQ(Free("Shots.prefabVulcanMuzzle.prefab"), 2u) << "the muzzle flash goes back within 0.2 s";
  EXPECT_EQ(Free("Shots.prefabVulcanImpact.prefab"), 2u) << "no impact before the hit time of 0.5 s";
  // At 0.6 s the hit is 0.1 s past: the projectile is back and one impact is out in its place.
  StepTo(0.6f);
  EXPECT_EQ(Free("Shots.prefabVulcanProjectile.prefab"), 2u);
  const auto impact = AssetLoader::Pools().GetPoolList("Shots.prefabVulcanImpact.prefab");
  EXPECT_EQ(impact->size(), 1u);
  EXPECT_FALSE(view.ShotEnded()) << "the view ends at its lifetime, not at the hit";
  // Past the lifetime the view leaves the live list, and the impact and the carrier return to
  // their pools.
  StepTo(1.2f);
  EXPECT_TRUE(view.ShotEnded());
  EXPECT_EQ(ShotView::LiveCount(), 0u);
  EXPECT_EQ(Free("Shots.prefabVulcanImpact.prefab"), 2u);
  EXPECT_EQ(Free("shot"), static_cast<size_t>(kPoolAmount));
  EXPECT_EQ(scene.ObjectCount(), objects);
}

TEST_F(ShotViewTest, AProjectileWithoutAHitPointFliesStraightOn) {
  Warm("Vulcan", WeaponTypeClass::Projectile, {"Shots.prefabVulcanProjectile.prefab"});
  auto shooter = AddShip("shooter", 0, Vector3(0));
  SceneObject& ship = *Registry::Players().begin()->first;
  auto config = std::make_shared<ShotClass>();
  config->Speed = 60;
  config->LifeTime = 2;
  // With both rotation bounds at zero the projectile gets no turn, so its whole path can be
  // checked along z.
  config->ShotRotationMin = config->ShotRotationMax = 0;
  auto shot = std::make_shared<Shot>(config, Vector3(0), shooter, nullptr, std::nullopt);
  Fire(shot, ship);
  StepTo(0.01f);
  StepTo(1.0f);
  const auto flying = scene.FindAllNamed("VulcanProjectile(Clone)", false);
  // The pool was warmed with more than one clone, but only the one in flight may be found.
  ASSERT_EQ(flying.size(), 1u);
  // Flight is counted from the first step, at 1/60 s: near 1.0 s that gives 60 * (1 - 1/60) = 59
  // units. One step covers one unit, so the tolerance allows a step and a half.
  EXPECT_NEAR(flying.front()->Position().z, 60.0f * (now - 1.0f / 60), 1.5f);
  // With no hit point no impact may be taken, so that pool stays full.
  EXPECT_EQ(Free("Shots.prefabVulcanImpact.prefab"), 2u);
}

TEST_F(ShotViewTest, ABeamFollowsItsBurstAndEndsWhenFireIsReleased) {
  Warm("PlasmaBeam", WeaponTypeClass::Beam,
       {"Shots.prefabPlasmaBeam.prefab", "ShotsSounds.wavPlasmaBeamOpen.wav",
        "ShotsSounds.wavPlasmaBeamLoop.wav", "ShotsSounds.wavPlasmaBeamClose.wav"});
  // The trigger starts out held; the test keeps its own pointer so that it can release the fire
  // later.
  auto trigger = std::make_shared<TriggerController>();
  auto shooter = AddShip("shooter", 0, Vector3(0), WeaponStats(WeaponTypeClass::Beam, 1));
  shooter->SetPlayerController(trigger);
  SceneObject& ship = *Registry::Players().begin()->first;
  auto config = std::make_shared<ShotClass>();
  config->Name = WeaponType::PlasmaBeam;
  config->Type = WeaponTypeClass::Beam;
  auto shot = std::make_shared<Shot>(config, Vector3(0, 0, 1), shooter, nullptr, Vector3(0, 0, 30));
  ShotView& view = Fire(shot, ship);
  const auto beam = scene.FindAllNamed("PlasmaBeam(Clone)", false);
  ASSERT_EQ(beam.size(), 1u);
  auto* line = beam.front()->GetComponent<LineRenderer>();
  ASSERT_EQ(line->PositionCount(), 2);
  // The second point of the line is the far end, which starts at the shot's hit point.
  EXPECT_EQ(line->positions[1], glm::vec3(0, 0, 30));
  // The new hit point takes effect within the call: the flare is checked with no step in between.
  view.UpdateHitPoint(Vector3(0, 0, 2), Vector3(0, 5, 40));
  EXPECT_EQ(beam.front()->FindChild("Flare")->Position(), glm::vec3(0, 5, 40));
  StepTo(0.3f);
  EXPECT_FALSE(view.ShotEnded());

  trigger->firing = false;
  // 0.02 s is slightly more than one step, so this runs two steps.
  StepTo(now + 0.02f);
  EXPECT_TRUE(view.ShotEnded()) << "a beam ends within the step that sees the release";
  // The line is emptied before the object is pooled, or the next user could show the old beam for
  // a moment. The pointer is still good because the object lives on in the pool.
  EXPECT_EQ(line->PositionCount(), 0);
  EXPECT_EQ(Free("Shots.prefabPlasmaBeam.prefab"), 2u);
  EXPECT_EQ(Free("ShotsSounds.wavPlasmaBeamLoop.wav"), 2u);
  EXPECT_EQ(Free("ShotsSounds.wavPlasmaBeamClose.wav"), 2u) << "the closing sound goes back with the view";
}

// A destroyed ship's pilot no longer runs, so its trigger stays held; the burst must end with the ship
// all the same, or its beam and loop sound stay at the wreck until it respawns.
TEST_F(ShotViewTest, ABurstEndsWhenItsShipIsDestroyedThoughFireIsStillHeld) {
  Warm("PlasmaBeam", WeaponTypeClass::Beam,
       {"Shots.prefabPlasmaBeam.prefab", "ShotsSounds.wavPlasmaBeamLoop.wav",
        "ShotsSounds.wavPlasmaBeamClose.wav"});
  Warm("Seeker", WeaponTypeClass::Particles, {"Shots.prefabSeeker.prefab", "ShotsSounds.wavSeekerLoop.wav"});
  const struct {
    WeaponType weapon;
    WeaponTypeClass kind;
    const char* piece;
    const char* loop;
  } cases[] = {
      {WeaponType::PlasmaBeam, WeaponTypeClass::Beam, "PlasmaBeam", "ShotsSounds.wavPlasmaBeamLoop.wav"},
      {WeaponType::Seeker, WeaponTypeClass::Particles, "Seeker", "ShotsSounds.wavSeekerLoop.wav"},
  };
  // Both kinds share one scene and one clock, so the second round goes on from the time the first
  // one reached.
  for (const auto& c : cases) {
    auto trigger = std::make_shared<TriggerController>();
    auto shooter = AddShip(c.piece, 0, Vector3(0), WeaponStats(c.kind, 1));
    shooter->SetPlayerController(trigger);
    // The ship is named after its piece and looked up by that name, since the second round adds
    // another ship. Clones don't match, as their names end in "(Clone)".
    SceneObject& ship = *scene.Find(c.piece);
    auto config = std::make_shared<ShotClass>();
    config->Name = c.weapon;
    config->Type = c.kind;
    ShotView& view =
        Fire(std::make_shared<Shot>(config, Vector3(0), shooter, nullptr, Vector3(0, 0, 30)), ship);
    const auto pieces = scene.FindAllNamed(std::string(c.piece) + "(Clone)", false);
    ASSERT_EQ(pieces.size(), 1u) << c.piece;
    SceneObject& piece = *pieces.front();
    StepTo(now + 0.2f);
    ASSERT_FALSE(view.ShotEnded()) << c.piece;
    ASSERT_EQ(Free(c.loop), 1u) << c.piece << ": the loop sound plays while fire is held";

    // The trigger is left held, so the ship's destruction is the one change that can end the
    // burst.
    shooter->Destroy();
    StepTo(now + 0.02f);
    EXPECT_EQ(Free(c.loop), 2u) << c.piece << ": the loop sound stops with the ship";
    // A beam has nothing left to play out and ends at once, while a stream only stops emitting and
    // its view lives on until it has run out.
    if (c.kind == WeaponTypeClass::Beam) {
      EXPECT_TRUE(view.ShotEnded()) << "a beam ends within the step that sees its ship dead";
      EXPECT_EQ(piece.GetComponent<LineRenderer>()->PositionCount(), 0);
    } else {
      EXPECT_FALSE(piece.GetComponent<ParticleSystemComponent>()->IsPlaying()) << "the stream runs out";
      ASSERT_TRUE(RunUntil([&] {
        // The condition itself advances the time and steps the views, since only StepAll moves
        // them.
        ShotView::StepAll(now += 1.0f / 60);
        return view.ShotEnded();
      }));
    }
  }
}

// No built-in weapon streams particles, but a server may configure one.
TEST_F(ShotViewTest, AParticleStreamFadesItsLightAfterReleaseAndThenEnds) {
  Warm("Seeker", WeaponTypeClass::Particles,
       {"Shots.prefabSeeker.prefab", "ShotsSounds.wavSeekerOpen.wav", "ShotsSounds.wavSeekerClose.wav"});
  auto trigger = std::make_shared<TriggerController>();
  auto shooter = AddShip("shooter", 0, Vector3(0), WeaponStats(WeaponTypeClass::Particles, 1));
  shooter->SetPlayerController(trigger);
  SceneObject& ship = *Registry::Players().begin()->first;
  auto config = std::make_shared<ShotClass>();
  config->Name = WeaponType::Seeker;
  config->Type = WeaponTypeClass::Particles;
  // With 30 s to live, the fade seen at about 0.25 s comes from the release and not from the
  // lifetime.
  config->LifeTime = 30;
  auto shot = std::make_shared<Shot>(config, Vector3(0, 0, 1), shooter, nullptr, Vector3(0, 0, 30));
  ShotView& view = Fire(shot, ship);
  const auto stream = scene.FindAllNamed("Seeker(Clone)", false);
  ASSERT_EQ(stream.size(), 1u);
  auto* light = stream.front()->FindChild("Light")->GetComponent<LightComponent>();
  StepTo(0.2f);
  trigger->firing = false;
  // A few steps are enough for the light to drop below 2 but too few for the stream to end.
  StepTo(now + 0.05f);
  EXPECT_FALSE(view.ShotEnded()) << "the stream fades rather than stopping at once";
  EXPECT_LT(light->intensity, 2.0f);
  EXPECT_FALSE(stream.front()->GetComponent<ParticleSystemComponent>()->IsPlaying());
  // The first argument is the new origin, and the stream's object moves there even while it fades.
  view.UpdateHitPoint(Vector3(0, 3, 0), Vector3(0, 0, 10));
  EXPECT_EQ(stream.front()->Position(), glm::vec3(0, 3, 0)) << "more fire moves the fading stream";
  ASSERT_TRUE(RunUntil([&] {
    now += 1.0f / 60;
    ShotView::StepAll(now);
    return view.ShotEnded();
  }));
  // The last fading step may take the intensity below zero, so the check doesn't ask for exactly
  // zero.
  EXPECT_LE(light->intensity, 0.0f);
  EXPECT_EQ(Free("Shots.prefabSeeker.prefab"), 2u);
}

// A ship keeps its stream's object after the stream has ended, until it fires again; by then the pool
// may have handed the object to another ship, whose shot the first must not take over.
TEST_F(ShotViewTest, AStreamsObjectTakenForAnotherShipIsOverForTheShipThatHeldIt) {
  Warm("Seeker", WeaponTypeClass::Particles,
       {"Shots.prefabSeeker.prefab", "ShotsSounds.wavSeekerOpen.wav", "ShotsSounds.wavSeekerClose.wav"});
  // The hooks are shared by the whole process. All three sets are copied before InstallShipHooks
  // replaces them and are put back at the end, so that other tests find them as they were.
  const ShipViewHooks keptShips = ShipViewHooks::Get();
  const PilotHooks keptPilots = PilotHooks::Get();
  const UiHooks keptInterface = UiHooks::Current();
  InstallShipHooks();
  // Taken after the install, so that it refers to the hook just installed. It answers whether a
  // carrier's shot is over for a given ship.
  const auto& over = ShipViewHooks::Get().shotEnded;
  auto trigger = std::make_shared<TriggerController>();
  auto first = AddShip("first", 0, Vector3(0), WeaponStats(WeaponTypeClass::Particles, 1));
  auto second = AddShip("second", 1, Vector3(0, 0, 20), WeaponStats(WeaponTypeClass::Particles, 1));
  first->SetPlayerController(trigger);
  second->SetPlayerController(trigger);
  SceneObject& firstShip = *Registry::Players().begin()->first;
  // The first and last entries are taken as the two ships, which relies on the registry listing
  // them in the order they were added.
  SceneObject& secondShip = *std::prev(Registry::Players().end())->first;
  auto config = std::make_shared<ShotClass>();
  config->Name = WeaponType::Seeker;
  config->Type = WeaponTypeClass::Particles;
  ShotView& held =
      Fire(std::make_shared<Shot>(config, Vector3(0), first, nullptr, Vector3(0, 0, 30)), firstShip);
  EXPECT_FALSE(over(held.Object(), firstShip)) << "a live stream is the ship's own";
  trigger->firing = false;
  ASSERT_TRUE(RunUntil([&] {
    ShotView::StepAll(now += 1.0f / 60);
    return held.ShotEnded();
  }));
  EXPECT_TRUE(over(held.Object(), firstShip));

  // Fire is held again so that the second ship's streams stay live while the hook is asked about
  // them.
  trigger->firing = true;
  const ShotView* taken = nullptr;
  // The pool may hand out other carriers first. No step runs between the shots, so none of them
  // ends and returns, and kPoolAmount + 1 tries are enough to reach the held one.
  for (int n = 0; n <= kPoolAmount && taken != &held; ++n)
    taken = &Fire(std::make_shared<Shot>(config, Vector3(0), second, nullptr, Vector3(0, 0, 30)), secondShip);
  ASSERT_EQ(taken, &held) << "the pool hands the object out again";
  // The view is live again, so its own state can't answer for the first ship; the hook must also
  // compare the ship that fired.
  EXPECT_TRUE(over(held.Object(), firstShip)) << "it now shows the other ship's stream";
  EXPECT_FALSE(over(held.Object(), secondShip));
  ShipViewHooks::Set(keptShips);
  PilotHooks::Set(keptPilots);
  UiHooks::Set(keptInterface);
}

TEST_F(ShotViewTest, ClearingThePoolsLeavesNoViewStepping) {
  Warm("Vulcan", WeaponTypeClass::Projectile, {"Shots.prefabVulcanProjectile.prefab"});
  auto shooter = AddShip("shooter", 0, Vector3(0));
  auto shot =
      std::make_shared<Shot>(std::make_shared<ShotClass>(), Vector3(0), shooter, nullptr, std::nullopt);
  Fire(shot, *Registry::Players().begin()->first);
  ASSERT_EQ(ShotView::LiveCount(), 1u);
  // Clearing the pools has to empty the step list as well, and this hook joins the two. It is
  // taken off again right after, so that later clears don't call it.
  AssetLoader::SetPoolsClearedHook(&ShotView::ResetUpdateList);
  AssetLoader::ClearPool();
  AssetLoader::SetPoolsClearedHook({});
  EXPECT_EQ(ShotView::LiveCount(), 0u);
  // A view left in the list would be stepped here after its pool was cleared.
  ShotView::StepAll(10);
}

}  // namespace
}  // namespace nimbrel::testing

namespace nimbrel::testing {
namespace {

/// The shots as the content build writes them.
class BuiltShotsTest : public BattleViewTest {
 protected:
  // Reads the two built bundles and serves them unchanged. A missing file is reported by the check
  // but reading goes on with empty contents.
  BuiltShotsTest() {
    std::vector<std::pair<std::string, std::string>> files;
    for (const char* file : {"shots.bundle", "shotssounds.bundle"}) {
      // Binary mode keeps the bytes as they are on platforms that translate line ends.
      std::ifstream in(std::string(NIMBREL_CONTENT_DIR) + "/" + file, std::ios::binary);
      EXPECT_TRUE(in) << file;
      files.emplace_back(file,
                         std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
      Serve(file, files.back().second);
    }
    server.Start();
    std::vector<std::string> listed;
    // The listed name is the file name up to its first dot: "shots.bundle" is entered as "shots".
    for (const auto& [file, bytes] : files)
      listed.push_back(Entry(file.substr(0, file.find('.')), file, bytes));
    Publish(listed);
    AssetLoader::WarmShot(Vector3(0), Vector3(0), nullptr);
  }
};

// A server may make any weapon the game ships as projectiles stream particles instead; each has a
// stream to show, with its light, its sparks and its three sounds.
TEST_F(BuiltShotsTest, EveryProjectileWeaponCanStreamParticlesWhenAServerSaysSo) {
  // The weapons take turns in one scene, so each stream must have ended before the next begins.
  for (const WeaponType weapon : {WeaponType::Vulcan, WeaponType::SoloGun, WeaponType::Laser,
                                  WeaponType::PlasmaGun, WeaponType::Seeker}) {
    const std::string name(WeaponTypeName(weapon));
    AssetLoader::WarmShotsPool(name, WeaponTypeClass::Particles);
    // For Vulcan these are "Shots.prefabVulcan.prefab" and "ShotsSounds.wavVulcanOpen.wav" with
    // its Loop and Close fellows; a piece absent from the bundles leaves its list short and fails
    // the wait.
    const std::vector<std::string> keys = {
        "Shots.prefab" + name + ".prefab", "ShotsSounds.wav" + name + "Open.wav",
        "ShotsSounds.wav" + name + "Loop.wav", "ShotsSounds.wav" + name + "Close.wav"};
    ASSERT_TRUE(RunUntil([&] {
      for (const auto& key : keys) {
        const auto list = AssetLoader::Pools().GetPoolList(key);
        if (!list || static_cast<int>(list->size()) < kPoolAmount) return false;
      }
      return true;
    })) << name;
    auto trigger = std::make_shared<TriggerController>();
    auto shooter = AddShip("shooter" + name, 0, Vector3(0), WeaponStats(WeaponTypeClass::Particles, 1));
    shooter->SetPlayerController(trigger);
    auto config = std::make_shared<ShotClass>();
    config->Name = weapon;
    config->Type = WeaponTypeClass::Particles;
    ShotView* view = nullptr;
    AssetLoader::Shot(Vector3(0), Vector3(0),
                      [&](Ref<SceneObject> carrier) { view = carrier->GetComponent<ShotView>(); });
    ASSERT_NE(view, nullptr);
    view->Init(std::make_shared<Shot>(config, Vector3(0), shooter, nullptr, Vector3(0, 0, 30)));
    const auto stream = scene.FindAllNamed(name + "(Clone)", false);
    ASSERT_EQ(stream.size(), 1u) << name;
    // One frame lets the particle system emit before its particles are counted.
    Frame();
    EXPECT_GT(stream.front()->GetComponent<ParticleSystemComponent>()->ParticleCount(), 0) << name;
    EXPECT_GT(stream.front()->FindChild("Light")->GetComponent<LightComponent>()->intensity, 0) << name;
    EXPECT_NE(stream.front()->FindChild("Secondary")->GetComponent<ParticleSystemComponent>(), nullptr);
    trigger->firing = false;
    // The clock restarts for each weapon. This view gets its first step only after the release and
    // must still fade out and end.
    float now = 0;
    ASSERT_TRUE(RunUntil([&] {
      ShotView::StepAll(now += 1.0f / 60);
      return view->ShotEnded();
    })) << name
        << " fades out and ends";
  }
}

}  // namespace
}  // namespace nimbrel::testing
