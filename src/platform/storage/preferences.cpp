/*
 * Keeps typed values in a map under one mutex and stores them as a single JSON object. The
 * constructor loads the file, setters and deletions change only memory and mark it dirty, and Save
 * writes the whole map when something changed. Loading is all or nothing: one unsuitable entry
 * makes the whole file count as unreadable. If such a file cannot be moved away, saving stays
 * blocked for the life of the object.
 */
#include "platform/storage/preferences.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/core/engine_log.h"
#include "platform/storage/atomic_file.h"

namespace nimbrel {
namespace {

using Json = nlohmann::json;

constexpr int kJsonIndent = 1;

}  // namespace

Preferences::Preferences(std::filesystem::path file) : file(std::move(file)) {
  Load();
}

Preferences::~Preferences() {
  Save();
}

// Takes no lock, as it runs only from the constructor, before another thread can hold the object.
void Preferences::Load() {
  std::optional<std::vector<uint8_t>> bytes;
  try {
    bytes = ReadWholeFile(file);
  } catch (const std::filesystem::filesystem_error& error) {
    EngineLog::Warning(std::string("Preferences cannot be read: ") + error.what());
  }
  // No bytes and no file means a first start with an empty store. No bytes although the file
  // exists means reading failed, and goes on to the set-aside step below.
  if (!bytes && !std::filesystem::exists(file)) return;
  std::map<std::string, Value, std::less<>> loaded;
  bool readable = bytes.has_value();
  if (readable) {
    // With exceptions turned off, a syntax error yields a discarded value, which is not an object
    // and so counts as unreadable.
    const Json document = Json::parse(bytes->begin(), bytes->end(), nullptr, false);
    readable = document.is_object();
    for (auto entry = document.begin(); readable && entry != document.end(); ++entry) {
      const Json& value = entry.value();
      // The JSON form decides the kind: 7 loads as a whole number and 7.0 as a float. A number
      // such as 3000000000 does not fit 32 bits and makes the file unreadable instead of being cut
      // short.
      if (value.is_number_integer() && value.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
          value.get<int64_t>() <= std::numeric_limits<int32_t>::max()) {
        loaded.emplace(entry.key(), static_cast<int32_t>(value.get<int64_t>()));
      } else if (value.is_number_float()) {
        loaded.emplace(entry.key(), static_cast<float>(value.get<double>()));
      } else if (value.is_string()) {
        loaded.emplace(entry.key(), value.get<std::string>());
      } else {
        readable = false;
      }
    }
  }
  if (readable) {
    // Replaces the map only once every entry has passed, so a bad file leaves no partial contents.
    values = std::move(loaded);
    return;
  }
  // What the player had stored may still be recovered by hand; starting over must not destroy it.
  if (const auto aside = SetFileAside(file)) {
    EngineLog::Warning("Preferences could not be read and were set aside as " + aside->string());
  } else {
    mustNotOverwrite = true;
    EngineLog::Error("Preferences could not be read nor set aside; they will not be saved: " + file.string());
  }
}

bool Preferences::HasKey(std::string_view key) const {
  std::lock_guard guard(lock);
  return values.find(key) != values.end();
}

template <class T>
T Preferences::Get(std::string_view key, T fallback) const {
  std::lock_guard guard(lock);
  const auto found = values.find(key);
  if (found == values.end()) return fallback;
  // get_if gives null when the stored kind differs, so GetInt on a stored float returns the
  // fallback without converting.
  if (const T* value = std::get_if<T>(&found->second)) return *value;
  return fallback;
}

int32_t Preferences::GetInt(std::string_view key, int32_t fallback) const {
  return Get<int32_t>(key, fallback);
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
  return Get<float>(key, fallback);
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
  return Get<std::string>(key, std::string(fallback));
}

// The map's transparent comparison finds the key without building a string; one is made only for a
// new key.
void Preferences::Put(std::string_view key, Value value) {
  std::lock_guard guard(lock);
  const auto found = values.find(key);
  if (found == values.end()) {
    values.emplace(std::string(key), std::move(value));
  } else {
    found->second = std::move(value);
  }
  dirty = true;
}

void Preferences::SetInt(std::string_view key, int32_t value) {
  Put(key, value);
}

void Preferences::SetFloat(std::string_view key, float value) {
  // JSON has no form for infinity or NaN; the library would write null, which Load rejects along
  // with the rest of the file.
  if (!std::isfinite(value)) {
    EngineLog::Warning("Preference " + std::string(key) + " refused a value that is not finite");
    return;
  }
  Put(key, value);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
  Put(key, std::string(value));
}

void Preferences::DeleteKey(std::string_view key) {
  std::lock_guard guard(lock);
  const auto found = values.find(key);
  if (found == values.end()) return;
  values.erase(found);
  dirty = true;
}

void Preferences::DeleteAll() {
  std::lock_guard guard(lock);
  values.clear();
  dirty = true;
}

// Holds the lock during the disk write too, so saves cannot overlap and no change can slip in
// before `dirty` is cleared.
bool Preferences::Save() {
  std::lock_guard guard(lock);
  if (!dirty) return true;
  if (mustNotOverwrite) {
    EngineLog::Warning("Preferences are not saved: the unreadable file in their place was not set aside");
    return false;
  }
  Json document = Json::object();
  for (const auto& [key, value] : values) {
    std::visit([&, &key = key](const auto& v) { document[key] = v; }, value);
  }
  try {
    // Invalid UTF-8 in a text is written as the replacement character; by default the library
    // would throw an exception that the handler below does not catch.
    WriteFileAtomically(file, document.dump(kJsonIndent, ' ', false, Json::error_handler_t::replace),
                        kPrivateFile);
  } catch (const std::filesystem::filesystem_error& error) {
    EngineLog::Warning(std::string("Preferences cannot be saved: ") + error.what());
    return false;
  }
  // Reached only after a successful write, so a failed save stays pending and the next call tries
  // again.
  dirty = false;
  return true;
}

}  // namespace nimbrel
