#pragma once

#include <cstdint>
#include <filesystem>

namespace nimbrel {

/// How busy the machine's processors are: the share of time all of them together spent working, in
/// percent, between one reading and the next. The first reading has nothing before it and gives 0.
class ProcessorLoadCounter {
 public:
  explicit ProcessorLoadCounter(const std::filesystem::path& root = "/");
  float NextValue();

 private:
  std::filesystem::path stat;
  uint64_t lastBusy = 0;
  uint64_t lastTotal = 0;
  bool first = true;
};

/// The memory this process holds in use, in bytes (its resident set); 0 when the system does not tell.
int64_t WorkingSetBytes(const std::filesystem::path& root = "/");

}  // namespace nimbrel
