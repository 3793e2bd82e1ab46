#pragma once

#include <cstddef>  // before image.h, which uses size_t without it
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/image.h"
#include "platform/text/font_face.h"

namespace nimbrel {

/// Where a glyph lies in the atlas: its page, its pixel rectangle there (rows from the top) and how
/// it sits on the pen position (`left`, and `top` upward from the baseline). A glyph with no pixels,
/// a space, has a width or height of 0.
struct AtlasGlyph {
  int page = 0;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int left = 0;
  int top = 0;
};

/// Every glyph the interface has drawn, rasterised once as coverage into one-channel pages. Coverage
/// rather than distance fields: each glyph is drawn at the exact pixel size it is shown at, with the
/// face's hinting, so small interface text stays crisp and the thin joins and dots of Arabic stay
/// clean, and the renderer needs nothing but its ordinary alpha-blended textured quads. A full page
/// is kept as it is and a new one begun, so the atlas coordinates of a laid-out text never go stale.
/// Each page carries the version at which its pixels last changed; the renderer uploads a page when
/// that differs from the version it holds. Used from the main thread only.
class GlyphAtlas {
 public:
  struct Page {
    Image image;
    uint64_t version = 0;
  };

  static constexpr int kDefaultPageSize = 1024;

  explicit GlyphAtlas(int pageSize = kDefaultPageSize);

  /// The glyph at that size, rasterised and packed the first time it is asked for.
  const AtlasGlyph& Get(const FontFace& face, uint32_t glyph, int pixelSize, bool bold);

  const std::vector<Page>& Pages() const { return pages; }
  /// Changes whenever any page's pixels change or a page is added.
  uint64_t Version() const { return version; }

 private:
  struct Key {
    uint32_t face;
    uint32_t glyph;
    int pixelSize;
    bool bold;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& key) const;
  };
  /// The row of glyphs being filled on a page.
  struct Shelf {
    int x = 0;
    int y = 0;
    int height = 0;
  };

  AtlasGlyph Place(const GlyphBitmap& bitmap);
  void AddPage(int width, int height);
  void NewShelfPage();

  int pageSize;
  std::vector<Page> pages;
  int shelfPage = -1;
  Shelf shelf;
  uint64_t version = 0;
  std::unordered_map<Key, AtlasGlyph, KeyHash> glyphs;
};

}  // namespace nimbrel
