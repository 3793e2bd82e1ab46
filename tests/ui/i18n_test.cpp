// The translator against real locale and font files in a folder of its own, and the two text
// components in a real scene.

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../platform/temp_folder.h"
#include "../platform/ui/ui_fixture.h"
#include "foundation/config/game_config.h"
#include "foundation/config/session_config.h"
#include "foundation/log/logger.h"
#include "platform/storage/built_in_resources.h"
#include "platform/text/arabic_shaper.h"
#include "ui/i18n/i18n.h"
#include "ui/i18n/i18n_text.h"
#include "ui/i18n/i18n_text_mesh.h"

namespace nimbrel {
namespace {

namespace fs = std::filesystem;

// A value that is not a string counts as no translation: "Nested" holds an object and "Empty"
// holds null, and both keys come back as written. "more time." carries its full stop because a
// fragment is looked up exactly as it stands between the semicolons.
constexpr const char* kArabicTable = R"({
  "Error": "خطأ",
  "You can change your name": "يمكنك تغيير اسمك",
  "more time.": "مرة أخرى.",
  "Nested": {"Error": "خطأ"},
  "Empty": null
})";
// There is no entry here for the sentence about changing the name, so the English test of it
// relies on the key itself being readable text.
constexpr const char* kEnglishTable = R"({"Error": "Error"})";
// "خطأ" as drawn: the final alef with hamza on the left, the initial khah on the right.
constexpr const char* kErrorDrawn = "\uFE84\uFEC4\uFEA7";

// The stream is a temporary that closes at the end of its statement, so the file can be loaded on
// the very next line. Binary mode keeps the bytes as given on every platform.
void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// Changes only the shared user configuration. The translator is not told; it finds out at its next
// lookup or when InitConfig runs.
void SetLanguage(SystemLanguage language) {
  ConfigProvider::GetUserConfig()->SettingLanguage = language;
}

class Translations : public ::testing::Test {
 protected:
  // The order matters. The files must exist and the language must be set before SetPath, which
  // loads that language's table at once, and the log sink must be in place before the load for its
  // line to be caught.
  Translations() {
    Write(folder / "Locales/Arabic.json", kArabicTable);
    Write(folder / "Locales/English.json", kEnglishTable);
    fs::create_directories(folder / "Fonts");
    fs::copy_file(std::string(NIMBREL_TEST_DATA) + "/fonts/Play-Regular.ttf", folder / "Fonts/GOTHIC.ttf");
    fs::copy_file(std::string(NIMBREL_TEST_DATA) + "/fonts/NotoSansArabicUI-Regular.ttf",
                  folder / "Fonts/CairoBlack.ttf");
    BuiltInResources::SetFolder(folder.path);
    Logger::SetEngineSink([this](LogLevel, const std::string& line) { lines.push_back(line); });
    SetLanguage(SystemLanguage::Arabic);
    I18n::SetPath("Locales/");
  }
  // The sink captures this fixture, so it is taken out while `lines` still exists. The user
  // configuration is shared and outlives the test, so its language is put back.
  ~Translations() override {
    Logger::SetEngineSink({});
    SetLanguage(SystemLanguage::Arabic);
  }

  bool Logged(const std::string& text) const {
    for (const std::string& line : lines)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  TempFolder folder;
  std::vector<std::string> lines;
};

TEST_F(Translations, LooksUpKeysAndFragmentsInTheArabicTable) {
  const struct {
    const char* key;
    bool isFixable;
    std::string shown;
  } cases[] = {
      {"Error", true, kErrorDrawn},
      {"Error", false, "خطأ"},
      {"Missing", true, "Missing"},
      {"Nested", true, "Nested"},
      {"Empty", true, "Empty"},
      // The number between the fragments has no translation and passes through as written.
      {"You can change your name;2;more time.", false, "يمكنك تغيير اسمك 2 مرة أخرى. "},
      {"You can change your name;2;more time.", true, ArabicShaper::Shape("يمكنك تغيير اسمك 2 مرة أخرى. ")},
      {"Error;;Missing", false, "خطأ  Missing "},
  };
  // Each fragment is looked up alone and followed by a space, even an empty one: "Error;;Missing"
  // gives the word, two spaces, "Missing" and a last space. With isFixable the joined sentence is
  // shaped as a whole, trailing space included, and not fragment by fragment.
  for (const auto& c : cases) EXPECT_EQ(I18n::Instance().__(c.key, c.isFixable), c.shown) << c.key;
  EXPECT_TRUE(Logged("Loaded language Arabic from Locales/Arabic"));
}

// Unlike the Arabic lookup, this one leaves no trailing space: each semicolon becomes one space
// and nothing follows the last fragment.
TEST_F(Translations, EnglishOnlyLosesTheSeparators) {
  SetLanguage(SystemLanguage::English);
  EXPECT_EQ(I18n::Instance().__("You can change your name;2;more time."),
            "You can change your name 2 more time.");
  EXPECT_EQ(I18n::Instance().__("Error"), "Error");
}

TEST_F(Translations, TheTableFollowsTheLanguageInForce) {
  SetLanguage(SystemLanguage::English);
  I18n::InitConfig();
  EXPECT_TRUE(Logged("Loaded language English from Locales/English"));
  // The player switches to Arabic after the English table was loaded, and back again.
  SetLanguage(SystemLanguage::Arabic);
  // Neither InitConfig nor SetPath runs after the switch, so the lookup itself has to see that the
  // loaded table belongs to another language and load the right one.
  EXPECT_EQ(I18n::Instance().__("Error", false), "خطأ");
  SetLanguage(SystemLanguage::English);
  EXPECT_EQ(I18n::Instance().__("Error", false), "Error");
  SetLanguage(SystemLanguage::Arabic);
  EXPECT_EQ(I18n::Instance().__("Error", false), "خطأ");
}

TEST_F(Translations, AnUnsupportedLanguageKeepsTheTableInForce) {
  SetLanguage(SystemLanguage::French);
  I18n::InitConfig();
  EXPECT_TRUE(Logged("Missing: locale [French] not found in supported list"));
  // The Arabic table loaded by the fixture stays in use; a lookup made while French is set must
  // not drop it either.
  EXPECT_EQ(I18n::Instance().__("Error", false), "خطأ");
}

TEST_F(Translations, WithoutATableKeysAreShownAsWritten) {
  // A failed load also lets go of the old table, otherwise "Error" would still come out in Arabic
  // below.
  I18n::SetPath("Nowhere/");
  EXPECT_TRUE(Logged("Failed to load language from Nowhere/Arabic"));
  EXPECT_EQ(I18n::Instance().__("Error"), "Error");
  // The language is still Arabic, yet without a table the sentence takes the English form, with no
  // space at its end.
  EXPECT_EQ(I18n::Instance().__("You can change your name;2;more time."),
            "You can change your name 2 more time.");

  // JSON that breaks off must end like a missing file, with a log line and no table, and not with
  // an exception out of SetPath.
  Write(folder / "Broken/Arabic.json", "{\"Error\": ");
  lines.clear();
  I18n::SetPath("Broken/");
  EXPECT_TRUE(Logged("Failed to load language from Broken/Arabic"));
  EXPECT_EQ(I18n::Instance().__("Error"), "Error");
}

TEST_F(Translations, NoPathChangesNothing) {
  // The fixture's own load has already logged, so the list is emptied first. Any line after that
  // would mean a load was tried.
  lines.clear();
  I18n::SetPath(std::nullopt);
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(I18n::Instance().__("Error", false), "خطأ");
}

class TranslatedTexts : public testing::UiTest {
 protected:
  TranslatedTexts() {
    Write(folder / "Locales/Arabic.json", kArabicTable);
    Write(folder / "Locales/English.json", kEnglishTable);
    fs::create_directories(folder / "Fonts");
    // The font files carry the names the translator looks for but hold test fonts, so the family
    // name read back tells which file was opened: "Play" for GOTHIC.ttf, "Noto Sans Arabic UI" for
    // CairoBlack.ttf.
    fs::copy_file(std::string(NIMBREL_TEST_DATA) + "/fonts/Play-Regular.ttf", folder / "Fonts/GOTHIC.ttf");
    fs::copy_file(std::string(NIMBREL_TEST_DATA) + "/fonts/NotoSansArabicUI-Regular.ttf",
                  folder / "Fonts/CairoBlack.ttf");
    BuiltInResources::SetFolder(folder.path);
    SetLanguage(SystemLanguage::Arabic);
    I18n::SetPath("Locales/");
  }
  ~TranslatedTexts() override { SetLanguage(SystemLanguage::Arabic); }

  // The line spacing of 1.3 matches neither language's value (0.7 and 1.0), so a test can tell
  // whether the component replaced it. Naming UiText's SetText outright puts the key in
  // untranslated, which leaves the translation to happen during Step.
  I18nText& MakeText(const std::string& written, bool useConfigFonts) {
    SceneObject& canvas = MakeCanvas("Canvas");
    auto& text = MakeRect(canvas, "Title", {0, 0}, {600, 80}).AddComponent<I18nText>();
    text.UseConfigFonts = useConfigFonts;
    text.SetFont(testing::TestFont());
    text.SetLineSpacing(1.3f);
    text.UiText::SetText(written);
    return text;
  }

  TempFolder folder;
};

TEST_F(TranslatedTexts, APanelTextShowsItsTranslationInTheLanguagesFont) {
  const struct {
    SystemLanguage language;
    const char* shown;
    const char* family;
    float lineSpacing;
  } cases[] = {
      {SystemLanguage::Arabic, kErrorDrawn, "Noto Sans Arabic UI", 0.7f},
      {SystemLanguage::English, "Error", "Play", 1.0f},
  };
  for (const auto& c : cases) {
    SetLanguage(c.language);
    I18nText& text = MakeText("Error", true);
    Step();
    EXPECT_EQ(text.Text(), c.shown);
    ASSERT_TRUE(text.GetFont());
    EXPECT_EQ(text.GetFont()->Faces().front()->FamilyName(), c.family);
    // Each font draws the other language's letters too.
    EXPECT_EQ(text.GetFont()->Faces().size(), 2u);
    EXPECT_FLOAT_EQ(text.LineSpacing(), c.lineSpacing);
  }
}

TEST_F(TranslatedTexts, ArabicIsDrawnRightToLeft) {
  I18nText& text = MakeText("Error", true);
  Step();
  Quads();
  // Drawn left to right, the word's last letter comes first.
  const std::vector<TextLine>& drawn = text.Layout().lines;
  ASSERT_EQ(drawn.size(), 1u);
  // The layout must keep the string as the shaper left it. Reversing it once more for drawing
  // would put the khah first and fail here.
  EXPECT_EQ(drawn[0].text, kErrorDrawn);
}

// UseConfigFonts decides only about the font and the line spacing; the text is translated either
// way.
TEST_F(TranslatedTexts, ASceneFontIsKept) {
  I18nText& text = MakeText("Error", false);
  Step();
  EXPECT_EQ(text.Text(), kErrorDrawn);
  EXPECT_EQ(text.GetFont(), testing::TestFont());
  EXPECT_FLOAT_EQ(text.LineSpacing(), 1.3f);
}

TEST_F(TranslatedTexts, TheHudTextSwitchesFontsWithTheLanguage) {
  SceneObject& canvas = MakeCanvas("Hud");
  auto& text = MakeRect(canvas, "Score", {0, 0}, {600, 80}).AddComponent<I18nTextMesh>();
  const auto english = std::make_shared<Font>(
      std::vector{FontFace::FromFile(std::string(NIMBREL_TEST_DATA) + "/fonts/Play-Regular.ttf")});
  text.enFontAsset = english;
  text.arFontAsset = testing::TestFont();
  text.UiText::SetText("Error");
  Step();
  EXPECT_EQ(text.Text(), "Error");  // not translated at start
  // Here the translation comes from SetTextMesh, and each call also picks the font for the
  // language in force: arFontAsset now, enFontAsset after the switch below.
  text.SetTextMesh("Error");
  EXPECT_EQ(text.Text(), kErrorDrawn);
  EXPECT_EQ(text.GetFont(), testing::TestFont());
  SetLanguage(SystemLanguage::English);
  text.SetTextMesh("Error");
  EXPECT_EQ(text.Text(), "Error");
  EXPECT_EQ(text.GetFont(), english);
}

}  // namespace
}  // namespace nimbrel
