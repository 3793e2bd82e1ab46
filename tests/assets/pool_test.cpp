/*
 * Exercises object pools first on their own, with a generator that makes plain scene objects, and
 * then through the asset loader with a real bundle. A pool is warmed under a key, objects are
 * taken from the front of its free list and come back at the end, and clearing destroys the free
 * ones. The pool settings belong to the process-wide game configuration, so the fixture saves them
 * and puts them back around each test. The plain generator answers inside the call, which lets
 * those tests check results without running frames.
 */
#include <gtest/gtest.h>

#include "assets/asset_loader.h"
#include "bundle_fixture.h"
#include "foundation/config/asset_config.h"
#include "foundation/config/game_config.h"

namespace nimbrel::testing {
namespace {

class PoolTest : public BundleTest {
 protected:
  // `settings` is a copy of the shared values, taken before the test body can change them; the
  // destructor writes it back so that later tests see the original values.
  PoolTest() : settings(*ConfigProvider::GetGameConfig()->PoolSetting) {}
  ~PoolTest() override { *ConfigProvider::GetGameConfig()->PoolSetting = settings; }

  PoolManagerClass& Settings() { return *ConfigProvider::GetGameConfig()->PoolSetting; }
  /// Makes plain objects at once, numbered in the order they are made.
  PoolManager::Generator Sparks() {
    // Calls back before returning, so a pool warmed with it is full when WarmPool returns.
    return [this](PoolManager::HandBack handBack) {
      handBack(Ref<SceneObject>(&scene.CreateObject("spark" + std::to_string(made++))));
    };
  }
  // Gives an empty reference when the pool never calls back. This relies on the answer coming
  // inside GetPooledItem, because `taken` is a local captured by reference.
  Ref<SceneObject> Take(PoolManager& pools, const std::string& key) {
    Ref<SceneObject> taken;
    pools.GetPooledItem(key, Sparks(), [&](Ref<SceneObject> item) { taken = item; });
    return taken;
  }

  PoolManagerClass settings;
  int made = 0;
};

TEST_F(PoolTest, WarmsTakesInOrderAndTakesBack) {
  PoolManager pools;
  int warmed = 0;
  // An amount of 0 falls back on DefaultPoolAmount, which is 20 here.
  pools.WarmPool("sparks", Sparks(), 0, [&] { ++warmed; });
  EXPECT_EQ(warmed, 1);
  EXPECT_EQ(made, Settings().DefaultPoolAmount);
  EXPECT_TRUE(Logged("Created a total of 20 for sparks"));
  // The key exists already, so this makes no objects and its callback does not run.
  pools.WarmPool("sparks", Sparks(), 5, [&] { ++warmed; });
  EXPECT_EQ(warmed, 1) << "a pool is warmed once";
  EXPECT_EQ(made, 20);

  const Ref<SceneObject> first = Take(pools, "sparks");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Name(), "spark0");
  EXPECT_TRUE(first->IsActiveSelf());
  // The front is now spark1, still hidden, because taking spark0 removed it from the free list.
  EXPECT_FALSE(pools.GetPoolList("sparks")->front()->IsActiveSelf());
  pools.ReturnItem("sparks", first);
  EXPECT_FALSE(first->IsActiveSelf());
  EXPECT_EQ(pools.GetPoolList("sparks")->back(), first);
  // The returned spark0 waits at the back behind spark1 to spark19, so the next take gives spark1.
  EXPECT_EQ(Take(pools, "sparks")->Name(), "spark1");

  // Having a generator at hand is not enough: without a warmed pool nothing is made and the
  // callback stays silent.
  EXPECT_FALSE(Take(pools, "unwarmed"));
  EXPECT_TRUE(Logged("GetPooledItem: Please warm pool before start using it unwarmed"));
}

TEST_F(PoolTest, AnEmptyPoolGrowsOnlyWhenAllowed) {
  PoolManager pools;
  pools.WarmPool("one", Sparks(), 1, nullptr);
  const Ref<SceneObject> warmed = Take(pools, "one");
  // The pool's one object is out, so this take has the generator make another.
  const Ref<SceneObject> grown = Take(pools, "one");
  ASSERT_TRUE(grown);
  EXPECT_TRUE(grown->IsActiveSelf());
  pools.ReturnItem("one", warmed);
  pools.ReturnItem("one", grown);
  // An object made by growing joins the free list on return like a warmed one, so the pool now
  // holds two.
  EXPECT_EQ(pools.GetPoolList("one")->size(), 2u);

  Settings().PoolExpand = false;
  // These two takes empty the pool again; the third finds nothing free and may not grow it.
  Take(pools, "one");
  Take(pools, "one");
  bool answered = false;
  pools.GetPooledItem("one", Sparks(), [&](Ref<SceneObject>) { answered = true; });
  EXPECT_FALSE(answered);
}

TEST_F(PoolTest, ParksFreeObjectsFarAwayWhenSoConfigured) {
  Settings().UseInvisiblePositionInsteadOfSetActive = true;
  PoolManager pools;
  pools.WarmPool("far", Sparks(), 2, nullptr);
  // Under this setting a free object stays active and is told apart by its position alone.
  const auto free = *pools.GetPoolList("far");
  EXPECT_TRUE(free[0]->IsActiveSelf());
  EXPECT_EQ(free[0]->Position(), pools.invisiblePosition);
  EXPECT_EQ(pools.invisiblePosition.x, 2147483648.0f);
}

TEST_F(PoolTest, SkipsWhatTheSceneDestroyedAndDestroysWhatComesBackTooLate) {
  PoolManager pools;
  pools.WarmPool("sparks", Sparks(), 2, nullptr);
  // Destroys spark0 behind the pool's back. Its dead reference is still at the front of the list,
  // and the take has to step over it.
  scene.DestroyNow(*pools.GetPoolList("sparks")->front());
  EXPECT_EQ(Take(pools, "sparks")->Name(), "spark1");

  // Keeps the hand-back instead of calling it, which leaves the "late" pool waiting for its object
  // while the pools are cleared.
  std::vector<PoolManager::HandBack> waiting;
  pools.WarmPool(
      "late", [&](PoolManager::HandBack handBack) { waiting.push_back(handBack); }, 1, nullptr);
  const Ref<SceneObject> free = Take(pools, "sparks");  // grows the pool by one
  pools.ReturnItem("sparks", free);
  // `free` and `taken` are the same object: it was made by growing, returned, and taken again, so
  // it is out when the pools are cleared.
  const Ref<SceneObject> taken = Take(pools, "sparks");
  pools.WarmPool("sparks2", Sparks(), 1, nullptr);
  const Ref<SceneObject> stillFree = pools.GetPoolList("sparks2")->front();

  pools.ClearPool();
  EXPECT_FALSE(stillFree) << "free objects are destroyed";
  EXPECT_TRUE(taken) << "objects handed out stay with their takers";
  EXPECT_FALSE(pools.GetPoolList("sparks"));
  // With its pool gone the object is neither hidden nor destroyed, and the taker keeps it as it
  // was.
  pools.ReturnItem("sparks", taken);
  EXPECT_TRUE(taken->IsActiveSelf());
  EXPECT_TRUE(Logged("ReturnItem: Please warm pool before start using it sparks"));

  const Ref<SceneObject> late(&scene.CreateObject("late"));
  waiting.front()(late);
  EXPECT_FALSE(late) << "an object for a pool that is gone is destroyed";
}

TEST_F(PoolTest, BundlePoolsAreKeyedByBundleAndAssetName) {
  const std::string sparks = MakeBundle({{"Assets/Prefabs/Sparks/Sparks.prefab", R"({"name":"Sparks"})"},
                                         {"Assets/Prefabs/Sparks/Flash.prefab", R"({"name":"Flash"})"}});
  Serve("sparks", sparks);
  server.Start();
  Publish({Entry("sparks", "sparks", sparks)});

  bool warmed = false;
  // Without an asset name the pool's key is the bundle name alone. GetPooled, given the same
  // arguments, looks under the bundle name written twice and so misses this pool.
  AssetLoader::WarmPool("Sparks.prefab", std::nullopt, 2, [&] { warmed = true; });
  ASSERT_TRUE(RunUntil([&] { return warmed; }));
  ASSERT_TRUE(AssetLoader::Pools().GetPoolList("Sparks.prefab"));
  const Ref<SceneObject> pooled = AssetLoader::Pools().GetPoolList("Sparks.prefab")->front();
  EXPECT_EQ(pooled->Name(), "Sparks(Clone)");
  EXPECT_FALSE(pooled->IsActiveSelf());

  bool answered = false;
  AssetLoader::GetPooled("Sparks.prefab", std::nullopt, 0, [&](Ref<SceneObject>) { answered = true; });
  EXPECT_FALSE(answered) << "a take without an asset name uses the bundle's name twice";
  EXPECT_TRUE(Logged("GetPooledItem: Please warm pool before start using it Sparks.prefabSparks.prefab"));

  Ref<SceneObject> flash;
  // The bundle is loaded by now, so the pool is ready when this returns and can be used on the
  // next line.
  AssetLoader::WarmPool("Sparks.prefab", "Flash.prefab", 1, nullptr);
  AssetLoader::GetPooled("Sparks.prefab", "Flash.prefab", 0, [&](Ref<SceneObject> item) { flash = item; });
  ASSERT_TRUE(flash);
  EXPECT_EQ(flash->Name(), "Flash(Clone)");
  EXPECT_TRUE(flash->IsActiveSelf());
  AssetLoader::ReturnToPool(flash, "Sparks.prefab", "Flash.prefab");
  EXPECT_FALSE(flash->IsActiveSelf());

  int cleared = 0;
  AssetLoader::SetPoolsClearedHook([&] { ++cleared; });
  AssetLoader::ClearPool();
  // The hook refers to the local `cleared`, so it is taken off before the test ends.
  AssetLoader::SetPoolsClearedHook({});
  EXPECT_EQ(cleared, 1);
  EXPECT_FALSE(pooled);
  // `flash` was returned to its pool above, so it counts as free and is destroyed with the rest.
  EXPECT_FALSE(flash);
}

}  // namespace
}  // namespace nimbrel::testing
