/*
 * Writes booleans as True or False and numbers in fmt's default form.
 */
#include "foundation/log/text.h"

#include <fmt/format.h>

namespace nimbrel {

std::string ToText(bool value) {
  return value ? "True" : "False";
}
// Kept apart from double: 0.1f prints 0.1 here, but 0.10000000149011612 once widened.
std::string ToText(float value) {
  return fmt::format("{}", value);
}
std::string ToText(double value) {
  return fmt::format("{}", value);
}
std::string ToText(long long value) {
  return fmt::format("{}", value);
}
std::string ToText(unsigned long long value) {
  return fmt::format("{}", value);
}

}  // namespace nimbrel
