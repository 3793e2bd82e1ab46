/*
 * Converts vectors to and from class objects of an object graph. Layout describes the shape,
 * GetObjectData stores a vector under the index of such a layout, and SetObjectData reads one back
 * after Fits has accepted the object's layout.
 */
#include "foundation/serialization/vector3_serialization_surrogate.h"

#include <array>
#include <string_view>

namespace nimbrel {
namespace {

// The values are written and read by position, so a new order here must also be made in
// GetObjectData and SetObjectData.
constexpr std::array<std::string_view, 3> kAxes = {"x", "y", "z"};

}  // namespace

ClassLayout Vector3SerializationSurrogate::Layout(std::string className, int32_t library) {
  ClassLayout layout;
  layout.name = std::move(className);
  layout.library = library;
  for (std::string_view axis : kAxes) {
    layout.memberNames.emplace_back(axis);
    layout.memberTypes.push_back(MemberType{BinaryType::Primitive, PrimitiveType::Single});
  }
  return layout;
}

// Neither the class name nor the library is compared. Names must match position by position, so
// members "x", "z", "y" do not fit.
bool Vector3SerializationSurrogate::Fits(const ClassLayout& layout) {
  if (layout.memberNames.size() != kAxes.size() || layout.memberTypes.size() != kAxes.size()) return false;
  for (size_t i = 0; i < kAxes.size(); ++i) {
    if (layout.memberNames[i] != kAxes[i]) return false;
    if (layout.memberTypes[i] != MemberType{BinaryType::Primitive, PrimitiveType::Single}) return false;
  }
  return true;
}

uint32_t Vector3SerializationSurrogate::GetObjectData(const Vector3& vector, ObjectGraph& graph,
                                                      uint32_t layout) {
  GraphObject object;
  object.kind = GraphObject::Kind::Class;
  object.inlineValue = true;
  object.layout = layout;
  object.values = {GraphValue::Single(vector.x), GraphValue::Single(vector.y), GraphValue::Single(vector.z)};
  return graph.Add(std::move(object));
}

Vector3 Vector3SerializationSurrogate::SetObjectData(const ObjectGraph& graph, const GraphObject& object) {
  // The layout says nothing of how many values the object itself holds, so the count is checked
  // before they are indexed.
  if (!Fits(graph.LayoutOf(object)) || object.values.size() != kAxes.size())
    throw SerializationError("object graph: " + graph.LayoutOf(object).name + " is not a vector");
  return {object.values[0].AsSingle(), object.values[1].AsSingle(), object.values[2].AsSingle()};
}

}  // namespace nimbrel
