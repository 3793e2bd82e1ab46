#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace nimbrel {

/// Where the mix goes.
enum class AudioOutput {
  Device,     // the machine's sound device
  GameClock,  // mixed by the game as its clock advances, heard by nobody (headless, or no device)
  None,       // nothing plays at all
};

struct AudioSettings {
  bool headless = false;
  std::string deviceName;  // empty: the default device
};

/// The game's sound output and its one listener. With a sound device the mix plays there. Without one
/// (headless runs, machines with no sound) the game goes on silently after one clear line: the mix is
/// then made by the game itself as its clock advances, so clips still end and loops still run on game
/// time, and a test can render it and listen. Main thread only; one at a time per process.
class AudioSystem {
 public:
  static constexpr int kGameClockSampleRate = 48000;

  static std::unique_ptr<AudioSystem> Open(const AudioSettings& settings);
  /// Mixed on the game's clock at `sampleRate`; Render hands out what it mixes.
  static std::unique_ptr<AudioSystem> OpenGameClock(int sampleRate = kGameClockSampleRate);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  AudioOutput Output() const;
  int SampleRate() const;

  /// Called once a frame with the time the frame took, before the game's time scale: on the game clock
  /// the sound advances by as much (at most a second at once). Does nothing on a device, which keeps
  /// its own time.
  void Advance(float seconds);
  /// On the game clock: mixes the next `frames` frames and returns them, left and right interleaved.
  /// Elsewhere: nothing.
  std::vector<float> Render(int frames);

  /// The listener, normally the main camera: its position and the directions ahead and up.
  void SetListener(glm::vec3 position, glm::vec3 forward, glm::vec3 up);
  /// The volume of everything, 0 to 1.
  void SetMasterVolume(float volume);

  struct Native;
  const std::shared_ptr<Native>& GetNative() const { return native; }

 private:
  explicit AudioSystem(std::shared_ptr<Native> native);

  std::shared_ptr<Native> native;
  double pendingFrames = 0;
  std::vector<float> scratch;  // kept, so that moving the sound on each frame allocates nothing
};

}  // namespace nimbrel
