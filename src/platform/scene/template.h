#pragma once
// Templates and scenes are data. A template is one tree of objects in JSON, already resolved (the
// content builder has applied every "extends"):
//
//   {
//     "name": "Spaceship0",                      the root's name; a copy is named "Spaceship0(Clone)"
//     "tag": "Player", "layer": 8,               default "Untagged" and 0
//     "active": true,                            default true; an inactive root makes nothing yet
//     "position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1],
//                                                local placement; rotation in Euler degrees
//     "components": [
//       {"type": "PlayerView", "enabled": true,  a registered class name; enabled defaults to true
//        "fields": {"speed": 7,                  numbers, texts, bools; vectors and rectangles as lists
//                   "tint": "#FFBB6FFF",          colours as lists or "#RRGGBB[AA]"
//                   "camera": "CameraRig/Pivot", a reference: the path of names from the root
//                                                ("" is the root itself, null is empty)
//                   "skin": "Hull.png",          an asset, found by the template's asset resolver
//                   "onClick": [{"target": "", "component": "HangarUI", "method": "ToBattle"}]}}
//     ],
//     "children": [ { ...the same form... } ]
//   }
//
// A scene is {"name": "Battle", "objects": [ ...trees of the same form... ]}; its references start
// with the name of one of its root objects. Unknown keys, classes, fields, methods and references are
// refused with a TemplateError naming the place.

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/scene/reflection.h"

namespace nimbrel {

class Scene;
class SceneObject;

/// Finds the assets that template fields name: the bundle that holds a template supplies one.
class AssetResolver {
 public:
  virtual ~AssetResolver() = default;
  /// The asset of that kind and name, or null when there is none.
  virtual std::shared_ptr<void> Resolve(std::type_index kind, std::string_view name) = 0;
};

namespace detail {
struct ObjectData;
}

/// A parsed template, ready to make copies of. Copies share nothing with each other.
class Template {
 public:
  /// Throws TemplateError; `source` names the file in messages.
  static Template Parse(std::string_view json, std::string source = "template");

  const std::string& Name() const;
  void SetAssetResolver(std::shared_ptr<AssetResolver> resolver) { assets = std::move(resolver); }

  /// Builds a copy under `parent` (at the root without one). Every field of the whole tree is set
  /// before any component is created; an inactive root leaves that until it is first activated.
  SceneObject& Instantiate(Scene& scene, SceneObject* parent = nullptr) const;

 private:
  std::shared_ptr<const detail::ObjectData> root;
  std::string source;
  std::shared_ptr<AssetResolver> assets;
};

/// A parsed scene; Scene::LoadScene builds it in place of the current one.
class SceneData {
 public:
  static SceneData Parse(std::string_view json, std::string source = "scene");

  const std::string& Name() const { return name; }
  void SetAssetResolver(std::shared_ptr<AssetResolver> resolver) { assets = std::move(resolver); }

 private:
  friend class Scene;
  /// Adds the scene's objects to the scene's root and activates them.
  void Build(Scene& scene) const;

  std::string name;
  std::string source;
  std::vector<std::shared_ptr<const detail::ObjectData>> objects;
  std::shared_ptr<AssetResolver> assets;
};

}  // namespace nimbrel
