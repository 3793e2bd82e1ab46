/*
 * Wraps libsodium's generic hash so that data fed in piece by piece comes out as hexadecimal text.
 * The constructor starts the library and the hash, the Add calls feed it in an order that matters,
 * and Hex ends it.
 */
#include "content_builder/digest.h"

#include <mutex>
#include <stdexcept>

#include "content_builder/files.h"

namespace nimbrel {
namespace {

void InitialiseSodium() {
  static std::once_flag once;
  std::call_once(once, [] {
    // call_once counts only a run that returns, so after this throw the next Digest tries to start
    // the library again.
    if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
  });
}

}  // namespace

Digest::Digest() {
  InitialiseSodium();
  crypto_generichash_init(&state, nullptr, 0, kBytes);
}

void Digest::Add(std::span<const uint8_t> bytes) {
  crypto_generichash_update(&state, bytes.data(), bytes.size());
}

void Digest::Add(std::string_view text) {
  crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

void Digest::AddField(std::string_view text) {
  Add(std::to_string(text.size()) + ":");
  Add(text);
}

std::string Digest::Hex() {
  if (finished) throw std::logic_error("a digest is finished only once");
  finished = true;
  unsigned char out[kBytes];
  crypto_generichash_final(&state, out, kBytes);
  char hex[kBytes * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, out, kBytes);
  return hex;
}

std::string Digest::Of(std::span<const uint8_t> bytes) {
  Digest digest;
  digest.Add(bytes);
  return digest.Hex();
}

std::string Digest::OfFile(const std::filesystem::path& file) {
  return Of(ReadFile(file));
}

}  // namespace nimbrel
