/*
 * Checks how DocumentSet turns JSON sources into built documents: inheritance between prefabs, the
 * wording and place of faults, and the step that makes navigation data. Most tests go through
 * BuildDocuments, which writes the files to a ContentFolder, parses kSchema, indexes the names
 * that documents may refer to and returns the output parsed back into JSON. The navigation test
 * calls DocumentSet itself, since it needs its own builder function and its output isn't JSON.
 */
#include "content_builder/document_set.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "content_builder/asset_index.h"
#include "content_builder/component_schema.h"
#include "content_builder/content_error.h"
#include "content_fixture.h"

namespace nimbrel {
namespace {

using testing::ContentFolder;
using ::testing::HasSubstr;

/// Builds the documents of one bundle folder, with the given other assets beside them.
std::map<std::string, nlohmann::json> BuildDocuments(const ContentFolder& folder,
                                                     const std::map<std::string, std::string>& files,
                                                     const std::vector<std::string>& otherAssets = {}) {
  // The files are both written to disk and listed as sources, under the same relative path that
  // later appears in faults. The map hands them over in name order, whatever order the test wrote
  // them in.
  std::vector<Source> sources;
  for (const auto& [name, text] : files) {
    folder.Write("bundles/B/" + name, text);
    sources.push_back({folder.Sources() / "bundles/B" / name, "bundles/B/" + name, name, ""});
  }
  const ComponentSchema schema = ComponentSchema::Parse(testing::kSchema, "components.json");
  const DocumentSet documents(schema, sources);
  AssetIndex index(AssetIndex::Match::IgnoringCase);
  // The documents' own names go into the index before Build runs, so that one document can refer
  // to another. `otherAssets` are names only: no file stands behind them.
  for (const auto& [name, source] : documents.AssetNames()) index.Add(name, source);
  for (const std::string& name : otherAssets) index.Add(name, "elsewhere");
  std::map<std::string, nlohmann::json> made;
  // The empty second argument means no navigation builder, so a .nav.json source can't be built
  // through this helper.
  for (const Asset& asset : documents.Build(index, {}))
    made[asset.name] = nlohmann::json::parse(asset.bytes.begin(), asset.bytes.end());
  return made;
}

// Follows a chain of two steps, Ship2 to Ship1 to Base. ShipView occurs in both Base and Ship1, so
// its fields merge: speed goes from 7 to 9, camera and tint are kept, guns is added. Rig is
// matched by name and gains Gun2 beside Eye. The bases are named once with the .prefab ending and
// once without, and both forms must be found.
TEST(Documents, ExtendMergesComponentsByClassAndChildrenByName) {
  ContentFolder folder;
  const auto made =
      BuildDocuments(folder, {{"Base.prefab.json", R"({"abstract": true, "tag": "Ship", "layer": 8,
         "components": [{"type": "ShipView", "fields": {"speed": 7, "camera": "Rig/Eye", "tint": "#ff0000"}}],
         "children": [{"name": "Rig", "children": [{"name": "Eye"}]}, {"name": "Gun"}]})"},
                              {"Ship1.prefab.json", R"({"extend": "Base.prefab", "layer": 9,
         "components": [{"type": "ShipView", "fields": {"speed": 9, "guns": ["Gun", "Rig/Gun2"]}},
                        {"type": "Button", "enabled": false}],
         "children": [{"name": "Rig", "position": [0, 1, 0], "children": [{"name": "Gun2"}]}]})"},
                              {"Ship2.prefab.json", R"({"name": "Wasp", "extend": "Ship1"})"}});

  ASSERT_EQ(made.size(), 2u);  // the abstract base makes nothing
  // Key order doesn't matter in this comparison, but array order does: inherited entries come
  // first and new ones follow, so Eye stands before Gun2 and ShipView before Button. The keys
  // "abstract" and "extend" must not reach the output, and the name Ship1 comes from the file's
  // name.
  const nlohmann::json expected = nlohmann::json::parse(R"({
    "name": "Ship1", "tag": "Ship", "layer": 9,
    "components": [
      {"type": "ShipView", "fields": {"speed": 9, "camera": "Rig/Eye", "tint": "#ff0000", "guns": ["Gun", "Rig/Gun2"]}},
      {"type": "Button", "enabled": false}],
    "children": [{"name": "Rig", "position": [0, 1, 0], "children": [{"name": "Eye"}, {"name": "Gun2"}]},
                 {"name": "Gun"}]})");
  EXPECT_EQ(made.at("Ship1.prefab"), expected);
  // Ship2 adds nothing but a name, so the rest must equal the fully merged Ship1, including what
  // that took from Base.
  nlohmann::json wasp = expected;
  wasp["name"] = "Wasp";
  EXPECT_EQ(made.at("Ship2.prefab"), wasp);
}

// Each case is one prefab with a single mistake. The fault must give the source's path, then the
// place as a JSON path with indices from 0, then the reason: a bad second entry of guns is
// reported at guns[1], not at guns.
TEST(Documents, AFaultNamesTheFileAndThePlaceInIt) {
  const struct {
    const char* text;
    const char* fault;
  } cases[] = {
      {R"({"components": [{"type": "ShipVeiw"}]})",
       "T.prefab.json: components[0].type: unknown component \"ShipVeiw\""},
      {R"({"components": [{"type": "ShipView", "fields": {"sped": 1}}]})",
       "T.prefab.json: components[0].fields.sped: unknown field \"sped\" of ShipView"},
      {R"({"components": [{"type": "ShipView", "fields": {"speed": "fast"}}]})",
       "T.prefab.json: components[0].fields.speed: should be a number"},
      {R"({"children": [{"name": "A", "components": [{"type": "ShipView", "fields": {"camera": "A/B"}}]}]})",
       "T.prefab.json: children[0].components[0].fields.camera: no object at \"A/B\" in T.prefab"},
      {R"({"components": [{"type": "ShipView", "fields": {"guns": ["", "Nose"]}}]})",
       "T.prefab.json: components[0].fields.guns[1]: no object at \"Nose\""},
      {R"({"components": [{"type": "ShipView", "fields": {"hull": "Missing.glb"}}]})",
       "T.prefab.json: components[0].fields.hull: no asset \"Missing.glb\""},
      {R"({"components": [{"type": "Button", "fields": {"onClick":
          [{"target": "", "component": "HangarScreen", "method": "ToBattel"}]}}]})",
       "T.prefab.json: components[0].fields.onClick[0].method: HangarScreen has no method \"ToBattel\""},
      {R"({"components": [{"type": "Button", "fields": {"onClick":
          [{"target": "", "component": "HangarScreen", "method": "ToBattle"}]}}]})",
       "T.prefab.json: components[0].fields.onClick[0].target: \"\" in T.prefab carries no HangarScreen"},
      {R"({"extend": "Nothing"})", "T.prefab.json: extend: no template \"Nothing\" in this folder to extend"},
      {R"({"extend": "T"})", "T.prefab.json: extend: the templates extend each other: T -> T"},
      {R"({"colour": "red"})", "T.prefab.json: colour: unknown key \"colour\" of an object"},
      {R"({"tag": "A", "tag": "B"})", "T.prefab.json: the member \"tag\" is given twice"},
      {R"({"children": [{"position": [0, 0, 0]}]})",
       "T.prefab.json: children[0]: a child object needs a name"},
  };
  for (const auto& c : cases) {
    // Every case writes the same file name, so each gets its own folder. It is declared outside
    // the try block and so still exists while the catch block runs.
    ContentFolder folder;
    try {
      // Hull.glb is indexed so that the Missing.glb case fails on the name and not because the
      // index holds no such files.
      BuildDocuments(folder, {{"T.prefab.json", c.text}}, {"Hull.glb"});
      // Reached only if the build didn't throw. ADD_FAILURE records the failure and lets the
      // remaining cases run, where FAIL would leave the test.
      ADD_FAILURE() << "no fault for " << c.text;
    } catch (const ContentError& error) {
      // The table leaves out the folder prefix, which is added here. A substring match allows for
      // further words, so a case may give just the start of a message.
      EXPECT_THAT(error.what(), HasSubstr(std::string("bundles/B/") + c.fault)) << c.text;
    }
  }
}

// The good documents cover three allowances: "spark.PNG" finds Spark.png because the index ignores
// case, a colour may be a hex string or a list of numbers, and a reference may point to an object
// listed later, as Ship does to Camera.
TEST(Documents, MaterialsParticlesAndScenesAreCheckedAlike) {
  ContentFolder folder;
  const auto made = BuildDocuments(
      folder,
      {{"Glow.mat.json",
        R"({"shader": "Lit", "properties": {"baseColor": "#ffffff", "texture": "spark.PNG"}})"},
       {"Sparks.particles.json", R"({"rate": 40, "colours": ["#ffffff", [1, 0.5, 0]]})"},
       {"Arena.scene.json", R"({"objects": [{"name": "Ship", "components": [{"type": "ShipView",
          "fields": {"camera": "Camera"}}]}, {"name": "Camera"}]})"}},
      {"Spark.png"});
  // The scene gives no name of its own, so it takes the one from Arena.scene.json.
  EXPECT_EQ(made.at("Arena.scene")["name"], "Arena");
  EXPECT_EQ(made.at("Sparks.particles")["rate"], 40);

  // The ending of the file name decides how a document is checked, so here each case carries its
  // file name too.
  const struct {
    const char* file;
    const char* text;
    const char* fault;
  } cases[] = {
      {"M.mat.json", R"({"shader": "Unlit"})", "M.mat.json: shader: unknown shader \"Unlit\""},
      {"M.mat.json", R"({"shader": "Lit", "properties": {"texture": "none.png"}})",
       "M.mat.json: properties.texture: no asset \"none.png\""},
      {"P.particles.json", R"({"colours": ["#ffffff", "white"]})",
       "P.particles.json: colours[1]: a colour is"},
      {"S.scene.json", R"({"objects": [{"name": "A", "components": [{"type": "ShipView", "fields":
          {"camera": "B"}}]}]})",
       "S.scene.json: objects[0].components[0].fields.camera: no object at \"B\" in S.scene"},
  };
  for (const auto& c : cases) {
    ContentFolder other;
    try {
      BuildDocuments(other, {{c.file, c.text}});
      ADD_FAILURE() << "no fault for " << c.text;
    } catch (const ContentError& error) {
      EXPECT_THAT(error.what(), HasSubstr(std::string("bundles/B/") + c.fault)) << c.text;
    }
  }
}

TEST(Documents, ANavigationGraphIsMadeByTheInstalledBuilderOrFails) {
  ContentFolder folder;
  // The layer value is a marker: finding 9 again in the text given to the builder shows that it
  // received this prefab.
  folder.Write("bundles/B/Arena.prefab.json", R"({"layer": 9})");
  folder.Write("bundles/B/NavMesh.nav.json", R"({"arena": "Arena.prefab"})");
  const std::vector<Source> sources = {{folder.Sources() / "bundles/B/Arena.prefab.json",
                                        "bundles/B/Arena.prefab.json", "Arena.prefab.json", ""},
                                       {folder.Sources() / "bundles/B/NavMesh.nav.json",
                                        "bundles/B/NavMesh.nav.json", "NavMesh.nav.json", ""}};
  const ComponentSchema schema = ComponentSchema::Parse(testing::kSchema, "components.json");
  const DocumentSet documents(schema, sources);
  // The index stays empty, so the arena has to be found among the documents themselves.
  const AssetIndex index(AssetIndex::Match::IgnoringCase);

  std::string seen;
  // Stands in for the real builder: it records the arena text it is given and returns bytes that
  // are easy to recognise.
  const auto made = documents.Build(index, [&](const std::string& arena) {
    seen = arena;
    return std::vector<uint8_t>{1, 2, 3};
  });
  ASSERT_EQ(made.size(), 2u);
  // NavMesh.nav.json becomes NavMesh.bytes, holding the builder's bytes unchanged. The outputs are
  // read by position, in the order of the sources.
  EXPECT_EQ(made[1].name, "NavMesh.bytes");
  EXPECT_EQ(made[1].bytes, (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(nlohmann::json::parse(seen)["layer"], 9);
  // Without a builder the same documents must fail as a whole, not come out with the navigation
  // file left out.
  EXPECT_THROW(documents.Build(index, {}), ContentError);
}

}  // namespace
}  // namespace nimbrel
