#pragma once

namespace nimbrel {

class AudioSystem;
class Scene;

/// Where the scene's sound sources play: the game's one sound output, set by the engine once it is
/// open (a test sets its own). Without one, sources keep their settings and play nothing.
namespace Sound {

void SetSystem(AudioSystem* system);
AudioSystem* System();

/// Once a frame, after every object has moved: the listener takes the place and facing of the scene's
/// enabled audio listener, and each spatial source the place of its object.
void Follow(Scene& scene);

}  // namespace Sound
}  // namespace nimbrel
