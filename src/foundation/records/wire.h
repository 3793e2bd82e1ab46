#pragma once
// Little-endian bytes for the record codec: a growing writer and a bounds-checked reader.

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace nimbrel {

using ByteArray = std::vector<uint8_t>;

/// Data that cannot be decoded: cut short, out of range or of the wrong kind.
struct DecodeError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// A record that cannot be encoded, such as one with a missing nested record.
struct EncodeError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class ByteWriter {
 public:
  explicit ByteWriter(size_t capacity = 256) { bytes.reserve(capacity); }

  void U8(uint8_t value) { bytes.push_back(value); }
  void U16(uint16_t value) { Fixed(value); }
  void I16(int16_t value) { Fixed(value); }
  void I32(int32_t value) { Fixed(value); }
  void U32(uint32_t value) { Fixed(value); }
  void F32(float value) { Fixed(value); }
  void VarLength(size_t length) {
    while (length >= 0x80) {
      U8(static_cast<uint8_t>(length | 0x80));
      length >>= 7;
    }
    U8(static_cast<uint8_t>(length));
  }
  void Text(std::string_view text) {
    VarLength(text.size());
    Raw(text.data(), text.size());
  }
  void Raw(const void* data, size_t size) {
    const auto* start = static_cast<const uint8_t*>(data);
    bytes.insert(bytes.end(), start, start + size);
  }

  size_t Size() const { return bytes.size(); }
  const ByteArray& Data() const { return bytes; }
  ByteArray Take() { return std::move(bytes); }

 private:
  static_assert(std::endian::native == std::endian::little, "the wire is little-endian");

  // Numbers go out for every field of every record; a fixed-size copy keeps that cheap.
  template <class T>
  void Fixed(T value) {
    uint8_t raw[sizeof value];
    std::memcpy(raw, &value, sizeof value);
    for (uint8_t byte : raw) bytes.push_back(byte);
  }

  ByteArray bytes;
};

class ByteReader {
 public:
  explicit ByteReader(std::span<const uint8_t> data) : data(data) {}

  uint8_t U8() { return Fixed<uint8_t>(); }
  uint16_t U16() { return Fixed<uint16_t>(); }
  int16_t I16() { return Fixed<int16_t>(); }
  int32_t I32() { return Fixed<int32_t>(); }
  uint32_t U32() { return Fixed<uint32_t>(); }
  float F32() { return Fixed<float>(); }
  size_t VarLength() {
    size_t length = 0;
    for (int shift = 0; shift < 35; shift += 7) {
      const uint8_t byte = U8();
      length |= static_cast<size_t>(byte & 0x7F) << shift;
      if ((byte & 0x80) == 0) return length;
    }
    throw DecodeError("text length runs past five bytes");
  }
  std::string Text() {
    const std::span<const uint8_t> raw = Take(VarLength(), "text");
    return std::string(reinterpret_cast<const char*>(raw.data()), raw.size());
  }
  /// The next `count` bytes; fails when fewer remain.
  std::span<const uint8_t> Take(size_t count, const char* what) {
    if (count > Remaining()) EndOfData(what);
    const auto part = data.subspan(position, count);
    position += count;
    return part;
  }
  /// A count of elements of at least `elementSize` bytes each that the remaining data can hold.
  size_t Count(int64_t count, size_t elementSize, const char* what) {
    if (count < 0) throw DecodeError(std::string("negative count for ") + what);
    if (static_cast<uint64_t>(count) > Remaining() / elementSize) EndOfData(what);
    return static_cast<size_t>(count);
  }

  size_t Remaining() const { return data.size() - position; }
  size_t Position() const { return position; }
  std::span<const uint8_t> Rest() const { return data.subspan(position); }

  /// Nesting of records and gzip wrappers, bounded so that the data cannot drive the stack.
  int depth = 0;
  bool insideGzip = false;

 private:
  template <class T>
  T Fixed() {
    T value;
    if (sizeof value > Remaining()) EndOfData("a number");
    std::memcpy(&value, data.data() + position, sizeof value);
    position += sizeof value;
    return value;
  }
  [[noreturn]] static void EndOfData(const char* what) {
    throw DecodeError(std::string("data ends inside ") + what);
  }

  std::span<const uint8_t> data;
  size_t position = 0;
};

}  // namespace nimbrel
