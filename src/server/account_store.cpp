/*
 * Holds the server's accounts in a map and writes the whole map to one JSON file after each
 * change. Register, SignIn, Update and SetUsername change the map under the lock and call Save;
 * when that throws they undo their change and rethrow, so memory keeps nothing the caller was told
 * had failed. Load fills the map during construction and hands a file it cannot read to SetAside.
 * User records enter and leave as copies made by CopyOf.
 */
#include "server/account_store.h"

#include <utility>

#include <stdexcept>
#include <system_error>

#include "foundation/json/json_value.h"
#include "server/atomic_file.h"
#include "server/pilot_names.h"
#include "server/secrets.h"
#include "server/server_log.h"

namespace nimbrel::server {
namespace {

constexpr size_t kIdBytes = 12;         // 24 hex digits
constexpr size_t kPasswordLength = 24;  // letters and digits: about 143 bits
constexpr int kSetAsideAttempts = 1000;
constexpr auto kOwnerOnlyFolder = std::filesystem::perms::owner_all;

/// A copy that shares nothing with the original, so a copy handed out can change freely.
std::shared_ptr<UserConfigClass> CopyOf(const UserConfigClass& user) {
  auto copy = std::make_shared<UserConfigClass>();
  // The copy goes through JSON, so a field that the JSON form leaves out is not carried over.
  copy->ReadJson(JsonValue::Parse(ToJsonText(user)));
  return copy;
}

// The JsonError thrown here makes Load reject the whole file, not just one entry.
std::string TextMember(const JsonValue& object, const char* name) {
  const JsonValue value = object.Get(name);
  if (!value.IsText()) throw JsonError(std::string(name) + " is not a text");
  return value.AsText();
}

}  // namespace

AccountStore::AccountStore(const std::filesystem::path& dataDirectory)
    : log(ServerLogger("AccountStore")), file(dataDirectory / kFileName) {
  if (!std::filesystem::exists(dataDirectory)) {
    std::filesystem::create_directories(dataDirectory);
    // Only a folder created here is narrowed to its owner; an existing one keeps its permissions.
    std::filesystem::permissions(dataDirectory, kOwnerOnlyFolder);
  }
  // Needs no lock, since no other thread can hold the store yet.
  Load();
}

// Hashing and copying come before the lock, so other callers do not wait for them. The plain
// password exists only in the returned value; the map gets its hash.
AccountStore::NewAccount AccountStore::Register(const std::string& email, const UserConfigClass& user) {
  NewAccount created;
  created.password = Secrets::RandomPassword(kPasswordLength);
  const std::string hash = Secrets::HashPassword(created.password);
  std::shared_ptr<UserConfigClass> record = CopyOf(user);

  std::lock_guard guard(lock);
  do {
    created.id = Secrets::RandomHex(kIdBytes);
  } while (accounts.contains(created.id));
  // Picking the name and inserting the account happen under one hold of the lock, so two
  // registrations cannot end up with the same name.
  created.username = PilotNames::Pick([this](const std::string& name) { return UsernameTaken(name); });
  accounts.emplace(created.id, Account{hash, email, created.username, std::move(record)});
  try {
    Save();
  } catch (...) {
    accounts.erase(created.id);
    throw;
  }
  log.i("Registered the pilot ", created.username);
  return created;
}

// An unknown id and a wrong password give the same empty result. The slow password check runs
// between two holds of the lock, on a copy of the hash, so the account has to be looked up again
// afterwards.
std::optional<AccountStore::SignedIn> AccountStore::SignIn(const std::string& id,
                                                           const std::string& password) {
  std::string hash;
  {
    std::lock_guard guard(lock);
    const auto found = accounts.find(id);
    if (found == accounts.end()) return std::nullopt;
    hash = found->second.passwordHash;
  }
  if (!Secrets::VerifyPassword(hash, password)) return std::nullopt;

  std::lock_guard guard(lock);
  const auto found = accounts.find(id);
  if (found == accounts.end()) return std::nullopt;
  Account& account = found->second;
  // The count is part of the stored record, so a sign-in fails when it cannot be saved.
  ++account.user->CountLogins;
  try {
    Save();
  } catch (...) {
    --account.user->CountLogins;
    throw;
  }
  // Copied while the lock is held, so no other call can change the record midway.
  return SignedIn{id, account.username, CopyOf(*account.user)};
}

bool AccountStore::Update(const std::string& id, const UserConfigClass& user) {
  std::shared_ptr<UserConfigClass> record = CopyOf(user);
  std::lock_guard guard(lock);
  const auto found = accounts.find(id);
  if (found == accounts.end()) return false;
  // After the swap `record` holds the old user record, and swapping again puts it back if Save
  // throws.
  std::swap(found->second.user, record);
  try {
    Save();
  } catch (...) {
    std::swap(found->second.user, record);
    throw;
  }
  return true;
}

AccountStore::Rename AccountStore::SetUsername(const std::string& id, const std::string& username) {
  std::lock_guard guard(lock);
  const auto found = accounts.find(id);
  if (found == accounts.end()) return Rename::NoAccount;
  // Must come before UsernameTaken, which would find the account's own name and answer Taken.
  if (found->second.username == username) return Rename::Renamed;
  if (UsernameTaken(username)) return Rename::Taken;
  std::string before = std::exchange(found->second.username, username);
  try {
    Save();
  } catch (...) {
    found->second.username = std::move(before);
    throw;
  }
  log.i("The pilot ", before, " is now ", username);
  return Rename::Renamed;
}

size_t AccountStore::Size() const {
  std::lock_guard guard(lock);
  return accounts.size();
}

// All or nothing: one bad entry rejects the file. An exception from SetAside leaves the
// constructor, so the store is then not created.
void AccountStore::Load() {
  std::optional<std::string> text;
  try {
    text = AtomicFile::Read(file);
    if (!text) return;
    const JsonValue root = JsonValue::Parse(*text);
    const JsonValue list = root.Get("accounts");
    if (!list.IsArray()) throw JsonError("accounts is not a list");
    for (size_t i = 0; i < list.Size(); ++i) {
      const JsonValue entry = list.At(i);
      Account account;
      const std::string id = TextMember(entry, "id");
      account.passwordHash = TextMember(entry, "passwordHash");
      account.email = TextMember(entry, "email");
      account.username = TextMember(entry, "username");
      const JsonValue user = entry.Get("user");
      if (!user.IsObject()) throw JsonError("user is not a record");
      account.user = std::make_shared<UserConfigClass>();
      account.user->ReadJson(user);
      // emplace does not replace an existing entry, and its false result reveals a repeated id.
      if (id.empty() || !accounts.emplace(id, std::move(account)).second)
        throw JsonError("an empty or repeated account id");
    }
  } catch (const std::exception& error) {
    log.e("The accounts file ", file.string(), " cannot be read: ", error.what());
    // Entries ahead of the bad one are already in the map.
    accounts.clear();
    SetAside();
  }
}

// Tries the plain name, then ".1" up to ".999". Taken names are skipped because a rename can
// replace an existing file.
void AccountStore::SetAside() {
  const std::filesystem::path folder = file.parent_path();
  for (int attempt = 0; attempt < kSetAsideAttempts; ++attempt) {
    std::filesystem::path target = folder / kSetAsideName;
    if (attempt > 0) target += "." + std::to_string(attempt);
    if (std::filesystem::exists(target)) continue;
    std::error_code error;
    std::filesystem::rename(file, target, error);
    // Without setting it aside the next change would overwrite it: better not to start at all.
    if (error) throw std::system_error(error, "cannot set aside the accounts file " + file.string());
    log.e("Set the unreadable accounts file aside as ", target.string(), "; starting with no accounts");
    return;
  }
  throw std::runtime_error("no free name to set aside the accounts file " + file.string());
}

// Takes no lock itself: the callers hold it, and locking a std::mutex twice on one thread is an
// error.
void AccountStore::Save() const {
  JsonWriter json;
  json.BeginObject();
  json.Key("accounts");
  json.BeginArray();
  for (const auto& [id, account] : accounts) {
    json.BeginObject();
    json.Key("id");
    json.Text(id);
    json.Key("passwordHash");
    json.Text(account.passwordHash);
    json.Key("email");
    json.Text(account.email);
    json.Key("username");
    json.Text(account.username);
    json.Key("user");
    account.user->WriteJson(json);
    json.EndObject();
  }
  json.EndArray();
  json.EndObject();
  AtomicFile::Replace(file, json.Dump(1));
}

// Needs the lock held, as it walks all accounts. Names are compared exactly, so "Ace" and "ace"
// are different.
bool AccountStore::UsernameTaken(const std::string& name) const {
  for (const auto& [id, account] : accounts) {
    if (account.username == name) return true;
  }
  return false;
}

}  // namespace nimbrel::server
