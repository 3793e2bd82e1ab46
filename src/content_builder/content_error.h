#pragma once

#include <stdexcept>
#include <string>

namespace nimbrel {

/// A fault in the content sources or in making an asset from them. The text names the source file
/// and, where there is one, the place inside it, so that the author can go straight there.
class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace nimbrel
