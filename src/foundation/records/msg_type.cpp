/*
 * Translates between type codes and names through two tables built at compile time from the list
 * in the header. Code to name is an array lookup, while name to code is a linear search that
 * ignores case.
 */
#include "foundation/records/msg_type.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace nimbrel {
namespace {

struct Member {
  std::string_view name;
  uint16_t value;
};

constexpr std::array kMembers = {
#define NIMBREL_MSG_TYPE_ENTRY(name, value) Member{#name, value},
    NIMBREL_MSG_TYPES(NIMBREL_MSG_TYPE_ENTRY)
#undef NIMBREL_MSG_TYPE_ENTRY
};

// Relies on the list being in value order. A larger value before the last entry would index
// outside the array below, which fails to compile in a constant expression.
constexpr uint16_t kLastValue = kMembers.back().value;

// Codes the list leaves out, such as 79 to 81, 108 and 146, keep an empty view.
constexpr auto kNamesByValue = [] {
  std::array<std::string_view, kLastValue + 1> names{};
  for (const Member& member : kMembers) names[member.value] = member.name;
  return names;
}();

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  // The four-iterator form of equal also compares lengths, so a mere prefix does not match.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

std::string_view MsgTypeName(MsgType type) {
  const auto value = static_cast<uint16_t>(type);
  // The bound is tested first, because a code cast from the wire can be any 16-bit value.
  return value <= kLastValue ? kNamesByValue[value] : std::string_view{};
}

std::optional<MsgType> MsgTypeByName(std::string_view name) {
  for (const Member& member : kMembers) {
    if (EqualIgnoringCase(member.name, name)) return static_cast<MsgType>(member.value);
  }
  return std::nullopt;
}

}  // namespace nimbrel
