/*
 * Base behaviour for views: keep the model, ignore time steps, and ask the concerned object's own
 * scene to destroy it.
 */
#include "foundation/scene/view.h"

#include "platform/scene/scene.h"

namespace nimbrel {

void View::Init(std::shared_ptr<nimbrel::Model> shown) {
  model = std::move(shown);
}

void View::UpdateTime(float time) {
  (void)time;
}

void View::SelfDestroy() {
  GetScene().Destroy(Object());
}

void View::DestroyGameObject(SceneObject& other) {
  other.GetScene().Destroy(other);
}

}  // namespace nimbrel
