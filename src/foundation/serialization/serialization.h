#pragma once

#include <optional>
#include <span>
#include <vector>

#include "foundation/records/wire.h"
#include "foundation/serialization/nav_graph_data.h"

namespace nimbrel {

/// The two object graphs the game keeps in the binary object-graph stream: a recorded session, the list
/// of encoded records that the server sends back for replay, and an arena's navigation graph file. Each
/// reading refuses, before building anything of it, a class that has no place in its graph.
class Serialization {
 public:
  /// A recorded session: an array of byte arrays, one encoded record each.
  static ByteArray ToByteArray(const std::vector<ByteArray>& records);
  /// A navigation graph file, under the names it carries.
  static ByteArray ToByteArray(const NavGraphData& graph);

  /// The stream's root as a T, or nothing for a stream whose root is missing. A stream that is not
  /// readable or names a class foreign to T throws SerializationError; a root of another type throws
  /// InvalidCastError. T is std::vector<ByteArray> (a null entry of a session reads as an empty record)
  /// or NavGraphData.
  template <class T>
  static std::optional<T> FromByteArray(std::span<const uint8_t> bytes);
};

template <>
std::optional<std::vector<ByteArray>> Serialization::FromByteArray<std::vector<ByteArray>>(
    std::span<const uint8_t> bytes);
template <>
std::optional<NavGraphData> Serialization::FromByteArray<NavGraphData>(std::span<const uint8_t> bytes);

}  // namespace nimbrel
