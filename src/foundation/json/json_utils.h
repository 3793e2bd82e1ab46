#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "foundation/json/json_value.h"

namespace nimbrel {

/// Lists in JSON in the form the engine's JSON mapper can hold, which maps objects only: an object whose
/// one member "array" holds the elements, as in {"array":["Hangar","Battle"]}. Every list-of-texts field
/// of a record travels this way.
class JsonUtils {
 public:
  /// The compact JSON text of the wrapped list.
  template <class T>
  static std::string ToJson(const std::vector<T>& array) {
    JsonWriter json;
    json.BeginObject();
    json.Key(kArray);
    json.BeginArray();
    for (const T& element : array) Write(json, element);
    json.EndArray();
    json.EndObject();
    return json.Dump();
  }

  /// The list inside a wrapper. An object without the list, or with a null one, gives an empty list, as
  /// a wrapper the mapper leaves untouched would; text that is not JSON, not an object, or whose
  /// elements are of another kind throws JsonError.
  template <class T>
  static std::vector<T> FromArray(std::string_view text) {
    const JsonValue document = JsonValue::Parse(text);
    std::vector<T> array;
    if (document.IsNull()) return array;
    if (!document.IsObject()) throw JsonError("a wrapped list is an object");
    if (!document.Has(kArray)) return array;
    const JsonValue elements = document.Get(kArray);
    if (elements.IsNull()) return array;
    if (!elements.IsArray()) throw JsonError("the member \"array\" is not a list");
    array.reserve(elements.Size());
    for (size_t i = 0; i < elements.Size(); ++i) array.push_back(Read<T>(elements.At(i)));
    return array;
  }

 private:
  static constexpr std::string_view kArray = "array";

  static void Write(JsonWriter& json, const std::string& value) { json.Text(value); }
  static void Write(JsonWriter& json, bool value) { json.Bool(value); }
  static void Write(JsonWriter& json, int32_t value) { json.Int(value); }
  static void Write(JsonWriter& json, float value) { json.Float(value); }

  template <class T>
  static T Read(const JsonValue& value) {
    if constexpr (std::is_same_v<T, std::string>) {
      return value.AsText();
    } else if constexpr (std::is_same_v<T, bool>) {
      return value.AsBool();
    } else if constexpr (std::is_same_v<T, int32_t>) {
      const int64_t number = value.AsInt();
      if (number < INT32_MIN || number > INT32_MAX) throw JsonError("a list element is out of range");
      return static_cast<int32_t>(number);
    } else if constexpr (std::is_same_v<T, float>) {
      return static_cast<float>(value.AsDouble());
    } else {
      static_assert(sizeof(T) == 0, "lists hold texts, booleans, integers or floats");
    }
  }
};

}  // namespace nimbrel
