/*
 * Encodes and decodes sound wholly in memory by giving libsndfile a set of callbacks over a byte
 * vector in place of a file. EncodeWav and EncodeMp3 differ in the format and the compression
 * level they pass to Encode; DecodeAudio uses the same callbacks the other way, from bytes to
 * samples.
 */
#include "content_builder/audio_file.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace nimbrel {
namespace {

// libsndfile can fail on one very long write; blocks of this many frames are safe.
constexpr sf_count_t kFramesPerCall = 4096;

/// A file in memory for libsndfile's virtual input and output.
struct MemoryFile {
  std::vector<uint8_t> bytes;
  // May lie past the end after a Seek; Read then gives nothing, and Write fills the gap with
  // zeros.
  sf_count_t position = 0;

  static MemoryFile& Of(void* user) { return *static_cast<MemoryFile*>(user); }
  static sf_count_t Length(void* user) { return static_cast<sf_count_t>(Of(user).bytes.size()); }
  static sf_count_t Seek(sf_count_t offset, int whence, void* user) {
    MemoryFile& file = Of(user);
    const sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? file.position : Length(user);
    if (base + offset < 0) return -1;
    file.position = base + offset;
    return file.position;
  }
  static sf_count_t Read(void* destination, sf_count_t count, void* user) {
    MemoryFile& file = Of(user);
    // With 10 bytes and the position at 8, a request for 4 takes 2; a result of 0 tells libsndfile
    // that the data has ended.
    const sf_count_t available = std::max<sf_count_t>(0, Length(user) - file.position);
    const sf_count_t taken = std::min(count, available);
    if (taken > 0) std::memcpy(destination, file.bytes.data() + file.position, static_cast<size_t>(taken));
    file.position += taken;
    return taken;
  }
  static sf_count_t Write(const void* source, sf_count_t count, void* user) {
    MemoryFile& file = Of(user);
    const auto end = static_cast<size_t>(file.position + count);
    // The encoder may go back to fill in a header, so a write inside the existing bytes overwrites
    // them, and the vector grows only when the write ends past its size.
    if (end > file.bytes.size()) file.bytes.resize(end);
    std::memcpy(file.bytes.data() + file.position, source, static_cast<size_t>(count));
    file.position += count;
    return count;
  }
  static sf_count_t Tell(void* user) { return Of(user).position; }
};

SF_VIRTUAL_IO kMemoryIo = {MemoryFile::Length, MemoryFile::Seek, MemoryFile::Read, MemoryFile::Write,
                           MemoryFile::Tell};

// A null compression leaves the bit rate settings alone, as the WAV path needs none.
std::vector<uint8_t> Encode(const AudioSamples& audio, int format, const double* compression) {
  if (audio.channels < 1 || audio.samples.size() % static_cast<size_t>(audio.channels) != 0)
    throw std::invalid_argument("audio: whole frames of at least one channel");
  MemoryFile file;
  SF_INFO info{};
  info.samplerate = audio.sampleRate;
  info.channels = audio.channels;
  info.format = format;
  SNDFILE* sound = sf_open_virtual(&kMemoryIo, SFM_WRITE, &info, &file);
  if (!sound) throw std::runtime_error(std::string("audio: cannot encode: ") + sf_strerror(nullptr));
  // Past full scale a sample is clipped, not wrapped round into a crack.
  sf_command(sound, SFC_SET_CLIPPING, nullptr, SF_TRUE);
  if (compression) {
    // The encoder answers the bit rate mode with false even when it takes it; only the level tells.
    int mode = SF_BITRATE_MODE_CONSTANT;
    double level = *compression;
    sf_command(sound, SFC_SET_BITRATE_MODE, &mode, sizeof mode);
    if (!sf_command(sound, SFC_SET_COMPRESSION_LEVEL, &level, sizeof level)) {
      sf_close(sound);
      throw std::runtime_error("audio: the encoder refuses the bit rate");
    }
  }
  // A frame is one sample for each channel: 8820 stereo samples make 4410 frames, written as one
  // block of 4096 and one of 314.
  const auto frames = static_cast<sf_count_t>(audio.samples.size() / static_cast<size_t>(audio.channels));
  for (sf_count_t done = 0; done < frames;) {
    const sf_count_t block = std::min(kFramesPerCall, frames - done);
    if (sf_writef_float(sound, audio.samples.data() + done * audio.channels, block) != block) {
      const std::string reason = sf_strerror(sound);
      sf_close(sound);
      throw std::runtime_error("audio: cannot encode: " + reason);
    }
    done += block;
  }
  // Closing writes the last of the encoder's data and the final header, so the bytes are complete
  // only after it.
  if (sf_close(sound) != 0) throw std::runtime_error("audio: cannot finish the file");
  // A member of a local object is not moved on its own; without std::move the bytes would be
  // copied.
  return std::move(file.bytes);
}

}  // namespace

std::vector<uint8_t> EncodeWav(const AudioSamples& audio) {
  return Encode(audio, SF_FORMAT_WAV | SF_FORMAT_PCM_16, nullptr);
}

std::vector<uint8_t> EncodeMp3(const AudioSamples& audio, double compression) {
  return Encode(audio, SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, &compression);
}

AudioSamples DecodeAudio(const std::vector<uint8_t>& bytes) {
  MemoryFile file{bytes, 0};
  SF_INFO info{};
  SNDFILE* sound = sf_open_virtual(&kMemoryIo, SFM_READ, &info, &file);
  if (!sound) throw std::runtime_error(std::string("audio: cannot read: ") + sf_strerror(nullptr));
  AudioSamples audio;
  audio.sampleRate = info.samplerate;
  audio.channels = info.channels;
  // Room for 4096 frames, which is 8192 floats in stereo. The last read may fill less, and just
  // the part it filled is appended.
  std::vector<float> block(static_cast<size_t>(kFramesPerCall * info.channels));
  for (;;) {
    const sf_count_t read = sf_readf_float(sound, block.data(), kFramesPerCall);
    if (read <= 0) break;
    audio.samples.insert(audio.samples.end(), block.begin(), block.begin() + read * info.channels);
  }
  sf_close(sound);
  return audio;
}

}  // namespace nimbrel
