#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace nimbrel::server {

/// A new empty folder under the test's temporary folder; the test removes it.
inline std::filesystem::path FreshFolder() {
  std::string pattern = (std::filesystem::path(testing::TempDir()) / "nimbrel-server-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  return pattern;
}

}  // namespace nimbrel::server
