#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string_view>

namespace nimbrel {

/// The device test lab that runs the game through scripted scenarios: whether a scenario is running
/// and which, a results log, and being told that the test is complete.
class TestLabHarness {
 public:
  virtual ~TestLabHarness() = default;
  virtual bool IsTestScenarioRunning() const = 0;
  /// 0 when no scenario runs.
  virtual int ScenarioNumber() const = 0;
  virtual void WriteResult(std::string_view line) = 0;
  virtual void Complete() = 0;
};

/// The test lab of a desktop run: the scenario is given when the game starts, the results are lines of
/// a file, and completing the test quits the game through the hook the application fills.
class FileTestLab : public TestLabHarness {
 public:
  FileTestLab(const std::filesystem::path& results, std::optional<int> scenario, std::function<void()> quit);

  bool IsTestScenarioRunning() const override { return scenario.has_value(); }
  int ScenarioNumber() const override { return scenario.value_or(0); }
  void WriteResult(std::string_view line) override;
  void Complete() override;
  bool IsComplete() const { return complete; }

 private:
  std::ofstream out;
  std::optional<int> scenario;
  std::function<void()> quit;
  bool complete = false;
};

}  // namespace nimbrel
