#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "foundation/records/wire.h"

namespace nimbrel {

/// The frames of the TCP stream: every encoded record travels behind an i32 count of its bytes, and
/// frames follow one another with nothing between them. The transport frames what it sends and cuts
/// what it receives; the replay of a recorded session cuts a downloaded log the same way.
namespace MessageFraming {

/// The i32 length of the payload, then the payload.
ByteArray Frame(std::span<const uint8_t> payload);

/// Cuts the complete frames out of the first `length` bytes of `buffer` and appends their payloads to
/// `frames` in stream order. A trailing incomplete frame is moved to the start of `buffer`; the result
/// is its byte count, after which the caller appends what arrives next. A negative length prefix is a
/// DecodeError that leaves `buffer` as it was and keeps the payloads appended before it.
int32_t UnFrame(std::span<uint8_t> buffer, int32_t length, std::vector<ByteArray>& frames);

/// The first `length` bytes as lower-case hex pairs, each followed by a blank: a debugging aid.
std::string ByteArrayToString(std::span<const uint8_t> bytes, int32_t length);

}  // namespace MessageFraming
}  // namespace nimbrel
