#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/scene/ref.h"

namespace nimbrel {

class AssetResolver;
class SceneObject;
class Template;

/// A file of a bundle handed out as it is stored, such as an arena's navigation graph.
struct TextAsset {
  std::string name;
  std::vector<uint8_t> bytes;

  std::string Text() const { return std::string(bytes.begin(), bytes.end()); }
};

/// The kinds of asset a bundle hands out, and how each is read from its file: a template (JSON), a
/// mesh (glTF binary), a picture (PNG or JPEG), a sound (WAV, MP3 or Ogg), a material (JSON) and a
/// stored file. Meshes
/// and pictures go to the graphics card, so they are read where the window's context is current.
namespace AssetKinds {

/// Reads one asset; throws for a file that is not of its kind. `resolver` finds the assets that a
/// template's fields name.
using Decoder = std::function<std::shared_ptr<void>(std::span<const uint8_t> bytes, const std::string& path,
                                                    const std::shared_ptr<AssetResolver>& resolver)>;

struct Kind {
  std::type_index type;
  std::string_view name;
  Decoder decode;
};

/// Null for a kind that no bundle holds.
const Kind* Find(std::type_index type);
std::string_view NameOf(std::type_index type);
/// The kind that a file's extension stands for; a stored file for an extension of no other kind.
std::type_index ForFile(std::string_view name);

}  // namespace AssetKinds

/// What Create makes of an asset: a new scene object from a template, a new copy of anything else.
template <class T>
struct AssetCopy {
  using Made = std::shared_ptr<T>;
};
template <>
struct AssetCopy<Template> {
  using Made = Ref<SceneObject>;
};

}  // namespace nimbrel
