#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "foundation/config/session_config.h"
#include "foundation/log/logger.h"

namespace nimbrel::server {

/// The accounts of every pilot who has played against this server, kept in one JSON file in its data
/// folder. Each change replaces the file whole and atomically before it is reported done, so a kill at
/// any moment loses no account that a client was told about. Passwords are kept only as salted hashes.
/// A file that cannot be read is set aside under a name of its own, never overwritten, and the store
/// starts empty. Every call may come from any thread; hashing and writing take long, so the server
/// makes them off its network thread.
class AccountStore {
 public:
  /// What a client is told once, at registration: the password is not kept.
  struct NewAccount {
    std::string id;
    std::string password;
    std::string username;
  };

  /// A pilot who has signed in: a copy of the stored record, the store's own stays untouched.
  struct SignedIn {
    std::string id;
    std::string username;
    std::shared_ptr<UserConfigClass> user;
  };

  static constexpr const char* kFileName = "accounts.json";
  /// What an unreadable accounts file is renamed to, followed by a number when that name is taken.
  static constexpr const char* kSetAsideName = "accounts.json.unreadable";

  /// Reads the accounts file of `dataDirectory`, creating the folder when there is none.
  explicit AccountStore(const std::filesystem::path& dataDirectory);

  /// A new account with a fresh id, password and pilot name, starting from `user`.
  NewAccount Register(const std::string& email, const UserConfigClass& user);
  /// The account's record when the password is its own, counting the sign-in; nothing otherwise.
  std::optional<SignedIn> SignIn(const std::string& id, const std::string& password);

  /// Replaces the account's user record with a copy of `user`; false when there is no such account.
  bool Update(const std::string& id, const UserConfigClass& user);

  enum class Rename { Renamed, Taken, NoAccount };
  /// Gives the account a new pilot name, one no other account has.
  Rename SetUsername(const std::string& id, const std::string& username);

  size_t Size() const;
  const std::filesystem::path& File() const { return file; }

 private:
  struct Account {
    std::string passwordHash;
    std::string email;
    std::string username;
    std::shared_ptr<UserConfigClass> user;
  };

  void Load();
  void SetAside();
  void Save() const;  // with `lock` held
  bool UsernameTaken(const std::string& name) const;

  Logger log;
  std::filesystem::path file;
  mutable std::mutex lock;
  std::map<std::string, Account> accounts;
};

}  // namespace nimbrel::server
