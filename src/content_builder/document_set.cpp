/*
 * Turns a bundle's JSON documents into the bytes of its assets, in two stages. Construction parses
 * the files and checks them one at a time against the component schema, noting their references to
 * objects, assets and button targets. Build then applies the `extend` keys of templates, tries the
 * noted references in the resulting trees and writes compact JSON, or hands an arena to the
 * navigation builder. The second stage reads names and types without testing for them, because the
 * first has refused files that lack them. Both stages gather faults document by document and throw
 * them together at the end.
 */
#include "content_builder/document_set.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

#include "content_builder/asset_index.h"
#include "content_builder/component_schema.h"
#include "content_builder/content_error.h"
#include "content_builder/files.h"
#include "content_builder/source_value.h"

namespace nimbrel {
namespace {

using Json = nlohmann::ordered_json;

enum class DocumentKind { Template, Scene, Material, Particles, Navigation };

struct KindInfo {
  std::string_view suffix;
  DocumentKind kind;
  std::string_view extension;  // of the asset it becomes
};

// The suffix of the source gives way to the extension of the asset: "caves/bat.prefab.json"
// becomes "caves/bat.prefab", and "caves/floor.nav.json" becomes "caves/floor.bytes". No suffix
// here is the end of another, so the order of the table does not matter.
constexpr std::array<KindInfo, 5> kKinds = {{
    {".prefab.json", DocumentKind::Template, ".prefab"},
    {".scene.json", DocumentKind::Scene, ".scene"},
    {".mat.json", DocumentKind::Material, ".mat"},
    {".particles.json", DocumentKind::Particles, ".particles"},
    {".nav.json", DocumentKind::Navigation, ".bytes"},
}};

constexpr std::string_view kTemplateExtension = ".prefab";
constexpr std::string_view kSharedPrefix = "shared/";
constexpr char kPathSeparator = '/';

const KindInfo* KindOf(std::string_view fileName) {
  for (const KindInfo& info : kKinds) {
    // The size test is strict, so a name that is nothing but a suffix, such as ".mat.json", is no
    // document.
    if (fileName.size() > info.suffix.size() && fileName.ends_with(info.suffix)) return &info;
  }
  return nullptr;
}

const Json& AsJson(const SourceValue& value) {
  // The cast is unchecked: the node behind a SourceValue must be this same ordered_json. That type
  // keeps keys in the order of insertion, which is how the key order of the sources reaches the
  // assets.
  return *static_cast<const Json*>(value.Node());
}

/// A reference found while checking one file, to be tried in every resolved template that holds it.
struct Reference {
  enum class Kind { Object, Asset, Binding };
  Kind kind = Kind::Object;
  std::string where;      // "file: place"
  std::string value;      // the object's path, or the asset's name
  std::string component;  // for a binding: the class that the target object must carry
};

struct Document {
  Source source;
  const KindInfo* info = nullptr;
  SourceValue root;
  // For "doors/iron.prefab.json" this is "doors/iron", or "shared/doors/iron" when the file lies
  // in the shared folder.
  std::string key;     // how another template's `extend` names this one
  std::string extend;  // the key of the template this one extends, if any
  // An abstract template makes no asset, so its references are tried only through the templates
  // that extend it.
  bool abstract = false;
  bool shared = false;  // from the shared folder: extended by any bundle, never an asset of its own
  std::vector<Reference> references;
};

std::string StripSuffix(std::string_view text, std::string_view suffix) {
  return std::string(text.ends_with(suffix) ? text.substr(0, text.size() - suffix.size()) : text);
}

std::string LastSegment(std::string_view path) {
  const size_t slash = path.rfind(kPathSeparator);
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

/// Checks one file against the schema, without looking at any other file, and notes its references.
class FileChecker {
 public:
  // `references` is borrowed and filled while the checks run, so the list must outlive the
  // checker.
  FileChecker(const ComponentSchema& schema, std::vector<Reference>& references)
      : schema(schema), references(references) {}

  void TemplateRoot(const SourceValue& root) { Object(root, true); }

  /// Every template this file extends, at its root or at any object inside it.
  std::vector<std::string> extends;

  void SceneRoot(const SourceValue& root) {
    root.OnlyKeys({"name", "objects"});
    if (root.Has("name")) root.Get("name").Text();
    const SourceValue objects = root.Get("objects");
    for (size_t i = 0; i < objects.Size(); ++i) {
      const SourceValue object = objects.At(i);
      if (!object.Has("name")) object.Fail("an object of a scene needs a name");
      Object(object, false);
    }
  }

  void Material(const SourceValue& root) {
    root.OnlyKeys({"shader", "properties"});
    const SourceValue shader = root.Get("shader");
    const FieldTable* properties = schema.Shader(shader.Text());
    // Fail must not return here: the next line dereferences `properties`.
    if (!properties) shader.Fail("unknown shader \"" + shader.Text() + "\"");
    if (const auto given = root.Find("properties")) Fields(*given, *properties, "property", shader.Text());
  }

  void Particles(const SourceValue& root) {
    Fields(root, schema.ParticleFields(), "field", "a particle system");
  }

 private:
  // Walks an object and its children depth first. `extend` is taken at any depth but `abstract`
  // only at a template's root, and a key outside the fixed ones must be among the schema's object
  // fields.
  void Object(const SourceValue& object, bool root) {
    if (!object.IsObject()) object.Fail("an object is a JSON object");
    for (const std::string& key : object.Keys()) {
      const SourceValue value = object.Get(key);
      if (key == "name") {
        // Reference paths join names with '/', so a child called "a/b" could never be reached: the
        // lookup would search for "b" inside "a".
        if (value.Text().find(kPathSeparator) != std::string::npos) value.Fail("a name cannot hold '/'");
      } else if (key == "components") {
        for (size_t i = 0; i < value.Size(); ++i) Component(value.At(i));
      } else if (key == "children") {
        for (size_t i = 0; i < value.Size(); ++i) {
          const SourceValue child = value.At(i);
          // Merging and path lookup read a child's name without testing for it, so it is demanded
          // here.
          if (!child.IsObject() || !child.Has("name")) child.Fail("a child object needs a name");
          Object(child, false);
        }
      } else if (key == "extend") {
        // "base.prefab" and "base" name the same template; both are kept as "base", the form that
        // a document's key has.
        extends.push_back(StripSuffix(value.Text(), kTemplateExtension));
      } else if (root && key == "abstract") {
        value.Bool();
      } else if (const auto field = schema.ObjectFields().find(key); field != schema.ObjectFields().end()) {
        Value(value, field->second);
      } else {
        value.Fail("unknown key \"" + key + "\" of an object");
      }
    }
  }

  void Component(const SourceValue& component) {
    if (!component.IsObject()) component.Fail("a component is a JSON object");
    component.OnlyKeys({"type", "enabled", "fields"});
    const SourceValue type = component.Get("type");
    const ComponentInfo* info = schema.Component(type.Text());
    if (!info) type.Fail("unknown component \"" + type.Text() + "\"");
    if (const auto enabled = component.Find("enabled")) enabled->Bool();
    if (const auto fields = component.Find("fields")) Fields(*fields, info->fields, "field", type.Text());
  }

  void Fields(const SourceValue& fields, const FieldTable& table, std::string_view what,
              const std::string& owner) {
    for (const std::string& key : fields.Keys()) {
      const SourceValue value = fields.Get(key);
      const auto field = table.find(key);
      if (field == table.end()) value.Fail("unknown " + std::string(what) + " \"" + key + "\" of " + owner);
      Value(value, field->second);
    }
  }

  void Value(const SourceValue& value, FieldType type) {
    // A list of any other kind is checked item by item. Bindings stay out of this branch because
    // Single walks their list itself; looping here too would take each binding for a list.
    if (type.list && type.kind != FieldKind::Bindings) {
      for (size_t i = 0; i < value.Size(); ++i) Single(value.At(i), type.kind);
    } else {
      Single(value, type.kind);
    }
  }

  void Numbers(const SourceValue& value, size_t count) {
    if (value.Size() != count) value.Fail("should be " + std::to_string(count) + " numbers");
    for (size_t i = 0; i < count; ++i) value.At(i).Number();
  }

  void Single(const SourceValue& value, FieldKind kind) {
    switch (kind) {
      case FieldKind::Bool:
        value.Bool();
        break;
      case FieldKind::Int:
        // The value counts, not the spelling: 3.0 passes as whole, 2.5 does not.
        if (std::trunc(value.Number()) != value.Number()) value.Fail("should be a whole number");
        break;
      case FieldKind::Float:
        value.Number();
        break;
      case FieldKind::Text:
        value.Text();
        break;
      case FieldKind::Vec2:
        Numbers(value, 2);
        break;
      case FieldKind::Vec3:
        Numbers(value, 3);
        break;
      case FieldKind::Vec4:
      case FieldKind::Rect:
        Numbers(value, 4);
        break;
      case FieldKind::Color:
        value.Colour();
        break;
      case FieldKind::Ref:
        // Null means no reference and is not recorded, so nothing is looked up for it later. An
        // empty string is recorded, and in a template it means the root.
        if (!value.IsNull()) references.push_back({Reference::Kind::Object, value.Where(), value.Text(), {}});
        break;
      case FieldKind::Asset:
        if (!value.IsNull()) references.push_back({Reference::Kind::Asset, value.Where(), value.Text(), {}});
        break;
      case FieldKind::Bindings:
        for (size_t i = 0; i < value.Size(); ++i) Binding(value.At(i));
        break;
      // Free-form data passes unchecked, so a path written inside it is neither tried nor given a
      // prefix later.
      case FieldKind::Data:
        break;
    }
  }

  void Binding(const SourceValue& binding) {
    binding.OnlyKeys({"target", "component", "method"});
    const SourceValue component = binding.Get("component");
    const ComponentInfo* info = schema.Component(component.Text());
    if (!info) component.Fail("unknown component \"" + component.Text() + "\"");
    const SourceValue method = binding.Get("method");
    if (!info->methods.contains(method.Text()))
      method.Fail(component.Text() + " has no method \"" + method.Text() + "\" that a button may call");
    const SourceValue target = binding.Get("target");
    // Whether the target object carries this class can be told only once the template is resolved,
    // so the class name travels with the reference.
    references.push_back({Reference::Kind::Binding, target.Where(), target.Text(), component.Text()});
  }

  const ComponentSchema& schema;
  std::vector<Reference>& references;
};

// Declared ahead because MergeChildren and MergeObject call each other.
Json MergeObject(const Json& base, const Json& derived);

/// A derived component of a class the base has takes the base's first such component that no earlier
/// derived component took, and sets fields on it; any other is added after the base's.
Json MergeComponents(const Json& base, const Json& derived) {
  // With a base of [Light, Light] and a derived list of [Light, Sound, Light, Light], the first
  // two derived Lights change the base's two, and the result is [Light, Light, Sound, Light].
  Json result = base;
  std::vector<bool> taken(result.size(), false);
  for (const Json& component : derived) {
    bool merged = false;
    // The bound is the size of the base, not of the result, so components appended below are never
    // matched and `taken` need not grow.
    for (size_t i = 0; i < base.size() && !merged; ++i) {
      if (taken[i] || result[i]["type"] != component["type"]) continue;
      taken[i] = merged = true;
      if (component.contains("enabled")) result[i]["enabled"] = component["enabled"];
      if (component.contains("fields")) {
        // The index operator adds a null member when the base component has no fields, and the
        // next line turns that into an empty object. Fields are then replaced whole: a derived
        // list takes the place of the base's list.
        Json& fields = result[i]["fields"];
        if (!fields.is_object()) fields = Json::object();
        for (const auto& [key, value] : component["fields"].items()) fields[key] = value;
      }
    }
    if (!merged) result.push_back(component);
  }
  return result;
}

/// A derived child with the name of a base child is merged into it; any other is added.
Json MergeChildren(const Json& base, const Json& derived) {
  Json result = base;
  std::vector<bool> taken(result.size(), false);
  for (const Json& child : derived) {
    bool merged = false;
    for (size_t i = 0; i < base.size() && !merged; ++i) {
      // Equal names pair up in order: with two base children called "lamp", the first derived
      // "lamp" changes the first and the second derived one the second.
      if (taken[i] || result[i]["name"] != child["name"]) continue;
      taken[i] = merged = true;
      result[i] = MergeObject(result[i], child);
    }
    if (!merged) result.push_back(child);
  }
  return result;
}

// Components and children are merged when both sides have them; any other key of the derived
// object replaces the base's value whole. The base's keys keep their place and new ones follow. A
// derived object can change or add components and children but cannot remove them: an empty list
// leaves the base's list as it was.
Json MergeObject(const Json& base, const Json& derived) {
  Json result = base;
  for (const auto& [key, value] : derived.items()) {
    if (key == "components" && base.contains(key)) {
      result[key] = MergeComponents(base[key], value);
    } else if (key == "children" && base.contains(key)) {
      result[key] = MergeChildren(base[key], value);
    } else {
      result[key] = value;
    }
  }
  return result;
}

/// The first child named by each segment of `path`, from `root`; "" is the root itself.
const Json* FindObject(const Json& root, std::string_view path) {
  const Json* object = &root;
  size_t start = 0;
  // For "arm/hand" the first pass takes "arm" and sets `start` to 4, and the second takes "hand"
  // and sets it to 9, past the size of 8, which ends the loop. After a trailing slash `start`
  // equals the size, so an empty segment is still looked for and "arm/" is not taken for "arm".
  while (!path.empty() && start <= path.size()) {
    const size_t end = std::min(path.find(kPathSeparator, start), path.size());
    const std::string_view segment = path.substr(start, end - start);
    const Json* found = nullptr;
    if (object->contains("children")) {
      for (const Json& child : (*object)["children"]) {
        if (child["name"] == segment) {
          found = &child;
          break;
        }
      }
    }
    if (!found) return nullptr;
    object = found;
    start = end + 1;
  }
  return object;
}

/// A scene's paths begin with the name of one of its root objects.
const Json* FindInScene(const Json& scene, std::string_view path) {
  // The search stays within the first root object of that name, even when a later one of the same
  // name holds the rest of the path. A scene has no single root, so here "" is looked up as a name
  // like any other.
  const size_t slash = path.find(kPathSeparator);
  const std::string_view first = path.substr(0, slash);
  for (const Json& object : scene["objects"]) {
    if (object["name"] == first)
      return FindObject(object, slash == std::string_view::npos ? "" : path.substr(slash + 1));
  }
  return nullptr;
}

bool Carries(const Json& object, const std::string& component) {
  if (!object.contains("components")) return false;
  return std::any_of(object["components"].begin(), object["components"].end(),
                     [&](const Json& c) { return c["type"] == component; });
}

}  // namespace

// Filled by the constructor and only read afterwards. `templates` points into `documents`, and the
// Resolver tells templates apart by address, so that vector must not change once the map is made.
struct DocumentSet::State {
  std::vector<Document> documents;
  std::map<std::string, const Document*, std::less<>> templates;  // by key
  bool extendsShared = false;
  // Not owned: the schema given to the constructor must outlive the set, because Build reads it
  // again.
  const ComponentSchema* schema = nullptr;
};

bool DocumentSet::IsDocument(std::string_view fileName) {
  return KindOf(fileName) != nullptr;
}

DocumentSet::DocumentSet(const ComponentSchema& schema, const std::vector<Source>& sources,
                         const std::vector<Source>& shared) {
  auto built = std::make_shared<State>();
  built->schema = &schema;
  std::string faults;
  std::vector<std::pair<const Source*, bool>> all;
  for (const Source& source : sources) all.emplace_back(&source, false);
  for (const Source& source : shared) all.emplace_back(&source, true);
  for (const auto& [each, fromShared] : all) {
    const Source& source = *each;
    // KindOf gives null for an unknown suffix and its result is used untested here and below, so
    // the sources must have names that IsDocument accepts. Shared files other than templates are
    // skipped before their text is read.
    if (fromShared && KindOf(source.relative)->kind != DocumentKind::Template) continue;
    try {
      Document document{source, KindOf(source.relative),
                        SourceValue::Parse(ReadText(source.file), source.display)};
      // The checker writes straight into this document's list, so the document may be moved into
      // the set only when the checks are over.
      FileChecker checker(schema, document.references);
      switch (document.info->kind) {
        case DocumentKind::Template: {
          checker.TemplateRoot(document.root);
          document.key = StripSuffix(source.relative, document.info->suffix);
          if (const auto extend = document.root.Find("extend"))
            document.extend = StripSuffix(extend->Text(), kTemplateExtension);
          document.abstract = document.root.Bool("abstract", false);
          if (fromShared) {
            // The prefix keeps shared keys apart from the bundle's own, so "door" and
            // "shared/door" can both exist. A shared template counts as abstract whatever its file
            // says.
            document.key = std::string(kSharedPrefix) + document.key;
            document.shared = document.abstract = true;
          }
          for (const std::string& extended : checker.extends) {
            if (extended.starts_with(kSharedPrefix)) built->extendsShared = true;
          }
          break;
        }
        case DocumentKind::Scene:
          checker.SceneRoot(document.root);
          break;
        case DocumentKind::Material:
          checker.Material(document.root);
          break;
        case DocumentKind::Particles:
          checker.Particles(document.root);
          break;
        case DocumentKind::Navigation:
          document.root.OnlyKeys({"arena"});
          document.root.Get("arena").Text();
          break;
      }
      built->documents.push_back(std::move(document));
    } catch (const ContentError& error) {
      // A file stops at its first fault and the loop goes on with the next, so the text thrown
      // below holds one fault for each bad file.
      faults += (faults.empty() ? "" : "\n") + std::string(error.what());
    }
  }
  if (!faults.empty()) throw ContentError(faults);
  // Pointers are taken only now that `documents` has its final size; taken in the loop above, they
  // would dangle when the vector grew. `emplace` keeps the first of two equal keys, and the
  // bundle's own sources come before the shared ones.
  for (const Document& document : built->documents) {
    if (document.info->kind == DocumentKind::Template) built->templates.emplace(document.key, &document);
  }
  state = std::move(built);
}

bool DocumentSet::ExtendsShared() const {
  return state->extendsShared;
}

DocumentSet::~DocumentSet() = default;

// Composes the names as Build does and leaves out the same documents, without resolving anything.
// A change to the naming must be made in both places.
std::vector<std::pair<std::string, std::string>> DocumentSet::AssetNames() const {
  std::vector<std::pair<std::string, std::string>> names;
  for (const Document& document : state->documents) {
    if (document.abstract) continue;
    names.emplace_back(
        StripSuffix(document.source.relative, document.info->suffix) + std::string(document.info->extension),
        document.source.display);
  }
  return names;
}

namespace {

/// Resolves templates and checks what they refer to, for one build of one document set.
class Resolver {
 public:
  Resolver(const std::map<std::string, const Document*, std::less<>>& templates, const AssetIndex& assets,
           const ComponentSchema& schema)
      : templates(templates), assets(assets), schema(schema) {}

  /// Every object inside `object` that extends a template becomes that template, resolved and checked
  /// on its own, with the object's own keys laid over it; its references, written from the extended
  /// template's root, then start at the object's path.
  void ExpandChildren(Json& object, const std::string& path, const Document& document) const {
    if (!object.contains("children")) return;
    for (Json& child : object["children"]) {
      // Paths run from the root of `document`, whose own name is not part of them: "hall" for a
      // child, "hall/door" for a child of that.
      const std::string childPath =
          path.empty() ? child["name"].get<std::string>() : path + "/" + child["name"].get<std::string>();
      if (child.contains("extend")) {
        const std::string key = StripSuffix(child["extend"].get<std::string>(), kTemplateExtension);
        const auto base = templates.find(key);
        if (base == templates.end())
          throw ContentError(
              document.source.display + ": " + childPath + ": extend: no template \"" + key + "\" in " +
              (key.starts_with(kSharedPrefix) ? "the shared folder" : "this folder") + " to extend");
        std::vector<const Document*> chain;
        Json inner = Resolve(*base->second, chain);
        // Only the content build reads these; the object keeps its own name.
        for (const char* key : {"extend", "abstract", "name"}) inner.erase(key);
        // The extended template is completed by itself first: its children are expanded from an
        // empty path and its references tried from its own root, because its files write their
        // paths from there.
        ExpandChildren(inner, "", *base->second);
        Check(chain, inner, document.source.display + ": " + childPath, FindObject);
        // The prefix must go on before the object's own keys are laid over, since those come from
        // `document` and already count from its root. For a child at "hall/door", the template's
        // "handle" becomes "hall/door/handle", while an override written as "hall/lamp" stays as
        // it is.
        RebaseReferences(inner, childPath);
        Json own = child;
        own.erase("extend");
        child = MergeObject(inner, own);
      }
      // Runs for plain and replaced children alike. What came from an extended template is
      // expanded already and has lost its `extend`, so this pass finds only the extensions left in
      // the object's own keys.
      ExpandChildren(child, childPath, document);
    }
  }

  /// The template with every `extend` applied; `chain` receives it and its bases, nearest first.
  Json Resolve(const Document& document, std::vector<const Document*>& chain) const {
    // If "a" extends "b" and "b" extends "a", the chain holds both when "a" comes round again, and
    // the message ends in "a -> b -> a".
    if (std::find(chain.begin(), chain.end(), &document) != chain.end()) {
      std::string loop;
      for (const Document* link : chain) loop += link->key + " -> ";
      throw ContentError(chain.front()->source.display +
                         ": extend: the templates extend each other: " + loop + document.key);
    }
    chain.push_back(&document);
    const Json& own = AsJson(document.root);
    if (document.extend.empty()) return own;
    const auto base = templates.find(document.extend);
    if (base == templates.end())
      document.root.Get("extend").Fail(
          "no template \"" + document.extend + "\" in " +
          (document.extend.starts_with(kSharedPrefix) ? "the shared folder" : "this folder") + " to extend");
    // The base is resolved in full before this template is laid over it, so the farthest base goes
    // down first and the nearest keys win.
    return MergeObject(Resolve(*base->second, chain), own);
  }

  /// The finished template: its name first (its file's name when it gives none), without the keys
  /// that only the content build reads.
  static Json Finish(const Document& document, const Json& resolved) {
    Json finished = Json::object();
    // A template is an asset of its own: it never takes its base's name.
    finished["name"] =
        document.root.Has("name") ? AsJson(document.root)["name"] : Json(LastSegment(document.key));
    for (const auto& [key, value] : resolved.items()) {
      // A base's `name` and `abstract` come through the merge like ordinary keys, so they are
      // dropped here and do not reach the asset.
      if (key != "name" && key != "extend" && key != "abstract") finished[key] = value;
    }
    return finished;
  }

  /// Every reference of `chain` must hold in the resolved `target`; `find` walks its objects.
  template <class FindFn>
  void Check(const std::vector<const Document*>& chain, const Json& target, const std::string& targetName,
             FindFn find) const {
    // References are tried as the files wrote them, whatever the merge made of them: an asset
    // named by a base must exist even where a derived template sets that field to another. The
    // search runs in the resolved target, so a base may point at an object that only a derived
    // template adds.
    for (const Document* document : chain) {
      for (const Reference& reference : document->references) {
        if (reference.kind == Reference::Kind::Asset) {
          if (!assets.Contains(reference.value))
            throw ContentError(reference.where + ": no asset \"" + reference.value + "\" here");
          continue;
        }
        const Json* object = find(target, reference.value);
        if (!object)
          throw ContentError(reference.where + ": no object at \"" + reference.value + "\" in " + targetName);
        if (reference.kind == Reference::Kind::Binding && !Carries(*object, reference.component))
          throw ContentError(reference.where + ": \"" + reference.value + "\" in " + targetName +
                             " carries no " + reference.component);
      }
    }
  }

  // Materials and particle systems have no objects to search, so a reference is looked up as an
  // asset name whatever its kind.
  void CheckAssets(const Document& document) const {
    for (const Reference& reference : document.references) {
      if (!assets.Contains(reference.value))
        throw ContentError(reference.where + ": no asset \"" + reference.value + "\" here");
    }
  }

 private:
  /// Prefixes every object reference and button target in the tree with `path`.
  void RebaseReferences(Json& object, const std::string& path) const {
    const auto rebase = [&path](Json& value) {
      // A null reference stays null. Below, an empty path, which meant the root of the extended
      // template, becomes the path of the object that took its place.
      if (!value.is_string()) return;
      const std::string text = value.get<std::string>();
      value = text.empty() ? path : path + "/" + text;
    };
    if (object.contains("components")) {
      for (Json& component : object["components"]) {
        const ComponentInfo* info = schema.Component(component["type"].get<std::string>());
        if (!info || !component.contains("fields")) continue;
        for (auto& [key, value] : component["fields"].items()) {
          // Only the schema tells which fields hold paths, so text in a field of another kind is
          // left alone even if it looks like one.
          const auto field = info->fields.find(key);
          if (field == info->fields.end()) continue;
          if (field->second.kind == FieldKind::Ref) {
            if (field->second.list) {
              for (Json& item : value) rebase(item);
            } else {
              rebase(value);
            }
          } else if (field->second.kind == FieldKind::Bindings) {
            for (Json& binding : value) rebase(binding["target"]);
          }
        }
      }
    }
    if (object.contains("children")) {
      // The same `path` goes down unchanged: references count from the template's root, not from
      // the object that holds them, so deeper objects need no longer prefix.
      for (Json& child : object["children"]) RebaseReferences(child, path);
    }
  }

  const std::map<std::string, const Document*, std::less<>>& templates;
  const AssetIndex& assets;
  const ComponentSchema& schema;
};

std::vector<uint8_t> Bytes(const Json& json) {
  const std::string text = json.dump();
  return {text.begin(), text.end()};
}

}  // namespace

std::vector<Asset> DocumentSet::Build(const AssetIndex& assets, const NavigationBuilder& navigation) const {
  const Resolver resolver(state->templates, assets, *state->schema);
  std::vector<Asset> made;
  std::string faults;
  for (const Document& document : state->documents) {
    if (document.abstract) continue;
    const std::string name =
        StripSuffix(document.source.relative, document.info->suffix) + std::string(document.info->extension);
    try {
      switch (document.info->kind) {
        case DocumentKind::Template: {
          std::vector<const Document*> chain;
          Json resolved = Resolver::Finish(document, resolver.Resolve(document, chain));
          // Expansion comes before the check, because a path such as "door/handle" may lead to an
          // object that exists only once the template extended by "door" has been put in.
          resolver.ExpandChildren(resolved, "", document);
          resolver.Check(chain, resolved, name, FindObject);
          made.push_back({name, Bytes(resolved)});
          break;
        }
        case DocumentKind::Scene: {
          const Json& scene = AsJson(document.root);
          resolver.Check({&document}, scene, name, FindInScene);
          Json finished = Json::object();
          // For "levels/cave.scene" the fallback is "cave": the extension goes first, then the
          // folders.
          finished["name"] =
              scene.contains("name") ? scene["name"] : Json(LastSegment(name.substr(0, name.rfind('.'))));
          finished["objects"] = scene["objects"];
          made.push_back({name, Bytes(finished)});
          break;
        }
        case DocumentKind::Material:
        case DocumentKind::Particles:
          resolver.CheckAssets(document);
          made.push_back({name, Bytes(AsJson(document.root))});
          break;
        case DocumentKind::Navigation: {
          const SourceValue arena = document.root.Get("arena");
          // The map also holds abstract and shared templates, so an arena may be one that makes no
          // asset of its own.
          const auto found = state->templates.find(StripSuffix(arena.Text(), kTemplateExtension));
          if (found == state->templates.end())
            arena.Fail("no template \"" + arena.Text() + "\" in this folder");
          // The function may be empty; only a bundle that has a navigation document is then at
          // fault.
          if (!navigation) document.root.Fail("no navigation builder is installed in this content build");
          std::vector<const Document*> chain;
          const Json resolved = Resolver::Finish(*found->second, resolver.Resolve(*found->second, chain));
          // The returned bytes become the asset as they are. A ContentError thrown by the builder
          // is gathered with the others; an exception of another type leaves Build at once.
          made.push_back({name, navigation(resolved.dump())});
          break;
        }
      }
    } catch (const ContentError& error) {
      faults += (faults.empty() ? "" : "\n") + std::string(error.what());
    }
  }
  // One fault is enough to discard all the assets made in this call, so a caller gets either the
  // full set or none.
  if (!faults.empty()) throw ContentError(faults);
  return made;
}

}  // namespace nimbrel
