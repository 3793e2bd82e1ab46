/*
 * Supplies the empty carriers that shot views live on, and fills the pools of a weapon's pieces
 * ahead of use. Shot and WarmShot draw on one pool and share one maker, so a carrier is the same
 * whichever of them caused it to be made.
 */
#include "battle_view/shots/shot_factory.h"

#include "assets/asset_loader.h"
#include "assets/effect_factories.h"
#include "battle_view/shots/shot_view.h"
#include "platform/scene/scene.h"

namespace nimbrel::AssetLoader {

void MakeShotCarrier(const std::function<void(Ref<SceneObject>)>& handBack) {
  SceneObject& carrier = Scene::Current().CreateObject(ShotView::kPool);
  carrier.AddComponent<ShotView>();
  handBack(Ref<SceneObject>(&carrier));
}

void Shot(Vector3, Vector3, std::function<void(Ref<SceneObject>)> done) {
  Pools().GetPooledItem(ShotView::kPool, &MakeShotCarrier,
                        [done = std::move(done)](const Ref<SceneObject>& carrier) {
                          // A reused carrier still has the place its last shot gave it, so it is
                          // reset before the caller sees it.
                          carrier->SetPositionAndRotation(glm::vec3(0), glm::quat(1, 0, 0, 0));
                          done(carrier);
                        });
}

void WarmShot(Vector3, Vector3, std::function<void()> done) {
  Pools().WarmPool(ShotView::kPool, &MakeShotCarrier, 0, std::move(done));
}

// The endings must match the ones ShotView adds to the weapon's name; otherwise these pools fill
// under names that no shot asks for.
void WarmShotsPool(const std::string& shotName, WeaponTypeClass shotType) {
  switch (shotType) {
    case WeaponTypeClass::Projectile:
      WarmPool(kShotsBundle, shotName + "Projectile.prefab", 0, nullptr);
      WarmPool(kShotsBundle, shotName + "Muzzle.prefab", 0, nullptr);
      WarmAudioEffectPool(kShotsSoundsBundle, shotName + "Shot.wav");
      WarmPool(kShotsBundle, shotName + "Impact.prefab", 0, nullptr);
      break;
    case WeaponTypeClass::Beam:
    case WeaponTypeClass::Particles:
      WarmPool(kShotsBundle, shotName + ".prefab", 0, nullptr);
      WarmAudioEffectPool(kShotsSoundsBundle, shotName + "Open.wav");
      WarmAudioEffectPool(kShotsSoundsBundle, shotName + "Loop.wav");
      WarmAudioEffectPool(kShotsSoundsBundle, shotName + "Close.wav");
      break;
  }
}

}  // namespace nimbrel::AssetLoader
