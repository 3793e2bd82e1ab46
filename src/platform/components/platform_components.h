#pragma once

namespace nimbrel {

/// Lets templates name the engine's own components: cameras, the screen blur, renderers, lights, the
/// sky, particles, lines, colliders, sound sources and listeners, and the follow rig. Safe to call
/// more than once.
void RegisterPlatformComponents();

}  // namespace nimbrel
