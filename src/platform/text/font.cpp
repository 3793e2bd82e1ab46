/*
 * Looks characters up across an ordered list of faces; the constructor refuses an empty list or
 * empty pointer, so the lookups use the first face unchecked.
 */
#include "platform/text/font.h"

#include <algorithm>
#include <stdexcept>

namespace nimbrel {

Font::Font(std::vector<std::shared_ptr<FontFace>> faces) : faces(std::move(faces)) {
  if (this->faces.empty()) throw std::invalid_argument("A font needs at least one face");
  if (std::ranges::any_of(this->faces, [](const auto& face) { return !face; })) {
    throw std::invalid_argument("A font's face is missing");
  }
}

// The returned face pointer is borrowed: it is valid only while something still owns the face.
Font::Glyph Font::Find(char32_t code) const {
  for (const auto& face : faces) {
    if (const uint32_t index = face->GlyphIndex(code); index != 0) return {face.get(), index};
  }
  return {faces.front().get(), 0};
}

FontMetrics Font::Metrics(int pixelSize) const {
  return faces.front()->Metrics(pixelSize);
}

}  // namespace nimbrel
