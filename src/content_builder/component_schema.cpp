/*
 * Builds the tables of accepted fields from a JSON text and answers look-ups in them. Load reads
 * the file and hands its text to Parse, which walks the four sections and turns the tables of
 * names and kinds into FieldTables through ReadTable and ReadType. A section or kind it does not
 * know is refused, not skipped.
 */
#include "content_builder/component_schema.h"

#include <array>
#include <utility>

#include "content_builder/files.h"
#include "content_builder/source_value.h"

namespace nimbrel {
namespace {

// Read in both directions: ReadType finds the kind for a name, KindName the name for a kind. A new
// FieldKind needs a row here, or no schema can use it and KindName gives "?".
constexpr std::array<std::pair<std::string_view, FieldKind>, 13> kKindNames = {{
    {"bool", FieldKind::Bool},
    {"int", FieldKind::Int},
    {"float", FieldKind::Float},
    {"text", FieldKind::Text},
    {"vec2", FieldKind::Vec2},
    {"vec3", FieldKind::Vec3},
    {"vec4", FieldKind::Vec4},
    {"color", FieldKind::Color},
    {"rect", FieldKind::Rect},
    {"ref", FieldKind::Ref},
    {"asset", FieldKind::Asset},
    {"bindings", FieldKind::Bindings},
    {"data", FieldKind::Data},
}};

constexpr std::string_view kListMark = "[]";

FieldType ReadType(const SourceValue& value) {
  std::string text = value.Text();
  FieldType type;
  // "color[]" is longer than the mark, so it becomes a list of "color". A bare "[]" is not cut and
  // fails below as an unknown kind.
  if (text.size() > kListMark.size() && text.ends_with(kListMark)) {
    type.list = true;
    text.resize(text.size() - kListMark.size());
  }
  for (const auto& [name, kind] : kKindNames) {
    if (name == text) {
      type.kind = kind;
      return type;
    }
  }
  // The message quotes the text as written, list mark included.
  value.Fail("unknown field kind \"" + value.Text() + "\"");
}

}  // namespace

FieldTable ComponentSchema::ReadTable(const SourceValue& table) {
  FieldTable fields;
  for (const std::string& key : table.Keys()) fields.emplace(key, ReadType(table.Get(key)));
  return fields;
}

ComponentSchema ComponentSchema::Load(const std::filesystem::path& file, const std::string& display) {
  return Parse(ReadText(file), display);
}

ComponentSchema ComponentSchema::Parse(std::string_view text, const std::string& display) {
  const SourceValue root = SourceValue::Parse(text, display);
  // A misspelt section is refused here; an absent one leaves its table empty.
  root.OnlyKeys({"object", "components", "shaders", "particleSystem"});
  ComponentSchema schema;
  if (const auto object = root.Find("object")) schema.objectFields = ReadTable(*object);
  if (const auto components = root.Find("components")) {
    for (const std::string& name : components->Keys()) {
      const SourceValue entry = components->Get(name);
      entry.OnlyKeys({"fields", "methods"});
      ComponentInfo info;
      if (const auto fields = entry.Find("fields")) info.fields = ReadTable(*fields);
      if (const auto methods = entry.Find("methods")) {
        for (size_t i = 0; i < methods->Size(); ++i) info.methods.insert(methods->At(i).Text());
      }
      schema.components.emplace(name, std::move(info));
    }
  }
  if (const auto shaders = root.Find("shaders")) {
    for (const std::string& name : shaders->Keys())
      schema.shaders.emplace(name, ReadTable(shaders->Get(name)));
  }
  if (const auto particles = root.Find("particleSystem")) schema.particleFields = ReadTable(*particles);
  return schema;
}

// Null for an unknown class. The pointer reaches into the map, so it lasts no longer than the
// schema.
const ComponentInfo* ComponentSchema::Component(std::string_view name) const {
  const auto found = components.find(name);
  return found == components.end() ? nullptr : &found->second;
}

const FieldTable* ComponentSchema::Shader(std::string_view name) const {
  const auto found = shaders.find(name);
  return found == shaders.end() ? nullptr : &found->second;
}

// The list flag is left out: a list of colours and a single one both give "color".
std::string_view ComponentSchema::KindName(FieldType type) {
  for (const auto& [name, kind] : kKindNames) {
    if (kind == type.kind) return name;
  }
  return "?";
}

}  // namespace nimbrel
