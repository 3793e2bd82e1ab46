/*
 * Builds fonts from built-in resources through two caches that last for the whole run: single
 * faces by resource name, and finished fonts by name and fallback list. Get gathers faces only
 * when the finished font is not cached, so fonts with different fallback lists share the same
 * faces. Neither map is locked, so calls must not overlap across threads.
 */
#include "ui/i18n/resource_fonts.h"

#include <map>
#include <stdexcept>
#include <utility>

#include "foundation/log/logger.h"
#include "platform/storage/built_in_resources.h"

namespace nimbrel::ResourceFonts {
namespace {

Logger& Log() {
  static Logger log("ResourceFonts");
  return log;
}

std::shared_ptr<FontFace> Face(const std::string& name) {
  static std::map<std::string, std::shared_ptr<FontFace>> faces;
  if (const auto found = faces.find(name); found != faces.end()) return found->second;
  std::shared_ptr<FontFace> face;
  if (std::optional<std::vector<uint8_t>> bytes = BuiltInResources::LoadBytes(name)) {
    try {
      face = FontFace::FromMemory(std::move(*bytes));
    } catch (const std::runtime_error& error) {
      Log().w("Font ", name, " is unreadable: ", error.what());
    }
  } else {
    Log().w("No font ", name);
  }
  // A face that failed stays failed, so a missing font is reported once, not at every text.
  faces.emplace(name, face);
  return face;
}

}  // namespace

std::shared_ptr<const Font> Get(const std::string& name, const std::vector<std::string>& fallbacks) {
  static std::map<std::pair<std::string, std::vector<std::string>>, std::shared_ptr<const Font>> fonts;
  auto key = std::make_pair(name, fallbacks);
  if (const auto found = fonts.find(key); found != fonts.end()) return found->second;
  std::shared_ptr<const Font> font;
  // Without its own face the font stays null, and the fallbacks are not tried.
  if (std::shared_ptr<FontFace> own = Face(name)) {
    std::vector<std::shared_ptr<FontFace>> faces{own};
    for (const std::string& fallback : fallbacks) {
      // Name "A" with fallbacks {"A", "B"} gives the faces A, B, with A listed once.
      if (fallback == name) continue;
      if (std::shared_ptr<FontFace> face = Face(fallback)) faces.push_back(std::move(face));
    }
    font = std::make_shared<Font>(std::move(faces));
  }
  fonts.emplace(std::move(key), font);
  return font;
}

}  // namespace nimbrel::ResourceFonts
