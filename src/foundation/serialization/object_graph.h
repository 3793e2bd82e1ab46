#pragma once
// An object graph as the binary object-graph stream holds it, before callers map it onto their own types:
// class objects with named members, arrays, primitive values and texts, linked by index.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/records/wire.h"

namespace nimbrel {

/// A stream that cannot be read: cut short, malformed, hostile, or naming a class the caller refuses.
struct SerializationError : DecodeError {
  using DecodeError::DecodeError;
};

/// A stream whose root is not of the type the caller asked for.
struct InvalidCastError : SerializationError {
  using SerializationError::SerializationError;
};

/// The stream's codes for primitive values.
enum class PrimitiveType : uint8_t {
  None = 0,
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,
  String = 18,
};

/// The bytes of a primitive of fixed size; 0 for a character (one to four bytes of UTF-8) and for the
/// codes that are no fixed-size value.
size_t PrimitiveSize(PrimitiveType type);

/// The stream's codes for what a member or an array element is declared as.
enum class BinaryType : uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

inline constexpr int32_t kNoLibrary = -1;

/// The declared type of a member or of an array's elements.
struct MemberType {
  BinaryType binary = BinaryType::Object;
  PrimitiveType primitive = PrimitiveType::None;  // for Primitive and PrimitiveArray
  std::string className;                          // for SystemClass and Class
  int32_t library = kNoLibrary;                   // for Class: an index into ObjectGraph::libraries

  bool operator==(const MemberType&) const = default;
};

/// A class as the stream describes it once; every later object of the class shares the description.
struct ClassLayout {
  std::string name;
  int32_t library = kNoLibrary;  // an index into ObjectGraph::libraries; none for a system class
  std::vector<std::string> memberNames;
  std::vector<MemberType> memberTypes;

  /// The member's position, or -1.
  int Find(std::string_view member) const;
};

/// What one member or array slot holds: nothing, a primitive, or an object of the graph.
struct GraphValue {
  enum class Kind : uint8_t { Null, Primitive, Object };

  Kind kind = Kind::Null;
  PrimitiveType type = PrimitiveType::None;
  uint64_t bits = 0;    // a primitive's little-endian bytes
  uint32_t object = 0;  // an index into ObjectGraph::objects

  static GraphValue Primitive(PrimitiveType type, uint64_t bits) { return {Kind::Primitive, type, bits, 0}; }
  static GraphValue Int32(int32_t value);
  static GraphValue Single(float value);
  static GraphValue Reference(uint32_t object) { return {Kind::Object, PrimitiveType::None, 0, object}; }

  bool IsNull() const { return kind == Kind::Null; }
  /// The value as that primitive; any other kind of value throws SerializationError.
  int32_t AsInt32() const;
  float AsSingle() const;
  bool operator==(const GraphValue&) const = default;
};

/// One object of the graph.
struct GraphObject {
  enum class Kind : uint8_t {
    Class,           // `values` are the members, in the layout's order
    Array,           // `values` are the elements, declared as `element`
    PrimitiveArray,  // `raw` holds the elements of type `element.primitive`, little-endian
    Text,            // `text` holds the UTF-8 text
  };

  Kind kind = Kind::Class;
  // Written in place where it is used, as values such as vectors and first sightings of texts are.
  bool inlineValue = false;
  uint32_t layout = 0;  // for Class: an index into ObjectGraph::classes
  MemberType element;
  std::vector<GraphValue> values;
  ByteArray raw;
  std::string text;

  bool operator==(const GraphObject&) const = default;
};

/// A whole graph. Objects refer to each other by index, so that cycles, as between linked navigation
/// nodes, cost nothing to build or to drop.
struct ObjectGraph {
  std::vector<std::string> libraries;
  std::vector<ClassLayout> classes;
  std::vector<GraphObject> objects;
  GraphValue root;

  uint32_t Add(GraphObject object);
  /// The object a value refers to; nothing, or a primitive, throws SerializationError.
  const GraphObject& Target(const GraphValue& value) const;
  const ClassLayout& LayoutOf(const GraphObject& object) const;
  /// The named member of a class object, or nothing when its class has no such member.
  const GraphValue* Member(const GraphObject& object, std::string_view name) const;
};

}  // namespace nimbrel
