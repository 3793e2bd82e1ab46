/*
 * Converts version hashes to and from hexadecimal text and computes them from a bundle's bytes.
 */
#include "platform/bundles/version_hash.h"

#include <sodium.h>

#include <stdexcept>

namespace nimbrel {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<VersionHash> VersionHash::Parse(std::string_view text) {
  // The exact length keeps both indexes below in range, up to 31 for the last byte.
  if (text.size() != 2 * kBytes) return std::nullopt;
  VersionHash hash;
  for (size_t i = 0; i < kBytes; ++i) {
    const int high = HexDigit(text[2 * i]), low = HexDigit(text[2 * i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    // The first digit is the high half: "a7" gives 10 * 16 + 7 = 167. ToString writes the halves
    // in the same order, so its text parses back to the same hash.
    hash.bytes[i] = static_cast<uint8_t>(high * 16 + low);
  }
  return hash;
}

VersionHash VersionHash::Of(std::span<const uint8_t> data) {
  // Repeated calls are harmless, so callers need not start libsodium first.
  if (sodium_init() < 0) throw std::runtime_error("The cryptography library cannot start");
  VersionHash hash;
  crypto_generichash(hash.bytes.data(), hash.bytes.size(), data.data(), data.size(), nullptr, 0);
  return hash;
}

std::string VersionHash::ToString() const {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (uint8_t byte : bytes) {
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0xF];
  }
  return text;
}

}  // namespace nimbrel
