#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content_builder/mesh_shapes.h"
#include "platform/core/color.h"

namespace nimbrel {

/// One paint region of a mesh: its triangles, its colour and whether it glows.
struct MeshRegion {
  std::string name;
  Color colour;
  bool emissive = false;
  std::vector<MeshTriangle> triangles;
};

/// A glTF 2 binary file of one node and one mesh, with one primitive and one material per region
/// (named after it, so that the game can paint "paint1" and "paint2" in a ship's own colours).
/// Faceted: every triangle has its own three corners, with the triangle's normal and the region's
/// colour. glTF is right-handed and our space left-handed, so x is negated on the way out, which keeps
/// the model the same way round for a loader that negates it back.
std::vector<uint8_t> WriteGlb(const std::string& name, const std::vector<MeshRegion>& regions);

}  // namespace nimbrel
