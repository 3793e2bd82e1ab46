/*
 * Keeps queues of hidden scene objects by key and lends them out. WarmPool must create a key
 * before GetPooledItem or ReturnItem will work with it; both only log a warning otherwise. Objects
 * are taken from the front and returned to the back. NoteMade records the component switches of a
 * new object, and RestoreMade puts them back on return. Generators may answer on a later frame, so
 * warming callbacks find their pool again by key and id.
 */
#include "assets/pool_manager.h"

#include <algorithm>
#include <chrono>
#include <random>

#include "foundation/config/asset_config.h"
#include "foundation/config/game_config.h"
#include "platform/scene/scene.h"

namespace nimbrel {
namespace {

// Read anew for each use, so the current configuration decides; the defaults stand in when it has
// no pool settings.
std::shared_ptr<const PoolManagerClass> Settings() {
  const auto config = ConfigProvider::GetGameConfig();
  if (config->PoolSetting) return config->PoolSetting;
  static const auto defaults = std::make_shared<PoolManagerClass>();
  return defaults;
}

}  // namespace

PoolManager::PoolManager() : log("PoolManager") {}

// A parked object stays active; only its position changes.
void PoolManager::Hide(SceneObject& item, const PoolManagerClass& settings) const {
  if (settings.UseInvisiblePositionInsteadOfSetActive) {
    item.SetPosition(invisiblePosition);
  } else {
    item.SetActive(false);
  }
}

// Must run before a taker gets the object, since the taker may change the switches recorded here.
void PoolManager::NoteMade(SceneObject& made) {
  Look look{Ref<SceneObject>(&made), {}};
  made.ForEachInTree([&](SceneObject& object) {
    for (const auto& component : object.Components())
      look.enabled.emplace_back(Ref<Component>(component.get()), component->IsEnabled());
  });
  madeLooks[made.Id()] = std::move(look);
}

void PoolManager::RestoreMade(SceneObject& item) {
  item.SetParent(nullptr, true);
  const auto found = madeLooks.find(item.Id());
  // An object without a record is only taken off its parent. Comparing the object as well as its
  // id keeps a record from being applied to another object with the same id.
  if (found == madeLooks.end() || found->second.item.Get() != &item) return;
  // Walks up the parents, so that a recorded component that now sits outside the item is left
  // alone.
  const auto inItem = [&item](const SceneObject* object) {
    for (; object; object = object->Parent())
      if (object == &item) return true;
    return false;
  };
  for (const auto& [component, enabled] : found->second.enabled) {
    Component* part = component.Get();
    if (part && inItem(&part->Object()) && part->IsEnabled() != enabled) part->SetEnabled(enabled);
  }
}

// The id tells a pool from a later one with the same key. If pool 1 is cleared and the key warmed
// again as pool 2, a late object for pool 1 finds null here and is destroyed.
PoolManager::Pool* PoolManager::FindPool(const std::string& itemType, uint64_t id) {
  const auto found = pooledItems.find(itemType);
  return found != pooledItems.end() && found->second.id == id ? &found->second : nullptr;
}

void PoolManager::WarmPool(const std::string& itemType, Generator generate, int amount,
                           std::function<void()> doneWarming) {
  if (pooledItems.contains(itemType)) return;
  const uint64_t id = nextPoolId++;
  // The entry must exist before the first generate call, because a generator may hand back at
  // once.
  pooledItems[itemType].id = id;
  log.d("Adding ", itemType, " to the pooled items");
  if (amount <= 0) amount = Settings()->DefaultPoolAmount;

  // Shared by the copies of handBack, so they count together. A null object is not counted, so
  // doneWarming is not called if one of the requested objects fails.
  auto created = std::make_shared<int>(0);
  const HandBack handBack = [this, itemType, id, amount, created, doneWarming](Ref<SceneObject> made) {
    if (!made) {
      log.w("Poolitem retunred a null object when tried to create ", itemType);
      return;
    }
    Pool* pool = FindPool(itemType, id);
    if (!pool) {
      // The pool was cleared while this object was on its way; nobody would ever take it.
      made->GetScene().DestroyNow(*made);
      return;
    }
    NoteMade(*made);
    Hide(*made, *Settings());
    pool->queue.push_back(made);
    if (++*created == amount) {
      log.d("Created a total of ", *created, " for ", itemType);
      if (doneWarming) doneWarming();
    }
  };
  for (int i = 0; i < amount; ++i) generate(handBack);
}

void PoolManager::GetPooledItem(const std::string& itemType, Generator generate, Taken done) {
  const auto found = pooledItems.find(itemType);
  if (found == pooledItems.end()) {
    log.w("GetPooledItem: Please warm pool before start using it ", itemType);
    return;
  }
  const auto settings = Settings();
  auto& queue = found->second.queue;
  while (!queue.empty()) {
    const Ref<SceneObject> item = queue.front();
    // The item leaves the queue before done runs, and the queue is not touched afterwards, so done
    // may call the pool again.
    queue.pop_front();
    if (!item) continue;  // destroyed by a scene change while it waited
    // With parking, the item is still far away when it is handed over, and the taker has to place
    // it.
    if (!settings->UseInvisiblePositionInsteadOfSetActive) item->SetActive(true);
    if (done) done(item);
    return;
  }
  if (!settings->PoolExpand) return;
  // The extra object goes straight to the taker and joins the queue only when it is returned. If
  // the generator fails, done receives null.
  generate([this, done](Ref<SceneObject> made) {
    if (made) NoteMade(*made);
    if (made && !Settings()->UseInvisiblePositionInsteadOfSetActive) made->SetActive(true);
    if (done) done(made);
  });
}

void PoolManager::ReturnItem(const std::string& itemType, Ref<SceneObject> item) {
  const auto found = pooledItems.find(itemType);
  if (found == pooledItems.end()) {
    log.w("ReturnItem: Please warm pool before start using it ", itemType);
    return;
  }
  if (!item) return;
  found->second.queue.push_back(item);
  RestoreMade(*item);
  Hide(*item, *Settings());
}

void PoolManager::ClearPool() {
  for (auto& [key, pool] : pooledItems) {
    for (const Ref<SceneObject>& item : pool.queue) {
      if (SceneObject* alive = item.Get()) alive->GetScene().DestroyNow(*alive);
    }
  }
  log.d("Clearing pooledItems");
  // nextPoolId is not reset, so hand-backs still on their way cannot match a new pool.
  pooledItems = {};
  // An object still lent out loses its record too, so a later return does not restore its
  // switches.
  madeLooks = {};
}

void PoolManager::RandomizePoolList(const std::string& itemType, std::function<void()>) {
  const auto found = pooledItems.find(itemType);
  if (found == pooledItems.end()) return;
  std::mt19937 random(
      static_cast<std::mt19937::result_type>(std::chrono::system_clock::now().time_since_epoch().count()));
  // Each item gets a random number and the queue is sorted by it: A, B, C with 9, 2, 5 become B,
  // C, A. Equal numbers keep their old order.
  std::vector<std::pair<uint32_t, Ref<SceneObject>>> drawn;
  for (const auto& item : found->second.queue) drawn.emplace_back(random(), item);
  std::stable_sort(drawn.begin(), drawn.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::deque<Ref<SceneObject>> shuffled;
  for (auto& [number, item] : drawn) shuffled.push_back(std::move(item));
  found->second.queue = std::move(shuffled);
}

// A copy, so changing it leaves the pool alone. It may hold references to destroyed objects, which
// are dropped only when an item is taken or the pool cleared.
std::optional<std::vector<Ref<SceneObject>>> PoolManager::GetPoolList(const std::string& itemType) const {
  const auto found = pooledItems.find(itemType);
  if (found == pooledItems.end()) return std::nullopt;
  return std::vector<Ref<SceneObject>>(found->second.queue.begin(), found->second.queue.end());
}

}  // namespace nimbrel
