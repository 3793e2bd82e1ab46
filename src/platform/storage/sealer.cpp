/*
 * Encrypts and authenticates byte strings with libsodium's XChaCha20-Poly1305 under a 32-byte key,
 * which is passed in or derived by ForDevice from a key file and a machine identity. Seal puts
 * nonce, ciphertext and tag into one vector, so Open needs just that vector, the same key and the
 * same name. Changing the derivation or this layout leaves values sealed earlier impossible to
 * open.
 */
#include "platform/storage/sealer.h"

#include <sodium.h>

#include <stdexcept>
#include <string>

#include "platform/storage/atomic_file.h"

namespace nimbrel {
namespace {

constexpr std::string_view kKeyPurpose = "nimbrel sealed storage";

void StartSodium() {
  if (sodium_init() < 0) throw std::runtime_error("The cryptography library cannot start");
}

const uint8_t* Bytes(std::string_view text) {
  return reinterpret_cast<const uint8_t*>(text.data());
}

}  // namespace

Sealer::Sealer(const Key& key) : key(key) {
  StartSodium();
}

Sealer Sealer::ForDevice(const std::filesystem::path& keyFile, const std::filesystem::path& machineIdFile) {
  // The constructor starts the library too, but the random bytes below are needed before it runs.
  // Starting it again does no harm.
  StartSodium();
  auto stored = ReadWholeFile(keyFile);
  if (!stored) {
    std::vector<uint8_t> fresh(kKeyBytes);
    randombytes_buf(fresh.data(), fresh.size());
    // Saved before use: a failed write throws before anything is sealed under a key that would
    // then be lost.
    WriteFileAtomically(keyFile, fresh, kPrivateFile);
    stored = std::move(fresh);
  }
  if (stored->size() != kKeyBytes)
    throw std::runtime_error("The device key file is damaged: " + keyFile.string());

  std::string machine;
  std::error_code ignored;
  if (std::filesystem::exists(machineIdFile, ignored)) {
    if (const auto id = ReadWholeFile(machineIdFile)) machine.assign(id->begin(), id->end());
  }
  // Without a machine file the text ends at the newline; if one appears later, the derived key
  // changes.
  const std::string message = std::string(kKeyPurpose) + "\n" + machine;
  Key derived;
  crypto_generichash(derived.data(), derived.size(), Bytes(message), message.size(), stored->data(),
                     stored->size());
  sodium_memzero(stored->data(), stored->size());
  return Sealer(derived);
}

std::vector<uint8_t> Sealer::Seal(std::span<const uint8_t> plain, std::string_view name) const {
  constexpr size_t nonceBytes = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
  // 24 nonce bytes, the ciphertext and a 16-byte tag: 10 plain bytes become 50.
  std::vector<uint8_t> sealed(nonceBytes + plain.size() + crypto_aead_xchacha20poly1305_ietf_ABYTES);
  randombytes_buf(sealed.data(), nonceBytes);
  unsigned long long length = 0;
  // The name is authenticated but not stored in the result, so Open must be given it again.
  crypto_aead_xchacha20poly1305_ietf_encrypt(sealed.data() + nonceBytes, &length, plain.data(), plain.size(),
                                             Bytes(name), name.size(), nullptr, sealed.data(), key.data());
  sealed.resize(nonceBytes + length);
  return sealed;
}

std::optional<std::vector<uint8_t>> Sealer::Open(std::span<const uint8_t> sealed,
                                                 std::string_view name) const {
  constexpr size_t nonceBytes = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
  // Below 40 bytes the subtraction on the next line would wrap round to a huge size.
  if (sealed.size() < nonceBytes + crypto_aead_xchacha20poly1305_ietf_ABYTES) return std::nullopt;
  std::vector<uint8_t> plain(sealed.size() - nonceBytes - crypto_aead_xchacha20poly1305_ietf_ABYTES);
  unsigned long long length = 0;
  if (crypto_aead_xchacha20poly1305_ietf_decrypt(plain.data(), &length, nullptr, sealed.data() + nonceBytes,
                                                 sealed.size() - nonceBytes, Bytes(name), name.size(),
                                                 sealed.data(), key.data()) != 0) {
    return std::nullopt;
  }
  plain.resize(length);
  return plain;
}

}  // namespace nimbrel
