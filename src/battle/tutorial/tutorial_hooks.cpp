/*
 * Keeps one set of hooks for the whole program in a function-local static, so Get before Set
 * returns empty hooks; Set replaces them all.
 */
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
void TutorialHooks::EnableSwipe(bool enabled) {
  if (const auto& swipe = Current().enableSwipe) swipe(enabled);
}
const TutorialHooks& TutorialHooks::Get() {
  return Current();
}

}  // namespace nimbrel
