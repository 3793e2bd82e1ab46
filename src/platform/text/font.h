#pragma once

#include <memory>
#include <vector>

#include "platform/text/font_face.h"

namespace nimbrel {

/// A font as the interface names it ("Fonts/GOTHIC", "Fonts/CairoBlack"): a list of faces tried in
/// order, so that a character the first face lacks is drawn by the next that has it. The Arabic face
/// has no Latin letters or brackets and the Latin face no Arabic, so each font lists the other's face
/// after its own. Sizes and line heights come from the first face.
class Font {
 public:
  /// Which face draws a character, and with which of its glyphs.
  struct Glyph {
    const FontFace* face = nullptr;
    uint32_t index = 0;
  };

  /// Throws std::invalid_argument when `faces` is empty or holds an empty pointer.
  explicit Font(std::vector<std::shared_ptr<FontFace>> faces);

  /// The first face that has `code`; when none has it, the first face's glyph for a missing character.
  Glyph Find(char32_t code) const;
  FontMetrics Metrics(int pixelSize) const;
  const std::vector<std::shared_ptr<FontFace>>& Faces() const { return faces; }

 private:
  std::vector<std::shared_ptr<FontFace>> faces;
};

}  // namespace nimbrel
