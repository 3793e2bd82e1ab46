/*
 * Wraps libsodium's random source and password hashing. Each function calls EnsureSodium first, so
 * callers need no set-up of their own.
 */
#include "server/secrets.h"

#include <sodium.h>

#include <stdexcept>
#include <vector>

namespace nimbrel::server::Secrets {
namespace {

constexpr std::string_view kPasswordAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

void EnsureSodium() {
  // The static is initialised once even when threads race; sodium_init gives 1 when already
  // initialised, hence the test for 0 or more.
  static const bool ready = sodium_init() >= 0;
  if (!ready) throw std::runtime_error("the secure random source cannot be opened");
}

}  // namespace

std::string RandomHex(size_t bytes) {
  EnsureSodium();
  std::vector<unsigned char> raw(bytes);
  randombytes_buf(raw.data(), raw.size());
  // sodium_bin2hex also writes a closing zero: 16 bytes need 33 characters, and pop_back leaves
  // 32.
  std::string hex(bytes * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), raw.data(), raw.size());
  hex.pop_back();
  return hex;
}

std::string RandomPassword(size_t length) {
  EnsureSodium();
  std::string password;
  password.reserve(length);
  // A random byte modulo 62 would favour the first 8 characters; randombytes_uniform has no such
  // bias.
  for (size_t i = 0; i < length; ++i)
    password += kPasswordAlphabet[randombytes_uniform(static_cast<uint32_t>(kPasswordAlphabet.size()))];
  return password;
}

uint32_t RandomBelow(uint32_t bound) {
  EnsureSodium();
  return randombytes_uniform(bound);
}

std::string HashPassword(std::string_view password) {
  EnsureSodium();
  char hash[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    throw std::runtime_error("not enough memory to hash a password");
  return hash;
}

bool VerifyPassword(const std::string& hash, std::string_view password) {
  EnsureSodium();
  // The salt and cost limits are read from the hash itself.
  return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

}  // namespace nimbrel::server::Secrets
