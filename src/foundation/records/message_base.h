#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <tuple>

#include "foundation/json/json_value.h"
#include "foundation/records/fields.h"

namespace nimbrel {

/// How deep records may nest inside one another. The deepest real record is a game configuration
/// inside its push, five levels down; deeper data is refused before it can drive the stack.
inline constexpr int kMaxRecordNesting = 8;

/// Base of every wire record and every configuration record. A record is its u16 type code followed
/// by its fields in declaration order: `time` first in messages, last in configuration records.
class MessageBase {
 public:
  virtual ~MessageBase() = default;

  MsgType msgType;
  float time = -1.0f;

  /// The complete encoding for sending, gzip-wrapped above the configured size.
  ByteArray Bytes() const;
  /// One record from the start of the data, or nothing for a type code that names no record.
  static std::shared_ptr<MessageBase> Read(std::span<const uint8_t> bytes);
  static std::shared_ptr<MessageBase> Read(ByteReader& reader);
  /// The member name of the kind followed by the JSON text of the fields; passwords are masked.
  std::string ToString() const;
  static bool CanLog(MsgType type);

  /// Writes the type code, then every field.
  virtual void Write(ByteWriter& writer) const = 0;
  /// Overwrites every field from the data after the type code.
  virtual void ReadFields(ByteReader& reader) = 0;
  virtual void WriteJson(JsonWriter& json) const = 0;
  /// Overwrites the fields named in the object; fields it does not name keep their values.
  virtual void ReadJson(const JsonValue& json) = 0;
  virtual std::span<const FieldInfo> Fields() const = 0;
  /// A copy of the record; nested records are shared with the original.
  virtual std::shared_ptr<MessageBase> Clone() const = 0;

  /// The field of that name, or nothing.
  const FieldInfo* FindField(std::string_view name) const;

 protected:
  explicit MessageBase(MsgType type) : msgType(type) {}
  MessageBase(const MessageBase&) = default;
  MessageBase& operator=(const MessageBase&) = default;
};

/// The JSON text of one record, as ToString and the tests show it.
std::string ToJsonText(const MessageBase& record, int indent = -1);

namespace codec {

void LogFailedField(std::string_view record, std::string_view field, FieldKind kind, const std::string& value,
                    const std::exception& error);
std::string FieldValueText(const MessageBase& record, std::string_view field);
[[noreturn]] void WrongNestedClass(std::string_view field);
void WriteTextList(ByteWriter& writer, const std::vector<std::string>& texts);
std::vector<std::string> ReadTextList(ByteReader& reader);
void WriteBytesJson(JsonWriter& json, const ByteArray& bytes);
ByteArray ReadBytesJson(const JsonValue& json);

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
    writer.I32(static_cast<int32_t>(value.size()));
    for (const auto& element : value) {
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
    writer.I16(static_cast<int16_t>(value));
  } else if constexpr (kind == FieldKind::EnumArray) {
    writer.I32(static_cast<int32_t>(value.size()));
    for (auto element : value) writer.I16(static_cast<int16_t>(element));
  }
}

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
    value.assign(raw.begin(), raw.end());
  } else if constexpr (kind == FieldKind::IntArray) {
    const size_t count = reader.Count(reader.U32(), 4, "an integer array");
    value.resize(count);
    for (auto& element : value) element = reader.I32();
  } else if constexpr (kind == FieldKind::RecordArray) {
    using Element = typename T::value_type::element_type;
    const size_t count = reader.Count(reader.I32(), 2, "a record array");
    value.assign(count, nullptr);
    for (auto& element : value) {
      auto nested = MessageBase::Read(reader);
      if (!nested) continue;
      element = std::dynamic_pointer_cast<Element>(std::move(nested));
      if (!element) WrongNestedClass(name);
    }
  } else if constexpr (kind == FieldKind::Record) {
    using Element = typename T::element_type;
    auto nested = MessageBase::Read(reader);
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

std::shared_ptr<MessageBase> CreateFromJson(MsgType type, const JsonValue& json);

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
    json.Int(static_cast<int16_t>(value));
  } else if constexpr (kind == FieldKind::EnumArray) {
    json.BeginArray();
    for (auto element : value) json.Int(static_cast<int16_t>(element));
    json.EndArray();
  }
}

int64_t JsonInteger(const JsonValue& json, int64_t min, int64_t max);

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
    if (json.Size() != 3) throw JsonError("a vector has three numbers");
    value = Vector3(static_cast<float>(json.At(0).AsDouble()), static_cast<float>(json.At(1).AsDouble()),
                    static_cast<float>(json.At(2).AsDouble()));
  } else if constexpr (kind == FieldKind::Spherical) {
    if (json.Size() != 3) throw JsonError("a spherical point has three numbers");
    value = Spherical(static_cast<float>(json.At(0).AsDouble()), static_cast<float>(json.At(1).AsDouble()),
                      static_cast<float>(json.At(2).AsDouble()));
  } else if constexpr (kind == FieldKind::TextList) {
    value.clear();
    if (json.IsNull()) return;
    for (size_t i = 0; i < json.Size(); ++i) value.push_back(json.At(i).AsText());
  } else if constexpr (kind == FieldKind::RecordArray) {
    using Element = typename T::value_type::element_type;
    value.clear();
    for (size_t i = 0; i < json.Size(); ++i) {
      const JsonValue item = json.At(i);
      value.push_back(
          item.IsNull() ? nullptr : std::dynamic_pointer_cast<Element>(CreateFromJson(Element::kType, item)));
    }
  } else if constexpr (kind == FieldKind::Record) {
    using Element = typename T::element_type;
    value =
        json.IsNull() ? nullptr : std::dynamic_pointer_cast<Element>(CreateFromJson(Element::kType, json));
  } else if constexpr (kind == FieldKind::Bytes) {
    value = ReadBytesJson(json);
  } else if constexpr (kind == FieldKind::IntArray) {
    value.clear();
    for (size_t i = 0; i < json.Size(); ++i)
      value.push_back(static_cast<int32_t>(JsonInteger(json.At(i), INT32_MIN, INT32_MAX)));
  } else if constexpr (kind == FieldKind::Enum) {
    value = static_cast<T>(JsonInteger(json, INT16_MIN, INT16_MAX));
  } else if constexpr (kind == FieldKind::EnumArray) {
    value.clear();
    for (size_t i = 0; i < json.Size(); ++i)
      value.push_back(static_cast<typename T::value_type>(JsonInteger(json.At(i), INT16_MIN, INT16_MAX)));
  }
}

}  // namespace codec

/// The behaviour every concrete record shares, generated from its field list.
template <class Derived, class Base, MsgType Type>
class RecordOf : public Base {
 public:
  using Self = Derived;
  static constexpr MsgType kType = Type;

  void Write(ByteWriter& writer) const override {
    writer.U16(static_cast<uint16_t>(Type));
    const auto& self = static_cast<const Derived&>(*this);
    std::apply([&](auto... fields) { (WriteField(writer, self, fields), ...); }, Derived::AllFields());
  }

  void ReadFields(ByteReader& reader) override {
    auto& self = static_cast<Derived&>(*this);
    std::apply([&](auto... fields) { (codec::ReadValue(reader, fields.Ref(self), fields.name), ...); },
               Derived::AllFields());
  }

  void WriteJson(JsonWriter& json) const override {
    const auto& self = static_cast<const Derived&>(*this);
    json.BeginObject();
    std::apply(
        [&](auto... fields) {
          ((json.Key(fields.name), codec::WriteJsonValue(json, fields.Ref(self))), ...);
        },
        Derived::AllFields());
    json.EndObject();
  }

  void ReadJson(const JsonValue& json) override {
    auto& self = static_cast<Derived&>(*this);
    std::apply(
        [&](auto... fields) {
          ((json.Has(fields.name) ? codec::ReadJsonValue(json.Get(fields.name), fields.Ref(self)) : void()),
           ...);
        },
        Derived::AllFields());
  }

  std::span<const FieldInfo> Fields() const override { return FieldTable(); }

  std::shared_ptr<MessageBase> Clone() const override {
    return std::make_shared<Derived>(static_cast<const Derived&>(*this));
  }

  static std::span<const FieldInfo> FieldTable() {
    static const auto table = std::apply(
        [](auto... fields) {
          return std::array<FieldInfo, sizeof...(fields)>{
              FieldInfo{fields.name, decltype(fields)::kind, [](MessageBase& record) -> void* {
                          return &decltype(fields)::Ref(static_cast<Derived&>(record));
                        }}...};
        },
        Derived::AllFields());
    return table;
  }

  static constexpr auto OwnFields() { return std::tuple<>(); }

 protected:
  RecordOf() : Base(Type) {}

 private:
  template <class F>
  static void WriteField(ByteWriter& writer, const Derived& self, F field) {
    try {
      codec::WriteValue(writer, field.Ref(self));
    } catch (const std::exception& error) {
      codec::LogFailedField(MsgTypeName(Type), field.name, F::kind, codec::FieldValueText(self, field.name),
                            error);
      throw;
    }
  }
};

/// Base of the abstract reply records.
class Result : public MessageBase {
 public:
  uint16_t resultCode = static_cast<uint16_t>(ResultCode::OK);
  std::string errorDetails;

 protected:
  using MessageBase::MessageBase;
};

/// A message between client and server: `time` first, then its own fields.
template <class Derived, MsgType Type>
struct Message : RecordOf<Derived, MessageBase, Type> {
  static constexpr auto AllFields() {
    return std::tuple_cat(std::tuple(Field<&MessageBase::time>{"time"}), Derived::OwnFields());
  }
};

/// A reply: `time`, `resultCode`, `errorDetails`, then its own fields.
template <class Derived, MsgType Type>
struct ResultOf : RecordOf<Derived, Result, Type> {
  static constexpr auto AllFields() {
    return std::tuple_cat(
        std::tuple(Field<&MessageBase::time>{"time"}, Field<&Result::resultCode>{"resultCode"},
                   Field<&Result::errorDetails>{"errorDetails"}),
        Derived::OwnFields());
  }
};

/// A configuration or data record: its own fields, then `time`.
template <class Derived, MsgType Type>
struct Config : RecordOf<Derived, MessageBase, Type> {
  static constexpr auto AllFields() {
    return std::tuple_cat(Derived::OwnFields(), std::tuple(Field<&MessageBase::time>{"time"}));
  }
};

}  // namespace nimbrel
