#pragma once
// What the audio classes share of OpenAL: the device and context that every buffer and source needs,
// kept alive by each of them so that none outlives it.

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <glm/vec3.hpp>

#include "platform/audio/audio_system.h"

namespace nimbrel {

struct AudioSystem::Native {
  AudioOutput output = AudioOutput::None;
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
  int sampleRate = 0;

  ~Native();
  bool Playing() const { return output != AudioOutput::None; }
};

/// The game is left-handed with z ahead; OpenAL is right-handed with -z ahead.
inline glm::vec3 ToOpenAl(glm::vec3 v) {
  return {v.x, v.y, -v.z};
}

}  // namespace nimbrel
