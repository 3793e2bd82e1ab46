#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "foundation/serialization/object_graph.h"

namespace nimbrel {

/// Reads one binary object-graph stream, from its header to its end record, into an ObjectGraph with
/// every reference resolved, including those to objects that come later in the stream. It walks the
/// records with a stack of its own, so however deeply the data nests values it never deepens the call
/// stack, and it allots no more member and element slots than the stream has bytes: damaged or hostile
/// data is a SerializationError, never a crash or a huge allocation.
class GraphReader {
 public:
  /// Shown each class the stream describes, before any object of it is built; throws to refuse it.
  using ClassCheck = std::function<void(const ClassLayout& layout, const ObjectGraph& graph)>;

  static ObjectGraph Read(std::span<const uint8_t> bytes, const ClassCheck& check);
};

}  // namespace nimbrel
