#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace nimbrel {

/// A bundle's version as the manifest gives it: the 128-bit BLAKE2b digest of the bundle file, written
/// as 32 hexadecimal digits. Being the file's own digest, it also tells a damaged copy from a good one.
struct VersionHash {
  static constexpr size_t kBytes = 16;
  std::array<uint8_t, kBytes> bytes{};

  /// Nothing unless the text is exactly 32 hexadecimal digits, in either letter case.
  static std::optional<VersionHash> Parse(std::string_view text);
  static VersionHash Of(std::span<const uint8_t> data);
  /// 32 lower-case hexadecimal digits.
  std::string ToString() const;
  bool operator==(const VersionHash&) const = default;
};

}  // namespace nimbrel
