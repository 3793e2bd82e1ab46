#pragma once

#include <memory>

#include "foundation/scene/model.h"
#include "platform/scene/scene_object.h"

namespace nimbrel {

/// The component on a scene object that shows a model: the views of ships, shots, beacons, pickable
/// weapons, trackers and the heads-up display derive from it. Its owner steps it with UpdateTime.
class View : public Component {
 public:
  std::shared_ptr<nimbrel::Model> Model() const { return model; }
  void SetModel(std::shared_ptr<nimbrel::Model> value) { model = std::move(value); }

  /// Stores the model; overrides call this first and then set themselves up.
  virtual void Init(std::shared_ptr<nimbrel::Model> shown);
  /// The view's step, called with the game time by its owner.
  virtual void UpdateTime(float time);
  /// Destroys the view's own object at the end of the frame.
  virtual void SelfDestroy();

  NIMBREL_COMPONENT(View, Component)

 protected:
  View() = default;
  /// Destroys another object at the end of the frame.
  void DestroyGameObject(SceneObject& other);

  /// For subclasses; the base never sets it.
  bool initialized = false;

 private:
  std::shared_ptr<nimbrel::Model> model;
};

}  // namespace nimbrel
