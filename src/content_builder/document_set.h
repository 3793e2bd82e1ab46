#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content_builder/generator.h"

namespace nimbrel {

class AssetIndex;
class ComponentSchema;

/// The JSON documents of one bundle or resource folder: templates (".prefab.json"), scenes
/// (".scene.json"), materials (".mat.json"), particle systems (".particles.json") and navigation
/// graphs (".nav.json"). They are taken together because a template may `extend` another of the same
/// bundle, so that eight ships or twenty buttons share one description, and because a reference is
/// only known to be good once the template it lies in is resolved.
///
/// Each file is first checked on its own against the component schema: its keys, component classes,
/// fields and the kinds of their values. Then every template is resolved (its base first; components
/// merged by class, children by name, other values replaced) and each reference checked in every
/// resolved template it ends up in: object paths, the class a button binding calls, and asset names
/// against the bundle. Every fault names the file and the place inside it.
class DocumentSet {
 public:
  static bool IsDocument(std::string_view fileName);

  /// Reads and checks each file on its own; throws ContentError listing every file at fault. The
  /// `shared` templates are those of the content's shared folder: every one of them is abstract, and a
  /// template here reaches one with `"extend": "shared/Button"`.
  DocumentSet(const ComponentSchema& schema, const std::vector<Source>& sources,
              const std::vector<Source>& shared = {});
  ~DocumentSet();

  /// Whether a template here extends a shared one, and so needs the shared pictures beside it.
  bool ExtendsShared() const;

  /// The assets the documents become, each with the source that makes it. An abstract template
  /// makes none: it exists to be extended.
  std::vector<std::pair<std::string, std::string>> AssetNames() const;

  /// Resolves, checks the references against `assets` and writes every document. Throws ContentError.
  std::vector<Asset> Build(const AssetIndex& assets, const NavigationBuilder& navigation) const;

 private:
  struct State;
  std::shared_ptr<const State> state;
};

}  // namespace nimbrel
