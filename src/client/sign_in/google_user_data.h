#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace nimbrel {

/// The account as the games service's saved game keeps it: one JSON object with the text members
/// "UserId" and "UserPassword", in that order, written without blanks. The saved game itself is
/// sealed by the games service.
struct GoogleUserData {
  std::string UserId;
  std::string UserPassword;

  std::vector<uint8_t> ToBytes() const;
  /// The account from the saved game's bytes; members that are missing stay empty. Nothing when the
  /// bytes are not such an object.
  static std::optional<GoogleUserData> FromBytes(std::span<const uint8_t> bytes);
};

}  // namespace nimbrel
