#pragma once

namespace nimbrel::server {

class HandlerTable;

/// The way into the hangar once its bundles are loaded: the hangar's scene. What the hangar holds is
/// sent when its controller has started (see the hangar's conversation).
void AddHangarEntry(HandlerTable& table);

}  // namespace nimbrel::server
