#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>

namespace nimbrel {

/// The player's key-value preferences: whole numbers, decimals and texts by key, such as the account id
/// and the stored settings. They are kept in one file, readable by the user alone, replaced whole by
/// `Save` (and when the store closes with changes pending). A file that cannot be read is set aside
/// under another name, never overwritten, and the store starts empty. A value asked for as another kind
/// than it was stored as reads as the fallback. Any thread may use it.
class Preferences {
 public:
  explicit Preferences(std::filesystem::path file);
  ~Preferences();
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  bool HasKey(std::string_view key) const;
  int32_t GetInt(std::string_view key, int32_t fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;

  void SetInt(std::string_view key, int32_t value);
  /// A value that is not finite cannot be stored; it is refused with a warning.
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  /// Writes pending changes. Returns false, after a warning, when the file cannot be written, or when an
  /// unreadable file could not be set aside and would be overwritten.
  bool Save();

 private:
  using Value = std::variant<int32_t, float, std::string>;

  void Load();
  template <class T>
  T Get(std::string_view key, T fallback) const;
  void Put(std::string_view key, Value value);

  std::filesystem::path file;
  mutable std::mutex lock;
  std::map<std::string, Value, std::less<>> values;
  bool dirty = false;
  bool mustNotOverwrite = false;
};

}  // namespace nimbrel
