/*
 * Decodes a sound file held in memory into 16-bit samples with libsndfile and, when the output is
 * playing, copies them into an OpenAL buffer. libsndfile reads through callbacks over a
 * MemoryFile. The whole sound is decoded before the clip is made, so a failed decode leaves
 * neither clip nor buffer behind. Without a playing output the clip still knows its channels, rate
 * and frames, but its buffer stays 0.
 */
#include "platform/audio/audio_clip.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/audio/audio_native.h"

namespace nimbrel {
namespace {

constexpr sf_count_t kChunkFrames = 4096;
constexpr int kHighestSampleRate = 192000;

// A view of the caller's bytes, which must stay alive while decoding, and the position that Seek,
// Read and Tell share.
struct MemoryFile {
  std::span<const uint8_t> bytes;
  sf_count_t position = 0;
};

sf_count_t Length(void* file) {
  return static_cast<sf_count_t>(static_cast<MemoryFile*>(file)->bytes.size());
}

sf_count_t Seek(sf_count_t offset, int whence, void* data) {
  auto* file = static_cast<MemoryFile*>(data);
  const sf_count_t size = static_cast<sf_count_t>(file->bytes.size());
  sf_count_t target = offset;
  if (whence == SEEK_CUR) target += file->position;
  if (whence == SEEK_END) target += size;
  // Keeps the position inside the file, so that Read never starts outside it: with 100 bytes, a
  // seek to 130 lands on 100.
  file->position = std::clamp<sf_count_t>(target, 0, size);
  return file->position;
}

sf_count_t Read(void* destination, sf_count_t count, void* data) {
  auto* file = static_cast<MemoryFile*>(data);
  const sf_count_t size = static_cast<sf_count_t>(file->bytes.size());
  // Near the end only the rest is given: at position 90 of 100, a request for 4096 copies 10 bytes
  // and the next returns 0.
  const sf_count_t taken = std::clamp<sf_count_t>(size - file->position, 0, count);
  if (taken > 0) std::memcpy(destination, file->bytes.data() + file->position, static_cast<size_t>(taken));
  file->position += taken;
  return taken;
}

// Fills the write slot of the callback table; the file is opened for reading only.
sf_count_t Write(const void*, sf_count_t, void*) {
  return 0;
}

sf_count_t Tell(void* file) {
  return static_cast<MemoryFile*>(file)->position;
}

struct Pcm {
  std::vector<int16_t> samples;
  int channels = 0;
  int sampleRate = 0;
};

Pcm DecodePcm(std::span<const uint8_t> bytes, const std::string& name) {
  MemoryFile file{bytes};
  SF_VIRTUAL_IO io{Length, Seek, Read, Write, Tell};
  SF_INFO info{};
  SNDFILE* sound = sf_open_virtual(&io, SFM_READ, &info, &file);
  // There is no handle to ask after a failed open, so the null argument fetches the library's last
  // open error.
  if (!sound) throw AudioDecodeError("Cannot decode the sound " + name + ": " + sf_strerror(nullptr));
  Pcm pcm;
  pcm.channels = info.channels;
  pcm.sampleRate = info.samplerate;
  if (pcm.channels < 1 || pcm.channels > 2 || pcm.sampleRate <= 0 || pcm.sampleRate > kHighestSampleRate) {
    sf_close(sound);
    throw AudioDecodeError("The sound " + name + " is not of one or two channels at a usable rate");
  }
  // Counts the samples of all channels together: 1800 seconds of stereo at 44100 Hz allow
  // 158760000.
  const auto mostSamples =
      static_cast<size_t>(AudioClip::kLongestClipSeconds * pcm.sampleRate * pcm.channels);
  std::vector<int16_t> chunk(static_cast<size_t>(kChunkFrames) * pcm.channels);
  for (;;) {
    // Counts in frames of one sample per channel, so 4096 stereo frames fill all 8192 values of
    // the chunk.
    const sf_count_t read = sf_readf_short(sound, chunk.data(), kChunkFrames);
    if (read <= 0) break;
    pcm.samples.insert(pcm.samples.end(), chunk.begin(), chunk.begin() + read * pcm.channels);
    // Tested after each chunk, so the samples pass the limit by one chunk at most, whatever length
    // the file's header claims.
    if (pcm.samples.size() > mostSamples) {
      sf_close(sound);
      throw AudioDecodeError("The sound " + name + " is too long");
    }
  }
  sf_close(sound);
  if (pcm.samples.empty()) throw AudioDecodeError("The sound " + name + " holds no sound");
  return pcm;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Decode(AudioSystem& system, std::span<const uint8_t> bytes,
                                             std::string name) {
  const Pcm pcm = DecodePcm(bytes, name);
  std::shared_ptr<AudioClip> clip(new AudioClip);
  clip->name = std::move(name);
  clip->channels = pcm.channels;
  clip->sampleRate = pcm.sampleRate;
  clip->frames = static_cast<int64_t>(pcm.samples.size()) / pcm.channels;
  const auto& native = system.GetNative();
  if (native->Playing()) {
    clip->output = native;
    alGenBuffers(1, &clip->buffer);
    alBufferData(clip->buffer, pcm.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, pcm.samples.data(),
                 static_cast<ALsizei>(pcm.samples.size() * sizeof(int16_t)), pcm.sampleRate);
  }
  return clip;
}

AudioClip::~AudioClip() {
  // The body runs before the members are destroyed, so the context that output holds is still
  // there for this call.
  if (buffer) alDeleteBuffers(1, &buffer);
}

}  // namespace nimbrel
