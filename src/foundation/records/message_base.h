#pragma once

#include <array>
#include <memory>
#include <optional>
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
  /// Where the first nested record that is missing stands, at any depth ("AIConfig.Combat",
  /// "SpaceshipsContainer[2].Shot"), or nothing when every one is there. Data whose nested type code
  /// names no record leaves such a hole in the record read from it.
  virtual std::optional<std::string> MissingRecord() const = 0;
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

void LogFailedField(std::string_view record, std::string_view field, std::string_view type,
                    const std::string& value, const std::exception& error);
std::string FieldValueText(const MessageBase& record, std::string_view field);
[[noreturn]] void WrongNestedClass(std::string_view field);
void WriteTextList(ByteWriter& writer, const std::vector<std::string>& texts);
std::vector<std::string> ReadTextList(ByteReader& reader);
void WriteBytesJson(JsonWriter& json, const ByteArray& bytes);
ByteArray ReadBytesJson(const JsonValue& json);
std::shared_ptr<MessageBase> CreateFromJson(MsgType type, const JsonValue& json);
int64_t JsonInteger(const JsonValue& json, int64_t min, int64_t max);

}  // namespace codec

/// The behaviour every concrete record shares, generated from its field list. The bodies are in
/// record_codec.h, which only the record factory includes: it instantiates them once for every record,
/// so that a file which merely names records does not compile their codecs again.
template <class Derived, class Base, MsgType Type>
class RecordOf : public Base {
 public:
  using Self = Derived;
  static constexpr MsgType kType = Type;

  void Write(ByteWriter& writer) const override;
  void ReadFields(ByteReader& reader) override;
  void WriteJson(JsonWriter& json) const override;
  void ReadJson(const JsonValue& json) override;
  std::span<const FieldInfo> Fields() const override;
  std::optional<std::string> MissingRecord() const override;
  std::shared_ptr<MessageBase> Clone() const override;

  static std::span<const FieldInfo> FieldTable();

  template <class Me = Self>
  static constexpr auto OwnFields() {
    return std::tuple<>();
  }

 protected:
  RecordOf() : Base(Type) {}

 private:
  template <class F>
  static void WriteField(ByteWriter& writer, const Derived& self, F field);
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
