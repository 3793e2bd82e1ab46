/*
 * Opens one OpenAL output: the sound device, or else a loopback device that is mixed only when the
 * game asks. Open skips the first when headless and falls back to a bare Native when neither can
 * be had. The result sits in a shared Native, whose destructor closes it. Advance and Render draw
 * from the same loopback device, so a call to either moves the sound on for both.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_native.h"
#include "platform/core/engine_log.h"

namespace nimbrel {
namespace {

constexpr int kStereo = 2;
constexpr int kRenderChunkFrames = 4096;
constexpr float kLongestAdvance = 1;

// Expects a Native whose device is open. When this fails, dropping the last pointer runs ~Native,
// which destroys the context and closes the device, so callers have nothing to undo.
std::shared_ptr<AudioSystem::Native> StartContext(std::shared_ptr<AudioSystem::Native> native,
                                                  const ALCint* attributes) {
  native->context = alcCreateContext(native->device, attributes);
  if (!native->context || !alcMakeContextCurrent(native->context)) return nullptr;
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  ALCint rate = 0;
  alcGetIntegerv(native->device, ALC_FREQUENCY, 1, &rate);
  // OpenLoopback has already stored the rate it asks for; OpenDevice leaves it to be read from the
  // device here.
  if (native->sampleRate == 0) native->sampleRate = rate;
  return native;
}

std::shared_ptr<AudioSystem::Native> OpenDevice(const std::string& name) {
  auto native = std::make_shared<AudioSystem::Native>();
  native->device = alcOpenDevice(name.empty() ? nullptr : name.c_str());
  if (!native->device) return nullptr;
  native->output = AudioOutput::Device;
  return StartContext(std::move(native), nullptr);
}

std::shared_ptr<AudioSystem::Native> OpenLoopback(int sampleRate) {
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
  // Loopback is an OpenAL Soft extension, so its functions are looked up at run time.
  auto open =
      reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (!open || !render) return nullptr;
  auto native = std::make_shared<AudioSystem::Native>();
  native->device = open(nullptr);
  if (!native->device) return nullptr;
  native->output = AudioOutput::GameClock;
  native->renderSamples = render;
  native->sampleRate = sampleRate;
  // Plain stereo panning, so that left and right mean what a listener expects.
  const bool hrtf = alcIsExtensionPresent(native->device, "ALC_SOFT_HRTF");
  // Name and value pairs, ended by a 0. Without the HRTF extension the seventh element is itself
  // 0, so the list ends there and the ALC_FALSE after it is not read.
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                               ALC_FLOAT_SOFT,           ALC_FREQUENCY,   sampleRate,
                               hrtf ? ALC_HRTF_SOFT : 0, ALC_FALSE,       0};
  return StartContext(std::move(native), attributes);
}

}  // namespace

AudioSystem::Native::~Native() {
  if (context) {
    // A context must not be current when it is destroyed, and a device can be closed only once its
    // contexts are gone; hence the order.
    if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
  }
  if (device) alcCloseDevice(device);
}

AudioSystem::AudioSystem(std::shared_ptr<Native> native) : native(std::move(native)) {}

// The output closes when the last pointer to the Native goes, which may be later than this if
// someone kept what GetNative returned.
AudioSystem::~AudioSystem() = default;

std::unique_ptr<AudioSystem> AudioSystem::Open(const AudioSettings& settings) {
  if (!settings.headless) {
    if (auto device = OpenDevice(settings.deviceName))
      return std::unique_ptr<AudioSystem>(new AudioSystem(device));
    EngineLog::Warning(
        "No sound device could be opened (plug one in or start the desktop's sound server to hear the game): "
        "the game goes on without sound");
  }
  if (auto clock = OpenLoopback(kGameClockSampleRate))
    return std::unique_ptr<AudioSystem>(new AudioSystem(clock));
  if (settings.headless) EngineLog::Warning("Sound cannot be mixed here: the game goes on without sound");
  return std::unique_ptr<AudioSystem>(new AudioSystem(std::make_shared<Native>()));
}

std::unique_ptr<AudioSystem> AudioSystem::OpenGameClock(int sampleRate) {
  auto clock = OpenLoopback(sampleRate);
  return std::unique_ptr<AudioSystem>(new AudioSystem(clock ? clock : std::make_shared<Native>()));
}

AudioOutput AudioSystem::Output() const {
  return native->output;
}

int AudioSystem::SampleRate() const {
  return native->sampleRate;
}

void AudioSystem::Advance(float seconds) {
  // Written as a negated test so that NaN is turned away too; added to pendingFrames it would stay
  // there.
  if (native->output != AudioOutput::GameClock || !(seconds > 0)) return;
  // Fractions of a frame are carried over: 0.03125 s at 44100 is 1378.125 frames, so 1378 are
  // rendered and 0.125 waits for the next call.
  pendingFrames += std::min(seconds, kLongestAdvance) * static_cast<float>(native->sampleRate);
  scratch.resize(static_cast<size_t>(kRenderChunkFrames) * kStereo);
  while (pendingFrames >= 1) {
    const int frames = static_cast<int>(std::min<double>(pendingFrames, kRenderChunkFrames));
    native->renderSamples(native->device, scratch.data(), frames);
    pendingFrames -= frames;
  }
}

std::vector<float> AudioSystem::Render(int frames) {
  if (native->output != AudioOutput::GameClock || frames <= 0) return {};
  std::vector<float> mixed(static_cast<size_t>(frames) * kStereo);
  // 10000 frames are mixed as 4096, 4096 and 1808. Counts are in frames but the buffer holds
  // floats, hence the factor kStereo in the offset.
  for (int done = 0; done < frames; done += kRenderChunkFrames) {
    const int count = std::min(kRenderChunkFrames, frames - done);
    native->renderSamples(native->device, mixed.data() + static_cast<size_t>(done) * kStereo, count);
  }
  return mixed;
}

void AudioSystem::SetListener(glm::vec3 position, glm::vec3 forward, glm::vec3 up) {
  if (!native->Playing()) return;
  const glm::vec3 p = ToOpenAl(position), f = ToOpenAl(forward), u = ToOpenAl(up);
  // One NaN or infinity among the nine numbers makes the sum non-finite, and the listener then
  // stays as it was.
  if (!std::isfinite(p.x + p.y + p.z + f.x + f.y + f.z + u.x + u.y + u.z)) return;
  alListener3f(AL_POSITION, p.x, p.y, p.z);
  const ALfloat orientation[] = {f.x, f.y, f.z, u.x, u.y, u.z};
  alListenerfv(AL_ORIENTATION, orientation);
}

void AudioSystem::SetMasterVolume(float volume) {
  if (!native->Playing() || !std::isfinite(volume)) return;
  alListenerf(AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
}

}  // namespace nimbrel
