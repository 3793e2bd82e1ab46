#pragma once

namespace nimbrel {

class Engine;

/// What the hangar's screens reach through the app: leaving the game or putting it behind the launcher,
/// the reminders of the collectors, the drags of the orbiting camera and the carousels reported to the
/// server, the server's pointing at a button, and the display's density for the on-screen stick.
/// Fills the hangar's hooks for a run of the engine; called once the asset hooks are set.
void InstallHangarHooks(Engine& engine);

}  // namespace nimbrel
