#pragma once
// The record kinds of the binary object-graph stream, shared by its reader and its writer.

#include <cstdint>

namespace nimbrel::stream {

enum class RecordType : uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
};

/// The shapes of a general array; only one-dimensional ones, plain or jagged, occur in our graphs.
enum class BinaryArrayType : uint8_t { Single = 0, Jagged = 1 };

inline constexpr int32_t kHeaderId = -1;
inline constexpr int32_t kMajorVersion = 1;
inline constexpr int32_t kMinorVersion = 0;
// The longest run of nulls that the short run record holds.
inline constexpr int32_t kShortNullRun = 255;

}  // namespace nimbrel::stream
