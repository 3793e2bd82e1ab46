/*
 * Formats a vector through a fixed buffer; snprintf cuts text past 95 characters and still
 * terminates it.
 */
#include "foundation/math/vector.h"

#include <cstdio>

namespace nimbrel {

std::string VectorText(Vector3 value) {
  char text[96];
  std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", static_cast<double>(value.x),
                static_cast<double>(value.y), static_cast<double>(value.z));
  return text;
}

}  // namespace nimbrel
