#pragma once

namespace nimbrel::server {

class HandlerTable;

/// The way into the hangar once its bundles are loaded: the scene, and, when the hangar has started,
/// its sky, deck and effects and the pilot's selected ship, then the fly-in and the hangar's music.
void AddHangarEntry(HandlerTable& table);

}  // namespace nimbrel::server
