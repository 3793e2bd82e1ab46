#pragma once

namespace nimbrel {

/// Fills the hooks through which the battle's ships reach what is built beside and above them: the
/// pooled smoke, spawn flashes and shot views of the ship view, the full ship and the sky of the
/// server's asset commands, the pick-up state that the pilots read, and the music player's volume,
/// one-shot sounds and sound objects of the interface. Call once the asset and interface hooks are
/// set; it adds to them.
void InstallShipHooks();

}  // namespace nimbrel
