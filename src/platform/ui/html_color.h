#pragma once

#include <optional>
#include <string_view>

#include "platform/core/color.h"

namespace nimbrel {

/// Reads a colour written as the game's configuration writes them: "#RRGGBBAA", "#RRGGBB", or the
/// short "#RGBA" and "#RGB", in hexadecimal of either case; alpha is opaque when left out. Nothing
/// for any other text.
std::optional<Color> ParseHtmlColor(std::string_view text);

}  // namespace nimbrel
