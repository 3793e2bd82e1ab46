#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

#include "foundation/log/logger.h"
#include "platform/scene/ref.h"

namespace nimbrel {

class Component;
class SceneObject;
struct PoolManagerClass;

/// Pools of hidden scene objects by key, so that battle effects that come and go many times a second
/// cost no creation while the battle runs. A pool is filled by a generator the caller gives, hands out
/// its oldest free object (growing by one through the generator when empty, if the settings allow),
/// takes objects back and hides them. Free objects are hidden by deactivating them or, as the settings
/// choose, by parking them far away. An object comes back as it was made: whoever held it may have
/// hung it under a ship and switched its parts off with the ship's, so a returned object is taken off
/// its parent and its components are switched on or off as they were when it was made. Objects the
/// scene has destroyed meanwhile are skipped. Main thread only.
class PoolManager {
 public:
  using HandBack = std::function<void(Ref<SceneObject> made)>;
  /// Makes one new object and hands it back, at once or on a later frame; null when it cannot.
  using Generator = std::function<void(HandBack handBack)>;
  using Taken = std::function<void(Ref<SceneObject> item)>;

  static constexpr float kInvisibleCoordinate = 2147483648.0f;

  PoolManager();

  /// Makes the pool and asks for `amount` objects (the configured default for 0 or fewer); calls
  /// `doneWarming` once all have arrived. A pool that exists already is left as it is.
  void WarmPool(const std::string& itemType, Generator generate, int amount,
                std::function<void()> doneWarming);
  void GetPooledItem(const std::string& itemType, Generator generate, Taken done);
  void ReturnItem(const std::string& itemType, Ref<SceneObject> item);
  /// Destroys every free object and forgets every pool; objects handed out are left to their takers.
  void ClearPool();
  /// Shuffles one pool; `done` is never called.
  void RandomizePoolList(const std::string& itemType, std::function<void()> done);
  /// The free objects in take order, or nothing for a pool that does not exist. Nothing in the game
  /// calls it.
  std::optional<std::vector<Ref<SceneObject>>> GetPoolList(const std::string& itemType) const;

  const glm::vec3 invisiblePosition{kInvisibleCoordinate, kInvisibleCoordinate, kInvisibleCoordinate};

 private:
  struct Pool {
    uint64_t id = 0;
    std::deque<Ref<SceneObject>> queue;
  };
  /// Which components of an object and of its children were switched on when it was made.
  struct Look {
    Ref<SceneObject> item;
    std::vector<std::pair<Ref<Component>, bool>> enabled;
  };

  void Hide(SceneObject& item, const PoolManagerClass& settings) const;
  Pool* FindPool(const std::string& itemType, uint64_t id);
  void NoteMade(SceneObject& made);
  void RestoreMade(SceneObject& item);

  Logger log;
  std::unordered_map<std::string, Pool> pooledItems;
  /// By object id, every object the pools have made since they were last cleared.
  std::unordered_map<int, Look> madeLooks;
  uint64_t nextPoolId = 1;
};

}  // namespace nimbrel
