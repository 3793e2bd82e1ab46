/*
 * Wraps the JSON library behind a writer and a reader. JsonWriter grows one document in memory,
 * putting each value into the innermost open container, and Dump turns the whole into text. On the
 * reading side, Parse makes one shared constant document, and At and Get hand out views that point
 * into it and keep it alive. Parse failures and kind mismatches both reach the caller as
 * JsonError.
 */
#include "foundation/json/json_value.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

namespace nimbrel {

// Objects keep their members in document order, as records list their fields.
using Json = nlohmann::ordered_json;

struct JsonWriter::State {
  Json root;
  std::vector<Json*> open;  // the arrays and objects being filled, innermost last
  std::string pendingKey;
  bool maskPasswords = false;

  // With nothing open, the value becomes the whole document and replaces an earlier one. In an
  // object, a second value without a new Key overwrites the first.
  void Put(Json value) {
    if (open.empty()) {
      root = std::move(value);
      return;
    }
    Json& parent = *open.back();
    if (parent.is_array()) {
      parent.push_back(std::move(value));
    } else {
      parent[pendingKey] = std::move(value);
    }
  }
  // The new container stays open, so its address inside the parent is kept. The pointers stay
  // valid because writes reach only the innermost container: a parent cannot grow, and so move its
  // children, before the child is closed.
  void Open(Json value) {
    if (open.empty()) {
      root = std::move(value);
      open.push_back(&root);
      return;
    }
    Json& parent = *open.back();
    Json* child = nullptr;
    if (parent.is_array()) {
      parent.push_back(std::move(value));
      child = &parent.back();
    } else {
      // Uses the key now, before the child's own keys overwrite pendingKey.
      parent[pendingKey] = std::move(value);
      child = &parent[pendingKey];
    }
    open.push_back(child);
  }
};

JsonWriter::JsonWriter(bool maskPasswords) : state(std::make_unique<State>()) {
  state->maskPasswords = maskPasswords;
}
JsonWriter::~JsonWriter() = default;

void JsonWriter::Null() {
  state->Put(nullptr);
}
void JsonWriter::Bool(bool value) {
  state->Put(value);
}
void JsonWriter::Int(int64_t value) {
  state->Put(value);
}
void JsonWriter::Float(float value) {
  // JSON has no NaN or infinity; such a value is written as null rather than as invalid text.
  if (std::isfinite(value)) {
    state->Put(static_cast<double>(value));
  } else {
    state->Put(nullptr);
  }
}
void JsonWriter::Text(std::string_view value) {
  // While an array is filled, pendingKey still holds the outer object's key, so it counts only
  // when the innermost container is an object.
  const bool secret = state->maskPasswords && !state->open.empty() && state->open.back()->is_object() &&
                      (state->pendingKey == "password" || state->pendingKey == "Password");
  state->Put(secret ? std::string("********") : std::string(value));
}
void JsonWriter::BeginArray() {
  state->Open(Json::array());
}
void JsonWriter::EndArray() {
  state->open.pop_back();
}
void JsonWriter::BeginObject() {
  state->Open(Json::object());
}
void JsonWriter::Key(std::string_view key) {
  state->pendingKey = std::string(key);
}
void JsonWriter::EndObject() {
  state->open.pop_back();
}
std::string JsonWriter::Dump(int indent) const {
  return state->root.dump(indent, ' ', false, Json::error_handler_t::replace);
}

// A view of the root or of a value inside it; the document is const, so the pointer holds while
// the document lives.
struct JsonValue::Node {
  std::shared_ptr<const Json> document;  // keeps the whole document alive
  const Json* value;
};

JsonValue::JsonValue(std::shared_ptr<const Node> node) : node(std::move(node)) {}
// Copies share one node. Declaring them leaves the class without move operations, so a moved-from
// value keeps its node, which the accessors dereference unchecked.
JsonValue::JsonValue(const JsonValue&) = default;
JsonValue& JsonValue::operator=(const JsonValue&) = default;
JsonValue::~JsonValue() = default;

JsonValue JsonValue::Parse(std::string_view text) {
  try {
    auto document = std::make_shared<const Json>(Json::parse(text));
    // Taken before document is moved from; the Json itself stays at the same address.
    const Json* root = document.get();
    return JsonValue(std::make_shared<const Node>(Node{std::move(document), root}));
  } catch (const Json::exception& error) {
    throw JsonError(error.what());
  }
}

namespace {
[[noreturn]] void WrongKind(const Json& value, const char* wanted) {
  throw JsonError(std::string("expected ") + wanted + ", found " + value.type_name());
}
}  // namespace

bool JsonValue::IsNull() const {
  return node->value->is_null();
}
bool JsonValue::IsObject() const {
  return node->value->is_object();
}
bool JsonValue::IsArray() const {
  return node->value->is_array();
}
bool JsonValue::IsText() const {
  return node->value->is_string();
}
bool JsonValue::IsNumber() const {
  return node->value->is_number();
}

bool JsonValue::AsBool() const {
  if (!node->value->is_boolean()) WrongKind(*node->value, "a boolean");
  return node->value->get<bool>();
}
int64_t JsonValue::AsInt() const {
  const Json& value = *node->value;
  if (value.is_number_integer()) return value.get<int64_t>();
  if (value.is_number_unsigned()) {
    const auto number = value.get<uint64_t>();
    if (number > static_cast<uint64_t>(INT64_MAX)) throw JsonError("integer out of range");
    return static_cast<int64_t>(number);
  }
  if (value.is_number_float()) {
    const double number = value.get<double>();
    // 3.0 passes as 3, while 3.5 throws. The bound lies below 2^53, up to which a double holds
    // whole numbers exactly.
    if (std::trunc(number) != number || std::fabs(number) > 9.0e15) throw JsonError("not a whole number");
    return static_cast<int64_t>(number);
  }
  WrongKind(value, "an integer");
}
double JsonValue::AsDouble() const {
  // Counterpart of JsonWriter::Float, which writes NaN and infinity as null; both come back as
  // NaN.
  if (node->value->is_null()) return std::nan("");
  if (!node->value->is_number()) WrongKind(*node->value, "a number");
  return node->value->get<double>();
}
std::string JsonValue::AsText() const {
  if (!node->value->is_string()) WrongKind(*node->value, "a text");
  return node->value->get<std::string>();
}
size_t JsonValue::Size() const {
  if (!node->value->is_array() && !node->value->is_object()) WrongKind(*node->value, "an array or object");
  return node->value->size();
}
JsonValue JsonValue::At(size_t index) const {
  if (!node->value->is_array()) WrongKind(*node->value, "an array");
  // The library does not throw for a bad index on a const array.
  if (index >= node->value->size()) throw JsonError("index out of range");
  return JsonValue(std::make_shared<const Node>(Node{node->document, &(*node->value)[index]}));
}
// A non-object gives false, not an error; a member holding null counts as present.
bool JsonValue::Has(std::string_view key) const {
  return node->value->is_object() && node->value->contains(std::string(key));
}
JsonValue JsonValue::Get(std::string_view key) const {
  if (!node->value->is_object()) WrongKind(*node->value, "an object");
  const auto found = node->value->find(std::string(key));
  if (found == node->value->end()) throw JsonError("missing member " + std::string(key));
  return JsonValue(std::make_shared<const Node>(Node{node->document, &*found}));
}
std::string JsonValue::KeyAt(size_t index) const {
  if (!node->value->is_object()) WrongKind(*node->value, "an object");
  if (index >= node->value->size()) throw JsonError("index out of range");
  auto member = node->value->begin();
  // Steps member by member, so the cost grows with the index.
  std::advance(member, static_cast<std::ptrdiff_t>(index));
  return member.key();
}
std::string JsonValue::Dump() const {
  return node->value->dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace nimbrel
