#pragma once

#include <functional>
#include <string>

namespace nimbrel {

class AudioSystem;
class BundleCache;
class Component;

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

  static void Set(AssetHooks hooks);
  static const AssetHooks& Get();
  /// The behaviour to start tasks on: the host when there is one, else the first live behaviour of the
  /// scene. Null when neither exists.
  static Component* TaskHost();
};

}  // namespace nimbrel
