// The component table that the content build checks templates against is the game's own.

#include <gtest/gtest.h>

#include <string>

#include "app/client_wiring.h"
#include "platform/components/platform_components.h"
#include "platform/scene/component_types.h"
#include "platform/ui/ui_components.h"

namespace nimbrel {
namespace {

// Looks up a component and then one of its fields in the component table, and compares the field's
// kind, as text, with the one expected. A missing component or a missing field comes back as words
// of its own, so a failed comparison prints which of the two lookups went wrong.
std::string KindOf(std::string_view component, std::string_view field) {
  const ComponentType* type = ComponentTypes::Find(component);
  if (!type) return "no component";
  const ComponentField* found = type->FindField(field);
  return found ? found->kind() : "no field";
}

TEST(ComponentTable, NamesEachFieldsKindAsTheContentBuildReadsIt) {
  // Registration comes before the first lookup, since the rows below mix components of the
  // platform, the user interface and the game itself.
  RegisterPlatformComponents();
  RegisterUiComponents();
  ClientWiring::RegisterComponents();
  const struct {
    const char* component;
    const char* field;
    const char* kind;
  } cases[] = {
      {"Interface001Loading", "Progress", "ref"},
      {"SplashController", "logo", "ref"},
      {"UiImage", "fillAmount", "float"},
      {"UiImage", "type", "int"},
      {"UiImage", "raycastTarget", "bool"},
      {"I18nText", "text", "text"},
      {"I18nText", "color", "color"},
      {"Button", "onClick", "bindings"},
      {"LineRenderer", "positions", "vec3[]"},
      {"MeshRenderer", "mesh", "asset"},
      {"ParticleSystemComponent", "settings", "data"},
      {"RectTransform", "anchorMin", "vec2"},
      {"CameraComponent", "rect", "rect"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(KindOf(c.component, c.field), c.kind) << c.component << "." << c.field;
  // These are checked for presence alone, by name; no field of theirs is compared.
  for (const char* game : {"MusicPlayer", "VoiceOverPlayer", "HangarController", "Instance"})
    EXPECT_TRUE(ComponentTypes::Find(game)) << game;
}

}  // namespace
}  // namespace nimbrel
