/*
 * Reads JSON through small handles, made of a shared document, a pointer to a node inside it and
 * the path that led there. Parsing makes the handle for the root; stepping to a member or element
 * makes another that extends the path and shares the document. The typed readers check kind and
 * range before they convert, and report a mismatch through one function that puts file and path
 * before the message. Readers that take a key and a fallback are built on the lookup and the plain
 * readers.
 */
#include "content_builder/source_value.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>

#include "content_builder/content_error.h"

namespace nimbrel {
namespace {

using Json = nlohmann::ordered_json;

// The header holds nodes as void pointers, which keeps the JSON library out of it. A node must
// point to this exact type, ordered_json; a cast to the library's plain json would be undefined.
const Json& AsJson(const void* node) {
  return *static_cast<const Json*>(node);
}

// The root has an empty path, so its members get no leading dot: "layers" at the top, "echo.time"
// below.
std::string MemberPath(const std::string& parent, std::string_view key) {
  return parent.empty() ? std::string(key) : parent + "." + std::string(key);
}

// Gives -1 for a character that is no hex digit; callers must test for it before combining digits.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// Handles point into root, so it must not change or move after parsing. The shared pointer to
// const keeps it alive and unmodified while a handle exists.
struct SourceValue::Document {
  std::string file;
  Json root;
};

SourceValue::SourceValue(std::shared_ptr<const Document> document, const void* node, std::string path)
    : document(std::move(document)), node(node), path(std::move(path)) {}

// The parser's callback watches member names as they are read, because the finished object holds
// just one value per name and could no longer show a repeat.
SourceValue SourceValue::Parse(std::string_view text, std::string file) {
  auto document = std::make_shared<Document>();
  document->file = std::move(file);
  // One set of member names per object being read, innermost last.
  std::vector<std::set<std::string>> open;
  // Keeps the first repeated name and lets parsing go on, so a syntax error later in the text is
  // reported in preference to it.
  std::string duplicate;
  const Json::parser_callback_t check = [&](int, Json::parse_event_t event, Json& parsed) {
    switch (event) {
      case Json::parse_event_t::object_start:
        // A fresh set for a nested object lets it reuse a name of its parent: {"a": {"a": 1}} is
        // accepted.
        open.emplace_back();
        break;
      case Json::parse_event_t::object_end:
        open.pop_back();
        break;
      case Json::parse_event_t::key:
        // Keys occur just inside objects, so there is an innermost set here. insert reports false
        // for a name already in it.
        if (!open.back().insert(parsed.get<std::string>()).second && duplicate.empty())
          duplicate = parsed.get<std::string>();
        break;
      default:
        break;
    }
    // Returning false would make the parser drop the value.
    return true;
  };
  try {
    document->root = Json::parse(text, check);
  } catch (const Json::exception& error) {
    throw ContentError(document->file + ": not valid JSON: " + error.what());
  }
  if (!duplicate.empty())
    throw ContentError(document->file + ": the member \"" + duplicate + "\" is given twice");
  // Taken before the pointer is moved, since it is empty afterwards and the order of evaluating
  // arguments is not fixed. The move hands over ownership but leaves the document in place, so the
  // address holds.
  const void* root = &document->root;
  return SourceValue(std::move(document), root, "");
}

const std::string& SourceValue::File() const {
  return document->file;
}

// For the root this is the file name alone.
std::string SourceValue::Where() const {
  return path.empty() ? document->file : document->file + ": " + path;
}

void SourceValue::Fail(const std::string& what) const {
  throw ContentError(Where() + ": " + what);
}

// The child shares ownership of the document, so it may outlive the handle it came from.
SourceValue SourceValue::Child(const void* child, std::string childPath) const {
  return SourceValue(document, child, std::move(childPath));
}

bool SourceValue::IsNull() const {
  return AsJson(node).is_null();
}
bool SourceValue::IsObject() const {
  return AsJson(node).is_object();
}
bool SourceValue::IsArray() const {
  return AsJson(node).is_array();
}
bool SourceValue::IsText() const {
  return AsJson(node).is_string();
}
bool SourceValue::IsNumber() const {
  return AsJson(node).is_number();
}

// False, not an error, when this value isn't an object; Find fails in that case.
bool SourceValue::Has(std::string_view key) const {
  return IsObject() && AsJson(node).contains(key);
}

// Nothing is returned just when the member is absent. A member written as null is found, so the
// readers with a fallback refuse it by its kind and do not fall back.
std::optional<SourceValue> SourceValue::Find(std::string_view key) const {
  if (!IsObject()) Fail("should be an object");
  const Json& json = AsJson(node);
  const auto found = json.find(key);
  if (found == json.end()) return std::nullopt;
  return Child(&*found, MemberPath(path, key));
}

// The error names the object that lacks the member, since the member has no place of its own. Fail
// doesn't return, so the optional holds a value below.
SourceValue SourceValue::Get(std::string_view key) const {
  std::optional<SourceValue> found = Find(key);
  if (!found) Fail("the member \"" + std::string(key) + "\" is missing");
  return *found;
}

std::vector<std::string> SourceValue::Keys() const {
  if (!IsObject()) Fail("should be an object");
  std::vector<std::string> keys;
  for (const auto& [key, value] : AsJson(node).items()) keys.push_back(key);
  return keys;
}

// Checks this object alone; nested objects need a call of their own.
void SourceValue::OnlyKeys(std::initializer_list<std::string_view> allowed) const {
  for (const std::string& key : Keys()) {
    bool known = false;
    for (std::string_view name : allowed) known = known || name == key;
    // The error is raised on the member, not on the object, so its path shows the misspelt name,
    // as in "layers[0].pich: unknown member".
    if (!known) Child(&AsJson(node).at(key), MemberPath(path, key)).Fail("unknown member");
  }
}

size_t SourceValue::Size() const {
  if (!IsArray()) Fail("should be a list");
  return AsJson(node).size();
}

// Size fails first when this isn't a list, so the index is compared with a real length. The path
// grows from "layers" to "layers[2]".
SourceValue SourceValue::At(size_t index) const {
  if (index >= Size()) Fail("has no element " + std::to_string(index));
  return Child(&AsJson(node)[index], path + "[" + std::to_string(index) + "]");
}

// Integers are accepted as well and converted to double, which is exact up to 2 to the power 53.
double SourceValue::Number() const {
  if (!IsNumber()) Fail("should be a number");
  const double value = AsJson(node).get<double>();
  if (!std::isfinite(value)) Fail("should be a finite number");
  return value;
}

// Both bounds are allowed. They are written with the JSON library, so the message shows 0.5 and
// not 0.500000.
double SourceValue::Number(double minimum, double maximum) const {
  const double value = Number();
  if (value < minimum || value > maximum)
    Fail("should lie from " + Json(minimum).dump() + " to " + Json(maximum).dump());
  return value;
}

// Goes through double, so 3.0 passes as 3 while 3.5 fails. The range is checked before the cast,
// which would be undefined for a value no int can hold.
int SourceValue::Int(int minimum, int maximum) const {
  const double value = Number(minimum, maximum);
  if (std::trunc(value) != value) Fail("should be a whole number");
  return static_cast<int>(value);
}

// Numbers are not taken for truth values: 0 and 1 fail.
bool SourceValue::Bool() const {
  if (!AsJson(node).is_boolean()) Fail("should be true or false");
  return AsJson(node).get<bool>();
}

std::string SourceValue::Text() const {
  if (!IsText()) Fail("should be a text");
  return AsJson(node).get<std::string>();
}

Color SourceValue::Colour() const {
  if (IsText()) {
    const std::string text = Text();
    // The two lengths leave an even number of digits after the #, so the loop below can read them
    // in pairs without passing the end.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
      Fail("a colour is \"#RRGGBB\" or \"#RRGGBBAA\"");
    // Alpha stays 1 when the text gives three channels.
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 1, channel = 0; i < text.size(); i += 2, ++channel) {
      const int high = HexDigit(text[i]);
      const int low = HexDigit(text[i + 1]);
      if (high < 0 || low < 0) Fail("a colour is \"#RRGGBB\" or \"#RRGGBBAA\"");
      // "#FF8000" gives 255, 128 and 0, so 1, about 0.502 and 0.
      channels[channel] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return {channels[0], channels[1], channels[2], channels[3]};
  }
  // Anything that is neither text nor list fails here, with the message for a list.
  const size_t size = Size();
  if (size != 3 && size != 4) Fail("a colour is three or four numbers from 0 to 1");
  float channels[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < size; ++i) channels[i] = static_cast<float>(At(i).Number(0, 1));
  return {channels[0], channels[1], channels[2], channels[3]};
}

// Components need to be finite but have no range; a caller that needs one must check it.
glm::vec2 SourceValue::Vec2() const {
  if (Size() != 2) Fail("should be two numbers");
  return {static_cast<float>(At(0).Number()), static_cast<float>(At(1).Number())};
}

glm::vec3 SourceValue::Vec3() const {
  if (Size() != 3) Fail("should be three numbers");
  return {static_cast<float>(At(0).Number()), static_cast<float>(At(1).Number()),
          static_cast<float>(At(2).Number())};
}

// The range applies to a value in the source; the fallback is returned unchecked, so the caller
// answers for it. This value must itself be an object.
double SourceValue::Number(std::string_view key, double fallback, double minimum, double maximum) const {
  const std::optional<SourceValue> found = Find(key);
  return found ? found->Number(minimum, maximum) : fallback;
}

int SourceValue::Int(std::string_view key, int fallback, int minimum, int maximum) const {
  const std::optional<SourceValue> found = Find(key);
  return found ? found->Int(minimum, maximum) : fallback;
}

bool SourceValue::Bool(std::string_view key, bool fallback) const {
  const std::optional<SourceValue> found = Find(key);
  return found ? found->Bool() : fallback;
}

// The fallback was passed by value and isn't used again, so it can be moved out.
std::string SourceValue::Text(std::string_view key, std::string fallback) const {
  const std::optional<SourceValue> found = Find(key);
  return found ? found->Text() : std::move(fallback);
}

// A colour that is present but malformed fails; the fallback doesn't hide it.
Color SourceValue::Colour(std::string_view key, Color fallback) const {
  const std::optional<SourceValue> found = Find(key);
  return found ? found->Colour() : fallback;
}

glm::vec3 SourceValue::Vec3(std::string_view key, glm::vec3 fallback) const {
  const std::optional<SourceValue> found = Find(key);
  return found ? found->Vec3() : fallback;
}

}  // namespace nimbrel
