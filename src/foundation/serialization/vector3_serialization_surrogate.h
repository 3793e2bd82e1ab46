#pragma once

#include <string>

#include "foundation/math/vector.h"
#include "foundation/serialization/object_graph.h"

namespace nimbrel {

/// How a vector of three floats travels in an object graph: as an object of the vector's class, written
/// in place, with exactly the members "x", "y" and "z", in that order, each a 32-bit float. Any class of
/// that shape is a vector, whatever the tool that wrote the stream called it.
class Vector3SerializationSurrogate {
 public:
  static ClassLayout Layout(std::string className, int32_t library);
  static bool Fits(const ClassLayout& layout);

  /// Adds the vector to the graph as an object of the class `layout`; returns its index.
  static uint32_t GetObjectData(const Vector3& vector, ObjectGraph& graph, uint32_t layout);
  /// The vector an object of a fitting class holds; any other object throws SerializationError.
  static Vector3 SetObjectData(const ObjectGraph& graph, const GraphObject& object);
};

}  // namespace nimbrel
