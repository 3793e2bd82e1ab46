/*
 * Keeps one process-wide set of hooks, which Set replaces whole, and finds a behaviour for tasks
 * from those hooks or from the current scene.
 */
#include "assets/asset_hooks.h"

#include "platform/scene/scene.h"

namespace nimbrel {
namespace {

struct HookState {
  AssetHooks hooks;
  Ref<Component> fallbackHost;
};

HookState& State() {
  static HookState state;
  return state;
}

}  // namespace

void AssetHooks::Set(AssetHooks hooks) {
  State().hooks = std::move(hooks);
}

const AssetHooks& AssetHooks::Get() {
  return State().hooks;
}

Component* AssetHooks::TaskHost() {
  HookState& state = State();
  if (state.hooks.taskHost) {
    if (Component* host = state.hooks.taskHost()) return host;
  }
  // The behaviour found earlier serves only while it is active; after that the scene is searched
  // again.
  if (Component* kept = state.fallbackHost.Get(); kept && kept->IsActiveAndEnabled()) return kept;
  if (!Scene::HasCurrent()) return nullptr;
  Component* found = Scene::Current().FindComponent<Component>();
  state.fallbackHost = found;
  return found;
}

}  // namespace nimbrel
