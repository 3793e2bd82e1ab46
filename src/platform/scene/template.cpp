/*
 * Turns JSON text into object trees and builds those trees into a scene. Parsing checks the
 * structure, keys and component types and yields constant ObjectData that can be built many times;
 * the field values stay as JSON until a build. A build makes all objects and components first,
 * then reads the fields, so that a field can refer to any object in the tree, and only then
 * attaches the roots and refreshes their activity. If reading a field fails, the objects made are
 * destroyed and the error is passed on.
 */
#include "platform/scene/template.h"

#include <initializer_list>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/core/rotation.h"
#include "platform/scene/component_types.h"
#include "platform/scene/scene.h"

namespace nimbrel {

using Json = nlohmann::json;

namespace {

// The cast from void is unchecked, so every DataValue must point at a live Json node.
const Json& Node(const void* node) {
  return *static_cast<const Json*>(node);
}

}  // namespace

// ---- Reading values.

bool DataValue::IsNull() const {
  return Node(node).is_null();
}
bool DataValue::IsNumber() const {
  return Node(node).is_number();
}
bool DataValue::IsText() const {
  return Node(node).is_string();
}
bool DataValue::IsBool() const {
  return Node(node).is_boolean();
}
bool DataValue::IsArray() const {
  return Node(node).is_array();
}
bool DataValue::IsObject() const {
  return Node(node).is_object();
}

double DataValue::Number() const {
  if (!IsNumber()) detail::FailValue(*this, "a number");
  return Node(node).get<double>();
}

bool DataValue::Bool() const {
  if (!IsBool()) detail::FailValue(*this, "true or false");
  return Node(node).get<bool>();
}

std::string DataValue::Text() const {
  if (!IsText()) detail::FailValue(*this, "a text");
  return Node(node).get<std::string>();
}

size_t DataValue::Size() const {
  // The JSON library reports size 1 for a lone number or text, so anything but a list or an object
  // is given 0 here.
  return IsArray() || IsObject() ? Node(node).size() : 0;
}

DataValue DataValue::At(size_t index) const {
  if (!IsArray() || index >= Node(node).size()) detail::FailValue(*this, "a longer list");
  // The result points into the same JSON tree and owns nothing, so it is valid only as long as
  // that tree.
  return DataValue(&Node(node)[index]);
}

// Gives nothing both for a missing key and for a value that is not an object; a key whose value is
// null is still found.
std::optional<DataValue> DataValue::Get(std::string_view key) const {
  if (!IsObject()) return std::nullopt;
  const auto found = Node(node).find(key);
  if (found == Node(node).end()) return std::nullopt;
  return DataValue(&*found);
}

std::string DataValue::Describe() const {
  constexpr size_t kLongest = 60;
  std::string text = Node(node).dump();
  // Keeps error messages short when the offending value is a large list or object.
  if (text.size() > kLongest) text = text.substr(0, kLongest) + "...";
  return text;
}

namespace detail {

void FailValue(const DataValue& value, const char* expected) {
  throw TemplateError(std::string("expected ") + expected + ", found " + value.Describe());
}

float Float(const DataValue& value) {
  return static_cast<float>(value.Number());
}

}  // namespace detail

// Accepts a text such as "#FF8000" or a list of three or four numbers. Without an alpha the color
// is opaque in both forms.
void FieldTraits<Color>::Read(Color& field, const DataValue& value, const FieldContext&) {
  if (value.IsText()) {
    const std::string text = value.Text();
    // Nine characters are the # and eight digits; seven are the # and six.
    const bool hasAlpha = text.size() == 9;
    if ((text.size() != 7 && !hasAlpha) || text[0] != '#') detail::FailValue(value, "#RRGGBB or #RRGGBBAA");
    size_t used = 0;
    uint32_t bits = 0;
    try {
      bits = static_cast<uint32_t>(std::stoul(text.substr(1), &used, 16));
    } catch (const std::exception&) {
      detail::FailValue(value, "#RRGGBB or #RRGGBBAA");
    }
    // The conversion stops at the first character it cannot use: "#12G456" consumes 2 of its 6
    // digits and is refused here.
    if (used != text.size() - 1) detail::FailValue(value, "#RRGGBB or #RRGGBBAA");
    // Six digits are moved up to make room for a full alpha: FF8000 becomes FF8000FF.
    field = Color::Hex(hasAlpha ? bits : (bits << 8) | 0xFF);
    return;
  }
  if (!value.IsArray() || (value.Size() != 3 && value.Size() != 4))
    detail::FailValue(value, "three or four numbers");
  field = {detail::Float(value.At(0)), detail::Float(value.At(1)), detail::Float(value.At(2)),
           value.Size() == 4 ? detail::Float(value.At(3)) : 1.0f};
}

// ---- Parsed trees.

namespace detail {

// One component as parsed. The field values are copies, since the JSON document they come from is
// gone once parsing ends.
struct ComponentData {
  const ComponentType* type = nullptr;
  bool enabled = true;
  std::vector<std::pair<const ComponentField*, Json>> fields;
};

// One object as parsed, with the values used for keys that the JSON leaves out.
struct ObjectData {
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;
  bool active = true;
  glm::vec3 position{0};
  glm::vec3 rotation{0};
  glm::vec3 scale{1};
  std::vector<ComponentData> components;
  std::vector<ObjectData> children;
  // The path of names from the root, such as Lamp/Bulb, used in error messages.
  std::string where;
};

}  // namespace detail

namespace {

using detail::ComponentData;
using detail::ObjectData;

[[noreturn]] void Fail(const std::string& source, const std::string& where, const std::string& what) {
  throw TemplateError(source + ": " + where + ": " + what);
}

// Refuses keys outside the list, so a misspelled key is an error instead of a silently kept
// default.
void CheckKeys(const Json& json, std::initializer_list<std::string_view> allowed, const std::string& source,
               const std::string& where) {
  for (const auto& [key, value] : json.items()) {
    bool known = false;
    for (std::string_view name : allowed) known = known || key == name;
    if (!known) Fail(source, where, "unknown key \"" + key + "\"");
  }
}

glm::vec3 ReadVector(const Json& json, const std::string& source, const std::string& where) {
  if (!json.is_array() || json.size() != 3 || !json[0].is_number() || !json[1].is_number() ||
      !json[2].is_number())
    Fail(source, where, "expected three numbers, found " + json.dump());
  return {json[0].get<float>(), json[1].get<float>(), json[2].get<float>()};
}

// Parses one object and, by recursion, its children. Any fault throws with the source and the
// object's path, so a caller gets a complete tree or none.
ObjectData ParseObject(const Json& json, const std::string& source, const std::string& parentWhere) {
  if (!json.is_object()) Fail(source, parentWhere, "an object must be a JSON object");
  ObjectData data;
  const auto name = json.find("name");
  // The name is read before the other checks because their messages need the object's path; until
  // then only the parent's path can be given.
  if (name == json.end() || !name->is_string()) Fail(source, parentWhere, "an object needs a name");
  data.name = name->get<std::string>();
  data.where = parentWhere.empty() ? data.name : parentWhere + "/" + data.name;
  const std::string& where = data.where;
  CheckKeys(json,
            {"name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children"},
            source, where);
  if (const auto tag = json.find("tag"); tag != json.end()) {
    if (!tag->is_string()) Fail(source, where, "a tag is a text");
    data.tag = tag->get<std::string>();
  }
  if (const auto layer = json.find("layer"); layer != json.end()) {
    // Read as 64 bits so that a large number is refused before it is narrowed to int. A value
    // written as 5.0 is not a whole number to the JSON library and fails too.
    if (!layer->is_number_integer() || layer->get<int64_t>() < 0 ||
        layer->get<int64_t>() >= SceneObject::kLayerCount)
      Fail(source, where, "a layer is a whole number from 0 to 31");
    data.layer = layer->get<int>();
  }
  if (const auto active = json.find("active"); active != json.end()) {
    if (!active->is_boolean()) Fail(source, where, "active is true or false");
    data.active = active->get<bool>();
  }
  if (const auto at = json.find("position"); at != json.end()) data.position = ReadVector(*at, source, where);
  if (const auto at = json.find("rotation"); at != json.end()) data.rotation = ReadVector(*at, source, where);
  if (const auto at = json.find("scale"); at != json.end()) data.scale = ReadVector(*at, source, where);
  if (const auto components = json.find("components"); components != json.end()) {
    if (!components->is_array()) Fail(source, where, "components are a list");
    for (const Json& entry : *components) {
      if (!entry.is_object()) Fail(source, where, "a component must be a JSON object");
      CheckKeys(entry, {"type", "enabled", "fields"}, source, where);
      const auto type = entry.find("type");
      if (type == entry.end() || !type->is_string()) Fail(source, where, "a component needs a type");
      ComponentData component;
      component.type = ComponentTypes::Find(type->get<std::string>());
      // Types and field names are resolved here, so an unknown one fails at parsing and not at
      // each build.
      if (!component.type) Fail(source, where, "unknown component " + type->get<std::string>());
      if (!component.type->CanCreate())
        Fail(source, where, "the component " + type->get<std::string>() + " cannot be made from data");
      if (const auto enabled = entry.find("enabled"); enabled != entry.end()) {
        if (!enabled->is_boolean()) Fail(source, where, "enabled is true or false");
        component.enabled = enabled->get<bool>();
      }
      if (const auto fields = entry.find("fields"); fields != entry.end()) {
        if (!fields->is_object()) Fail(source, where, "fields are a JSON object");
        // The JSON library keeps keys sorted, so fields are stored, and later set, in alphabetical
        // order and not in the order of the text.
        for (const auto& [key, value] : fields->items()) {
          const ComponentField* field = component.type->FindField(key);
          if (!field)
            Fail(source, where, "the component " + type->get<std::string>() + " has no field " + key);
          component.fields.emplace_back(field, value);
        }
      }
      data.components.push_back(std::move(component));
    }
  }
  if (const auto children = json.find("children"); children != json.end()) {
    if (!children->is_array()) Fail(source, where, "children are a list");
    for (const Json& child : *children) data.children.push_back(ParseObject(child, source, where));
  }
  return data;
}

Json ParseJson(std::string_view text, const std::string& source) {
  try {
    return Json::parse(text);
  } catch (const Json::exception& error) {
    // Turns the library's own exception into a TemplateError that names the source, the same kind
    // the other parsing faults throw.
    throw TemplateError(source + ": " + error.what());
  }
}

}  // namespace

// ---- Building trees.

/// Builds parsed trees into a scene: objects first, then every field, then activation.
struct TreeBuilder {
  // A component whose fields are still to be read. The data pointers lead into the parsed tree,
  // which must outlive the builder.
  struct Pending {
    Component* component;
    const ComponentData* data;
    const ObjectData* object;
  };

  Scene& scene;
  const std::string& source;
  std::vector<Pending> pending;

  // Makes the object, its components and then its children, leaving a root unattached when `into`
  // is null. Values are written straight to the members, which skips the setters' change counting;
  // a new object is dirty anyway, so its world placement is computed at the first read.
  SceneObject& Build(const ObjectData& data, SceneObject* into) {
    SceneObject& object = scene.NewObject(data.name);
    if (into) scene.Attach(object, into);
    object.tag = data.tag;
    object.layer = data.layer;
    object.activeSelf = data.active;
    object.localPosition = data.position;
    object.localRotation = EulerToRotation(data.rotation);
    object.localScale = data.scale;
    for (const auto& component : data.components) {
      Component& made = scene.AttachComponent(object, component.type->Create());
      made.enabled = component.enabled;
      // Fields wait until the whole tree exists, because one may name an object that is made
      // later.
      pending.push_back({&made, &component, &data});
    }
    for (const auto& child : data.children) Build(child, &object);
    return object;
  }

  void SetFields(const FieldContext& context) {
    for (const Pending& each : pending) {
      for (const auto& [field, value] : each.data->fields) {
        try {
          field->read(*each.component, DataValue(&value), context);
        } catch (const std::exception& error) {
          // Adds the place to whatever the field reader threw, giving for example: lamp.json:
          // Lamp/Bulb: Light.range: expected a number, found true.
          Fail(source, each.object->where,
               std::string(each.data->type->Name()) + "." + std::string(field->name) + ": " + error.what());
        }
      }
    }
  }
};

namespace {

// Resolves the objects and assets that fields refer to. In a template, paths start below the
// single root; in a scene, the first step names one of the roots.
class TemplateContext final : public FieldContext {
 public:
  TemplateContext(std::vector<SceneObject*> roots, bool byRootName, AssetResolver* assets)
      : roots(std::move(roots)), byRootName(byRootName), assets(assets) {}

  SceneObject& FindObject(std::string_view path) const override {
    SceneObject* found = nullptr;
    if (!byRootName) {
      // An empty path gives the root itself.
      found = roots.front()->FindChild(path);
    } else {
      const size_t slash = path.find('/');
      const std::string_view first = path.substr(0, slash);
      const std::string_view rest =
          slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
      for (SceneObject* root : roots) {
        // "Lamp/Bulb" looks for Bulb under a root named Lamp, and "Lamp" alone leaves an empty
        // rest, which gives the root. When several roots share the name, the search goes on to the
        // next if the rest is missing under one.
        if (root->Name() == first && (found = root->FindChild(rest))) break;
      }
    }
    if (!found) throw TemplateError("nothing lies at the path \"" + std::string(path) + "\"");
    return *found;
  }

  std::shared_ptr<void> FindAsset(std::type_index kind, std::string_view name) const override {
    if (!assets) throw TemplateError("no asset resolver is set for the asset " + std::string(name));
    auto asset = assets->Resolve(kind, name);
    if (!asset) throw TemplateError("no asset " + std::string(name));
    return asset;
  }

 private:
  std::vector<SceneObject*> roots;
  bool byRootName;
  AssetResolver* assets;
};

}  // namespace

Template Template::Parse(std::string_view json, std::string source) {
  Template parsed;
  parsed.root = std::make_shared<const ObjectData>(ParseObject(ParseJson(json, source), source, ""));
  // Moved only now, because the parsing above still needs the source for its messages.
  parsed.source = std::move(source);
  return parsed;
}

const std::string& Template::Name() const {
  // The method returns a reference, so an empty template needs a string that outlives the call.
  static const std::string none;
  return root ? root->name : none;
}

SceneObject& Template::Instantiate(Scene& scene, SceneObject* parent) const {
  if (!root) throw TemplateError("an empty template cannot be instantiated");
  if (parent && (parent->IsDestroyed() || &parent->GetScene() != &scene)) detail::ThrowMissingObject();
  TreeBuilder builder{scene, source, {}};
  // Built without its parent, so that nothing is attached to the caller's tree until the fields
  // have been read.
  SceneObject& made = builder.Build(*root, nullptr);
  try {
    builder.SetFields(TemplateContext({&made}, false, assets.get()));
  } catch (...) {
    // Removes the half-made tree before the error goes on to the caller.
    scene.DestroyNow(made);
    throw;
  }
  // Renamed after the fields are read; paths inside a template do not include the root's name, so
  // they are not affected.
  made.SetName(made.Name() + "(Clone)");
  scene.Attach(made, parent);
  scene.RefreshActivity(made);
  return made;
}

SceneData SceneData::Parse(std::string_view json, std::string source) {
  const Json document = ParseJson(json, source);
  if (!document.is_object()) Fail(source, "", "a scene must be a JSON object");
  // Faults at the top level have no object path, so the place in the message is empty.
  CheckKeys(document, {"name", "objects"}, source, "");
  SceneData data;
  const auto name = document.find("name");
  if (name == document.end() || !name->is_string()) Fail(source, "", "a scene needs a name");
  data.name = name->get<std::string>();
  if (const auto objects = document.find("objects"); objects != document.end()) {
    if (!objects->is_array()) Fail(source, "", "objects are a list");
    for (const Json& object : *objects)
      data.objects.push_back(std::make_shared<const ObjectData>(ParseObject(object, source, "")));
  }
  data.source = std::move(source);
  return data;
}

void SceneData::Build(Scene& scene) const {
  TreeBuilder builder{scene, source, {}};
  std::vector<SceneObject*> made;
  // All roots are built before any field is read, so a field in the first can refer to an object
  // under the last.
  for (const auto& object : objects) made.push_back(&builder.Build(*object, nullptr));
  try {
    builder.SetFields(TemplateContext(made, true, assets.get()));
  } catch (...) {
    // One bad field undoes the whole build, including the roots whose fields were read without
    // error.
    for (SceneObject* object : made) scene.DestroyNow(*object);
    throw;
  }
  for (SceneObject* object : made) scene.Attach(*object, nullptr);
  // A separate loop, so that every root is already attached when the first one's activity is
  // refreshed.
  for (SceneObject* object : made) scene.RefreshActivity(*object);
}

}  // namespace nimbrel
