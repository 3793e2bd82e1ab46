#pragma once

#include <span>

#include "foundation/records/wire.h"

namespace nimbrel {

/// The gzip wrapper of large records: an i32 length of the plain data, then one gzip member.
namespace GZip {

/// The largest plain length a wrapper may state; larger ones are refused before anything is inflated.
inline constexpr int32_t kMaxInflatedSize = 64 * 1024 * 1024;

ByteArray Compress(std::span<const uint8_t> bytes);
/// Reads the stated length and inflates the member that follows. A negative or oversized length,
/// damaged data, or a member that inflates to another length than stated is a DecodeError.
ByteArray Decompress(ByteReader& reader);
ByteArray Decompress(std::span<const uint8_t> bytes);

}  // namespace GZip
}  // namespace nimbrel
