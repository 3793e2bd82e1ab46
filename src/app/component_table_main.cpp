// nimbrel-component-table: writes the table of what templates may name, from the game's own
// declarations, for the content build to check templates, scenes and materials against.
//   nimbrel-component-table OUT.json
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/client_wiring.h"
#include "assets/material_asset.h"
#include "platform/components/platform_components.h"
#include "platform/scene/component_types.h"
#include "platform/ui/ui_components.h"

namespace {

using Json = nlohmann::ordered_json;

/// The keys an object of a template takes besides its name, components and children.
Json ObjectKeys() {
  return Json{{"tag", "text"},      {"layer", "int"},     {"active", "bool"},
              {"position", "vec3"}, {"rotation", "vec3"}, {"scale", "vec3"}};
}

Json Components() {
  Json components = Json::object();
  for (const std::string_view name : nimbrel::ComponentTypes::Names()) {
    const nimbrel::ComponentType* type = nimbrel::ComponentTypes::Find(name);
    if (!type) continue;
    Json fields = Json::object();
    type->ForEachField(
        [&fields](const nimbrel::ComponentField& field) { fields[std::string(field.name)] = field.kind(); });
    Json methods = Json::array();
    type->ForEachMethod(
        [&methods](const nimbrel::ComponentMethod& method) { methods.push_back(std::string(method.name)); });
    components[std::string(name)] = Json{{"fields", fields}, {"methods", methods}};
  }
  return components;
}

Json Shaders() {
  Json shaders = Json::object();
  for (const std::string_view shader : nimbrel::MaterialAsset::Shaders()) {
    Json properties = Json::object();
    for (const auto& property : nimbrel::MaterialAsset::Properties(shader))
      properties[std::string(property.name)] = std::string(property.kind);
    shaders[std::string(shader)] = properties;
  }
  return shaders;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: nimbrel-component-table OUT.json\n");
    return 2;
  }
  nimbrel::RegisterPlatformComponents();
  nimbrel::RegisterUiComponents();
  nimbrel::ClientWiring::RegisterComponents();
  const Json table{{"object", ObjectKeys()},
                   {"components", Components()},
                   {"shaders", Shaders()},
                   {"particleSystem", Json::object()}};
  const std::string text = table.dump(1) + "\n";
  // Written only when it changes, so that the content build sees a change only when there is one.
  {
    std::ifstream in(argv[1], std::ios::binary);
    const std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in && old == text) return 0;
  }
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) {
    std::fprintf(stderr, "nimbrel-component-table: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
