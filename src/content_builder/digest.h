#pragma once

#include <sodium.h>

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace nimbrel {

/// BLAKE2b with a 16-byte result, written as 32 lower-case hexadecimal digits: the version hash by
/// which the client's bundle cache tells one build of a bundle from another, and the digest of a
/// bundle's inputs by which the builder decides what to build again.
class Digest {
 public:
  static constexpr size_t kBytes = 16;

  Digest();
  void Add(std::span<const uint8_t> bytes);
  void Add(std::string_view text);
  /// A length before the text, so that ("ab", "c") and ("a", "bc") digest differently.
  void AddField(std::string_view text);
  /// Finishes the digest; the object is spent afterwards.
  std::string Hex();

  static std::string Of(std::span<const uint8_t> bytes);
  /// Throws ContentError when the file cannot be read.
  static std::string OfFile(const std::filesystem::path& file);

 private:
  crypto_generichash_state state;
  bool finished = false;
};

}  // namespace nimbrel
