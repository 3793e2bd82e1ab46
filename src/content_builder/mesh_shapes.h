#pragma once
// The shapes a mesh description is made of. Each gives triangles in its own space, wound so that
// their normal (b - a) x (c - a) points outwards, each tagged with its paint region.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace nimbrel {

struct MeshTriangle {
  glm::vec3 a, b, c;
  std::string region;
};

/// One cross-section of a loft: a closed outline (or a single point, for a nose or a tail) in the
/// plane across the loft's axis, at `at` along it.
struct LoftSection {
  float at = 0;
  std::vector<glm::vec2> points;
};

/// A stretch of a loft's sides painted otherwise: the sides between sections [firstSection,
/// lastSection) and outline edges [firstEdge, lastEdge), where edge j runs from point j to j + 1.
struct LoftBand {
  int firstSection = 0, lastSection = 0;
  int firstEdge = 0, lastEdge = 0;
  std::string region;
};

struct LoftPaint {
  std::string sides;
  std::vector<LoftBand> bands;
  std::string frontCap;  // the cap of the section furthest along the axis; empty: open
  std::string backCap;   // the cap of the section least far along it
};

enum class LoftAxis { Z, X };

/// Joins consecutive sections by their sides and closes the ends with flat caps. Along Z an outline
/// point is (x, y); along X it is (z, y). Throws std::invalid_argument for outlines that do not fit.
std::vector<MeshTriangle> Loft(const std::vector<LoftSection>& sections, const LoftPaint& paint,
                               LoftAxis axis);

/// A profile of (radius, z) points turned about the z axis in `segments` flat sides.
std::vector<LoftSection> LatheSections(const std::vector<glm::vec2>& profile, int segments,
                                       float startDegrees);

struct WingShape {
  float span = 1, rootChord = 1, tipChord = 0.5f, sweep = 0, thickness = 0.1f, dihedralDegrees = 0;
};
/// A wing from its root at x = 0 out along +x, with a diamond cross-section.
std::vector<LoftSection> WingSections(const WingShape& wing);

struct RockShape {
  float radius = 1;
  int detail = 2;  // times each face of the icosahedron is split in four
  float roughness = 0.3f;
  float frequency = 1.5f;
  uint64_t seed = 1;
};
std::vector<MeshTriangle> Rock(const RockShape& rock, const std::string& region);

/// Moves shapes into place: scale, then the turns about z, x and y (degrees), then the offset; a
/// mirrored copy is reflected across x = 0 as well, with its triangles wound back outwards.
struct MeshPlacement {
  glm::vec3 position{0};
  glm::vec3 rotationDegrees{0};
  glm::vec3 scale{1};
};
void Place(std::vector<MeshTriangle>& triangles, const MeshPlacement& placement);
std::vector<MeshTriangle> MirrorX(const std::vector<MeshTriangle>& triangles);

}  // namespace nimbrel
