#pragma once

#include <memory>
#include <string>

namespace nimbrel {

class Preferences;
class SecretStore;

/// The account this device signs in with, kept across runs: the id in the player's preferences under
/// "ID", the password sealed for this device in the secret store under "Password", never in the clear.
/// Only a registration and a saved game with another account write it; nothing deletes it.
class StoredAccount {
 public:
  static constexpr const char* kIdKey = "ID";
  static constexpr const char* kPasswordKey = "Password";

  StoredAccount(std::shared_ptr<Preferences> preferences, std::shared_ptr<SecretStore> secrets);
  /// The account of the device services of this process.
  static StoredAccount OfThisDevice();

  bool HasId() const;
  std::string Id() const;
  /// Empty when none is stored or the sealed password cannot be opened on this device.
  std::string Password() const;
  /// Stores both and saves them; false, after a warning, when either could not be written.
  bool Store(const std::string& id, const std::string& password);

 private:
  std::shared_ptr<Preferences> preferences;
  std::shared_ptr<SecretStore> secrets;
};

}  // namespace nimbrel
