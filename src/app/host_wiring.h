#pragma once

#include "client/host/client_hooks.h"
#include "foundation/scene/registry.h"

namespace nimbrel {

/// Fills the calls of the host and of the registry that reach the camera rig and the interface's
/// panels: the main camera taken back to the scene's root, zoomed out, when the game restarts, the
/// carousels' swiping given back then, and the anchored position by which the hangar finds its
/// pop-ups open and closes them all.
namespace HostWiring {

void AddHostHooks(ClientHooks& hooks);
void AddPanelHooks(Registry::Hooks& hooks);

}  // namespace HostWiring
}  // namespace nimbrel
