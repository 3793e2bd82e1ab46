#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/image.h"
#include "platform/render/mesh_data.h"

namespace nimbrel {

/// A surface of a loaded model, as the file describes it.
struct ModelSurface {
  std::string name;
  Color baseColor;
  Color emission{0, 0, 0, 1};
  float smoothness = 0.5f;
  bool transparent = false;
  bool doubleSided = false;
  std::optional<Image> baseColorImage;
};

/// One mesh of a model for each surface it uses, already placed as the model's node tree places it.
struct ModelPart {
  MeshData mesh;
  ModelSurface surface;
};

struct ModelData {
  std::vector<ModelPart> parts;
};

/// Reads meshes in glTF binary form (.glb). The file's right-handed world is mirrored into the game's
/// left-handed one, so that what faces +z in the file faces +z in the game. Besides the usual attributes a
/// mesh may carry "_PAINT" (four numbers: first paint, second paint, glow, unused); without it, a surface
/// with an emissive colour glows all over. The file must hold everything it uses: references to other files
/// are refused. Throws std::runtime_error naming what is wrong.
ModelData LoadGlb(std::span<const uint8_t> bytes);

}  // namespace nimbrel
