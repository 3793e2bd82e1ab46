#pragma once

namespace nimbrel {

/// Registers every interface class with the component table, so that templates may name them. The
/// app calls it once at start, with the game's own classes.
void RegisterUiComponents();

}  // namespace nimbrel
