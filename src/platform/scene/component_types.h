#pragma once

#include <string_view>
#include <vector>

#include "platform/scene/reflection.h"

namespace nimbrel {

/// The component classes that templates may name. The game registers each class once, at start,
/// from one table; a class that no template names need not be registered.
namespace ComponentTypes {

/// Throws std::logic_error when another class is registered under the same name.
void Register(const ComponentType& type);
template <class T>
void Register() {
  Register(T::StaticType());
}
/// The registered class of that name, or null.
const ComponentType* Find(std::string_view name);
std::vector<std::string_view> Names();

}  // namespace ComponentTypes
}  // namespace nimbrel
