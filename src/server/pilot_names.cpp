#include "server/pilot_names.h"

#include <array>
#include <stdexcept>
#include <string_view>

#include "server/secrets.h"

namespace nimbrel::server::PilotNames {
namespace {

// Each is short enough that a number of four digits still keeps the whole name within the twelve
// characters a username may have.
constexpr std::array<std::string_view, 24> kCallSigns = {
    "Kestrel", "Nova",  "Orion",  "Vega",  "Rigel",   "Talon",   "Comet",  "Falcon",
    "Lynx",    "Drake", "Zephyr", "Sable", "Quasar",  "Nebula",  "Pulsar", "Raptor",
    "Cobra",   "Hawk",  "Mirage", "Blaze", "Corsair", "Halcyon", "Vortex", "Onyx",
};

constexpr uint32_t kFirstNumber = 1000;
constexpr uint32_t kNumbers = 9000;  // four digits, 1000 to 9999
// With 24 call signs and 9,000 numbers a free name turns up long before this, however many pilots
// there are on one machine.
constexpr int kAttempts = 1000;

}  // namespace

std::string Pick(const std::function<bool(const std::string&)>& taken) {
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    std::string name(kCallSigns[Secrets::RandomBelow(kCallSigns.size())]);
    name += std::to_string(kFirstNumber + Secrets::RandomBelow(kNumbers));
    if (!taken(name)) return name;
  }
  throw std::runtime_error("no free pilot name");
}

}  // namespace nimbrel::server::PilotNames
