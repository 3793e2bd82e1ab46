#include "foundation/serialization/object_graph.h"

#include <fmt/format.h>

#include <bit>

namespace nimbrel {

size_t PrimitiveSize(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte:
      return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
      return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
      return 4;
    case PrimitiveType::Double:
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
      return 8;
    default:
      return 0;
  }
}

int ClassLayout::Find(std::string_view member) const {
  for (size_t i = 0; i < memberNames.size(); ++i) {
    if (memberNames[i] == member) return static_cast<int>(i);
  }
  return -1;
}

GraphValue GraphValue::Int32(int32_t value) {
  return Primitive(PrimitiveType::Int32, static_cast<uint32_t>(value));
}

GraphValue GraphValue::Single(float value) {
  return Primitive(PrimitiveType::Single, std::bit_cast<uint32_t>(value));
}

int32_t GraphValue::AsInt32() const {
  if (kind != Kind::Primitive || type != PrimitiveType::Int32)
    throw SerializationError("expected a 32-bit integer");
  return static_cast<int32_t>(static_cast<uint32_t>(bits));
}

float GraphValue::AsSingle() const {
  if (kind != Kind::Primitive || type != PrimitiveType::Single)
    throw SerializationError("expected a 32-bit float");
  return std::bit_cast<float>(static_cast<uint32_t>(bits));
}

uint32_t ObjectGraph::Add(GraphObject object) {
  objects.push_back(std::move(object));
  return static_cast<uint32_t>(objects.size() - 1);
}

const GraphObject& ObjectGraph::Target(const GraphValue& value) const {
  if (value.kind != GraphValue::Kind::Object) throw SerializationError("expected an object");
  if (value.object >= objects.size()) throw SerializationError(fmt::format("no object {}", value.object));
  return objects[value.object];
}

const ClassLayout& ObjectGraph::LayoutOf(const GraphObject& object) const {
  if (object.kind != GraphObject::Kind::Class || object.layout >= classes.size())
    throw SerializationError("expected an object of a class");
  return classes[object.layout];
}

const GraphValue* ObjectGraph::Member(const GraphObject& object, std::string_view name) const {
  const int index = LayoutOf(object).Find(name);
  if (index < 0 || static_cast<size_t>(index) >= object.values.size()) return nullptr;
  return &object.values[static_cast<size_t>(index)];
}

}  // namespace nimbrel
