/*
 * Holds the program's single set of hooks, which starts empty and is replaced whole.
 */
#include "ui/ui_hooks.h"

namespace nimbrel {
namespace {

UiHooks& Slot() {
  static UiHooks hooks;
  return hooks;
}

}  // namespace

const UiHooks& UiHooks::Current() {
  return Slot();
}

void UiHooks::Set(UiHooks hooks) {
  Slot() = std::move(hooks);
}

}  // namespace nimbrel
