#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace nimbrel {

/// Vertical measures of a face at one pixel size, in pixels: `ascent` above the baseline,
/// `descent` below it (negative), `lineHeight` from one baseline to the next at a line spacing of 1.
struct FontMetrics {
  float ascent = 0;
  float descent = 0;
  float lineHeight = 0;
};

/// One glyph drawn as coverage: one byte a pixel, rows from the top. `left` and `top` place its upper
/// left corner from the pen position on the baseline (`top` counts upward).
struct GlyphBitmap {
  int width = 0;
  int height = 0;
  int left = 0;
  int top = 0;
  std::vector<uint8_t> pixels;
};

/// One typeface read from a font file's bytes: the game's fonts are built-in resources, so a face
/// keeps its own copy of the bytes for as long as it lives. It answers which glyph draws a character,
/// how far each glyph advances and what it looks like at a pixel size; bold is drawn by thickening
/// the outline. Used from the main thread only.
class FontFace {
 public:
  /// Sizes outside 1 to `kMaxPixelSize` are brought inside it.
  static constexpr int kMaxPixelSize = 512;

  /// Throws std::runtime_error when the bytes are not a font.
  static std::shared_ptr<FontFace> FromMemory(std::vector<uint8_t> bytes);
  /// Throws std::runtime_error when the file cannot be read or is not a font.
  static std::shared_ptr<FontFace> FromFile(const std::string& path);

  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  const std::string& FamilyName() const;
  /// A number no other face of this process has, for keys of cached glyphs.
  uint32_t Id() const;

  /// The glyph that draws `code`, or 0 when the face has none.
  uint32_t GlyphIndex(char32_t code) const;
  FontMetrics Metrics(int pixelSize) const;
  /// How far the pen moves after the glyph, in pixels.
  float Advance(uint32_t glyph, int pixelSize, bool bold) const;
  GlyphBitmap Rasterise(uint32_t glyph, int pixelSize, bool bold) const;

 private:
  struct Impl;
  explicit FontFace(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl;
};

}  // namespace nimbrel
