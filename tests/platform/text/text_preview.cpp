// Draws a few lines of English and Arabic through the text layout into a PNG, so that a person can
// see that Arabic is joined, ordered and clean: nimbrel-text-preview [out.png]
#include <stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/text/arabic_shaper.h"
#include "platform/text/text_layout.h"

namespace nimbrel {
namespace {

// The picture's size in pixels. The blocks are laid out in the same units, with y counted from the
// bottom.
constexpr int kWidth = 900;
constexpr int kHeight = 640;

std::shared_ptr<FontFace> Face(const char* file) {
  return FontFace::FromFile(std::string(NIMBREL_TEST_DATA) + "/fonts/" + file);
}

/// Blends each quad's coverage, tinted by its colour, over the picture.
void Draw(const TextLayoutResult& text, const GlyphAtlas& atlas, Image& picture) {
  for (const GlyphQuad& quad : text.quads) {
    const Image& page = atlas.Pages()[static_cast<size_t>(quad.page)].image;
    // Adding a half before the cast rounds to the nearest pixel: a product of 36.9999 must give
    // column 37, not 36.
    const int atlasX = static_cast<int>(quad.u0 * static_cast<float>(page.width) + 0.5f);
    const int atlasY = static_cast<int>(quad.v0 * static_cast<float>(page.height) + 0.5f);
    // One atlas pixel goes to one picture pixel, which works because a quad is as large as its
    // part of the page.
    const int width = static_cast<int>(quad.rect.width);
    const int height = static_cast<int>(quad.rect.height);
    // For a quad at y 100 and 10 high, row 0 lands on picture row 639 - 109 = 530 and row 9 on
    // 539.
    for (int row = 0; row < height; ++row) {
      // The quad's top row is its highest y; the picture's rows run from the top.
      const int y = kHeight - 1 - (static_cast<int>(quad.rect.y) + height - 1 - row);
      // Parts of a glyph outside the picture are skipped, since the pixel pointer below is not
      // checked again.
      if (y < 0 || y >= kHeight) continue;
      for (int column = 0; column < width; ++column) {
        const int x = static_cast<int>(quad.rect.x) + column;
        if (x < 0 || x >= kWidth) continue;
        const float alpha = page.Row(atlasY + row)[atlasX + column] / 255.0f * quad.color.a;
        uint8_t* pixel = picture.Row(y) + x * 3;
        const float tint[3] = {quad.color.r, quad.color.g, quad.color.b};
        for (int channel = 0; channel < 3; ++channel) {
          // Half-covered white over the background of 24 gives 12 + 127.5, stored as 139.
          const float blended = pixel[channel] * (1 - alpha) + 255 * tint[channel] * alpha;
          pixel[channel] = static_cast<uint8_t>(std::clamp(blended, 0.0f, 255.0f));
        }
      }
    }
  }
}

// Both fonts share the two faces and all blocks share one atlas. Each block is laid out before
// Draw reads the atlas, because the layout is what puts its glyphs there. Returns the program's
// exit code.
int Run(const char* path) {
  const auto latin = Face("Play-Regular.ttf");
  const auto arabic = Face("NotoSansArabicUI-Regular.ttf");
  const auto gothic = std::make_shared<Font>(std::vector{latin, arabic});
  const auto cairo = std::make_shared<Font>(std::vector{arabic, latin});
  GlyphAtlas atlas;
  Image picture(kWidth, kHeight, 3);
  std::fill(picture.pixels.begin(), picture.pixels.end(), static_cast<uint8_t>(24));

  TextSettings english;
  english.font = gothic;
  english.size = 28;
  // Copied after the size is set, so both languages are drawn at 28.
  TextSettings arabicText = english;
  arabicText.font = cairo;
  arabicText.horizontal = HorizontalAlignment::Right;
  arabicText.lineSpacing = 1.1f;

  // Each block points to one of the settings above, which must outlive the loop. Tags stay outside
  // Shape, so that the shaper does not reorder them.
  const struct {
    std::string text;
    const TextSettings* settings;
    Rect rect;
  } blocks[] = {
      {"Failed to connect to the server. <color=#FFC040>Please check</color> your <b>internet</b> "
       "connection.",
       &english,
       {20, 520, 860, 100}},
      {ArabicShaper::Shape(
           "فشل الاتصال بالخادم. يرجى التحقق من اتصالك بالإنترنت ثم المحاولة مرة أخرى قبل بدء المعركة."),
       &arabicText,
       {20, 330, 600, 180}},
      {ArabicShaper::Shape("لديك 25 نقطة و 3 سفن (Vulcan)"), &arabicText, {20, 220, 860, 60}},
      {ArabicShaper::Shape("السلام عليكم يا Ali"), &arabicText, {20, 150, 860, 60}},
      {"<size=20>Score: 1200</size> " + ArabicShaper::Shape("الإسلام لا إله"), &english, {20, 40, 860, 80}},
  };
  for (const auto& block : blocks)
    Draw(LayoutText(block.text, block.rect, *block.settings, atlas), atlas, picture);
  // The last argument is the length of a row in bytes; rows follow each other without padding.
  if (!stbi_write_png(path, kWidth, kHeight, 3, picture.pixels.data(), kWidth * 3)) {
    std::fprintf(stderr, "Cannot write %s\n", path);
    return 1;
  }
  std::printf("%s\n", path);
  return 0;
}

}  // namespace
}  // namespace nimbrel

int main(int argc, char** argv) {
  return nimbrel::Run(argc > 1 ? argv[1] : "/tmp/nimbrel-text-preview.png");
}
