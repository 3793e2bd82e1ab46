#pragma once
// A small window on JSON documents, so that headers need not include the JSON library.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace nimbrel {

/// Builds a JSON text one value at a time.
class JsonWriter {
 public:
  /// With `maskPasswords`, a text under the key "password" or "Password" is written as asterisks.
  explicit JsonWriter(bool maskPasswords = false);
  ~JsonWriter();
  JsonWriter(const JsonWriter&) = delete;
  JsonWriter& operator=(const JsonWriter&) = delete;

  void Null();
  void Bool(bool value);
  void Int(int64_t value);
  void Float(float value);
  void Text(std::string_view value);
  void BeginArray();
  void EndArray();
  void BeginObject();
  void Key(std::string_view key);
  void EndObject();

  /// The finished document; `indent` below 0 writes it on one line.
  std::string Dump(int indent = -1) const;

 private:
  struct State;
  std::unique_ptr<State> state;
};

/// One value of a parsed JSON document. Asking a value for the wrong kind throws JsonError.
class JsonValue {
 public:
  static JsonValue Parse(std::string_view text);  // throws JsonError

  JsonValue(const JsonValue&);
  JsonValue& operator=(const JsonValue&);
  ~JsonValue();

  bool IsNull() const;
  bool IsObject() const;
  bool IsArray() const;
  bool IsText() const;
  bool IsNumber() const;

  bool AsBool() const;
  int64_t AsInt() const;  // a number with a fraction, or out of range, is an error
  double AsDouble() const;
  std::string AsText() const;

  size_t Size() const;  // elements of an array or members of an object
  JsonValue At(size_t index) const;
  bool Has(std::string_view key) const;
  JsonValue Get(std::string_view key) const;  // a missing key is an error
  std::string KeyAt(size_t index) const;      // member names of an object, in document order
  std::string Dump() const;

 private:
  struct Node;
  explicit JsonValue(std::shared_ptr<const Node> node);
  std::shared_ptr<const Node> node;
};

struct JsonError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace nimbrel
