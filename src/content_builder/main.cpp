// nimbrel-content: builds the content sources into bundles, their manifest and built-in resources.
//   nimbrel-content --sources content --bundles OUT/content --resources OUT/resources --state OUT/state.json
#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "content_builder/content_build.h"
#include "content_builder/navigation/arena_navigation.h"
#include "foundation/log/logger.h"

namespace {

// Returned both when the build throws and when it ends with a report that did not succeed.
constexpr int kFaultStatus = 1;
constexpr int kUsageStatus = 2;
// Binary megabytes: 3 145 728 bytes print as 3.0 MB.
constexpr double kMegabyte = 1024.0 * 1024.0;

// The separator goes before an item once the text holds something, so no trailing comma has to be
// cut off: {"a", "b"} gives "a, b" and an empty list gives an empty text.
std::string Join(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) text += (text.empty() ? "" : ", ") + item;
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  nimbrel::ContentBuildOptions options;
  options.navigation = nimbrel::BuildArenaNavigation;
  // The navigation builder reports its progress for the running game's log; here it would only bury
  // the build's own lines.
  nimbrel::Logger::Disabled = true;
  CLI::App app("Builds the game's content: bundles, their manifest and the built-in resources.");
  app.add_option("--sources", options.sources, "the content folder")
      ->required()
      ->check(CLI::ExistingDirectory);
  app.add_option("--bundles", options.bundles, "where manifest.json and the bundles go")->required();
  app.add_option("--resources", options.resources, "where the built-in resources go")->required();
  app.add_option("--state", options.state, "the file that remembers what was built")->required();
  app.add_option("--schema", options.schema, "the component table (default: components.json in the sources)");
  app.add_option("--url-base", options.urlBase,
                 "what each bundle's address in the manifest begins with; by default a placeholder that "
                 "the content server replaces with its own address");
  app.add_option("--jobs", options.jobs, "threads (default: NIMBREL_JOBS, or one per core)");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // A request for help also arrives here as a ParseError. app.exit prints the fitting text and
    // gives 0 for help, which is passed on; its other codes all become the one usage status.
    const int status = app.exit(error);
    return status == 0 ? 0 : kUsageStatus;
  }
  // A nonzero --jobs wins over the environment. strtoul gives 0 for a text that does not start
  // with a number, so such a variable leaves jobs at 0, the same as when it is not set.
  if (options.jobs == 0) {
    if (const char* jobs = std::getenv("NIMBREL_JOBS")) options.jobs = std::strtoul(jobs, nullptr, 10);
  }

  // The steady clock keeps the measured time right even if the system's clock is set during the
  // build.
  const auto start = std::chrono::steady_clock::now();
  nimbrel::ContentBuildReport report;
  try {
    report = nimbrel::BuildContent(options);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "nimbrel-content: %s\n", error.what());
    return kFaultStatus;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Faults go to the error stream and the summary to standard output. A report with faults is
  // still printed in full, with what was built and removed, before the status is returned.
  for (const std::string& fault : report.faults) std::fprintf(stderr, "%s\n", fault.c_str());
  if (!report.built.empty()) std::printf("built: %s\n", Join(report.built).c_str());
  if (!report.removed.empty()) std::printf("removed: %s\n", Join(report.removed).c_str());
  std::printf("content: %zu built, %zu unchanged, bundles %.1f MB, %.1f s%s\n", report.built.size(),
              report.unchanged.size(), static_cast<double>(report.bundleBytes) / kMegabyte, seconds,
              report.Succeeded() ? "" : " - FAILED");
  return report.Succeeded() ? 0 : kFaultStatus;
}
