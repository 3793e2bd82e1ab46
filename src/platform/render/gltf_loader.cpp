/*
 * Turns the bytes of a binary glTF file into a ModelData with one part per material. LoadGlb lets
 * tinygltf parse the container, with callbacks that refuse file access and decode pictures through
 * ImageCodec, then walks the node tree, multiplying transforms on the way down. For each mesh,
 * AddPrimitive reads the attributes through ReadAccessor, places and mirrors them and appends them
 * to the part for that material index. Input found broken ends in a std::runtime_error from
 * Refuse, while primitives other than triangle lists are skipped with a warning.
 */
#include "platform/render/gltf_loader.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <stdexcept>

#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/engine_log.h"
#include "platform/render/image_codec.h"

namespace nimbrel {
namespace {

constexpr int kTriangles = 4;  // glTF's primitive mode for triangle lists
// Limits an accessor to 16,777,216 rows before ReadAccessor allocates them; index lists are read
// the same way, so it limits them too.
constexpr size_t kMaxVertices = 1u << 24;

[[noreturn]] void Refuse(const std::string& what) {
  throw std::runtime_error("Broken model: " + what);
}

// Everything a model needs travels inside the one file from its bundle; a name of another file would
// make loading read whatever the name points at.
bool NoFileExists(const std::string&, void*) {
  return false;
}
std::string NoExpand(const std::string& path, void*) {
  return path;
}
bool NoRead(std::vector<unsigned char>*, std::string* error, const std::string& path, void*) {
  if (error) *error = "a model may not refer to another file (" + path + ")";
  return false;
}
bool NoWrite(std::string* error, const std::string&, const std::vector<unsigned char>&, void*) {
  if (error) *error = "models are only read";
  return false;
}

// Takes the place of tinygltf's own picture decoder. Exceptions are caught here and passed on as a
// message and a false result, which is how this callback reports failure.
bool LoadPicture(tinygltf::Image* image, const int, std::string* error, std::string*, int, int,
                 const unsigned char* bytes, int size, void*) {
  try {
    Image decoded = ImageCodec::Decode(std::span<const uint8_t>(bytes, static_cast<size_t>(size)));
    image->width = decoded.width;
    image->height = decoded.height;
    image->component = decoded.channels;
    image->bits = 8;
    image->pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
    image->image = std::move(decoded.pixels);
    return true;
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return false;
  }
}

// Returns 0 for a type it does not know, such as double, which ReadAccessor refuses as a wrong
// shape.
int ComponentSize(int componentType) {
  switch (componentType) {
    case TINYGLTF_COMPONENT_TYPE_BYTE:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
      return 1;
    case TINYGLTF_COMPONENT_TYPE_SHORT:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
      return 2;
    case TINYGLTF_COMPONENT_TYPE_INT:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
    case TINYGLTF_COMPONENT_TYPE_FLOAT:
      return 4;
    default:
      return 0;
  }
}

// Multi-byte values are copied out with memcpy because their place in the buffer need not be
// aligned. Normalized integers become fractions: an unsigned byte of 255 gives 1.0.
double ReadComponent(const uint8_t* at, int componentType, bool normalized) {
  switch (componentType) {
    case TINYGLTF_COMPONENT_TYPE_FLOAT: {
      float v;
      std::memcpy(&v, at, sizeof v);
      return v;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
      return normalized ? *at / 255.0 : *at;
    case TINYGLTF_COMPONENT_TYPE_BYTE: {
      const auto v = static_cast<int8_t>(*at);
      // -128 / 127 is slightly below -1, so the result is clamped.
      return normalized ? std::max(v / 127.0, -1.0) : v;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
      uint16_t v;
      std::memcpy(&v, at, sizeof v);
      return normalized ? v / 65535.0 : v;
    }
    case TINYGLTF_COMPONENT_TYPE_SHORT: {
      int16_t v;
      std::memcpy(&v, at, sizeof v);
      return normalized ? std::max(v / 32767.0, -1.0) : v;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
      uint32_t v;
      std::memcpy(&v, at, sizeof v);
      return v;
    }
    default:
      return 0;
  }
}

/// Reads an accessor as rows of numbers, after checking that every row lies inside its buffer.
std::vector<std::vector<double>> ReadAccessor(const tinygltf::Model& model, int index, int wantedWidth) {
  if (index < 0 || static_cast<size_t>(index) >= model.accessors.size())
    Refuse("an accessor index is out of range");
  const tinygltf::Accessor& accessor = model.accessors[static_cast<size_t>(index)];
  if (accessor.sparse.isSparse) Refuse("sparse accessors are not supported");
  const int width = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(accessor.type));
  const int componentSize = ComponentSize(accessor.componentType);
  // The wanted width is a minimum: asking for 3 accepts RGB and RGBA colours alike, and the caller
  // checks the row's size for a fourth value.
  if (width <= 0 || componentSize == 0 || (wantedWidth > 0 && width < wantedWidth)) {
    Refuse("accessor " + std::to_string(index) + " has the wrong shape");
  }
  if (accessor.count > kMaxVertices) Refuse("accessor " + std::to_string(index) + " is too long");
  if (accessor.bufferView < 0 || static_cast<size_t>(accessor.bufferView) >= model.bufferViews.size()) {
    Refuse("accessor " + std::to_string(index) + " has no data");
  }
  const tinygltf::BufferView& view = model.bufferViews[static_cast<size_t>(accessor.bufferView)];
  if (view.buffer < 0 || static_cast<size_t>(view.buffer) >= model.buffers.size())
    Refuse("a buffer is missing");
  const std::vector<unsigned char>& buffer = model.buffers[static_cast<size_t>(view.buffer)].data;
  const size_t element = static_cast<size_t>(width) * componentSize;
  const size_t stride = view.byteStride ? view.byteStride : element;
  const size_t start = view.byteOffset + accessor.byteOffset;
  const size_t viewEnd = view.byteOffset + view.byteLength;
  // The last row needs only its element, not a full stride: 3 rows of 12 bytes at stride 16 take 2
  // * 16 + 12 = 44 bytes. The count test keeps count - 1 from wrapping round for an empty
  // accessor.
  if (stride < element || viewEnd > buffer.size() ||
      (accessor.count > 0 && start + stride * (accessor.count - 1) + element > viewEnd)) {
    Refuse("accessor " + std::to_string(index) + " reaches past its buffer");
  }
  std::vector<std::vector<double>> rows(accessor.count, std::vector<double>(static_cast<size_t>(width)));
  for (size_t i = 0; i < accessor.count; ++i) {
    const uint8_t* at = buffer.data() + start + stride * i;
    for (int k = 0; k < width; ++k) {
      rows[i][static_cast<size_t>(k)] = ReadComponent(at + static_cast<ptrdiff_t>(k) * componentSize,
                                                      accessor.componentType, accessor.normalized);
    }
  }
  return rows;
}

// A full matrix wins over separate parts and is copied in order, since glTF and glm both store it
// column by column. Otherwise the result is translation * rotation * scale, so scale acts on a
// point first, and a part that is not given changes nothing.
glm::mat4 NodeMatrix(const tinygltf::Node& node) {
  if (node.matrix.size() == 16) {
    glm::mat4 m;
    for (int i = 0; i < 16; ++i)
      glm::value_ptr(m)[i] = static_cast<float>(node.matrix[static_cast<size_t>(i)]);
    return m;
  }
  glm::mat4 m(1);
  if (node.translation.size() == 3) {
    m = glm::translate(m, glm::vec3(node.translation[0], node.translation[1], node.translation[2]));
  }
  if (node.rotation.size() == 4) {
    // glTF stores x, y, z, w, but this glm constructor takes w first.
    m *=
        glm::mat4_cast(glm::quat(static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                                 static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2])));
  }
  if (node.scale.size() == 3) m = glm::scale(m, glm::vec3(node.scale[0], node.scale[1], node.scale[2]));
  return m;
}

// Returns the default surface when the index names no material, as with -1 for a primitive without
// one. A base colour texture whose index leads nowhere is left out, whereas a picture whose pixel
// data disagrees with its size stops the load.
ModelSurface SurfaceOf(const tinygltf::Model& model, int index) {
  ModelSurface surface;
  if (index < 0 || static_cast<size_t>(index) >= model.materials.size()) return surface;
  const tinygltf::Material& material = model.materials[static_cast<size_t>(index)];
  surface.name = material.name;
  const auto& pbr = material.pbrMetallicRoughness;
  if (pbr.baseColorFactor.size() == 4) {
    surface.baseColor = {
        static_cast<float>(pbr.baseColorFactor[0]), static_cast<float>(pbr.baseColorFactor[1]),
        static_cast<float>(pbr.baseColorFactor[2]), static_cast<float>(pbr.baseColorFactor[3])};
  }
  if (material.emissiveFactor.size() == 3) {
    surface.emission = {static_cast<float>(material.emissiveFactor[0]),
                        static_cast<float>(material.emissiveFactor[1]),
                        static_cast<float>(material.emissiveFactor[2]), 1};
  }
  surface.smoothness = 1.0f - static_cast<float>(std::clamp(pbr.roughnessFactor, 0.0, 1.0));
  // Only BLEND counts as transparent; a MASK material is treated as opaque.
  surface.transparent = material.alphaMode == "BLEND";
  surface.doubleSided = material.doubleSided;
  const int textureIndex = pbr.baseColorTexture.index;
  if (textureIndex >= 0 && static_cast<size_t>(textureIndex) < model.textures.size()) {
    const int source = model.textures[static_cast<size_t>(textureIndex)].source;
    if (source >= 0 && static_cast<size_t>(source) < model.images.size()) {
      const tinygltf::Image& image = model.images[static_cast<size_t>(source)];
      if (image.width > 0 && image.height > 0 && !image.image.empty()) {
        Image picture(image.width, image.height, image.component);
        if (picture.pixels.size() != image.image.size()) Refuse("a picture's size does not match its pixels");
        picture.pixels = image.image;
        surface.baseColorImage = std::move(picture);
      }
    }
  }
  return surface;
}

/// Appends one triangle primitive to the part of its surface, placed by `transform` and mirrored.
void AddPrimitive(const tinygltf::Model& model, const tinygltf::Primitive& primitive,
                  const glm::mat4& transform, std::map<int, ModelPart>& parts) {
  if (primitive.mode != kTriangles) {
    EngineLog::Warning("A model's lines or points are left out: only triangles are drawn");
    return;
  }
  const auto attribute = [&](const char* name) {
    const auto found = primitive.attributes.find(name);
    return found == primitive.attributes.end() ? -1 : found->second;
  };
  const int positionIndex = attribute("POSITION");
  if (positionIndex < 0) Refuse("a mesh has no positions");
  MeshData mesh;
  for (const auto& row : ReadAccessor(model, positionIndex, 3)) {
    mesh.positions.emplace_back(row[0], row[1], row[2]);
  }
  const size_t vertices = mesh.positions.size();
  // Positions set the vertex count, so they are read first and any other attribute given must have
  // as many rows. A missing one leaves its list empty, which is how the steps below tell that
  // normals or paint are absent.
  const auto readInto = [&](int index, int width, auto&& store) {
    if (index < 0) return;
    const auto rows = ReadAccessor(model, index, width);
    if (rows.size() != vertices) Refuse("a mesh's attributes differ in length");
    for (const auto& row : rows) store(row);
  };
  readInto(attribute("NORMAL"), 3, [&](const auto& r) { mesh.normals.emplace_back(r[0], r[1], r[2]); });
  readInto(attribute("TEXCOORD_0"), 2, [&](const auto& r) { mesh.uvs.emplace_back(r[0], r[1]); });
  readInto(attribute("COLOR_0"), 3, [&](const auto& r) {
    mesh.colors.emplace_back(static_cast<float>(r[0]), static_cast<float>(r[1]), static_cast<float>(r[2]),
                             r.size() > 3 ? static_cast<float>(r[3]) : 1.0f);
  });
  readInto(attribute("_PAINT"), 3,
           [&](const auto& r) { mesh.paintMask.emplace_back(r[0], r[1], r[2], r.size() > 3 ? r[3] : 0.0); });
  if (primitive.indices >= 0) {
    for (const auto& row : ReadAccessor(model, primitive.indices, 1))
      mesh.indices.push_back(static_cast<uint32_t>(row[0]));
  } else {
    for (size_t i = 0; i < vertices; ++i) mesh.indices.push_back(static_cast<uint32_t>(i));
  }
  try {
    mesh.Validate();
  } catch (const std::invalid_argument& e) {
    // Validate's exception is turned into Refuse's, so a caller of LoadGlb meets the same type as
    // for other broken input.
    Refuse(e.what());
  }

  ModelSurface surface = SurfaceOf(model, primitive.material);
  const bool glows = surface.emission.r > 0 || surface.emission.g > 0 || surface.emission.b > 0;
  // The surface shader multiplies emission by the mask's blue channel and leaves glow out for a
  // mesh without a mask. A mask of (0, 0, 1, 0) therefore makes the whole mesh glow, while red and
  // green at 0 apply no paint.
  if (mesh.paintMask.empty() && glows) mesh.paintMask.assign(vertices, glm::vec4(0, 0, 1, 0));
  // Placed in the file's world, then mirrored across x into ours. The viewer's right turns over with the
  // world, so every triangle keeps its winding as seen from the front.
  MeshData placed;
  placed.Append(mesh, transform);
  for (glm::vec3& p : placed.positions) p.x = -p.x;
  for (glm::vec3& n : placed.normals) n.x = -n.x;
  // Worked out after placing and mirroring, so the normals fit the final positions.
  if (placed.normals.empty()) placed.RecalculateNormals();
  // Primitives with the same material index share a part, even from different nodes; -1 gathers
  // those without a material. The surface is stored only the first time, since later primitives
  // derive the same values from the same index.
  auto [entry, added] = parts.try_emplace(primitive.material);
  if (added) entry->second.surface = std::move(surface);
  entry->second.mesh.Append(placed, glm::mat4(1));
}

}  // namespace

ModelData LoadGlb(std::span<const uint8_t> bytes) {
  // tinygltf takes the length as an unsigned int, so the cast below would cut a longer one short.
  if (bytes.empty() || bytes.size() > std::numeric_limits<unsigned int>::max())
    Refuse("the file is empty or too large");
  tinygltf::TinyGLTF loader;
  loader.SetFsCallbacks({NoFileExists, NoExpand, NoRead, NoWrite, nullptr});
  loader.SetImageLoader(LoadPicture, nullptr);
  tinygltf::Model model;
  std::string error, warning;
  if (!loader.LoadBinaryFromMemory(&model, &error, &warning, bytes.data(),
                                   static_cast<unsigned int>(bytes.size()))) {
    Refuse(error.empty() ? "not a glTF binary file" : error);
  }
  if (!warning.empty()) EngineLog::Warning("Model: " + warning);

  std::map<int, ModelPart> parts;
  // Holds the path from the root to the current node, not every node seen. A node met again on its
  // own path is a loop and would recurse without end; one reached along two separate paths is
  // placed twice.
  std::vector<int> visiting;
  const std::function<void(int, const glm::mat4&)> visit = [&](int nodeIndex, const glm::mat4& parent) {
    if (nodeIndex < 0 || static_cast<size_t>(nodeIndex) >= model.nodes.size())
      Refuse("a node index is out of range");
    if (std::find(visiting.begin(), visiting.end(), nodeIndex) != visiting.end())
      Refuse("the node tree loops");
    visiting.push_back(nodeIndex);
    const tinygltf::Node& node = model.nodes[static_cast<size_t>(nodeIndex)];
    // With the parent on the left, a point goes through the node's own transform first and then
    // outward to the root. A child moved by 1 in y under a parent scaled by 2 ends up at 2.
    const glm::mat4 transform = parent * NodeMatrix(node);
    if (node.mesh >= 0) {
      if (static_cast<size_t>(node.mesh) >= model.meshes.size()) Refuse("a mesh index is out of range");
      for (const tinygltf::Primitive& primitive : model.meshes[static_cast<size_t>(node.mesh)].primitives) {
        AddPrimitive(model, primitive, transform, parts);
      }
    }
    for (int child : node.children) visit(child, transform);
    visiting.pop_back();
  };
  std::vector<int> roots;
  // A default scene index of -1 or out of range falls back to the first scene.
  if (model.defaultScene >= 0 && static_cast<size_t>(model.defaultScene) < model.scenes.size()) {
    roots = model.scenes[static_cast<size_t>(model.defaultScene)].nodes;
  } else if (!model.scenes.empty()) {
    roots = model.scenes[0].nodes;
  } else {
    for (size_t i = 0; i < model.nodes.size(); ++i) roots.push_back(static_cast<int>(i));
  }
  for (int root : roots) visit(root, glm::mat4(1));

  ModelData result;
  // The map runs in ascending material index, so parts come out in a repeatable order, with -1
  // first. Parts without vertices are left out.
  for (auto& [material, part] : parts) {
    if (!part.mesh.positions.empty()) result.parts.push_back(std::move(part));
  }
  return result;
}

}  // namespace nimbrel
