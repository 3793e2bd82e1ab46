/*
 * Numbers new models, ignores collisions by default and announces destruction to subscribers.
 */
#include "foundation/scene/model.h"

namespace nimbrel {

Model::Model() : id(globalId++ + Offset) {}

void Model::Collide(Model& other) {
  (void)other;
}

void Model::Destroy() {
  OnDestroy.Raise(*this);
}

}  // namespace nimbrel
