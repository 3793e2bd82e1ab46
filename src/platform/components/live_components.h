#pragma once

#include <algorithm>
#include <span>
#include <vector>

#include "platform/render/debug_drawing.h"

namespace nimbrel {

class AudioListener;
class AudioSourceComponent;
class CameraComponent;
class LensFlareLayer;
class LightComponent;
class LineRenderer;
class MeshRenderer;
class ParticleSystemComponent;
class Skybox;

/// Components of one kind that are enabled on active objects, in the order they were enabled. A
/// component joins in OnEnable and leaves in OnDisable, so what is inactive is never looked at.
template <class T>
class LiveList {
 public:
  void Add(T* item) {
    if (std::find(items.begin(), items.end(), item) == items.end()) items.push_back(item);
  }
  void Remove(T* item) { std::erase(items, item); }
  std::span<T* const> Items() const { return items; }
  bool Empty() const { return items.empty(); }
  T* First() const { return items.empty() ? nullptr : items.front(); }

 private:
  std::vector<T*> items;
};

/// What one scene shows and plays this frame: the lists the frame collector and the sound step walk
/// instead of searching the whole scene, and the scene's debug lines. Kept as a service of the scene.
struct LiveComponents {
  LiveList<CameraComponent> cameras;
  LiveList<LightComponent> lights;
  LiveList<LensFlareLayer> flares;
  LiveList<MeshRenderer> meshes;
  LiveList<ParticleSystemComponent> particles;
  LiveList<LineRenderer> lines;
  LiveList<Skybox> skyboxes;
  LiveList<AudioSourceComponent> sounds;
  LiveList<AudioListener> listeners;
  DebugDrawing debug;
};

}  // namespace nimbrel
