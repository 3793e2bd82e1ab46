/*
 * Generates the wire encoding, JSON form, field table and copying of a record from its
 * compile-time field list. Each generated method casts to the concrete class, and those that
 * handle fields expand AllFields() in order and pass each field to a codec function, which chooses
 * its branch by KindOf. Nested records are written through their virtual methods and read through
 * MessageBase::Read or CreateFromJson, which leads back into this code one level down. The wire
 * carries neither field names nor a field count, so Write and ReadFields depend on walking the
 * same list in the same order; JSON is matched by name.
 */
#pragma once
// The codec of every record, generated from its field list: the bodies of RecordOf. Only the record
// factory includes this file; it instantiates them once for each record class with
// NIMBREL_INSTANTIATE_RECORD.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>

#include "foundation/records/message_base.h"

namespace nimbrel {
namespace codec {

// Each branch fixes a wire format that the branch of the same kind in ReadValue must mirror; a
// different width on one side shifts everything that follows. The branches are chosen with if
// constexpr because the others would not compile for the type, such as value.x on a bool.
template <class T>
void WriteValue(ByteWriter& writer, const T& value) {
  constexpr FieldKind kind = KindOf<T>();
  if constexpr (kind == FieldKind::Bool) {
    writer.U8(value ? 1 : 0);
  } else if constexpr (kind == FieldKind::Text) {
    writer.Text(value);
  } else if constexpr (kind == FieldKind::Float) {
    writer.F32(value);
  } else if constexpr (kind == FieldKind::Int32) {
    writer.I32(value);
  } else if constexpr (kind == FieldKind::UInt16) {
    writer.U16(value);
  } else if constexpr (kind == FieldKind::Vector) {
    writer.F32(value.x), writer.F32(value.y), writer.F32(value.z);
  } else if constexpr (kind == FieldKind::Spherical) {
    writer.F32(value.r), writer.F32(value.p), writer.F32(value.e);
  } else if constexpr (kind == FieldKind::TextList) {
    WriteTextList(writer, value);
  } else if constexpr (kind == FieldKind::RecordArray) {
    // Record and enumeration arrays carry a signed count, byte and integer arrays an unsigned one;
    // ReadValue makes the same distinction.
    writer.I32(static_cast<int32_t>(value.size()));
    for (const auto& element : value) {
      // The wire has no form for a missing record. The exception passes through WriteField, which
      // logs the field at each enclosing level, and nothing of the message is returned by Bytes.
      if (!element) throw EncodeError("missing element");
      element->Write(writer);
    }
  } else if constexpr (kind == FieldKind::Record) {
    if (!value) throw EncodeError("missing record");
    value->Write(writer);
  } else if constexpr (kind == FieldKind::Bytes) {
    writer.U32(static_cast<uint32_t>(value.size()));
    writer.Raw(value.data(), value.size());
  } else if constexpr (kind == FieldKind::IntArray) {
    writer.U32(static_cast<uint32_t>(value.size()));
    for (int32_t element : value) writer.I32(element);
  } else if constexpr (kind == FieldKind::Enum) {
    // Two bytes, whatever the underlying type of the enumeration.
    writer.I16(static_cast<int16_t>(value));
  } else if constexpr (kind == FieldKind::EnumArray) {
    writer.I32(static_cast<int32_t>(value.size()));
    for (auto element : value) writer.I16(static_cast<int16_t>(element));
  }
}

// Overwrites the value from the reader; the name serves only the error about a nested record of
// the wrong class.
template <class T>
void ReadValue(ByteReader& reader, T& value, std::string_view name) {
  constexpr FieldKind kind = KindOf<T>();
  if constexpr (kind == FieldKind::Bool) {
    value = reader.U8() != 0;
  } else if constexpr (kind == FieldKind::Text) {
    value = reader.Text();
  } else if constexpr (kind == FieldKind::Vector) {
    value.x = reader.F32(), value.y = reader.F32(), value.z = reader.F32();
  } else if constexpr (kind == FieldKind::Spherical) {
    value.r = reader.F32(), value.p = reader.F32(), value.e = reader.F32();
  } else if constexpr (kind == FieldKind::Float) {
    value = reader.F32();
  } else if constexpr (kind == FieldKind::UInt16) {
    value = reader.U16();
  } else if constexpr (kind == FieldKind::Int32) {
    value = reader.I32();
  } else if constexpr (kind == FieldKind::TextList) {
    value = ReadTextList(reader);
  } else if constexpr (kind == FieldKind::Bytes) {
    const size_t count = reader.U32();
    const auto raw = reader.Take(count, "a byte array");
    // Copies the bytes, so the field does not depend on the reader's data afterwards.
    value.assign(raw.begin(), raw.end());
  } else if constexpr (kind == FieldKind::IntArray) {
    // Four is the encoded size of one element. The count passes through Count before resize
    // allocates by it.
    const size_t count = reader.Count(reader.U32(), 4, "an integer array");
    value.resize(count);
    for (auto& element : value) element = reader.I32();
  } else if constexpr (kind == FieldKind::RecordArray) {
    using Element = typename T::value_type::element_type;
    // Two bytes is the least an element can take: a type code that names no record consumes
    // nothing more.
    const size_t count = reader.Count(reader.I32(), 2, "a record array");
    // Clears every slot first, so that one skipped below is null and does not keep a record from
    // before.
    value.assign(count, nullptr);
    for (auto& element : value) {
      auto nested = MessageBase::Read(reader);
      // An unknown kind leaves a hole, and reading goes on with the next element. The array keeps
      // its length, and MissingRecord can name the position. A known kind of another class is an
      // error instead.
      if (!nested) continue;
      element = std::dynamic_pointer_cast<Element>(std::move(nested));
      if (!element) WrongNestedClass(name);
    }
  } else if constexpr (kind == FieldKind::Record) {
    using Element = typename T::element_type;
    auto nested = MessageBase::Read(reader);
    // Reset before the early return; otherwise a record read into a second time would keep its old
    // nested record when the new type code is unknown.
    value = nullptr;
    if (!nested) return;
    value = std::dynamic_pointer_cast<Element>(std::move(nested));
    if (!value) WrongNestedClass(name);
  } else if constexpr (kind == FieldKind::Enum) {
    value = static_cast<T>(reader.I16());
  } else if constexpr (kind == FieldKind::EnumArray) {
    const size_t count = reader.Count(reader.I32(), 2, "an enumeration array");
    value.resize(count);
    for (auto& element : value) element = static_cast<typename T::value_type>(reader.I16());
  }
}

/// The short name of a field's declared type, as a failed write names it: a nested record by its class.
template <class T>
std::string TypeShortName() {
  // A list of ShotClass records is named "ShotClass[]", while a field of an enumeration type is
  // just "Enum".
  constexpr FieldKind kind = KindOf<T>();
  if constexpr (kind == FieldKind::Record) {
    return std::string(MsgTypeName(T::element_type::kType));
  } else if constexpr (kind == FieldKind::RecordArray) {
    return std::string(MsgTypeName(T::value_type::element_type::kType)) + "[]";
  } else {
    return std::string(FieldKindName(kind));
  }
}

/// Reads one declared field. A class-wide field is shared by every record of the process, and a
/// game configuration is decoded on a network thread while the game (and, in the same process, the
/// local server) reads those values: one is written only when the value on the wire differs.
template <class Record, class F>
void ReadDeclaredField(ByteReader& reader, Record& record, F field) {
  if constexpr (F::kClassWide) {
    // Decoded into a local in any case, because the bytes have to be consumed even when the shared
    // value stays untouched.
    typename F::Value value{};
    ReadValue(reader, value, field.name);
    if (!(value == field.Ref(record))) field.Ref(record) = std::move(value);
  } else {
    ReadValue(reader, field.Ref(record), field.name);
  }
}

// Unlike WriteValue, this accepts missing nested records and shows them as null, so a record that
// cannot be encoded can still be logged. Nested objects carry no type code; reading them back
// relies on the declared class of the field.
template <class T>
void WriteJsonValue(JsonWriter& json, const T& value) {
  constexpr FieldKind kind = KindOf<T>();
  if constexpr (kind == FieldKind::Bool) {
    json.Bool(value);
  } else if constexpr (kind == FieldKind::Text) {
    json.Text(value);
  } else if constexpr (kind == FieldKind::Float) {
    json.Float(value);
  } else if constexpr (kind == FieldKind::Int32 || kind == FieldKind::UInt16) {
    json.Int(value);
  } else if constexpr (kind == FieldKind::Vector) {
    json.BeginArray(), json.Float(value.x), json.Float(value.y), json.Float(value.z), json.EndArray();
  } else if constexpr (kind == FieldKind::Spherical) {
    json.BeginArray(), json.Float(value.r), json.Float(value.p), json.Float(value.e), json.EndArray();
  } else if constexpr (kind == FieldKind::TextList) {
    // An empty list and one never filled are the same here; the record's text shows both as null.
    if (value.empty()) {
      json.Null();
      return;
    }
    json.BeginArray();
    for (const auto& text : value) json.Text(text);
    json.EndArray();
  } else if constexpr (kind == FieldKind::RecordArray) {
    json.BeginArray();
    for (const auto& element : value) {
      if (element) {
        element->WriteJson(json);
      } else {
        json.Null();
      }
    }
    json.EndArray();
  } else if constexpr (kind == FieldKind::Record) {
    if (value) {
      value->WriteJson(json);
    } else {
      json.Null();
    }
  } else if constexpr (kind == FieldKind::Bytes) {
    WriteBytesJson(json, value);
  } else if constexpr (kind == FieldKind::IntArray) {
    json.BeginArray();
    for (int32_t element : value) json.Int(element);
    json.EndArray();
  } else if constexpr (kind == FieldKind::Enum) {
    // The same 16-bit number that goes over the wire, not a name.
    json.Int(static_cast<int16_t>(value));
  } else if constexpr (kind == FieldKind::EnumArray) {
    json.BeginArray();
    for (auto element : value) json.Int(static_cast<int16_t>(element));
    json.EndArray();
  }
}

// Called for fields that are present in the object. Integers are range-checked through JsonInteger
// before they are narrowed to the field's type.
template <class T>
void ReadJsonValue(const JsonValue& json, T& value) {
  constexpr FieldKind kind = KindOf<T>();
  if constexpr (kind == FieldKind::Bool) {
    value = json.AsBool();
  } else if constexpr (kind == FieldKind::Text) {
    value = json.AsText();
  } else if constexpr (kind == FieldKind::Float) {
    value = static_cast<float>(json.AsDouble());
  } else if constexpr (kind == FieldKind::Int32) {
    value = static_cast<int32_t>(JsonInteger(json, INT32_MIN, INT32_MAX));
  } else if constexpr (kind == FieldKind::UInt16) {
    value = static_cast<uint16_t>(JsonInteger(json, 0, UINT16_MAX));
  } else if constexpr (kind == FieldKind::Vector) {
    // Demands exactly three, so a longer array is refused instead of being cut short.
    if (json.Size() != 3) throw JsonError("a vector has three numbers");
    value = Vector3(static_cast<float>(json.At(0).AsDouble()), static_cast<float>(json.At(1).AsDouble()),
                    static_cast<float>(json.At(2).AsDouble()));
  } else if constexpr (kind == FieldKind::Spherical) {
    if (json.Size() != 3) throw JsonError("a spherical point has three numbers");
    value = Spherical(static_cast<float>(json.At(0).AsDouble()), static_cast<float>(json.At(1).AsDouble()),
                      static_cast<float>(json.At(2).AsDouble()));
  } else if constexpr (kind == FieldKind::TextList) {
    value.clear();
    // Null stands for an empty list, the counterpart of what WriteJsonValue writes for one.
    if (json.IsNull()) return;
    for (size_t i = 0; i < json.Size(); ++i) value.push_back(json.At(i).AsText());
  } else if constexpr (kind == FieldKind::RecordArray) {
    using Element = typename T::value_type::element_type;
    value.clear();
    for (size_t i = 0; i < json.Size(); ++i) {
      const JsonValue item = json.At(i);
      // A null item keeps its place as an empty slot, so the positions of later elements do not
      // change.
      value.push_back(
          item.IsNull() ? nullptr : std::dynamic_pointer_cast<Element>(CreateFromJson(Element::kType, item)));
    }
  } else if constexpr (kind == FieldKind::Record) {
    using Element = typename T::element_type;
    // Builds a new nested record instead of updating the present one: fields the nested object
    // omits get their initial values, not those the old record held. Only the record on which
    // ReadJson is called directly keeps what is not named.
    value =
        json.IsNull() ? nullptr : std::dynamic_pointer_cast<Element>(CreateFromJson(Element::kType, json));
  } else if constexpr (kind == FieldKind::Bytes) {
    value = ReadBytesJson(json);
  } else if constexpr (kind == FieldKind::IntArray) {
    value.clear();
    for (size_t i = 0; i < json.Size(); ++i)
      value.push_back(static_cast<int32_t>(JsonInteger(json.At(i), INT32_MIN, INT32_MAX)));
  } else if constexpr (kind == FieldKind::Enum) {
    // Limited to 16 bits because that is what WriteValue sends: 40000 is refused here, where
    // narrowing would later turn it into -25536.
    value = static_cast<T>(JsonInteger(json, INT16_MIN, INT16_MAX));
  } else if constexpr (kind == FieldKind::EnumArray) {
    value.clear();
    for (size_t i = 0; i < json.Size(); ++i)
      value.push_back(static_cast<typename T::value_type>(JsonInteger(json.At(i), INT16_MIN, INT16_MAX)));
  }
}

/// Where a missing record stands in one field: the field itself, an element of its list, or a record
/// nested further down.
template <class T>
std::optional<std::string> MissingIn(const T& value, std::string_view name) {
  // Kinds other than records and record arrays hold nothing nested and fall through to the empty
  // result.
  constexpr FieldKind kind = KindOf<T>();
  if constexpr (kind == FieldKind::Record) {
    if (!value) return std::string(name);
    if (auto inner = value->MissingRecord()) return std::string(name) + "." + *inner;
  } else if constexpr (kind == FieldKind::RecordArray) {
    for (size_t i = 0; i < value.size(); ++i) {
      // With name "SpaceshipsContainer" and i = 2, a null slot gives "SpaceshipsContainer[2]"; if
      // that element lacks its Shot, the inner result is appended and gives
      // "SpaceshipsContainer[2].Shot".
      const std::string element = std::string(name) + "[" + std::to_string(i) + "]";
      if (!value[i]) return element;
      if (auto inner = value[i]->MissingRecord()) return element + "." + *inner;
    }
  }
  return std::nullopt;
}

}  // namespace codec

// The type code comes from the template argument and not from the msgType member, so assigning to
// msgType does not change what is encoded here.
template <class Derived, class Base, MsgType Type>
void RecordOf<Derived, Base, Type>::Write(ByteWriter& writer) const {
  writer.U16(static_cast<uint16_t>(Type));
  const auto& self = static_cast<const Derived&>(*this);
  // A fold over the comma operator runs strictly left to right, which makes the order of
  // AllFields() the order on the wire.
  std::apply([&](auto... fields) { (WriteField(writer, self, fields), ...); }, Derived::AllFields());
}

// Starts behind the type code, which Read has already consumed to choose the class. Fields are
// overwritten one after another, so an exception halfway leaves the earlier ones changed; Read
// then drops the record it was filling.
template <class Derived, class Base, MsgType Type>
void RecordOf<Derived, Base, Type>::ReadFields(ByteReader& reader) {
  auto& self = static_cast<Derived&>(*this);
  std::apply([&](auto... fields) { (codec::ReadDeclaredField(reader, self, fields), ...); },
             Derived::AllFields());
}

template <class Derived, class Base, MsgType Type>
void RecordOf<Derived, Base, Type>::WriteJson(JsonWriter& json) const {
  const auto& self = static_cast<const Derived&>(*this);
  json.BeginObject();
  // Within each field the key is written before its value, an order the comma operator guarantees.
  std::apply(
      [&](auto... fields) { ((json.Key(fields.name), codec::WriteJsonValue(json, fields.Ref(self))), ...); },
      Derived::AllFields());
  json.EndObject();
}

template <class Derived, class Base, MsgType Type>
void RecordOf<Derived, Base, Type>::ReadJson(const JsonValue& json) {
  auto& self = static_cast<Derived&>(*this);
  // Names in the object that match no field are ignored. The void() gives both sides of the
  // conditional the same type when a field is absent.
  std::apply(
      [&](auto... fields) {
        ((json.Has(fields.name) ? codec::ReadJsonValue(json.Get(fields.name), fields.Ref(self)) : void()),
         ...);
      },
      Derived::AllFields());
}

template <class Derived, class Base, MsgType Type>
std::span<const FieldInfo> RecordOf<Derived, Base, Type>::Fields() const {
  return FieldTable();
}

template <class Derived, class Base, MsgType Type>
std::optional<std::string> RecordOf<Derived, Base, Type>::MissingRecord() const {
  const auto& self = static_cast<const Derived&>(*this);
  std::optional<std::string> missing;
  // Once a hole is found, the short-circuiting || skips the remaining fields, so the result is the
  // first hole in declaration order.
  std::apply(
      [&](auto... fields) {
        (void(missing || (missing = codec::MissingIn(fields.Ref(self), fields.name))), ...);
      },
      Derived::AllFields());
  return missing;
}

// Copies as Derived, so the copy is complete although the caller holds a MessageBase. Changing a
// nested record through the copy also shows in the original.
template <class Derived, class Base, MsgType Type>
std::shared_ptr<MessageBase> RecordOf<Derived, Base, Type>::Clone() const {
  return std::make_shared<Derived>(static_cast<const Derived&>(*this));
}

template <class Derived, class Base, MsgType Type>
std::span<const FieldInfo> RecordOf<Derived, Base, Type>::FieldTable() {
  // Built on the first call, once for each record class, and kept until the process ends, so the
  // returned spans stay valid.
  static const auto table = std::apply(
      [](auto... fields) {
        return std::array<FieldInfo, sizeof...(fields)>{
            FieldInfo{fields.name, decltype(fields)::kind, [](MessageBase& record) -> void* {
                        // Yields an untyped address that the caller has to interpret by the kind
                        // beside it. The static_cast is unchecked, so the record passed in must be
                        // of the class this table belongs to.
                        return &decltype(fields)::Ref(static_cast<Derived&>(record));
                      }}...};
      },
      Derived::AllFields());
  return table;
}

template <class Derived, class Base, MsgType Type>
template <class F>
void RecordOf<Derived, Base, Type>::WriteField(ByteWriter& writer, const Derived& self, F field) {
  // Exists to name the failing field before the error travels on. For a failure in a nested record
  // the innermost field is logged first, then each field that encloses it.
  try {
    codec::WriteValue(writer, field.Ref(self));
  } catch (const std::exception& error) {
    codec::LogFailedField(MsgTypeName(Type), field.name, codec::TypeShortName<typename F::Value>(),
                          codec::FieldValueText(self, field.name), error);
    // Rethrows the original exception with its own type, so callers can still tell an EncodeError
    // from other failures.
    throw;
  }
}

/// The base that a record class's codec stands on: replies carry a result, the rest do not.
template <class Record>
using RecordBaseOf = std::conditional_t<std::is_base_of_v<Result, Record>, Result, MessageBase>;

}  // namespace nimbrel

/// Compiles one record class's codec; used inside namespace nimbrel, with the factory's record lists.
#define NIMBREL_INSTANTIATE_RECORD(record) \
  template class RecordOf<record, RecordBaseOf<record>, MsgType::record>;
