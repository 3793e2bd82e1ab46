/*
 * Turns the bytes of a bundle's file into a shared asset through one table that pairs a C++ type
 * with a name and a decoder. ForFile picks a type from a file name, Find gives the table row of a
 * type, and the row's decoder does the reading. Decoders return the asset without its type, so
 * whoever calls one has to cast the result back to the type it looked up. Sounds also need the
 * audio hook to be filled before the first one is read.
 */
#include "assets/asset_kinds.h"

#include <filesystem>
#include <stdexcept>

#include "assets/asset_hooks.h"
#include "assets/material_asset.h"
#include "platform/audio/audio_clip.h"
#include "platform/render/gltf_loader.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"
#include "platform/scene/template.h"
#include "platform/ui/graphics/sprite.h"

namespace nimbrel::AssetKinds {
namespace {

// The view owns nothing, so the bytes must outlive it.
std::string_view AsText(std::span<const uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Drops the folders and the last extension only: "music/theme.v2.ogg" gives "theme.v2".
std::string FileStem(const std::string& path) {
  return std::filesystem::path(path).stem().string();
}

std::shared_ptr<void> DecodeTemplate(std::span<const uint8_t> bytes, const std::string& path,
                                     const std::shared_ptr<AssetResolver>& resolver) {
  auto parsed = std::make_shared<Template>(Template::Parse(AsText(bytes), path));
  // The resolver is attached before the template is handed out, so that the assets its fields name
  // can be found when it is used.
  parsed->SetAssetResolver(resolver);
  return parsed;
}

/// A model's parts become one mesh: the game draws a mesh asset as one piece.
std::shared_ptr<void> DecodeMesh(std::span<const uint8_t> bytes, const std::string&,
                                 const std::shared_ptr<AssetResolver>&) {
  const ModelData model = LoadGlb(bytes);
  if (model.parts.empty()) throw std::runtime_error("the mesh file holds no mesh");
  MeshData merged;
  // The identity matrix adds each part's vertices as they stand, with no placement of its own.
  for (const ModelPart& part : model.parts) merged.Append(part.mesh, glm::mat4(1));
  return Mesh::Create(merged);
}

std::shared_ptr<void> DecodeTexture(std::span<const uint8_t> bytes, const std::string&,
                                    const std::shared_ptr<AssetResolver>&) {
  return Texture::Decode(bytes);
}

/// A picture that an interface image names: the whole picture, pivot in the middle.
std::shared_ptr<void> DecodeSprite(std::span<const uint8_t> bytes, const std::string&,
                                   const std::shared_ptr<AssetResolver>&) {
  std::shared_ptr<Texture> texture = Texture::Decode(bytes);
  // The size is read here because the next line moves the texture into the sprite. A picture of
  // 256 by 128 gives the rectangle 0, 0, 256, 128.
  const Rect whole{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
  return Sprite::Create(std::move(texture), whole, glm::vec2(0.5f), Sprite::kDefaultPixelsPerUnit);
}

std::shared_ptr<void> DecodeClip(std::span<const uint8_t> bytes, const std::string& path,
                                 const std::shared_ptr<AssetResolver>&) {
  AudioSystem* audio = AssetHooks::Get().audio;
  if (!audio) throw std::runtime_error("there is no sound output to read sounds for");
  return AudioClip::Decode(*audio, bytes, FileStem(path));
}

std::shared_ptr<void> DecodeStored(std::span<const uint8_t> bytes, const std::string& path,
                                   const std::shared_ptr<AssetResolver>&) {
  // The bytes are copied, since the span only borrows them from the caller while the asset lives
  // on.
  return std::make_shared<TextAsset>(TextAsset{FileStem(path), {bytes.begin(), bytes.end()}});
}

const std::vector<Kind>& Table() {
  // Each decoder must make exactly the type of its row: the cast back from a void pointer checks
  // nothing.
  static const std::vector<Kind> table = {
      {typeid(Template), "template", DecodeTemplate},
      {typeid(Mesh), "mesh", DecodeMesh},
      {typeid(Texture), "picture", DecodeTexture},
      {typeid(AudioClip), "sound", DecodeClip},
      {typeid(TextAsset), "file", DecodeStored},
      {typeid(Sprite), "sprite", DecodeSprite},
      {typeid(Material), "material", MaterialAsset::Decode},
  };
  return table;
}

}  // namespace

const Kind* Find(std::type_index type) {
  for (const Kind& kind : Table()) {
    if (kind.type == type) return &kind;
  }
  return nullptr;
}

std::string_view NameOf(std::type_index type) {
  const Kind* kind = Find(type);
  return kind ? kind->name : "asset";
}

std::type_index ForFile(std::string_view name) {
  static const struct {
    std::string_view extension;
    std::type_index type;
  } kExtensions[] = {
      {".prefab", typeid(Template)}, {".glb", typeid(Mesh)},      {".png", typeid(Texture)},
      {".jpg", typeid(Texture)},     {".wav", typeid(AudioClip)}, {".mp3", typeid(AudioClip)},
      {".ogg", typeid(AudioClip)},   {".mat", typeid(Material)},
  };
  std::string lower(name);
  // The cast to unsigned char is needed because tolower is undefined for negative values, which a
  // char of a non-ASCII name can have.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const auto& known : kExtensions) {
    // "Arena.PNG" becomes "arena.png" and ends with ".png", so it is a Texture. No extension leads
    // to Sprite, which has to be asked for by its type.
    if (lower.ends_with(known.extension)) return known.type;
  }
  return typeid(TextAsset);
}

}  // namespace nimbrel::AssetKinds
