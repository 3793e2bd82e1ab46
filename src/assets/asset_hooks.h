#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/scene/ref.h"

namespace nimbrel {

class AudioSystem;
class BundleCache;
class Component;
class SceneObject;
struct Material;
class TestLabHarness;

/// What asset delivery needs of the running game, filled by the app when it starts: the device's
/// bundle cache (which the app polls each frame, with its HTTP client), the sound output that clips
/// are decoded for, the behaviour that downloads and loads run their tasks on, and the restart of the
/// session once a bundle cannot be had.
struct AssetHooks {
  BundleCache* cache = nullptr;
  AudioSystem* audio = nullptr;
  /// The session's host behaviour, or null while there is none.
  std::function<Component*()> taskHost;
  /// Throws the session away and builds a new one, telling the player why; tasks on the host stop
  /// with it.
  std::function<void(const std::string& reason)> restartGame;
  /// Tells the player that the game cannot go on for now, with a dialog whose OK restarts the session:
  /// what a bundle does in place of restarting once restarts no longer bring it.
  std::function<void(const std::string& reason)> askToTryAgain;

  // What the server's asset commands make through the rest of the game.
  /// A bare ship of the named template of "Spaceships.prefab", with its camera rig and smoke; throws
  /// for a name that no configured ship answers to.
  std::function<void(const std::string& name, bool enableCamera, std::function<void(Ref<SceneObject>)> done)>
      spaceShip;
  /// Makes a sky material of the bundle (a random one of "Skyboxes.mat" when none is named) the scene's
  /// sky; with no name, the bundle's own material.
  std::function<void(std::optional<std::string> assetBundle, std::optional<std::string> name,
                     std::function<void(std::shared_ptr<Material>)> done)>
      loadSkybox;
  /// Makes the object's recording button call for attention; false when the object has none.
  std::function<bool(SceneObject& button)> highlight;
  /// The device test lab, made when a self-test has to report its end.
  std::function<std::shared_ptr<TestLabHarness>()> makeTestLab;

  static void Set(AssetHooks hooks);
  static const AssetHooks& Get();
  /// The behaviour to start tasks on: the host when there is one, else the first live behaviour of the
  /// scene. Null when neither exists.
  static Component* TaskHost();
};

}  // namespace nimbrel
