#include "client/sign_in/stored_account.h"

#include <stdexcept>

#include "client/host/client_services.h"
#include "foundation/log/logger.h"
#include "platform/storage/preferences.h"
#include "platform/storage/secret_store.h"

namespace nimbrel {

StoredAccount::StoredAccount(std::shared_ptr<Preferences> preferences, std::shared_ptr<SecretStore> secrets)
    : preferences(std::move(preferences)), secrets(std::move(secrets)) {
  if (!this->preferences || !this->secrets)
    throw std::logic_error("the account needs the preferences and the secret store");
}

StoredAccount StoredAccount::OfThisDevice() {
  const auto services = ClientServices::Current();
  return StoredAccount(services->preferences, services->secrets);
}

bool StoredAccount::HasId() const {
  return preferences->HasKey(kIdKey);
}

std::string StoredAccount::Id() const {
  return preferences->GetString(kIdKey);
}

std::string StoredAccount::Password() const {
  return secrets->Get(kPasswordKey).value_or(std::string());
}

bool StoredAccount::Store(const std::string& id, const std::string& password) {
  // The password first: an id stored without its password would sign in to be refused.
  const bool sealed = secrets->Set(kPasswordKey, password);
  preferences->SetString(kIdKey, id);
  const bool saved = preferences->Save();
  if (!sealed || !saved) Logger::Get("StoredAccount").w("The account could not be stored on this device");
  return sealed && saved;
}

}  // namespace nimbrel
