#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace nimbrel {

class SourceValue;

/// The kinds of value a template field can hold, as the runtime reads them.
/// `Data` is a value of its own shape (particle settings, a colour block), which the game checks as it
/// reads it.
enum class FieldKind { Bool, Int, Float, Text, Vec2, Vec3, Vec4, Color, Rect, Ref, Asset, Bindings, Data };

struct FieldType {
  FieldKind kind = FieldKind::Text;
  bool list = false;  // "kind[]": a list of such values
};

using FieldTable = std::map<std::string, FieldType, std::less<>>;

struct ComponentInfo {
  FieldTable fields;
  std::set<std::string, std::less<>> methods;  // what a button binding may call
};

/// What the runtime accepts in templates, scenes, materials and particle systems: the object keys,
/// the component classes with their fields and bindable methods, the shaders with their properties,
/// and the fields of a particle system. It is read from a JSON file that the runtime generates from
/// its own declarations, so the content build refuses exactly what the game would:
///
///   {"object": {"tag": "text", "layer": "int", ...},
///    "components": {"ShipView": {"fields": {"speed": "float", "hull": "asset"}, "methods": ["Fire"]}},
///    "shaders": {"Lit": {"baseColor": "color"}},
///    "particleSystem": {"rate": "float", "colours": "color[]"}}
class ComponentSchema {
 public:
  /// Throws ContentError naming the file and the place for anything it does not understand.
  static ComponentSchema Load(const std::filesystem::path& file, const std::string& display);
  static ComponentSchema Parse(std::string_view text, const std::string& display);

  const FieldTable& ObjectFields() const { return objectFields; }
  const ComponentInfo* Component(std::string_view name) const;
  const FieldTable* Shader(std::string_view name) const;
  const FieldTable& ParticleFields() const { return particleFields; }

  static std::string_view KindName(FieldType type);

 private:
  static FieldTable ReadTable(const SourceValue& table);

  FieldTable objectFields;
  std::map<std::string, ComponentInfo, std::less<>> components;
  std::map<std::string, FieldTable, std::less<>> shaders;
  FieldTable particleFields;
};

}  // namespace nimbrel
