/*
 * Caches rasterised glyphs and packs them into pages in rows called shelves. Get looks a glyph up
 * by face, size and weight, and on a miss rasterises it and has Place copy it in. Shelves fill
 * left to right and then downward, and a placed glyph is never moved.
 */
#include "platform/text/glyph_atlas.h"

#include <algorithm>

namespace nimbrel {
namespace {

// Empty pixels round every glyph, so that filtering never pulls in a neighbour.
constexpr int kPadding = 1;
constexpr int kSmallestPage = 16;

}  // namespace

size_t GlyphAtlas::KeyHash::operator()(const Key& key) const {
  uint64_t mixed = key.face;
  mixed = mixed * 0x9E3779B97F4A7C15ull + key.glyph;
  mixed = mixed * 0x9E3779B97F4A7C15ull + static_cast<uint64_t>(key.pixelSize);
  mixed = mixed * 0x9E3779B97F4A7C15ull + (key.bold ? 1u : 0u);
  // Folds high bits into the low ones, which the hash table is likely to use to pick a bucket.
  return static_cast<size_t>(mixed ^ (mixed >> 29));
}

GlyphAtlas::GlyphAtlas(int pageSize) : pageSize(std::max(pageSize, kSmallestPage)) {}

// The reference stays valid as long as the atlas: entries are never erased, and growth of an
// unordered map does not move them.
const AtlasGlyph& GlyphAtlas::Get(const FontFace& face, uint32_t glyph, int pixelSize, bool bold) {
  // The same clamp as the face's, so sizes 512 and 600 share one entry.
  pixelSize = std::clamp(pixelSize, 1, FontFace::kMaxPixelSize);
  const Key key{face.Id(), glyph, pixelSize, bold};
  if (const auto found = glyphs.find(key); found != glyphs.end()) return found->second;
  const GlyphBitmap bitmap = face.Rasterise(glyph, pixelSize, bold);
  AtlasGlyph placed = Place(bitmap);
  placed.left = bitmap.left;
  placed.top = bitmap.top;
  return glyphs.emplace(key, placed).first->second;
}

AtlasGlyph GlyphAtlas::Place(const GlyphBitmap& bitmap) {
  AtlasGlyph placed;
  // A glyph without pixels takes no room and no page, but Get still caches it.
  if (bitmap.width <= 0 || bitmap.height <= 0) return placed;
  const int width = bitmap.width + 2 * kPadding;
  const int height = bitmap.height + 2 * kPadding;
  int x = 0;
  int y = 0;
  if (width > pageSize || height > pageSize) {
    // A glyph larger than a page gets a page of its own; the shelf being filled stays where it was.
    AddPage(width, height);
    placed.page = static_cast<int>(pages.size()) - 1;
  } else {
    if (shelfPage < 0) NewShelfPage();
    // The next shelf starts below the tallest glyph of this one: with y 40 and height 20 it begins
    // at y 60. This must precede the check of the height, which needs the new y.
    if (shelf.x + width > pageSize) shelf = {0, shelf.y + shelf.height, 0};
    if (shelf.y + height > pageSize) NewShelfPage();
    placed.page = shelfPage;
    x = shelf.x;
    y = shelf.y;
    shelf.x += width;
    shelf.height = std::max(shelf.height, height);
  }
  // The stored rectangle leaves the padding out.
  placed.x = x + kPadding;
  placed.y = y + kPadding;
  placed.width = bitmap.width;
  placed.height = bitmap.height;
  Page& page = pages[static_cast<size_t>(placed.page)];
  for (int row = 0; row < bitmap.height; ++row) {
    std::copy_n(bitmap.pixels.data() + static_cast<size_t>(row) * bitmap.width, bitmap.width,
                page.image.Row(placed.y + row) + placed.x);
  }
  // One counter serves all pages, so a version number is never used twice.
  page.version = ++version;
  return placed;
}

void GlyphAtlas::NewShelfPage() {
  AddPage(pageSize, pageSize);
  shelfPage = static_cast<int>(pages.size()) - 1;
  shelf = {};
}

void GlyphAtlas::AddPage(int width, int height) {
  pages.push_back({Image(width, height, 1), ++version});
}

}  // namespace nimbrel
