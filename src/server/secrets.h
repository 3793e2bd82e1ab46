#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace nimbrel::server {

/// Everything secret the server makes or checks: account ids, passwords and session ids drawn from
/// the system's secure random source, and passwords kept only as salted, memory-hard hashes.
namespace Secrets {

/// `bytes` random bytes as lower-case hex digits.
std::string RandomHex(size_t bytes);
/// `length` random letters and digits.
std::string RandomPassword(size_t length);
/// A uniformly random number from 0 to `bound` - 1.
uint32_t RandomBelow(uint32_t bound);

/// A self-describing salted hash of the password, at the interactive cost limits. Throws when the
/// memory it needs cannot be had.
std::string HashPassword(std::string_view password);
/// Whether the password is the one `hash` was made from. A hash that is not one gives false.
bool VerifyPassword(const std::string& hash, std::string_view password);

}  // namespace Secrets
}  // namespace nimbrel::server
