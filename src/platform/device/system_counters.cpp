/*
 * Reads processor load and resident memory from text files under proc. The load comes from
 * counters that only grow, so each reading is kept and the next one is measured against it.
 */
#include "platform/device/system_counters.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

namespace nimbrel {
namespace {

constexpr float kPercent = 100;
// Of the first line of /proc/stat: the times spent idle and waiting for the disk, which are not work.
constexpr int kIdleField = 3;
constexpr int kWaitField = 4;

}  // namespace

ProcessorLoadCounter::ProcessorLoadCounter(const std::filesystem::path& root) : stat(root / "proc/stat") {}

float ProcessorLoadCounter::NextValue() {
  std::ifstream in(stat);
  std::string label;
  in >> label;
  // A file that cannot be read leaves the label empty; the previous reading is kept for the next
  // call.
  if (label != "cpu") return 0;
  uint64_t total = 0, idle = 0;
  uint64_t value = 0;
  for (int field = 0; in >> value; ++field) {
    total += value;
    if (field == kIdleField || field == kWaitField) idle += value;
    if (in.peek() == '\n') break;
  }
  const uint64_t busy = total - idle;
  // The differences are unsigned and would wrap if a counter went back, so such a reading gives 0.
  const bool comparable = !first && total > lastTotal && busy >= lastBusy;
  // Total going from 1000 to 1200 and busy from 300 to 350 gives 50 / 200, returned as 25.
  const float share =
      comparable ? static_cast<float>(busy - lastBusy) / static_cast<float>(total - lastTotal) : 0;
  first = false;
  lastTotal = total;
  lastBusy = busy;
  return std::min(share, 1.0f) * kPercent;
}

int64_t WorkingSetBytes(const std::filesystem::path& root) {
  std::ifstream in(root / "proc/self/statm");
  int64_t size = 0, resident = 0;
  if (!(in >> size >> resident)) return 0;
  // The file counts pages, not bytes.
  return resident * static_cast<int64_t>(::sysconf(_SC_PAGESIZE));
}

}  // namespace nimbrel
