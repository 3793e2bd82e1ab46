#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace nimbrel {

/// Seals what the game must keep private on this device (the account password, the saved game) under a
/// key bound to the device: the key mixes a random key kept in the data directory with the machine's
/// identity, so sealed files copied to another machine cannot be opened there. Each sealed value is bound
/// to the name it is stored under, so values cannot be swapped between names unnoticed.
class Sealer {
 public:
  static constexpr size_t kKeyBytes = 32;
  using Key = std::array<uint8_t, kKeyBytes>;

  explicit Sealer(const Key& key);

  /// Loads the random key from `keyFile`, making it (readable by the user alone) when it is missing, and
  /// binds it to the machine identity read from `machineIdFile` when there is one. Throws
  /// std::filesystem::filesystem_error when the key file can be neither read nor made, and
  /// std::runtime_error when it holds no key.
  static Sealer ForDevice(const std::filesystem::path& keyFile,
                          const std::filesystem::path& machineIdFile = "/etc/machine-id");

  std::vector<uint8_t> Seal(std::span<const uint8_t> plain, std::string_view name) const;
  /// The plain bytes, or nothing when the sealed bytes were altered, sealed under another name, or sealed
  /// on another device.
  std::optional<std::vector<uint8_t>> Open(std::span<const uint8_t> sealed, std::string_view name) const;

 private:
  Key key;
};

}  // namespace nimbrel
