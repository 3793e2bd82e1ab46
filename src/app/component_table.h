#pragma once

namespace nimbrel {

/// The component classes that scenes and templates may name, registered once at start-up.
namespace ComponentTable {
void RegisterAll();
}

}  // namespace nimbrel
