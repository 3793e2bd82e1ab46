#pragma once

#include <exception>
#include <string>

namespace nimbrel {

/// A failure's kind and message, as the result records carry it to the server.
std::string ErrorText(const std::exception& error);

}  // namespace nimbrel
