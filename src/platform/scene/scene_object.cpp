/*
 * Keeps scene objects in a tree and works out where each one lies in the world. Local position,
 * rotation and scale are the stored truth; the world matrix and world rotation are caches, marked
 * stale down the tree when a local value changes and rebuilt through the parents on the next read.
 * World setters convert into the parent's space and end in the local setters. Moves between
 * parents go through the scene's Detach and Attach, and RefreshActivity then follows.
 */
#include "platform/scene/scene_object.h"

#include <algorithm>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/engine_log.h"
#include "platform/core/rotation.h"
#include "platform/scene/scene.h"

namespace nimbrel {

SceneObject::SceneObject(Scene& scene, std::string name, int id)
    : scene(&scene), name(std::move(name)), id(id) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetTag(std::string value) {
  if (tag == value) return;
  tag = std::move(value);
  // The scene's counter covers more than movement: a new tag or layer raises it too, while setting
  // the same value again does not.
  ++scene->placementChanges;
}

void SceneObject::SetLayer(int value) {
  if (value < 0 || value >= kLayerCount) throw std::out_of_range("a layer lies from 0 to 31");
  if (layer == value) return;
  layer = value;
  ++scene->placementChanges;
}

void SceneObject::SetActive(bool value) {
  if (activeSelf == value) return;
  activeSelf = value;
  // Before the object is attached only the flag is stored; Template::Instantiate and
  // SceneData::Build call RefreshActivity themselves after attaching.
  if (!destroyed && attached) scene->RefreshActivity(*this);
}

void SceneObject::KeepAcrossLoads() {
  if (parent) {
    EngineLog::Warning("Only an object at the scene's root can survive scene loads: " + name);
    return;
  }
  keptAcrossLoads = true;
}

SceneObject& SceneObject::Root() {
  SceneObject* at = this;
  while (at->parent) at = at->parent;
  return *at;
}

void SceneObject::SetParent(SceneObject* newParent, bool keepWorldPlacement) {
  if (destroyed) detail::ThrowMissingObject();
  if (newParent) {
    if (newParent->destroyed || newParent->destroying) detail::ThrowMissingObject();
    if (&newParent->GetScene() != scene) throw std::invalid_argument("the parent lies in another scene");
    // Checked before anything changes, so a refused move leaves the tree as it was. A parent
    // inside the object would close a loop that Root and IsChildOf would walk without end.
    if (newParent == this || newParent->IsChildOf(*this))
      throw std::invalid_argument("an object cannot be moved under itself");
  }
  // These are computed through the current parent, so they must be read before Detach.
  const glm::vec3 worldPosition = Position();
  const glm::quat worldRotation = Rotation();
  const glm::vec3 worldScale = LossyScale();
  scene->Detach(*this);
  scene->Attach(*this, newParent);
  if (keepWorldPlacement) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    const glm::vec3 parentScale = newParent ? newParent->LossyScale() : glm::vec3(1);
    // Undoes the parent's scale on each axis: a world scale of 6 under a parent scale of 2 becomes
    // a local 3. A parent axis of 0 cannot be divided by, so the world value is stored unchanged.
    for (int axis = 0; axis < 3; ++axis)
      localScale[axis] = parentScale[axis] == 0 ? worldScale[axis] : worldScale[axis] / parentScale[axis];
    // The loop writes localScale without going through SetLocalScale, so the change is marked
    // here.
    MarkPlacementChanged();
  }
  scene->RefreshActivity(*this);
}

SceneObject& SceneObject::Child(size_t index) const {
  if (index >= children.size())
    throw std::out_of_range("no child at index " + std::to_string(index) + " of " + name);
  return *children[index];
}

size_t SceneObject::SiblingIndex() const {
  const auto& siblings = parent ? parent->children : scene->Roots();
  // When the object is not in the list, find returns the end and the result is the list's size.
  return static_cast<size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void SceneObject::SetSiblingIndex(size_t index) {
  if (!attached) return;
  auto& siblings = parent ? parent->children : scene->roots;
  const auto at = std::find(siblings.begin(), siblings.end(), this);
  siblings.erase(at);
  // The index counts places among the other siblings, because the object is already taken out: in
  // A, B, C, moving A to 1 gives B, A, C, and 2 or more puts it last.
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(std::min(index, siblings.size())), this);
}

// Takes the first child that matches each step and does not go back: with two children named Arm,
// "Arm/Hand" looks only under the first. A name that contains a slash cannot be matched.
SceneObject* SceneObject::FindChild(std::string_view path) const {
  const SceneObject* at = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    const SceneObject* next = nullptr;
    for (const SceneObject* child : at->children) {
      if (child->name == step) {
        next = child;
        break;
      }
    }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<SceneObject*>(at);
}

SceneObject* SceneObject::FindInChildren(std::string_view childName, bool includeInactive) const {
  // An inactive object ends the search of its whole branch, not just of itself.
  if (!includeInactive && !activeInHierarchy) return nullptr;
  if (name == childName) return const_cast<SceneObject*>(this);
  for (const SceneObject* child : children) {
    if (SceneObject* found = child->FindInChildren(childName, includeInactive)) return found;
  }
  return nullptr;
}

// An object is not its own child, which is why SetParent compares for equality separately.
bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
  for (const SceneObject* at = parent; at; at = at->parent)
    if (at == &ancestor) return true;
  return false;
}

// ---- Placement.

void SceneObject::MarkPlacementChanged() {
  // A dirty object's descendants are all dirty already: reading any of them cleans its parents first.
  if (worldDirty) return;
  worldDirty = true;
  // Counts only the step from clean to dirty, so several setters with no read between them add
  // one. A new object starts dirty, and placing it before its first read leaves the version at 0.
  ++placementVersion;
  ++scene->placementChanges;
  for (SceneObject* child : children) child->MarkPlacementChanged();
}

void SceneObject::UpdateWorld() const {
  if (!worldDirty) return;
  // Applied right to left: scale, then rotation, then translation. With scale 2, no rotation and
  // position (5, 0, 0), the local point (1, 0, 0) lands at (7, 0, 0).
  glm::mat4 local = glm::translate(glm::mat4(1), localPosition) * glm::mat4_cast(localRotation) *
                    glm::scale(glm::mat4(1), localScale);
  if (parent) {
    // Cleans the ancestors first, which is what lets MarkPlacementChanged stop at an object that
    // is already dirty.
    localToWorld = parent->LocalToWorld() * local;
    // Kept beside the matrix because the matrix also carries scale and skew, which would spoil a
    // rotation read back from it.
    worldRotation = parent->Rotation() * localRotation;
  } else {
    localToWorld = local;
    worldRotation = localRotation;
  }
  worldDirty = false;
}

void SceneObject::SetLocalPosition(glm::vec3 position) {
  localPosition = position;
  MarkPlacementChanged();
}

void SceneObject::SetLocalRotation(glm::quat rotation) {
  localRotation = glm::normalize(rotation);
  MarkPlacementChanged();
}

glm::vec3 SceneObject::LocalEulerAngles() const {
  return RotationToEuler(localRotation);
}

void SceneObject::SetLocalEulerAngles(glm::vec3 degrees) {
  SetLocalRotation(EulerToRotation(degrees));
}

void SceneObject::SetLocalScale(glm::vec3 scale) {
  localScale = scale;
  MarkPlacementChanged();
}

glm::vec3 SceneObject::Position() const {
  return glm::vec3(LocalToWorld()[3]);
}

void SceneObject::SetPosition(glm::vec3 position) {
  SetLocalPosition(parent ? glm::vec3(parent->WorldToLocal() * glm::vec4(position, 1)) : position);
}

glm::quat SceneObject::Rotation() const {
  UpdateWorld();
  return worldRotation;
}

void SceneObject::SetRotation(glm::quat rotation) {
  // World rotation is parent times local, so the parent's inverse goes on the left: 120 degrees
  // about y under a parent turned 90 about y gives a local 30.
  SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * rotation : rotation);
}

glm::vec3 SceneObject::EulerAngles() const {
  return RotationToEuler(Rotation());
}

void SceneObject::SetEulerAngles(glm::vec3 degrees) {
  SetRotation(EulerToRotation(degrees));
}

void SceneObject::SetPositionAndRotation(glm::vec3 position, glm::quat rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

glm::vec3 SceneObject::LossyScale() const {
  return parent ? parent->LossyScale() * localScale : localScale;
}

glm::vec3 SceneObject::Forward() const {
  return Rotation() * glm::vec3(0, 0, 1);
}

glm::vec3 SceneObject::Right() const {
  return Rotation() * glm::vec3(1, 0, 0);
}

glm::vec3 SceneObject::Up() const {
  return Rotation() * glm::vec3(0, 1, 0);
}

void SceneObject::LookAt(glm::vec3 point, glm::vec3 worldUp) {
  const glm::vec3 direction = point - Position();
  // A point at the object's own position gives no direction, so the rotation stays as it is.
  if (direction == glm::vec3(0)) return;
  SetRotation(LookRotation(direction, worldUp));
}

// The reference is to the cache itself, so its contents change once the object is moved and read
// again; copy it to keep a placement.
const glm::mat4& SceneObject::LocalToWorld() const {
  UpdateWorld();
  return localToWorld;
}

glm::mat4 SceneObject::WorldToLocal() const {
  return glm::inverse(LocalToWorld());
}

glm::vec3 SceneObject::TransformPoint(glm::vec3 local) const {
  return glm::vec3(LocalToWorld() * glm::vec4(local, 1));
}

glm::vec3 SceneObject::InverseTransformPoint(glm::vec3 world) const {
  return glm::vec3(WorldToLocal() * glm::vec4(world, 1));
}

glm::vec3 SceneObject::TransformDirection(glm::vec3 local) const {
  // Uses the rotation alone, so position and scale have no effect and the length is kept.
  return Rotation() * local;
}

glm::vec3 SceneObject::InverseTransformDirection(glm::vec3 world) const {
  return glm::inverse(Rotation()) * world;
}

// ---- Components.

Component& SceneObject::AddComponent(const ComponentType& type) {
  if (destroyed || destroying) detail::ThrowMissingObject();
  return scene->AttachComponent(*this, type.Create());
}

}  // namespace nimbrel
