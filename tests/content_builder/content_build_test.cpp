/*
 * Builds small source trees and checks what the content builder leaves on disk: bundles that are
 * zip archives, a manifest that lists them, and loose resources. A test writes sources through a
 * ContentFolder, builds, and then compares the report with the files themselves. Several tests
 * build repeatedly into the same output, because what is built again depends on what the earlier
 * build left there, so the order of their steps matters. Files are compared by their whole
 * contents.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zip.h>

#include <nlohmann/json.hpp>

#include "content_builder/digest.h"
#include "content_fixture.h"

namespace nimbrel {
namespace {

using testing::ContentFolder;
using ::testing::ElementsAre;
using testing::Faults;
using ::testing::HasSubstr;
using ::testing::UnorderedElementsAre;

/// One source of every kind, each as small as it can be.
void WriteOneOfEach(const ContentFolder& folder) {
  // Base is abstract and Ship0 extends it, which covers inheritance. Ship0 names its hull as
  // Hull.glb although the source is Hull.mesh.json: references use the name of the built file.
  folder.Write("bundles/Ships/Base.prefab.json",
               R"({"abstract": true, "components": [{"type": "ShipView", "fields": {"speed": 7}}]})");
  folder.Write("bundles/Ships/Ship0.prefab.json",
               R"({"extend": "Base", "components": [{"type": "ShipView", "fields": {"hull": "Hull.glb"}}]})");
  folder.Write("bundles/Ships/Hull.mesh.json", R"({"colours": {"paint1": "#ffffff", "emission": "#66ccff"},
    "parts": [{"lathe": {"profile": [[0, 1], [0.3, 0], [0.2, -1]], "segments": 6, "region": "paint1",
                         "back": "emission"}}]})");
  folder.Write("bundles/Ships/Icon.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8">
    <rect width="8" height="4" fill="#c0392b"/></svg>)");
  folder.Write("bundles/Sky/Deep.sky.json", R"({"seed": 3, "size": 16, "palette": ["#000010", "#ff8040"]})");
  folder.Write("bundles/Sounds/click.sound.json", R"({"layers": [{"instrument": {"wave": "noise",
    "envelope": {"attack": 0.001, "decay": 0.02, "sustain": 0, "release": 0.01}}, "pitch": 440, "hold": 0.02}],
    "echo": {"time": 0.01}})");
  folder.Write("bundles/Tune/Tune.music.json", R"({"tempo": 240, "instruments": {"lead": {"wave": "saw",
    "envelope": {"release": 0.05}, "filter": {"type": "lowpass", "cutoff": 800}}},
    "tracks": [{"instrument": "lead", "notes": "C4/1 E4+G4 r/0.5 C5@0.5"}]})");
  folder.Write("bundles/VoiceOver/GoMale1.voice.json", R"({"words": "Go"})");
  // The font and its licence are read from system paths, so a test that uses this tree needs that
  // font installed.
  folder.Write("resources/Fonts/GOTHIC.font.json",
               R"({"file": "/usr/share/fonts/truetype/play/Play-Regular.ttf",
    "licence": "/usr/share/doc/fonts-play/copyright"})");
}

std::map<std::string, std::vector<uint8_t>> FilesUnder(const std::filesystem::path& folder) {
  // Keys are paths relative to the folder, so trees under two different roots compare equal when
  // names and bytes agree.
  std::map<std::string, std::vector<uint8_t>> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file())
      files[std::filesystem::relative(entry.path(), folder).string()] = ReadFile(entry.path());
  }
  return files;
}

nlohmann::json Manifest(const ContentFolder& folder, const std::string& out = "out") {
  // The default name has to be the folder that Build and Out use when called without one, since
  // the tests mix these calls.
  return nlohmann::json::parse(ReadText(folder.Out(out) / "content/manifest.json"));
}

TEST(ContentBuild, TheSameSourcesGiveTheSameBytes) {
  ContentFolder folder;
  WriteOneOfEach(folder);
  const ContentBuildReport first = folder.Build("first");
  ASSERT_TRUE(first.Succeeded()) << Faults(first);
  // The second build differs in its output folder and runs five jobs, so neither the path nor the
  // order in which work finishes may show in the bytes.
  ContentBuildOptions options = folder.Options("second");
  options.jobs = 5;
  const ContentBuildReport second = BuildContent(options);
  ASSERT_TRUE(second.Succeeded()) << Faults(second);

  const auto a = FilesUnder(folder.Out("first") / "content");
  EXPECT_EQ(a.size(), 6u);  // five bundles and the manifest
  EXPECT_EQ(a, FilesUnder(folder.Out("second") / "content"));
  EXPECT_EQ(FilesUnder(folder.Out("first") / "resources"), FilesUnder(folder.Out("second") / "resources"));
  // Both outputs take their name from GOTHIC.font.json, not from the Play-Regular.ttf it points
  // to.
  EXPECT_TRUE(std::filesystem::exists(folder.Out("first") / "resources/Fonts/GOTHIC.ttf"));
  EXPECT_TRUE(std::filesystem::exists(folder.Out("first") / "resources/Fonts/GOTHIC.licence"));
}

TEST(ContentBuild, EditingOneSourceBuildsOnlyItsBundleAgain) {
  ContentFolder folder;
  folder.Write("bundles/Alpha/a.sound.json",
               R"({"layers": [{"instrument": {"wave": "sine"}, "pitch": "A4", "hold": 0.01}]})");
  folder.Write("bundles/Beta/b.sound.json",
               R"({"layers": [{"instrument": {"wave": "sine"}, "pitch": "A3", "hold": 0.01}]})");
  ASSERT_TRUE(folder.Build().Succeeded());
  // This snapshot is what later shows that alpha.bundle kept its bytes while beta.bundle changed.
  const auto before = FilesUnder(folder.Out() / "content");

  const ContentBuildReport unchanged = folder.Build();
  // A second build over untouched sources must still report both bundles, but as unchanged.
  EXPECT_TRUE(unchanged.built.empty());
  EXPECT_THAT(unchanged.unchanged, UnorderedElementsAre("bundles/Alpha", "bundles/Beta"));

  folder.Write("bundles/Beta/b.sound.json",
               R"({"layers": [{"instrument": {"wave": "square"}, "pitch": "A3", "hold": 0.01}]})");
  const ContentBuildReport edited = folder.Build();
  ASSERT_TRUE(edited.Succeeded()) << Faults(edited);
  EXPECT_THAT(edited.built, ElementsAre("bundles/Beta"));
  const auto after = FilesUnder(folder.Out() / "content");
  EXPECT_EQ(after.at("alpha.bundle"), before.at("alpha.bundle"));
  EXPECT_NE(after.at("beta.bundle"), before.at("beta.bundle"));
  // Index 1 is Beta because the manifest is sorted by name. The hash is taken over the bytes of
  // the finished bundle, so it has to change along with the file.
  EXPECT_EQ(Manifest(folder)["BundlesInfo"][1]["Hash"], Digest::Of(after.at("beta.bundle")));

  // A bundle file changed behind the builder's back is made again.
  WriteFileAtomically(folder.Out() / "content/alpha.bundle", std::string("damaged"));
  EXPECT_THAT(folder.Build().built, ElementsAre("bundles/Alpha"));

  // A bundle whose folder has gone leaves the manifest, and its file goes with it.
  std::filesystem::remove_all(folder.Sources() / "bundles/Alpha");
  const ContentBuildReport removed = folder.Build();
  EXPECT_THAT(removed.removed, ElementsAre("bundles/Alpha"));
  EXPECT_FALSE(std::filesystem::exists(folder.Out() / "content/alpha.bundle"));
  // Beta alone remains listed; the removed bundle must not linger as an entry without a file.
  EXPECT_EQ(Manifest(folder)["BundlesInfo"].size(), 1u);
}

TEST(ContentBuild, TheManifestListsLowerCaseNamesSoThatAPrefixComesFirst) {
  ContentFolder folder;
  // The names are written in the reverse of the expected order, so a manifest that merely kept the
  // order of creation would fail. Shots is a prefix of ShotsSounds and must come before it.
  for (const char* bundle : {"ShotsSounds", "Shots", "Beacon"})
    folder.Write(std::string("bundles/") + bundle + "/x.sound.json",
                 R"({"layers": [{"instrument": {"wave": "sine"}, "pitch": "A4", "hold": 0.01}]})");
  ContentBuildOptions options = folder.Options();
  options.urlBase = "http://127.0.0.1:8080/content";
  const ContentBuildReport report = BuildContent(options);
  ASSERT_TRUE(report.Succeeded()) << Faults(report);

  const nlohmann::json list = Manifest(folder)["BundlesInfo"];
  ASSERT_EQ(list.size(), 3u);
  const char* names[] = {"beacon", "shots", "shotssounds"};
  for (size_t i = 0; i < list.size(); ++i) {
    EXPECT_EQ(list[i]["Name"], names[i]);
    const std::string url = list[i]["Url"];
    EXPECT_EQ(url, options.urlBase + "/" + names[i] + ".bundle");
    // Cuts the file name off the URL, "beacon.bundle" for the first entry, and hashes that file in
    // the output, which ties name, URL and hash to one another.
    const std::string file = url.substr(url.rfind('/') + 1);
    EXPECT_EQ(list[i]["Hash"], Digest::OfFile(options.bundles / file));
    EXPECT_EQ(list[i]["Hash"].get<std::string>().size(), 32u);
  }
}

TEST(ContentBuild, BundleEntriesAreFoundWithoutRegardToCase) {
  ContentFolder folder;
  folder.Write(
      "bundles/Shots/Laser.svg",
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><rect width="4" height="4"/></svg>)");
  ASSERT_TRUE(folder.Build().Succeeded());

  int error = 0;
  zip_t* archive = zip_open((folder.Out() / "content/shots.bundle").c_str(), ZIP_RDONLY, &error);
  ASSERT_NE(archive, nullptr);
  // The picture is the single entry, so the builder adds no listing of its own to the archive.
  EXPECT_EQ(zip_get_num_entries(archive, 0), 1);
  // Laser.svg is stored as Laser.png, under its bundle's path and with its case kept.
  EXPECT_EQ(zip_name_locate(archive, "Assets/Prefabs/Shots/Laser.png", 0), 0);
  EXPECT_EQ(zip_name_locate(archive, "assets/prefabs/SHOTS/laser.PNG", ZIP_FL_NOCASE), 0);
  // Without ZIP_FL_NOCASE the same lookup misses. The tolerance lies in how the reader asks, not
  // in how the entry is stored, so a reader has to pass the flag.
  EXPECT_EQ(zip_name_locate(archive, "assets/prefabs/SHOTS/laser.PNG", 0), -1);
  // Discarding closes the archive without writing anything, which is enough for one opened
  // read-only.
  zip_discard(archive);

  // So two assets that differ only in case cannot share a bundle.
  folder.Write(
      "bundles/Shots/laser.svg",
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><rect width="4" height="4"/></svg>)");
  // Both sources would become one entry under a lookup that ignores case. The test needs a file
  // system that tells case apart; elsewhere the second write would replace the first and nothing
  // would clash.
  const ContentBuildReport clash = folder.Build();
  ASSERT_FALSE(clash.Succeeded());
  // The fault has to name both sources, so that whoever reads it can tell which two collide.
  EXPECT_THAT(Faults(clash), HasSubstr("bundles/Shots/laser.svg"));
  EXPECT_THAT(Faults(clash), HasSubstr("bundles/Shots/Laser.svg"));
}

TEST(ContentBuild, AFaultNamesTheFileAndKeepsTheLastSoundBundle) {
  ContentFolder folder;
  const std::string sound = R"({"layers": [{"instrument": {"wave": "sine"}, "pitch": "A4", "hold": 0.01}]})";
  folder.Write("bundles/Good/a.sound.json", sound);
  folder.Write("bundles/Bad/b.sound.json", sound);
  ASSERT_TRUE(folder.Build().Succeeded());
  // Manifest and bundles are captured after a good build, to be compared byte for byte once a
  // later build has failed.
  const std::string manifest = ReadText(folder.Out() / "content/manifest.json");
  const auto bundles = FilesUnder(folder.Out() / "content");

  // Three different faults go into one build: a value the generator rejects, a kind of file that
  // has no generator, and a picture cut off in the middle. Finding all three in the report shows
  // that one fault does not hide the others.
  folder.Write("bundles/Bad/b.sound.json", R"({"layers": [{"instrument": {"wave": "sine"}, "pitch": "H4",
    "hold": 0.01}]})");
  folder.Write("bundles/Odd/notes.txt", "no generator reads this");
  folder.Write("bundles/Torn/Icon.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\"");
  const ContentBuildReport report = folder.Build();
  ASSERT_FALSE(report.Succeeded());
  EXPECT_THAT(Faults(report), HasSubstr("bundles/Bad/b.sound.json: layers[0].pitch: \"H4\" is no pitch"));
  EXPECT_THAT(Faults(report), HasSubstr("bundles/Odd/notes.txt: no generator reads this kind of file"));
  // The status number is left out of the expected text, which therefore holds whatever non-zero
  // status the converter returns.
  EXPECT_THAT(Faults(report), HasSubstr("bundles/Torn/Icon.svg: rsvg-convert exited with status"));
  // The old manifest has to stay along with the old bundles. A new one beside old files, or the
  // reverse, would list hashes that do not match.
  EXPECT_EQ(ReadText(folder.Out() / "content/manifest.json"), manifest);
  EXPECT_EQ(FilesUnder(folder.Out() / "content"), bundles);

  // Mended, it is built again although the builder recorded nothing new of it.
  folder.Write("bundles/Bad/b.sound.json", sound);
  std::filesystem::remove_all(folder.Sources() / "bundles/Odd");
  std::filesystem::remove_all(folder.Sources() / "bundles/Torn");
  const ContentBuildReport mended = folder.Build();
  EXPECT_TRUE(mended.Succeeded()) << Faults(mended);
  // Good is absent because its source never changed. Bad is built although its source is again the
  // same as in the first build, since the build in between failed on it.
  EXPECT_THAT(mended.built, ElementsAre("bundles/Bad"));
}

std::vector<std::string> EntriesOf(const std::filesystem::path& bundle) {
  int error = 0;
  zip_t* archive = zip_open(bundle.c_str(), ZIP_RDONLY, &error);
  // An archive that does not open gives an empty list, so the caller's matcher fails with a
  // readable message.
  if (!archive) return {};
  std::vector<std::string> names;
  for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i)
    names.push_back(zip_get_name(archive, i, 0));
  zip_discard(archive);
  return names;
}

TEST(ContentBuild, AnyBundleExtendsASharedTemplateAndGetsItsPictures) {
  ContentFolder folder;
  folder.Write("shared/Button.prefab.json",
               R"({"components": [{"type": "ShipView", "fields": {"speed": 2, "hull": "Shared/Icons/Dot.png",
                   "camera": "Label"}}], "children": [{"name": "Label"}]})");
  folder.Write(
      "shared/Icons/Dot.svg",
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><circle r="2" cx="2" cy="2"/></svg>)");
  folder.Write(
      "bundles/Menu/Close.prefab.json",
      R"({"extend": "shared/Button", "components": [{"type": "ShipView", "fields": {"speed": 5}}]})");
  // Plain extends nothing, so its bundle serves as the control: it must not receive the shared
  // picture.
  folder.Write("bundles/Other/Plain.prefab.json", R"({"layer": 3})");
  folder.Write("resources/Dialogs/Message.prefab.json", R"({"extend": "shared/Button"})");
  const ContentBuildReport report = folder.Build();
  ASSERT_TRUE(report.Succeeded()) << Faults(report);

  // The picture is copied in under the bundle's own path, so the template's "Shared/Icons/Dot.png"
  // is found inside the bundle that extends it.
  EXPECT_THAT(
      EntriesOf(folder.Out() / "content/menu.bundle"),
      UnorderedElementsAre("Assets/Prefabs/Menu/Close.prefab", "Assets/Prefabs/Menu/Shared/Icons/Dot.png"));
  EXPECT_THAT(EntriesOf(folder.Out() / "content/other.bundle"),
              ElementsAre("Assets/Prefabs/Other/Plain.prefab"));
  // Resources get the picture too, at the path the reference gives from the resources root.
  EXPECT_TRUE(std::filesystem::is_regular_file(folder.Out() / "resources/Shared/Icons/Dot.png"));
  const auto message = nlohmann::json::parse(ReadText(folder.Out() / "resources/Dialogs/Message.prefab"));
  // The name comes from Message.prefab.json, not from the template it extends, while fields and
  // children come from the template.
  EXPECT_EQ(message["name"], "Message");
  EXPECT_EQ(message["components"][0]["fields"]["hull"], "Shared/Icons/Dot.png");
  EXPECT_EQ(message["children"][0]["name"], "Label");

  // A change to the shared look reaches every bundle that extends it, and only those.
  folder.Write("shared/Button.prefab.json",
               R"({"components": [{"type": "ShipView", "fields": {"speed": 3}}]})");
  const ContentBuildReport again = folder.Build();
  ASSERT_TRUE(again.Succeeded()) << Faults(again);
  // The matcher asks that the menu be among the items built and leaves room for others, since
  // Message extends the same template.
  EXPECT_THAT(again.built, ::testing::Contains("bundles/Menu"));

  // A shared template that is not there is named as the fault.
  folder.Write("bundles/Menu/Close.prefab.json", R"({"extend": "shared/Knob"})");
  const ContentBuildReport missing = folder.Build();
  ASSERT_FALSE(missing.Succeeded());
  EXPECT_THAT(Faults(missing),
              HasSubstr("bundles/Menu/Close.prefab.json: extend: no template \"shared/Knob\" in "
                        "the shared folder"));
}

TEST(ContentBuild, AnObjectInsideATemplateExtendsASharedOneWithItsReferencesMoved) {
  ContentFolder folder;
  // The camera and the second gun refer to the child Cap, and the empty first gun refers to the
  // object itself. These are the references that have to move when the template is placed deeper
  // in a tree.
  folder.Write("shared/Base.prefab.json",
               R"({"components": [{"type": "ShipView", "fields": {"camera": "Cap", "guns": ["", "Cap"],
                   "hull": "Shared/Dot.png"}}], "children": [{"name": "Cap"}]})");
  // Knob stands between Base and the final object, so the test covers a chain of two templates.
  folder.Write("shared/Knob.prefab.json", R"({"abstract": true, "extend": "shared/Base", "layer": 2})");
  folder.Write(
      "shared/Dot.svg",
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><rect width="4" height="4"/></svg>)");
  folder.Write("bundles/Menu/Dialog.prefab.json",
               R"({"children": [{"name": "Row", "children": [{"name": "Volume", "extend": "shared/Knob",
                   "components": [{"type": "ShipView", "fields": {"speed": 4}}]}]}]})");
  const ContentBuildReport report = folder.Build();
  ASSERT_TRUE(report.Succeeded()) << Faults(report);
  const auto bundle = folder.Out() / "content/menu.bundle";
  EXPECT_THAT(EntriesOf(bundle), UnorderedElementsAre("Assets/Prefabs/Menu/Dialog.prefab",
                                                      "Assets/Prefabs/Menu/Shared/Dot.png"));
  int error = 0;
  zip_t* archive = zip_open(bundle.c_str(), ZIP_RDONLY, &error);
  ASSERT_NE(archive, nullptr);
  // The entry's uncompressed size comes first, because zip_fread fills a buffer of a given length
  // and the string has to be that long beforehand.
  zip_stat_t stat;
  zip_stat(archive, "Assets/Prefabs/Menu/Dialog.prefab", 0, &stat);
  std::string text(stat.size, '\0');
  zip_file_t* file = zip_fopen(archive, "Assets/Prefabs/Menu/Dialog.prefab", 0);
  zip_fread(file, text.data(), stat.size);
  zip_fclose(file);
  zip_discard(archive);
  // The first child is Row, and its first child is Volume.
  const auto volume = nlohmann::json::parse(text)["children"][0]["children"][0];
  EXPECT_EQ(volume["name"], "Volume");
  // Neither key may survive: the extension has been resolved, and the object made from an abstract
  // template is not abstract itself.
  EXPECT_FALSE(volume.contains("extend"));
  EXPECT_FALSE(volume.contains("abstract"));
  // The layer comes from Knob and the speed from the object itself, while the references below
  // come from Base.
  EXPECT_EQ(volume["layer"], 2);
  const auto fields = volume["components"][0]["fields"];
  EXPECT_EQ(fields["speed"], 4);
  // Paths count from the root of the prefab without naming it. Volume sits at Row/Volume, so "Cap"
  // becomes "Row/Volume/Cap" and the empty reference becomes "Row/Volume".
  EXPECT_EQ(fields["camera"], "Row/Volume/Cap");
  EXPECT_EQ(fields["guns"], nlohmann::json::parse(R"(["Row/Volume", "Row/Volume/Cap"])"));
  EXPECT_EQ(volume["children"][0]["name"], "Cap");
}

}  // namespace
}  // namespace nimbrel

namespace nimbrel {
namespace {

TEST(ContentBuild, ATemplateTextWithoutBothTranslationsFailsItsBundle) {
  testing::ContentFolder folder;
  // This table gives each component field a kind. The text field is checked against the
  // translations, while the particle settings are plain data and may hold keys the builder does
  // not know.
  folder.Write("components.json", R"({"object": {}, "components": {
    "I18nText": {"fields": {"text": "text"}}, "Particles": {"fields": {"settings": "data"}}}})");
  folder.Write("resources/Locales/English.locale.json", R"({"Battle": "Battle", "Gold": "Gold"})");
  folder.Write("resources/Locales/Arabic.locale.json", R"({"Battle": "معركة"})");
  // The price reads "Gold;100", and the fault below names just "Gold": the key to translate is the
  // part before the semicolon.
  folder.Write("bundles/Menu/Menu.prefab.json",
               R"({"components": [{"type": "I18nText", "fields": {"text": "Battle"}},
    {"type": "Particles", "fields": {"settings": {"rateOverTime": 30, "anything": [1, 2]}}}],
    "children": [{"name": "Price", "components": [{"type": "I18nText", "fields": {"text": "Gold;100"}}]}]})");
  const ContentBuildReport report = folder.Build();
  EXPECT_FALSE(report.Succeeded());
  // Exactly one fault is expected, so "Battle", which both tables hold, and the unknown key in the
  // particle settings must pass without complaint.
  EXPECT_THAT(report.faults, ElementsAre(HasSubstr("\"Gold\" has no translation in Locales/Arabic")));
  EXPECT_THAT(report.built, ElementsAre("resources/Locales")) << "the menu is not built, the tables are";

  // The table alone is mended and the menu's source stays as it was, so the next build has to try
  // the failed bundle again by itself.
  folder.Write("resources/Locales/Arabic.locale.json", R"({"Battle": "معركة", "Gold": "ذهب"})");
  const ContentBuildReport again = folder.Build();
  EXPECT_TRUE(again.Succeeded()) << testing::Faults(again);
}

}  // namespace
}  // namespace nimbrel
