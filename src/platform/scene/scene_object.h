#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/ext/quaternion_float.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/scene/component.h"

namespace nimbrel {

class Scene;

/// One thing in the scene: a name that the server and the interface use to find it, a tag and a
/// layer that searches and collision masks use, an active flag, ordered children and a placement
/// relative to its parent. The world is left-handed, y up and z forward; Euler angles are degrees
/// turned about z, then x, then y. The scene owns every object; hold a Ref<SceneObject> across
/// frames.
class SceneObject : public std::enable_shared_from_this<SceneObject> {
 public:
  static constexpr int kLayerCount = 32;

  SceneObject(Scene& scene, std::string name, int id);
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject();

  Scene& GetScene() const { return *scene; }
  int Id() const { return id; }
  const std::string& Name() const { return name; }
  void SetName(std::string value) { name = std::move(value); }
  const std::string& Tag() const { return tag; }
  void SetTag(std::string value);
  bool CompareTag(std::string_view value) const { return tag == value; }
  int Layer() const { return layer; }
  /// Throws std::out_of_range outside 0 to 31.
  void SetLayer(int value);

  bool IsActiveSelf() const { return activeSelf; }
  bool IsActiveInHierarchy() const { return activeInHierarchy; }
  void SetActive(bool value);
  bool IsDestroyed() const { return destroyed; }
  bool IsKeptAcrossLoads() const { return keptAcrossLoads; }
  /// Lets the object and its children survive scene loads. Only a root object can: under a parent
  /// it is destroyed with that parent, and the engine log says so.
  void KeepAcrossLoads();

  // Hierarchy.
  SceneObject* Parent() const { return parent; }
  SceneObject& Root();
  /// Moves the object under `newParent` (null for the scene's root), last among its children. With
  /// `keepWorldPlacement` it stays where it is in the world; otherwise its local placement stays.
  /// Throws std::invalid_argument for a parent that lies inside the object itself or in another scene.
  void SetParent(SceneObject* newParent, bool keepWorldPlacement = true);
  const std::vector<SceneObject*>& Children() const { return children; }
  size_t ChildCount() const { return children.size(); }
  /// Throws std::out_of_range past the last child.
  SceneObject& Child(size_t index) const;
  size_t SiblingIndex() const;
  void SetSiblingIndex(size_t index);
  /// The descendant at a path of child names ("CameraRig(Clone)/Pivot"), inactive ones included;
  /// an empty path is the object itself. Null when any step is missing.
  SceneObject* FindChild(std::string_view path) const;
  /// The first descendant of that name, depth first, itself included.
  SceneObject* FindInChildren(std::string_view childName, bool includeInactive) const;
  bool IsChildOf(const SceneObject& ancestor) const;

  // Placement.
  glm::vec3 LocalPosition() const { return localPosition; }
  void SetLocalPosition(glm::vec3 position);
  glm::quat LocalRotation() const { return localRotation; }
  void SetLocalRotation(glm::quat rotation);
  glm::vec3 LocalEulerAngles() const;
  void SetLocalEulerAngles(glm::vec3 degrees);
  glm::vec3 LocalScale() const { return localScale; }
  void SetLocalScale(glm::vec3 scale);

  glm::vec3 Position() const;
  void SetPosition(glm::vec3 position);
  glm::quat Rotation() const;
  void SetRotation(glm::quat rotation);
  glm::vec3 EulerAngles() const;
  void SetEulerAngles(glm::vec3 degrees);
  void SetPositionAndRotation(glm::vec3 position, glm::quat rotation);
  /// The scale of the object in the world, ignoring any skew its parents add.
  glm::vec3 LossyScale() const;
  glm::vec3 Forward() const;
  glm::vec3 Right() const;
  glm::vec3 Up() const;
  /// Turns the object's forward axis toward a point, keeping `worldUp` as up.
  void LookAt(glm::vec3 point, glm::vec3 worldUp = {0, 1, 0});

  /// Grows each time the world placement changes after it was last read: an unchanged version means
  /// an unchanged placement.
  uint64_t PlacementVersion() const { return placementVersion; }

  const glm::mat4& LocalToWorld() const;
  glm::mat4 WorldToLocal() const;
  glm::vec3 TransformPoint(glm::vec3 local) const;
  glm::vec3 InverseTransformPoint(glm::vec3 world) const;
  glm::vec3 TransformDirection(glm::vec3 local) const;
  glm::vec3 InverseTransformDirection(glm::vec3 world) const;

  // Components.
  template <class T>
  T& AddComponent();
  /// Adds a component of a declared class; throws TemplateError for one that cannot be made.
  Component& AddComponent(const ComponentType& type);
  std::span<const std::shared_ptr<Component>> Components() const { return components; }
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  /// Calls `visit` for each of the object's components of that class, in order, as GetComponents
  /// would list them but without making the list; `visit` must not add or remove components.
  template <class T, class Visit>
  void ForEachComponent(Visit&& visit) const;
  /// On the object or its descendants, depth first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  /// On the object or its ancestors, nearest first.
  template <class T>
  T* GetComponentInParent() const;

  /// Calls `visit` for the object and every descendant, depth first, parents before children.
  template <class Visit>
  void ForEachInTree(Visit&& visit, bool includeInactive = true);

 private:
  friend class Scene;
  friend struct TreeBuilder;

  void MarkPlacementChanged();
  void UpdateWorld() const;

  Scene* scene;
  std::string name;
  std::string tag = "Untagged";
  int id;
  int layer = 0;
  bool activeSelf = true;
  bool activeInHierarchy = false;
  bool attached = false;
  bool keptAcrossLoads = false;
  bool destroying = false;
  bool destroyed = false;
  bool destroyQueued = false;
  SceneObject* parent = nullptr;
  std::vector<SceneObject*> children;
  std::vector<std::shared_ptr<Component>> components;
  size_t ownerSlot = 0;

  glm::vec3 localPosition{0};
  glm::quat localRotation{1, 0, 0, 0};
  glm::vec3 localScale{1};
  uint64_t placementVersion = 0;
  mutable bool worldDirty = true;
  mutable glm::mat4 localToWorld{1};
  mutable glm::quat worldRotation{1, 0, 0, 0};
};

template <class T>
T& SceneObject::AddComponent() {
  static_assert(std::is_same_v<typename T::Self, T>, "declare the class with NIMBREL_COMPONENT");
  return static_cast<T&>(AddComponent(T::StaticType()));
}

template <class T>
T* SceneObject::GetComponent() const {
  for (const auto& component : components) {
    if (component->IsDestroyed()) continue;
    if (auto* found = ComponentAs<T>(component.get())) return found;
  }
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
  std::vector<T*> found;
  for (const auto& component : components) {
    if (component->IsDestroyed()) continue;
    if (auto* match = ComponentAs<T>(component.get())) found.push_back(match);
  }
  return found;
}

template <class T, class Visit>
void SceneObject::ForEachComponent(Visit&& visit) const {
  for (const auto& component : components) {
    if (component->IsDestroyed()) continue;
    if (auto* match = ComponentAs<T>(component.get())) visit(*match);
  }
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy) return nullptr;
  if (T* found = GetComponent<T>()) return found;
  for (SceneObject* child : children) {
    if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
  }
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> found;
  const_cast<SceneObject*>(this)->ForEachInTree(
      [&](SceneObject& object) {
        for (T* match : object.GetComponents<T>()) found.push_back(match);
      },
      includeInactive);
  return found;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
  for (const SceneObject* at = this; at; at = at->parent) {
    if (T* found = at->GetComponent<T>()) return found;
  }
  return nullptr;
}

template <class Visit>
void SceneObject::ForEachInTree(Visit&& visit, bool includeInactive) {
  if (!includeInactive && !activeInHierarchy) return;
  visit(*this);
  for (size_t i = 0; i < children.size(); ++i) children[i]->ForEachInTree(visit, includeInactive);
}

template <class T>
T* Component::GetComponent() const {
  return object->GetComponent<T>();
}

}  // namespace nimbrel
