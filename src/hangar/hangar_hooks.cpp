/*
 * Keeps one set of hooks for the whole process, empty until Set replaces it as a whole.
 */
#include "hangar/hangar_hooks.h"

namespace nimbrel {
namespace {
HangarHooks& Stored() {
  static HangarHooks hooks;
  return hooks;
}
}  // namespace

const HangarHooks& HangarHooks::Current() {
  return Stored();
}

void HangarHooks::Set(HangarHooks hooks) {
  Stored() = std::move(hooks);
}

}  // namespace nimbrel
