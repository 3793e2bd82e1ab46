/*
 * Checks the ways object trees come into a scene other than by hand: from template text, by
 * cloning a live object and from scene data. The small component types at the top offer fields and
 * methods of the kinds that data can fill or bind, and the fixture registers them so that text can
 * name them. Most checks turn on order: references, bindings and assets have to be in place before
 * a component's creation callback runs, and a failure must leave the scene empty.
 */
#include <gmock/gmock.h>

#include "platform/scene/binding.h"
#include "platform/scene/template.h"
#include "scene_fixture.h"

namespace nimbrel::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

struct Texture {
  std::string name;
};

/// A stand-in for an interface button: data binds its click to a screen's method.
class ClickSource : public Component {
 public:
  // The argument list decides what Invoke passes on.
  Binding<> onClick;
  // A method without parameters fits here as well: among the refused cases below, ToBattle is
  // accepted for this field and the complaint is about Nope.
  Binding<float> onValueChanged;
  NIMBREL_COMPONENT(ClickSource, Component, onClick, onValueChanged)
};

// Has a field for each kind of value that the hangar template sets. The defaults differ from the
// template's values, so a field that was skipped shows up in the checks. The names in the two
// macros are the ones that data may use; others are refused, as "sped" is below.
class Screen : public Component {
 public:
  float speed = 0;
  int count = 0;
  bool visible = false;
  std::string title;
  glm::vec3 offset{0};
  Color tint;
  std::vector<Ref<SceneObject>> panels;
  std::shared_ptr<Texture> icon;
  void ToBattle() { Journal().push_back("to battle"); }
  void SetSpeed(float value) { speed = value; }
  NIMBREL_COMPONENT(Screen, Component, speed, count, visible, title, offset, tint, panels, icon)
  NIMBREL_METHODS(ToBattle, SetSpeed)
};

class Icons final : public AssetResolver {
 public:
  // Returns an untyped pointer, so the kind has to be compared before a Texture is handed out; the
  // caller can rely on nothing else to know what it points to. Null means that there is no such
  // asset, which the template reports as an error.
  std::shared_ptr<void> Resolve(std::type_index kind, std::string_view name) override {
    if (kind != std::type_index(typeid(Texture)) || name != "Trophy.png") return nullptr;
    return std::make_shared<Texture>(Texture{std::string(name)});
  }
};

class Templates : public SceneTest {
 protected:
  // Runs after the base constructor, which has already registered Recorder. A type must be
  // registered before a template that names it is used; otherwise it counts as an unknown
  // component.
  Templates() {
    ComponentTypes::Register<ClickSource>();
    ComponentTypes::Register<Screen>();
  }
};

// Paths start below the root, so its own name does not appear in them. The button's partner is the
// Watcher, which is declared after it, so references can be resolved only once the whole tree
// exists.
constexpr const char* kHangar = R"({
  "name": "Interface002Hangar", "active": false,
  "components": [{"type": "Screen", "fields": {
      "speed": 7.5, "count": 3, "visible": true, "title": "Hangar", "offset": [1, 2, 3], "tint": "#FFBB6FFF",
      "panels": ["HangarPanel", "HangarPanel/ToBattle"], "icon": "Trophy.png"}}],
  "children": [
    {"name": "HangarPanel", "tag": "Panel", "layer": 5, "position": [0, 10, 0], "children": [
      {"name": "ToBattle",
       "components": [
         {"type": "Recorder", "fields": {"label": "button", "target": "", "partner": "HangarPanel/Watcher"}},
         {"type": "ClickSource", "fields": {
            "onClick": [{"target": "", "method": "ToBattle"}],
            "onValueChanged": [{"target": "", "component": "Screen", "method": "SetSpeed"}]}}]},
      {"name": "Watcher", "components": [{"type": "Recorder", "enabled": false, "fields": {"label": "watcher"}}]}]}]
})";

TEST_F(Templates, AnInactiveTemplateWaitsForActivationWithEveryFieldSet) {
  Template hangar = Template::Parse(kHangar, "Interface002Hangar.prefab");
  // Must come before Instantiate, which needs the resolver to turn "Trophy.png" into the icon.
  hangar.SetAssetResolver(std::make_shared<Icons>());
  SceneObject& root = hangar.Instantiate(scene);
  EXPECT_EQ(root.Name(), "Interface002Hangar(Clone)");
  EXPECT_TRUE(Journal().empty()) << "nothing is created while the root is inactive";

  // Activation runs the creation callbacks in tree order. The button already sees its target by
  // then, and the watcher is created but not enabled because its data disables it.
  root.SetActive(true);
  EXPECT_THAT(Journal(), ElementsAre("button:create", "button:target=Interface002Hangar(Clone)",
                                     "button:enable", "watcher:create"));

  auto* screen = root.GetComponent<Screen>();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->speed, 7.5f);
  EXPECT_EQ(screen->count, 3);
  EXPECT_TRUE(screen->visible);
  EXPECT_EQ(screen->title, "Hangar");
  EXPECT_EQ(screen->offset, glm::vec3(1, 2, 3));
  EXPECT_EQ(screen->tint, Color::Hex(0xFFBB6FFF));
  // Ends the test on a wrong size, since the next check indexes the second element.
  ASSERT_EQ(screen->panels.size(), 2u);
  EXPECT_EQ(screen->panels[1]->Name(), "ToBattle");
  ASSERT_TRUE(screen->icon);
  EXPECT_EQ(screen->icon->name, "Trophy.png");

  SceneObject* panel = root.FindChild("HangarPanel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->Tag(), "Panel");
  EXPECT_EQ(panel->Layer(), 5);
  EXPECT_EQ(panel->Position(), glm::vec3(0, 10, 0));
  auto* button = root.FindChild("HangarPanel/ToBattle")->GetComponent<Recorder>();
  EXPECT_EQ(button->partner->label, "watcher");
  EXPECT_FALSE(button->partner->IsEnabled());

  auto* clicks = root.FindChild("HangarPanel/ToBattle")->GetComponent<ClickSource>();
  // The first binding names no component, so the method name alone has to lead to the Screen; the
  // second names the component too. Its argument replaces the speed of 7.5 from the template.
  clicks->onClick.Invoke();
  clicks->onValueChanged.Invoke(3.5f);
  EXPECT_EQ(Journal().back(), "to battle");
  EXPECT_EQ(screen->speed, 3.5f);
}

TEST_F(Templates, RefuseDataThatDoesNotFit) {
  // Pairs each faulty text with a fragment of the message it must cause. Values are not bent to
  // fit: a count of 2.5 is refused rather than rounded, and a number is not turned into a title.
  const struct {
    const char* json;
    const char* complaint;
  } cases[] = {
      {R"({"name": "A", "components": [{"type": "Nothing"}]})", "unknown component Nothing"},
      {R"({"name": "A", "components": [{"type": "Screen", "fields": {"sped": 1}}]})", "has no field sped"},
      {R"({"name": "A", "colour": 1})", "unknown key \"colour\""},
      {R"({"name": "A", "layer": 40})", "a layer is a whole number"},
      {R"({"name": "A", "children": [{"tag": "x"}]})", "needs a name"},
      {R"({"name": "A", "components": [{"type": "Screen", "fields": {"count": 2.5}}]})", "Screen.count"},
      {R"({"name": "A", "components": [{"type": "Screen", "fields": {"title": 4}}]})", "expected a text"},
      {R"({"name": "A", "components": [{"type": "Screen", "fields": {"panels": ["B/C"]}}]})",
       "nothing lies at"},
      {R"({"name": "A", "components": [{"type": "Screen", "fields": {"icon": "Missing.png"}}]})", "no asset"},
      {R"({"name": "A", "components": [{"type": "Screen", "fields": {"tint": "#12"}}]})", "#RRGGBB"},
      {R"({"name": "A", "components": [{"type": "ClickSource", "fields": {
          "onClick": [{"target": "", "method": "ToBattle"}]}}]})",
       "has a method ToBattle"},
      {R"({"name": "A", "components": [{"type": "Screen"}, {"type": "ClickSource", "fields": {
          "onValueChanged": [{"target": "", "method": "ToBattle"}, {"target": "", "method": "Nope"}]}}]})",
       "has a method Nope"},
      {R"({"name": "A", "components": [)", "parse error"},
  };
  for (const auto& c : cases) {
    try {
      // Parsing and instantiating share one try block, so a case passes whichever of the two finds
      // the fault. The name given here must appear in the message either way.
      Template parsed = Template::Parse(c.json, "Broken.prefab");
      parsed.SetAssetResolver(std::make_shared<Icons>());
      parsed.Instantiate(scene);
      // Records the failure without ending the test, so the remaining cases still run.
      ADD_FAILURE() << "accepted " << c.json;
    } catch (const TemplateError& error) {
      EXPECT_THAT(error.what(), HasSubstr(c.complaint)) << c.json;
      EXPECT_THAT(error.what(), HasSubstr("Broken.prefab")) << c.json;
    }
  }
  EXPECT_EQ(scene.Roots().size(), 0u) << "a refused template leaves nothing behind";
  EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST_F(Templates, CloningRemapsReferencesInsideTheTreeAndKeepsTheRestAndItsPlace) {
  SceneObject& outside = scene.CreateObject("Outside");
  SceneObject& ship = scene.CreateObject("Spaceship0");
  ship.SetPosition({5, 0, 0});
  SceneObject& gun = scene.CreateObject("Gun", &ship);
  auto& shipRecorder = ship.AddComponent<Recorder>();
  shipRecorder.label = "ship";
  // The three references cover the directions that cloning must tell apart: down to a child, out
  // of the tree, and, from the gun's partner, up to the root. The first and last must point into
  // the copy; the one to the outside object must stay as it is.
  shipRecorder.target = Ref<SceneObject>(&gun);
  auto& gunRecorder = gun.AddComponent<Recorder>();
  gunRecorder.label = "gun";
  gunRecorder.target = Ref<SceneObject>(&outside);
  gunRecorder.partner = Ref<Recorder>(&shipRecorder);
  // The inactive state is copied as well, which is why the journal below has no entries from the
  // copied gun.
  gun.SetActive(false);
  Journal().clear();

  SceneObject& copy = scene.Instantiate(ship);
  // The target still reads "Gun": just the root of the copy gets the "(Clone)" suffix.
  EXPECT_THAT(Journal(), ElementsAre("ship:create", "ship:target=Gun", "ship:enable"));
  EXPECT_EQ(copy.Name(), "Spaceship0(Clone)");
  EXPECT_EQ(copy.Position(), glm::vec3(5, 0, 0));
  SceneObject* copiedGun = copy.FindChild("Gun");
  ASSERT_NE(copiedGun, nullptr);
  EXPECT_NE(copiedGun, &gun);
  EXPECT_FALSE(copiedGun->IsActiveSelf());
  EXPECT_EQ(copy.GetComponent<Recorder>()->target.Get(), copiedGun);
  auto* copiedGunRecorder = copiedGun->GetComponent<Recorder>();
  EXPECT_EQ(copiedGunRecorder->target.Get(), &outside);
  EXPECT_EQ(copiedGunRecorder->partner.Get(), copy.GetComponent<Recorder>());
  EXPECT_EQ(copiedGunRecorder->label, "gun");

  SceneObject& underParent = scene.Instantiate(ship, &outside);
  EXPECT_EQ(underParent.Parent(), &outside);
  EXPECT_EQ(underParent.LocalPosition(), glm::vec3(5, 0, 0));
}

TEST_F(Templates, ScenesReferToObjectsByTheirRootsName) {
  // A scene has several roots, so a path here begins with a root's name, unlike the paths in a
  // template. The deck's target lies under a different root.
  SceneData data = SceneData::Parse(R"({"name": "Hangar", "objects": [
      {"name": "Camera", "children": [{"name": "Pivot"}]},
      {"name": "Deck", "components": [{"type": "Recorder", "fields": {"label": "deck", "target": "Camera/Pivot"}}]}]})");
  scene.LoadScene(std::move(data));
  Step();
  // Asks for a superset because enabling and the frame itself add further entries.
  EXPECT_THAT(Journal(), ::testing::IsSupersetOf({"deck:create", "deck:target=Pivot"}));
  EXPECT_EQ(scene.Roots().size(), 2u);
}

}  // namespace
}  // namespace nimbrel::testing
