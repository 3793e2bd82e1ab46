/*
 * Turns values of many types into one string: Concat calls ToText on each argument, and overload
 * resolution picks the form. Pointers and optionals hand their content on to the overload for its
 * type.
 */
#pragma once
// Text forms of values, as log lines and error messages show them.

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace nimbrel {

std::string ToText(bool value);
std::string ToText(float value);
std::string ToText(double value);
std::string ToText(long long value);
std::string ToText(unsigned long long value);
inline std::string ToText(std::string_view value) {
  return std::string(value);
}
inline std::string ToText(const std::string& value) {
  return value;
}
// Without this overload a literal would convert to bool and print True. Null gives an empty text,
// as std::string cannot be built from it.
inline std::string ToText(const char* value) {
  return value ? std::string(value) : std::string();
}
inline std::string ToText(char value) {
  return std::string(1, value);
}

// Widens by signedness, so uint8_t 200 prints as 200 and large unsigned values do not turn
// negative.
template <std::integral T>
requires(!std::same_as<T, bool> && !std::same_as<T, char>) std::string ToText(T value) {
  if constexpr (std::is_signed_v<T>) {
    return ToText(static_cast<long long>(value));
  } else {
    return ToText(static_cast<unsigned long long>(value));
  }
}

// Shows the number, not the name.
template <class T>
requires std::is_enum_v<T> std::string ToText(T value) {
  return ToText(static_cast<std::underlying_type_t<T>>(value));
}

/// Anything with a ToString member (records, exceptions wrapped by callers) shows that text.
template <class T>
requires requires(const T& t) {
  { t.ToString() } -> std::convertible_to<std::string>;
}
std::string ToText(const T& value) {
  return value.ToString();
}

/// A missing value contributes nothing.
template <class T>
std::string ToText(const std::shared_ptr<T>& value) {
  return value ? ToText(*value) : std::string();
}
template <class T>
std::string ToText(const std::optional<T>& value) {
  return value ? ToText(*value) : std::string();
}

template <class... Values>
std::string Concat(const Values&... values) {
  // Appends left to right: Concat("a", 1, true) gives a1True.
  std::string text;
  (text += ... += ToText(values));
  return text;
}

}  // namespace nimbrel
