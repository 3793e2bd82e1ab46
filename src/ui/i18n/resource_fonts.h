#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/text/font.h"

namespace nimbrel {

/// The built-in fonts the interface names ("Fonts/GOTHIC"), each read once. A font draws what its
/// own face lacks with the faces of the other configured fonts, so that an English word inside an
/// Arabic text still shows.
namespace ResourceFonts {

/// The font of resource `name`, followed by the faces of `fallbacks`; null when `name` is no
/// readable font. A fallback that cannot be read is left out.
std::shared_ptr<const Font> Get(const std::string& name, const std::vector<std::string>& fallbacks);

}  // namespace ResourceFonts
}  // namespace nimbrel
