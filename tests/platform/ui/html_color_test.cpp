/*
 * Checks ParseHtmlColor against a table of strings, where nullopt marks text it must refuse.
 */
#include "platform/ui/html_color.h"

#include <gtest/gtest.h>

namespace nimbrel {
namespace {

// In the short forms each digit is doubled, so 8 becomes 0x88; without alpha digits the colour is
// opaque.
TEST(HtmlColor, ReadsTheConfigurationsColoursAndRefusesAnythingElse) {
  const struct {
    const char* text;
    std::optional<Color> color;
  } cases[] = {
      {"#FFBB6FFF", Color::Hex(0xFFBB6FFF)},
      {"#009dff", Color::Hex(0x009DFFFF)},
      {"#F00", Color(1, 0, 0, 1)},
      {"#0F08", Color(0, 1, 0, 0x88 / 255.0f)},
      {"FF0000FF", std::nullopt},
      {"#FF00GG", std::nullopt},
      {"#FF00F", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseHtmlColor(c.text), c.color) << c.text;
}

}  // namespace
}  // namespace nimbrel
