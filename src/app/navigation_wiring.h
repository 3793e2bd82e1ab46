#pragma once

namespace nimbrel {

/// Lets the pilots' navigation build a graph over the battle's scene when it is asked for one before
/// the arena's stored graph has been set.
void InstallNavigationSource();

}  // namespace nimbrel
