/*
 * Builds length-prefixed frames and cuts a received stream back into payloads. Both directions
 * rest on kPrefixSize, and the prefix counts the payload without itself. UnFrame is made to be
 * called repeatedly on one buffer, with its result telling how many bytes of an unfinished frame
 * now lie at the front.
 */
#include "foundation/records/message_framing.h"

#include <cstring>
#include <stdexcept>

namespace nimbrel::MessageFraming {
namespace {

constexpr size_t kPrefixSize = sizeof(int32_t);

// The tail may overlap its destination, as when 10 bytes move down by 6, so this has to be memmove
// and not memcpy.
int32_t KeepTail(std::span<uint8_t> buffer, size_t position, size_t remaining) {
  std::memmove(buffer.data(), buffer.data() + position, remaining);
  return static_cast<int32_t>(remaining);
}

}  // namespace

ByteArray Frame(std::span<const uint8_t> payload) {
  if (payload.size() > static_cast<size_t>(INT32_MAX)) throw EncodeError("payload too large for a frame");
  ByteWriter writer(payload.size() + kPrefixSize);
  writer.I32(static_cast<int32_t>(payload.size()));
  writer.Raw(payload.data(), payload.size());
  return writer.Take();
}

int32_t UnFrame(std::span<uint8_t> buffer, int32_t length, std::vector<ByteArray>& frames) {
  if (length < 1) return 0;
  if (static_cast<size_t>(length) > buffer.size()) throw std::out_of_range("frame length beyond the buffer");
  // Take 12 bytes: a frame with prefix 3 uses 7 of them and leaves 5. If the next prefix says 4,
  // only 1 payload byte is present, so those 5 bytes move to the front and 5 is returned.
  size_t position = 0;
  size_t remaining = static_cast<size_t>(length);
  while (remaining > 0) {
    if (remaining < kPrefixSize) return KeepTail(buffer, position, remaining);
    int32_t size = 0;
    // Copied rather than read through a pointer, because a frame can start at any alignment.
    std::memcpy(&size, buffer.data() + position, kPrefixSize);
    // Must precede the cast to size_t below: -1 would become a huge size there and look like a
    // frame that is merely incomplete.
    if (size < 0) throw DecodeError("negative frame length");
    // Compared this way round, a prefix larger than the data present cannot overflow.
    if (remaining - kPrefixSize < static_cast<size_t>(size)) return KeepTail(buffer, position, remaining);
    const uint8_t* start = buffer.data() + position + kPrefixSize;
    // The payload is copied, so later changes to the buffer do not touch it. A size of 0 appends
    // an empty payload, and the position still advances by the prefix.
    frames.emplace_back(start, start + size);
    position += kPrefixSize + static_cast<size_t>(size);
    remaining -= kPrefixSize + static_cast<size_t>(size);
  }
  return 0;
}

std::string ByteArrayToString(std::span<const uint8_t> bytes, int32_t length) {
  if (length < 0 || static_cast<size_t>(length) > bytes.size())
    throw std::out_of_range("length beyond the bytes");
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  // Three characters for each byte: 0x1F becomes "1f" and a blank, the last byte included.
  text.reserve(static_cast<size_t>(length) * 3);
  for (uint8_t byte : bytes.first(static_cast<size_t>(length))) {
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0x0F];
    text += ' ';
  }
  return text;
}

}  // namespace nimbrel::MessageFraming
