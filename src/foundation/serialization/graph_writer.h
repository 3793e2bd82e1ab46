#pragma once

#include "foundation/serialization/object_graph.h"

namespace nimbrel {

/// Writes an ObjectGraph as one binary object-graph stream, in the order the tools that make our graph
/// files write it, so that a graph read from a file writes back as the same bytes: the root first, then every
/// object in the order it was first referred to; ids counted from 1 across libraries and objects, values
/// such as vectors written in place under negative ids; a class described at its first object and named
/// by that object's id afterwards; runs of null elements folded. It keeps its own stack, like the reader.
class GraphWriter {
 public:
  /// Throws EncodeError for a graph that does not hold together (a bad index, a member of the wrong type).
  static ByteArray Write(const ObjectGraph& graph);
};

}  // namespace nimbrel
