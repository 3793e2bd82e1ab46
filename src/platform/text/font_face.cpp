/*
 * Wraps one FreeType face opened from bytes in memory and answers for its glyph indices, measures,
 * advances and bitmaps. FreeType keeps one current size and one glyph slot per face, so even the
 * const methods change shared state: Load sets the size and fills the slot, and its caller must
 * read the slot before the next Load. Advances are cached here, while bitmaps are rendered anew at
 * each call.
 */
#include "platform/text/font_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>
#include <stdexcept>
#include <unordered_map>

namespace nimbrel {
namespace {

constexpr float kFixedPointScale = 64.0f;  // FreeType's 26.6 fixed point
constexpr int kBoldDivisor = 20;           // strokes grow by a twentieth of the size
// The light target hints vertically, which leaves the letters' widths close to their design.
constexpr FT_Int32 kLoadFlags = FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT;

int ClampSize(int pixelSize) {
  return std::clamp(pixelSize, 1, FontFace::kMaxPixelSize);
}

/// FreeType's library handle, shared by every face alive and released with the last of them.
std::shared_ptr<FT_LibraryRec_> SharedLibrary() {
  static std::mutex lock;
  // A weak pointer does not keep the library alive by itself; once the last face is gone, the next
  // call starts it afresh.
  static std::weak_ptr<FT_LibraryRec_> shared;
  std::lock_guard guard(lock);
  if (auto library = shared.lock()) return library;
  FT_Library raw = nullptr;
  if (FT_Init_FreeType(&raw) != 0) throw std::runtime_error("FreeType could not be started");
  std::shared_ptr<FT_LibraryRec_> library(raw, [](FT_Library done) { FT_Done_FreeType(done); });
  shared = library;
  return library;
}

// Packs bold into bit 0, the size into the bits from 1 and the glyph from bit 16. Sizes up to 512
// end at bit 10, so the parts cannot overlap: glyph 5 at size 16 in bold gives 327680 + 32 + 1 =
// 327713.
uint64_t AdvanceKey(uint32_t glyph, int pixelSize, bool bold) {
  return (static_cast<uint64_t>(glyph) << 16) | (static_cast<uint64_t>(pixelSize) << 1) | (bold ? 1u : 0u);
}

}  // namespace

struct FontFace::Impl {
  std::shared_ptr<FT_LibraryRec_> library;
  std::vector<uint8_t> bytes;  // FreeType reads the face from these for its whole life
  FT_Face face = nullptr;
  std::string familyName;
  uint32_t id = 0;
  // Sizes are clamped to at least 1 before they get here, so 0 matches none and the first SetSize
  // takes effect.
  int currentSize = 0;
  std::unordered_map<uint64_t, float> advances;

  // The body runs before the members are destroyed, so the face is released while its bytes and
  // the library still exist.
  ~Impl() {
    if (face) FT_Done_Face(face);
  }

  void SetSize(int pixelSize) {
    if (pixelSize == currentSize) return;
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
    currentSize = pixelSize;
  }

  /// Leaves the glyph loaded in the face's slot, thickened when bold; false when the face cannot.
  bool Load(uint32_t glyph, int pixelSize, bool bold) {
    SetSize(pixelSize);
    if (FT_Load_Glyph(face, glyph, kLoadFlags) != 0) return false;
    if (bold) Embolden(pixelSize);
    return true;
  }

  /// Thickens the strokes sideways more than up and down, so that the dots of i and j and of the
  /// Arabic letters stay apart from their strokes.
  void Embolden(int pixelSize) {
    FT_GlyphSlot slot = face->glyph;
    // Only outlines can be thickened this way; a glyph in another format stays as it was loaded.
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return;
    // In 26.6 units: at size 20 this is 20 * 64 / 20 = 64, one pixel sideways, and a quarter of
    // that vertically.
    const auto sideways = static_cast<FT_Pos>(static_cast<float>(pixelSize) * kFixedPointScale /
                                              static_cast<float>(kBoldDivisor));
    FT_Outline_EmboldenXY(&slot->outline, sideways, sideways / 4);
    // The pen moves on by as much as the strokes grew, so bold letters do not crowd the next one.
    slot->advance.x += sideways;
    slot->metrics.horiAdvance += sideways;
  }
};

FontFace::FontFace(std::unique_ptr<Impl> impl) : impl(std::move(impl)) {}
// Defined here, where Impl is complete, because the unique pointer must be able to delete it.
FontFace::~FontFace() = default;

std::shared_ptr<FontFace> FontFace::FromMemory(std::vector<uint8_t> bytes) {
  static std::atomic<uint32_t> nextId = 1;
  auto impl = std::make_unique<Impl>();
  impl->library = SharedLibrary();
  impl->bytes = std::move(bytes);
  // The bytes are moved into place first, since FreeType keeps pointing at them. Index 0 takes the
  // first face of a collection.
  const FT_Error error = FT_New_Memory_Face(impl->library.get(), impl->bytes.data(),
                                            static_cast<FT_Long>(impl->bytes.size()), 0, &impl->face);
  if (error != 0 || !impl->face) {
    // Keeps the destructor, which runs as the exception leaves, from releasing a face that was not
    // opened.
    impl->face = nullptr;
    throw std::runtime_error("Not a font: FreeType error " + std::to_string(error));
  }
  if (!FT_IS_SCALABLE(impl->face)) throw std::runtime_error("Not a scalable font");
  FT_Select_Charmap(impl->face, FT_ENCODING_UNICODE);
  impl->familyName = impl->face->family_name ? impl->face->family_name : "";
  // Numbers start at 1, and the atomic counter gives each face its own.
  impl->id = nextId++;
  // std::make_shared could not reach the private constructor.
  return std::shared_ptr<FontFace>(new FontFace(std::move(impl)));
}

std::shared_ptr<FontFace> FontFace::FromFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("Cannot read the font " + path);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  return FromMemory(std::move(bytes));
}

const std::string& FontFace::FamilyName() const {
  return impl->familyName;
}

uint32_t FontFace::Id() const {
  return impl->id;
}

uint32_t FontFace::GlyphIndex(char32_t code) const {
  return FT_Get_Char_Index(impl->face, code);
}

FontMetrics FontFace::Metrics(int pixelSize) const {
  // Clamped like the sizes of the other methods, so that measures, advances and bitmaps agree for
  // an out-of-range size.
  impl->SetSize(ClampSize(pixelSize));
  const FT_Size_Metrics& size = impl->face->size->metrics;
  return {static_cast<float>(size.ascender) / kFixedPointScale,
          static_cast<float>(size.descender) / kFixedPointScale,
          static_cast<float>(size.height) / kFixedPointScale};
}

float FontFace::Advance(uint32_t glyph, int pixelSize, bool bold) const {
  pixelSize = ClampSize(pixelSize);
  const uint64_t key = AdvanceKey(glyph, pixelSize, bold);
  if (const auto found = impl->advances.find(key); found != impl->advances.end()) return found->second;
  const float advance = impl->Load(glyph, pixelSize, bold)
                            ? static_cast<float>(impl->face->glyph->advance.x) / kFixedPointScale
                            : 0;
  // A glyph that fails to load is stored with an advance of 0, so it is not tried again.
  impl->advances.emplace(key, advance);
  return advance;
}

GlyphBitmap FontFace::Rasterise(uint32_t glyph, int pixelSize, bool bold) const {
  GlyphBitmap result;
  // On failure the bitmap stays 0 by 0, which the glyph atlas treats as a glyph without pixels.
  if (!impl->Load(glyph, ClampSize(pixelSize), bold)) return result;
  FT_GlyphSlot slot = impl->face->glyph;
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return result;
  const FT_Bitmap& bitmap = slot->bitmap;
  result.width = static_cast<int>(bitmap.width);
  result.height = static_cast<int>(bitmap.rows);
  result.left = slot->bitmap_left;
  result.top = slot->bitmap_top;
  result.pixels.resize(static_cast<size_t>(result.width) * result.height);
  for (int row = 0; row < result.height; ++row) {
    // A negative pitch lists the rows from the bottom.
    const int stored = bitmap.pitch >= 0 ? row : result.height - 1 - row;
    // FreeType's rows may be padded, while the result is packed: with width 5 and pitch 8, row 2
    // is read from byte 16 and written at byte 10.
    const uint8_t* source = bitmap.buffer + static_cast<ptrdiff_t>(stored) * std::abs(bitmap.pitch);
    std::copy_n(source, result.width, result.pixels.data() + static_cast<size_t>(row) * result.width);
  }
  return result;
}

}  // namespace nimbrel
