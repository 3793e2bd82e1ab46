/*
 * Appends results to a file, flushing each line so that it does not wait in the stream's buffer,
 * and runs the quit hook on the first completion only.
 */
#include "platform/device/test_lab.h"

#include "platform/core/engine_log.h"

namespace nimbrel {

FileTestLab::FileTestLab(const std::filesystem::path& results, std::optional<int> scenario,
                         std::function<void()> quit)
    : out(results, std::ios::app), scenario(scenario), quit(std::move(quit)) {
  if (!out) EngineLog::Warning("The test results cannot be written to " + results.string());
}

void FileTestLab::WriteResult(std::string_view line) {
  out << line << '\n';
  out.flush();
}

void FileTestLab::Complete() {
  if (complete) return;
  // Set before the hook runs, so a call from inside it returns at once.
  complete = true;
  out.flush();
  if (quit) quit();
}

}  // namespace nimbrel
