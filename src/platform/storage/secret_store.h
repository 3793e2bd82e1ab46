#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/storage/sealer.h"

namespace nimbrel {

/// Texts that must never be stored in the clear, such as the account password, by name. Each is sealed
/// for this device (see Sealer) and the file is readable by the user alone and replaced whole at every
/// change. A value that cannot be opened (altered, or copied from another device) reads as absent; an
/// unreadable file is set aside, never overwritten. Any thread may use it.
class SecretStore {
 public:
  SecretStore(std::filesystem::path file, Sealer sealer);

  std::optional<std::string> Get(std::string_view name) const;
  /// Returns false, after a warning, when the change could not be written.
  bool Set(std::string_view name, std::string_view secret);
  bool Delete(std::string_view name);

 private:
  bool Write();

  std::filesystem::path file;
  Sealer sealer;
  mutable std::mutex lock;
  std::map<std::string, std::string, std::less<>> sealedByName;  // base64 of the sealed bytes
  bool mustNotOverwrite = false;
};

}  // namespace nimbrel
