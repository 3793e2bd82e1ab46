#pragma once
// The game's two fonts, built from the faces in the test data as the built-in resources build them.

#include <memory>
#include <string>

#include "platform/text/font.h"

namespace nimbrel::testing {

inline std::shared_ptr<FontFace> LatinFace() {
  static const auto face = FontFace::FromFile(std::string(NIMBREL_TEST_DATA) + "/fonts/Play-Regular.ttf");
  return face;
}

inline std::shared_ptr<FontFace> ArabicFace() {
  static const auto face =
      FontFace::FromFile(std::string(NIMBREL_TEST_DATA) + "/fonts/NotoSansArabicUI-Regular.ttf");
  return face;
}

/// "Fonts/GOTHIC": Latin first, Arabic behind it.
inline std::shared_ptr<const Font> Gothic() {
  return std::make_shared<Font>(std::vector{LatinFace(), ArabicFace()});
}

/// "Fonts/CairoBlack": Arabic first, Latin behind it.
inline std::shared_ptr<const Font> CairoBlack() {
  return std::make_shared<Font>(std::vector{ArabicFace(), LatinFace()});
}

}  // namespace nimbrel::testing
