/*
 * Keeps named secrets in memory as base64 of their sealed bytes and mirrors them to one JSON
 * object on disk. The constructor loads the whole file or none of it; Get decodes and opens a
 * value at each call, so plain text is not kept in the map. Set and Delete change the map under
 * the lock and then have Write save all of it.
 */
#include "platform/storage/secret_store.h"

#include <sodium.h>

#include <nlohmann/json.hpp>

#include "platform/core/engine_log.h"
#include "platform/storage/atomic_file.h"

namespace nimbrel {
namespace {

using Json = nlohmann::json;

constexpr int kBase64 = sodium_base64_VARIANT_ORIGINAL;

std::string ToBase64(const std::vector<uint8_t>& bytes) {
  std::string text(sodium_base64_ENCODED_LEN(bytes.size(), kBase64), '\0');
  sodium_bin2base64(text.data(), text.size(), bytes.data(), bytes.size(), kBase64);
  // The encoded length counts that zero: 3 bytes give 5, cut here to the 4 characters.
  text.resize(text.size() - 1);  // the terminating zero
  return text;
}

std::optional<std::vector<uint8_t>> FromBase64(const std::string& text) {
  std::vector<uint8_t> bytes(text.size());
  size_t length = 0;
  // With no end pointer given, libsodium fails unless the whole text decodes, so trailing junk is
  // refused.
  if (sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(), nullptr, &length, nullptr,
                        kBase64) != 0) {
    return std::nullopt;
  }
  bytes.resize(length);
  return bytes;
}

}  // namespace

// The body uses this->file because the parameter of the same name has been moved from.
SecretStore::SecretStore(std::filesystem::path file, Sealer sealer) : file(std::move(file)), sealer(sealer) {
  std::optional<std::vector<uint8_t>> bytes;
  try {
    bytes = ReadWholeFile(this->file);
  } catch (const std::filesystem::filesystem_error& error) {
    EngineLog::Warning(std::string("Secrets cannot be read: ") + error.what());
  }
  if (!bytes && !std::filesystem::exists(this->file)) return;
  bool readable = bytes.has_value();
  if (readable) {
    // Parsing without exceptions turns bad JSON into a discarded value, which is not an object and
    // so counts as unreadable.
    const Json document = Json::parse(bytes->begin(), bytes->end(), nullptr, false);
    readable = document.is_object();
    for (auto entry = document.begin(); readable && entry != document.end(); ++entry) {
      readable = entry.value().is_string();
      if (readable) sealedByName.emplace(entry.key(), entry.value().get<std::string>());
    }
  }
  if (readable) return;
  // Entries read before a bad one are dropped too: {"a":"x","b":3} leaves nothing.
  sealedByName.clear();
  if (const auto aside = SetFileAside(this->file)) {
    EngineLog::Warning("Secrets could not be read and were set aside as " + aside->string());
  } else {
    mustNotOverwrite = true;
    EngineLog::Error("Secrets could not be read nor set aside; they will not be saved: " +
                     this->file.string());
  }
}

std::optional<std::string> SecretStore::Get(std::string_view name) const {
  std::lock_guard guard(lock);
  const auto found = sealedByName.find(name);
  if (found == sealedByName.end()) return std::nullopt;
  const auto sealed = FromBase64(found->second);
  if (!sealed) return std::nullopt;
  const auto plain = sealer.Open(*sealed, name);
  if (!plain) return std::nullopt;
  return std::string(plain->begin(), plain->end());
}

bool SecretStore::Set(std::string_view name, std::string_view secret) {
  // Sealing needs no lock, as the sealer does not change after construction.
  const auto sealed =
      sealer.Seal(std::span(reinterpret_cast<const uint8_t*>(secret.data()), secret.size()), name);
  std::lock_guard guard(lock);
  // The map changes before the file does, so after a failed write Get still returns the new secret
  // and the next successful Write saves it.
  sealedByName.insert_or_assign(std::string(name), ToBase64(sealed));
  return Write();
}

bool SecretStore::Delete(std::string_view name) {
  std::lock_guard guard(lock);
  const auto found = sealedByName.find(name);
  if (found == sealedByName.end()) return true;
  sealedByName.erase(found);
  return Write();
}

// The caller must hold the lock; taking it here again would deadlock, as the mutex is not
// recursive.
bool SecretStore::Write() {
  if (mustNotOverwrite) {
    EngineLog::Warning("Secrets are not saved: the unreadable file in their place was not set aside");
    return false;
  }
  Json document = Json::object();
  for (const auto& [name, sealed] : sealedByName) document[name] = sealed;
  try {
    // The replace handler keeps a name with invalid UTF-8 from throwing a JSON error, which the
    // catch below does not take.
    WriteFileAtomically(file, document.dump(1, ' ', false, Json::error_handler_t::replace), kPrivateFile);
  } catch (const std::filesystem::filesystem_error& error) {
    EngineLog::Warning(std::string("Secrets cannot be saved: ") + error.what());
    return false;
  }
  return true;
}

}  // namespace nimbrel
