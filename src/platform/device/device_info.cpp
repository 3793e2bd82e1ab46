/*
 * Builds a description of the machine from small text files under a given root and from the locale
 * variables. Gather calls one helper for each kind of value, and they share the readers for a
 * first line, a keyed field and a number. A file that cannot be opened reads as empty text, which
 * becomes an empty string or 0, so one missing source does not stop the rest.
 */
#include "platform/device/device_info.h"

#include <sodium.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace nimbrel {
namespace {

constexpr std::string_view kIdentifierPurpose = "nimbrel device identifier";
constexpr size_t kIdentifierBytes = 16;
constexpr int kKilo = 1024;
constexpr int kKiloHertzPerMegaHertz = 1000;
constexpr float kPercent = 100;

std::string Trimmed(std::string text) {
  const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
  // Text of nothing but spaces is emptied by this first erase, and the second then has nothing to
  // remove.
  text.erase(text.begin(), std::find_if(text.begin(), text.end(), notSpace));
  text.erase(std::find_if(text.rbegin(), text.rend(), notSpace).base(), text.end());
  return text;
}

std::string FirstLine(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return Trimmed(line);
}

/// The value of the first "key : value" line whose key is `key`.
std::string Field(const std::filesystem::path& path, std::string_view key, char separator = ':') {
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    const auto at = line.find(separator);
    // Only the first separator splits the line, so a value may contain more of them: "a=b=c" gives
    // "b=c" for key "a".
    if (at != std::string::npos && Trimmed(line.substr(0, at)) == key) return Trimmed(line.substr(at + 1));
  }
  return {};
}

int Count(const std::filesystem::path& path, std::string_view key) {
  std::ifstream in(path);
  int count = 0;
  for (std::string line; std::getline(in, line);) {
    const auto at = line.find(':');
    if (at != std::string::npos && Trimmed(line.substr(0, at)) == key) ++count;
  }
  return count;
}

int64_t Number(const std::string& text) {
  try {
    // Reads the leading digits and ignores the rest, so "16384000 kB" gives 16384000 and "2400.12"
    // gives 2400. Empty text throws and becomes 0.
    return std::stoll(text);
  } catch (const std::exception&) {
    return 0;
  }
}

std::string Language(const DeviceInfo::Environment& environment) {
  // In the order in which POSIX lets one variable override another; an empty one counts as unset.
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = environment(variable);
    if (!value || !*value) continue;
    std::string language;
    for (const char* c = value; std::isalpha(static_cast<unsigned char>(*c)); ++c) {
      language += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    }
    // "en_GB.UTF-8" stops at the underscore and gives "en". "C" and "POSIX" have the wrong length
    // and give an empty language, without trying the next variable.
    return language.size() == 2 || language.size() == 3 ? language : std::string();
  }
  return {};
}

void ReadBattery(const std::filesystem::path& supplies, DeviceInfo& info) {
  std::error_code ignored;
  // If the folder cannot be opened, the error code form gives an empty range and the battery
  // fields keep their defaults.
  for (const auto& supply : std::filesystem::directory_iterator(supplies, ignored)) {
    // Supplies of another type, such as a mains adapter, are passed over, and the first battery
    // found ends the search.
    if (FirstLine(supply.path() / "type") != "Battery") continue;
    info.batteryLevel = static_cast<float>(Number(FirstLine(supply.path() / "capacity"))) / kPercent;
    const std::string status = FirstLine(supply.path() / "status");
    info.batteryStatus = status == "Charging"       ? BatteryStatus::Charging
                         : status == "Discharging"  ? BatteryStatus::Discharging
                         : status == "Not charging" ? BatteryStatus::NotCharging
                         : status == "Full"         ? BatteryStatus::Full
                                                    : BatteryStatus::Unknown;
    return;
  }
}

std::string Unquoted(std::string text) {
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') return text.substr(1, text.size() - 2);
  return text;
}

std::string UniqueIdentifier(const std::filesystem::path& root) {
  std::string machine = FirstLine(root / "etc/machine-id");
  if (machine.empty()) machine = FirstLine(root / "var/lib/dbus/machine-id");
  // sodium_init returns 1 when the library is already initialised, so only a negative result is a
  // failure.
  if (machine.empty() || sodium_init() < 0) return {};
  uint8_t digest[kIdentifierBytes];
  // The purpose is the hash key, so the same machine id hashed under another purpose gives an
  // unrelated identifier. Changing the purpose or the length changes the identifier of every
  // machine.
  crypto_generichash(digest, sizeof digest, reinterpret_cast<const uint8_t*>(machine.data()), machine.size(),
                     reinterpret_cast<const uint8_t*>(kIdentifierPurpose.data()), kIdentifierPurpose.size());
  std::ostringstream hex;
  hex << std::hex;
  // Each half byte is written on its own, so 0x0A gives "0a" and not "a". The 16 bytes make 32
  // digits.
  for (uint8_t byte : digest) hex << (byte >> 4) << (byte & 0xF);
  return hex.str();
}

}  // namespace

DeviceInfo DeviceInfo::Gather(const std::filesystem::path& root, const Environment& environment) {
  DeviceInfo info;
  info.language = Language(environment);
  info.deviceName = FirstLine(root / "proc/sys/kernel/hostname");
  info.deviceModel = FirstLine(root / "sys/devices/virtual/dmi/id/product_name");
  ReadBattery(root / "sys/class/power_supply", info);

  std::string release = Unquoted(Field(root / "etc/os-release", "PRETTY_NAME", '='));
  if (release.empty()) release = Unquoted(Field(root / "usr/lib/os-release", "PRETTY_NAME", '='));
  // Trimming removes the space left at the end when no release name was found.
  info.operatingSystem = Trimmed("Linux " + FirstLine(root / "proc/sys/kernel/osrelease") + " " + release);

  const auto cpuinfo = root / "proc/cpuinfo";
  info.processorType = Field(cpuinfo, "model name");
  info.processorCount = Count(cpuinfo, "processor");
  const int64_t highestKiloHertz =
      Number(FirstLine(root / "sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq"));
  // The maximum is given in kHz, so 3600000 becomes 3600 MHz. Without it, the speed listed in
  // cpuinfo is used, cut to whole MHz.
  info.processorFrequency = highestKiloHertz > 0
                                ? static_cast<int32_t>(highestKiloHertz / kKiloHertzPerMegaHertz)
                                : static_cast<int32_t>(Number(Field(cpuinfo, "cpu MHz")));
  // MemTotal is in kB, so 16384000 becomes 16000.
  info.systemMemorySize = static_cast<int32_t>(Number(Field(root / "proc/meminfo", "MemTotal")) / kKilo);
  info.deviceUniqueIdentifier = UniqueIdentifier(root);
  return info;
}

}  // namespace nimbrel
