// Replays the fuzzers' corpus through the same entry points, so that every input that once broke the
// client, and the inputs that reach its deepest paths, run in every build.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/fuzz_inputs.h"

namespace nimbrel {
namespace {

std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void Replay(const std::string& target, const std::function<void(std::span<const uint8_t>)>& input) {
  const std::filesystem::path folder = std::filesystem::path(NIMBREL_FUZZ_CORPUS) / target;
  ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
  int replayed = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    SCOPED_TRACE(entry.path().filename().string());
    const std::vector<uint8_t> bytes = ReadFile(entry.path());
    input(bytes);
    ++replayed;
  }
  EXPECT_GT(replayed, 0) << "an empty corpus replays nothing";
}

TEST(FuzzCorpus, ReplaysWithoutACrash) {
  const struct {
    const char* target;
    void (*input)(std::span<const uint8_t>);
  } targets[] = {
      {"record_stream", &FuzzInputs::RecordStream},
      {"object_graph", &FuzzInputs::ObjectGraph},
      {"manifest", &FuzzInputs::Manifest},
      {"bundle_with_templates", &FuzzInputs::BundleWithTemplates},
  };
  for (const auto& t : targets) {
    SCOPED_TRACE(t.target);
    Replay(t.target, t.input);
  }
}

}  // namespace
}  // namespace nimbrel
