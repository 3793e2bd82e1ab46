/*
 * Feeds the device readers a made-up tree of Linux system files and checks what they draw from it.
 * The readers take the root folder, and DeviceInfo also the environment lookup, as arguments, so a
 * test controls each value. Rewriting a file between two readings shows what depends on it.
 * Missing files must lead to empty or neutral values, not to errors.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "platform/device/device_info.h"
#include "platform/device/system_counters.h"
#include "temp_folder.h"

namespace nimbrel {
namespace {

// Creates the folders on the way and replaces a file that is already there.
void Write(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

TEST(DeviceInfo, DescribesTheMachineFromItsSystemFiles) {
  TempFolder root;
  Write(root / "proc/sys/kernel/hostname", "hangar-pc\n");
  Write(root / "proc/sys/kernel/osrelease", "6.1.0-18-amd64\n");
  Write(root / "etc/os-release",
        "NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n");
  Write(root / "sys/devices/virtual/dmi/id/product_name", "ThinkPad X1\n");
  // Only the supply whose type is Battery may give level and status; the mains adapter has to be
  // passed over.
  Write(root / "sys/class/power_supply/AC/type", "Mains\n");
  Write(root / "sys/class/power_supply/BAT0/type", "Battery\n");
  Write(root / "sys/class/power_supply/BAT0/capacity", "87\n");
  Write(root / "sys/class/power_supply/BAT0/status", "Not charging\n");
  // The two blocks give a count of 2. The frequency is that of the first, 2100.5, cut to 2100.
  Write(root / "proc/cpuinfo",
        "processor\t: 0\nmodel name\t: Example CPU 3000\ncpu MHz\t\t: 2100.5\n\n"
        "processor\t: 1\nmodel name\t: Example CPU 3000\ncpu MHz\t\t: 2200.0\n");
  // The size is reported in units of 1024 kB: 16318480 / 1024 gives 15936, rounded down.
  Write(root / "proc/meminfo", "MemTotal:       16318480 kB\nMemFree:         1000 kB\n");
  Write(root / "etc/machine-id", "4f1e2d3c4b5a69788796a5b4c3d2e1f0\n");
  // Answers for LANG alone and gives null for other names, as getenv does for an unset variable.
  const auto environment = [](const char* name) -> const char* {
    return std::string(name) == "LANG" ? "ar_EG.UTF-8" : nullptr;
  };

  const DeviceInfo info = DeviceInfo::Gather(root.path, environment);
  EXPECT_EQ(info.language, "ar");
  EXPECT_EQ(info.deviceName, "hangar-pc");
  EXPECT_EQ(info.deviceModel, "ThinkPad X1");
  EXPECT_EQ(info.deviceType, DeviceType::Desktop);
  EXPECT_FLOAT_EQ(info.batteryLevel, 0.87f);
  EXPECT_EQ(info.batteryStatus, BatteryStatus::NotCharging);
  // Joined from the kernel release and the PRETTY_NAME entry, without its quotes.
  EXPECT_EQ(info.operatingSystem, "Linux 6.1.0-18-amd64 Debian GNU/Linux 12 (bookworm)");
  EXPECT_EQ(info.operatingSystemFamily, OperatingSystemFamily::Linux);
  EXPECT_EQ(info.processorType, "Example CPU 3000");
  EXPECT_EQ(info.processorCount, 2);
  EXPECT_EQ(info.processorFrequency, 2100);
  EXPECT_EQ(info.systemMemorySize, 15936);
  EXPECT_EQ(info.deviceUniqueIdentifier.size(), 32u);
  EXPECT_EQ(info.deviceUniqueIdentifier.find("4f1e2d3c"), std::string::npos)
      << "the machine id itself stays private";

  // This file counts in kHz and goes before the current speed in cpuinfo: 3600000 becomes 3600.
  Write(root / "sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq", "3600000\n");
  Write(root / "etc/machine-id", "another machine\n");
  const DeviceInfo later = DeviceInfo::Gather(root.path, environment);
  EXPECT_EQ(later.processorFrequency, 3600);
  EXPECT_NE(later.deviceUniqueIdentifier, info.deviceUniqueIdentifier);
  // The identifier must stay the same from run to run while the machine id does.
  EXPECT_EQ(DeviceInfo::Gather(root.path, environment).deviceUniqueIdentifier, later.deviceUniqueIdentifier);
}

TEST(DeviceInfo, WhatTheMachineDoesNotTellStaysEmpty) {
  TempFolder root;
  const auto nothing = [](const char*) -> const char* { return nullptr; };
  const DeviceInfo info = DeviceInfo::Gather(root.path, nothing);
  EXPECT_EQ(info.language, "");
  // An unknown level is -1, because 0 would mean an empty battery.
  EXPECT_EQ(info.batteryLevel, -1);
  EXPECT_EQ(info.batteryStatus, BatteryStatus::Unknown);
  EXPECT_EQ(info.processorCount, 0);
  EXPECT_EQ(info.deviceUniqueIdentifier, "");
  // The language is the part before the underscore, be it two letters or three. C and POSIX name
  // no language.
  const char* locales[][2] = {{"C", ""}, {"en_US.UTF-8", "en"}, {"fil_PH", "fil"}, {"POSIX", ""}};
  for (const auto& [locale, language] : locales) {
    const auto environment = [&](const char* name) -> const char* {
      return std::string(name) == "LC_ALL" ? locale : nullptr;
    };
    EXPECT_EQ(DeviceInfo::Gather(root.path, environment).language, language) << locale;
  }
}

TEST(DesktopAdvertisingId, AnswersEveryRequestAtOnceWithAnError) {
  DesktopAdvertisingId service;
  int answers = 0;
  service.Request([&](const std::string& id, bool tracking, const std::string& error) {
    ++answers;
    EXPECT_EQ(id, "");
    EXPECT_FALSE(tracking);
    EXPECT_GE(error.size(), 3u);
  });
  // The count is read straight after the request, so the answer must have come before Request
  // returned.
  EXPECT_EQ(answers, 1);
}

TEST(ProcessorLoadCounter, GivesTheBusyShareSinceTheLastReading) {
  TempFolder root;
  const auto stat = root / "proc/stat";
  Write(stat, "cpu  100 0 100 800 0 0 0 0 0 0\ncpu0 50 0 50 400 0 0 0 0 0 0\n");
  ProcessorLoadCounter counter(root.path);
  // The first reading has no earlier one to compare with, so it gives 0. The cpu0 line is one
  // core's share and must not be added to the total.
  EXPECT_EQ(counter.NextValue(), 0);
  // 300 more ticks of work and 100 of idle and disk waits out of 400.
  Write(stat, "cpu  250 0 250 850 50 0 0 0 0 0\n");
  // User and system time rise from 200 to 500, idle and disk wait from 800 to 900: 300 of 400 is
  // 75 %.
  EXPECT_FLOAT_EQ(counter.NextValue(), 75);
  EXPECT_EQ(counter.NextValue(), 0) << "no time has passed";
}

TEST(WorkingSet, IsTheResidentMemoryOfThisProcess) {
  EXPECT_GT(WorkingSetBytes(), 1024 * 1024);
  TempFolder root;
  Write(root / "proc/self/statm", "5000 300 100 1 0 200 0\n");
  // The second number in statm is the resident size in pages, so 300 has to be multiplied by the
  // page size.
  EXPECT_EQ(WorkingSetBytes(root.path), 300 * ::sysconf(_SC_PAGESIZE));
  EXPECT_EQ(WorkingSetBytes(root / "nowhere"), 0);
}

}  // namespace
}  // namespace nimbrel
