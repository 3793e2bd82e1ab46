#pragma once

#include "render_scene.h"

namespace nimbrel {
class Engine;
}

namespace nimbrel::bench {

/// The drawing benchmark's battle, set up in the engine's scene as the game sets up a battle: scene
/// objects carrying a camera, lights, the sky, mesh renderers, particle systems and lines, with the
/// heads-up display handed to the frame collector through the interface hook. `battle` must outlive
/// the engine's frames, since the hook reads its quads.
void PlaceBattle(Engine& engine, const BattleScene& battle);

}  // namespace nimbrel::bench
