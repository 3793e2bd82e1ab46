/*
 * Prefixes an exception's message with its run-time type name.
 */
#include "client/routing/error_text.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

namespace nimbrel {

std::string ErrorText(const std::exception& error) {
  int status = 0;
  char* name = abi::__cxa_demangle(typeid(error).name(), nullptr, nullptr, &status);
  // Copied before the free below; if demangling fails, the raw type name stands in.
  std::string kind = status == 0 && name ? name : typeid(error).name();
  std::free(name);
  return kind + ": " + error.what();
}

}  // namespace nimbrel
