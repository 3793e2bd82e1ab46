#pragma once
// Bytes written as lower-case hex digits and back, as the tests and the vectors write them.

#include <fmt/format.h>

#include <span>
#include <string>
#include <string_view>

#include "foundation/records/wire.h"

namespace nimbrel::test {

inline std::string Hex(std::span<const uint8_t> bytes) {
  std::string text;
  for (uint8_t byte : bytes) text += fmt::format("{:02x}", byte);
  return text;
}

inline ByteArray FromHex(std::string_view hex) {
  ByteArray bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes.push_back(static_cast<uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  return bytes;
}

}  // namespace nimbrel::test
