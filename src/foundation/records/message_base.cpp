/*
 * Encodes records for sending and decodes received ones, and holds the helpers that the generated
 * codecs call. Bytes has the record write itself and may then wrap the result in gzip; Read takes
 * the u16 type code, has the factory create the matching record and lets it fill its own fields.
 * Nested records come back into Read with the same reader, so the depth count and the gzip flag
 * kept in the reader follow the nesting of the whole message. The functions in codec turn values
 * into text or JSON and raise the errors for data that does not fit.
 */
#include "foundation/records/message_base.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "foundation/json/json_utils.h"
#include "foundation/log/logger.h"
#include "foundation/records/gzip.h"
#include "foundation/records/record_factory.h"

namespace nimbrel {
namespace {

// Created on the first call, so its use does not depend on the order in which static objects of
// different files are initialised.
Logger& Log() {
  static Logger log = Logger::Get("MessageBase");
  return log;
}

// CanLog answers false for these kinds and true for any other value, even one that names no
// member.
constexpr std::array kBlockedLogMsg = {MsgType::ReqScreenShot, MsgType::ReqBattlePlayerControl,
                                       MsgType::ReqPerf};

}  // namespace

// The size compared with the threshold includes the two bytes of the type code, and a record
// exactly at the threshold still goes out plain.
ByteArray MessageBase::Bytes() const {
  ByteWriter writer;
  Write(writer);
  const size_t plain = writer.Size();
  // Screenshots are already JPEG: wrapping them would cost time and gain nothing.
  if (static_cast<int64_t>(plain) <= GzipThreshold() || msgType == MsgType::ReqScreenShot)
    return writer.Take();
  // The argument is a guessed capacity, not a limit: 1000 plain bytes start with room for 516.
  ByteWriter wrapper(plain / 2 + 16);
  wrapper.U16(static_cast<uint16_t>(MsgType::GzipMessage));
  // The packed data is the complete plain encoding with its own type code, so the receiver can
  // hand the inflated bytes straight back to Read.
  const ByteArray packed = GZip::Compress(writer.Data());
  wrapper.Raw(packed.data(), packed.size());
  Log().i("Gziped message of type ", MsgTypeName(msgType), " from ", plain, " to ", wrapper.Size());
  return wrapper.Take();
}

// Bytes behind the first record are ignored, because the local reader is dropped without a check
// of its position.
std::shared_ptr<MessageBase> MessageBase::Read(std::span<const uint8_t> bytes) {
  ByteReader reader(bytes);
  return Read(reader);
}

// Serves whole messages and nested records alike, and leaves the reader just behind the record. A
// type code without a record consumes only its own two bytes, so the caller goes on reading right
// after them.
std::shared_ptr<MessageBase> MessageBase::Read(ByteReader& reader) {
  const auto type = static_cast<MsgType>(reader.U16());
  if (type == MsgType::GzipMessage) {
    // A wrapper may stand where a nested record does, but below one wrapper no second may follow.
    // This bounds what a small input can inflate to along one chain of nesting.
    if (reader.insideGzip) throw DecodeError("a gzip wrapper inside another");
    Log().i("We are reading a gzip message");
    const ByteArray plain = GZip::Decompress(reader);
    ByteReader inner(plain);
    // The inner reader goes on with the outer count; starting afresh would grant another
    // kMaxRecordNesting levels inside the wrapper.
    inner.depth = reader.depth;
    inner.insideGzip = true;
    return Read(inner);
  }
  std::shared_ptr<MessageBase> record = CreateRecord(type);
  if (!record) {
    Log().w("Parsing bad bytes");
    return nullptr;
  }
  // Counted from 0, the eighth level raises the depth to 8 and passes; the ninth makes it 9 and
  // throws before any of its fields is read. The decrement after the fields keeps siblings in an
  // array from adding up.
  if (++reader.depth > kMaxRecordNesting) throw DecodeError("records nested too deeply");
  record->ReadFields(reader);
  --reader.depth;
  return record;
}

std::string MessageBase::ToString() const {
  JsonWriter json(/*maskPasswords=*/true);
  WriteJson(json);
  return std::string(MsgTypeName(msgType)) + json.Dump();
}

bool MessageBase::CanLog(MsgType type) {
  return std::find(kBlockedLogMsg.begin(), kBlockedLogMsg.end(), type) == kBlockedLogMsg.end();
}

// Compares names exactly, case included. For records built on RecordOf the pointer leads into the
// static table of the class, so it outlives the record.
const FieldInfo* MessageBase::FindField(std::string_view name) const {
  for (const FieldInfo& field : Fields()) {
    if (field.name == name) return &field;
  }
  return nullptr;
}

std::string ToJsonText(const MessageBase& record, int indent) {
  JsonWriter json;
  record.WriteJson(json);
  return json.Dump(indent);
}

// Names a field's type in the log of a failed write; nested records are named by class in
// TypeShortName instead. With no default label, a compiler that warns about switches can report a
// kind that lacks a case.
std::string_view FieldKindName(FieldKind kind) {
  switch (kind) {
    case FieldKind::Bool:
      return "Boolean";
    case FieldKind::Text:
      return "String";
    case FieldKind::Float:
      return "Single";
    case FieldKind::Int32:
      return "Int32";
    case FieldKind::UInt16:
      return "UInt16";
    case FieldKind::Vector:
      return "Vector3";
    case FieldKind::Spherical:
      return "Spherical";
    case FieldKind::TextList:
      return "List`1";
    case FieldKind::RecordArray:
      return "MessageBase[]";
    case FieldKind::Record:
      return "MessageBase";
    case FieldKind::Bytes:
      return "Byte[]";
    case FieldKind::IntArray:
      return "Int32[]";
    case FieldKind::Enum:
      return "Enum";
    case FieldKind::EnumArray:
      return "Enum[]";
  }
  return "Unknown";
}

namespace codec {

void LogFailedField(std::string_view record, std::string_view field, std::string_view type,
                    const std::string& value, const std::exception& error) {
  Log().w("Failed while trying to write fied ", field, " of type ", type, " for message ", record,
          " of value ", value);
  Log().w(error.what());
}

// Writes the whole record as JSON and parses it again to pick out one field, which gives the value
// the same password masking as ToString. That cost arises only on the failure path of WriteField.
// An unknown or null field gives an empty text, and a text value comes back without its JSON
// quotes.
std::string FieldValueText(const MessageBase& record, std::string_view field) {
  JsonWriter json(/*maskPasswords=*/true);
  record.WriteJson(json);
  const JsonValue fields = JsonValue::Parse(json.Dump());
  if (!fields.Has(field)) return {};
  const JsonValue value = fields.Get(field);
  if (value.IsNull()) return {};
  return value.IsText() ? value.AsText() : value.Dump();
}

void WrongNestedClass(std::string_view field) {
  throw DecodeError(fmt::format("nested record of the wrong class in {}", field));
}

// A list travels as a single text holding a JSON array, not as a count with elements; ReadTextList
// depends on that form.
void WriteTextList(ByteWriter& writer, const std::vector<std::string>& texts) {
  writer.Text(JsonUtils::ToJson(texts));
}

std::vector<std::string> ReadTextList(ByteReader& reader) {
  const std::string text = reader.Text();
  // Translates the JSON error, so that a damaged list reaches callers of Read as a DecodeError
  // like other damaged data.
  try {
    return JsonUtils::FromArray<std::string>(text);
  } catch (const JsonError& error) {
    throw DecodeError(std::string("bad list of texts: ") + error.what());
  }
}

// Two lower-case digits for each byte, with leading zeros kept: the bytes 10 and 255 become
// "0aff".
void WriteBytesJson(JsonWriter& json, const ByteArray& bytes) {
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (uint8_t byte : bytes) hex += fmt::format("{:02x}", byte);
  json.Text(hex);
}

ByteArray ReadBytesJson(const JsonValue& json) {
  const std::string hex = json.AsText();
  // Checked before the loop, which reads digits in pairs and would otherwise reach past the end at
  // hex[i + 1]. An empty text passes and gives an empty array.
  if (hex.size() % 2 != 0) throw JsonError("a byte array has an even number of hex digits");
  ByteArray bytes;
  bytes.reserve(hex.size() / 2);
  const auto digit = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    throw JsonError("bad hex digit in a byte array");
  };
  // The first digit of a pair is the high half: "1f" gives 1 * 16 + 15 = 31.
  for (size_t i = 0; i < hex.size(); i += 2)
    bytes.push_back(static_cast<uint8_t>(digit(hex[i]) * 16 + digit(hex[i + 1])));
  return bytes;
}

// Both bounds are inclusive. The check happens in 64 bits, before the caller narrows the value:
// 70000 for a UInt16 field is refused here, where a bare cast would turn it into 4464.
int64_t JsonInteger(const JsonValue& json, int64_t min, int64_t max) {
  const int64_t value = json.AsInt();
  if (value < min || value > max) throw JsonError(fmt::format("{} is out of range", value));
  return value;
}

// The kind comes from the caller, since the JSON of a record carries no type code. Fields the
// object does not name keep the values the new record was created with.
std::shared_ptr<MessageBase> CreateFromJson(MsgType type, const JsonValue& json) {
  std::shared_ptr<MessageBase> record = CreateRecord(type);
  if (!record) throw JsonError(fmt::format("no record of kind {}", static_cast<int>(type)));
  record->ReadJson(json);
  return record;
}

}  // namespace codec
}  // namespace nimbrel
