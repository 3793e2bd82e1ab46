#include "battle/tutorial/tutorial_hooks.h"

namespace nimbrel {

namespace {
TutorialHooks& Current() {
  static TutorialHooks hooks;
  return hooks;
}
}  // namespace

void TutorialHooks::Set(TutorialHooks hooks) {
  Current() = std::move(hooks);
}
const TutorialHooks& TutorialHooks::Get() {
  return Current();
}

}  // namespace nimbrel
