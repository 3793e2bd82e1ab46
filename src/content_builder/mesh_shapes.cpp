/*
 * Builds the triangles of lofts and rocks and moves or mirrors finished ones. LatheSections and
 * WingSections yield only cross-sections, which are meant for Loft to join and cap, so lathes and
 * wings share its checks and painting. Loft and Rock pass their triangles through Emit, which
 * settles the winding from an outward direction, so they need not care about the order of corners.
 * Place and MirrorX bypass Emit and have to keep the winding right themselves. No state is kept
 * between calls.
 */
#include "content_builder/mesh_shapes.h"

#include <array>
#include <cmath>
#include <stdexcept>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/mat3x3.hpp>
#include <glm/trigonometric.hpp>

#include "content_builder/noise.h"

namespace nimbrel {
namespace {

// Compared with the squared length of the cross product, not with an area: the limit is a length
// of 1e-5, which is a triangle of area 5e-6.
constexpr float kDegenerateArea = 1e-10f;
// Where on the chord a wing's diamond section is thickest, from its leading edge.
constexpr float kWingThickestAt = 0.35f;

// Along X the outline's first coordinate becomes z, so a wing's chord lies along z and its
// thickness along y.
glm::vec3 ToSpace(float at, glm::vec2 point, LoftAxis axis) {
  return axis == LoftAxis::Z ? glm::vec3(point.x, point.y, at) : glm::vec3(at, point.y, point.x);
}

glm::vec3 AxisDirection(LoftAxis axis) {
  return axis == LoftAxis::Z ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
}

// Not of unit length: it is twice the triangle's area long, which Emit uses to find triangles
// without area.
glm::vec3 Normal(const MeshTriangle& t) {
  return glm::cross(t.b - t.a, t.c - t.a);
}

/// Adds the triangle wound so that its normal points along `outward`; drops it when it has no area.
void Emit(std::vector<MeshTriangle>& out, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 outward,
          const std::string& region) {
  MeshTriangle triangle{a, b, c, region};
  const glm::vec3 normal = Normal(triangle);
  if (glm::dot(normal, normal) < kDegenerateArea) return;
  if (glm::dot(normal, outward) < 0) std::swap(triangle.b, triangle.c);
  out.push_back(std::move(triangle));
}

// The mean of the outline's points. The section must have at least one; Loft checks that before it
// calls this.
glm::vec3 Centre(const LoftSection& section, LoftAxis axis) {
  glm::vec2 sum(0);
  for (const glm::vec2& point : section.points) sum += point;
  return ToSpace(section.at, sum / static_cast<float>(section.points.size()), axis);
}

// Searches from the last band back, so where bands overlap the later one wins. The result refers
// into `paint`, which must outlive it.
const std::string& SideRegion(const LoftPaint& paint, int section, int edge) {
  for (auto band = paint.bands.rbegin(); band != paint.bands.rend(); ++band) {
    if (section >= band->firstSection && section < band->lastSection && edge >= band->firstEdge &&
        edge < band->lastEdge)
      return band->region;
  }
  return paint.sides;
}

// A fan of triangles about the centre, one for each edge, all turned to face along the axis
// (`facing` 1) or against it (-1). An empty region leaves the end open, and a single point has
// nothing to close.
void Cap(std::vector<MeshTriangle>& out, const LoftSection& section, LoftAxis axis, float facing,
         const std::string& region) {
  if (region.empty() || section.points.size() < 3) return;
  const glm::vec3 centre = Centre(section, axis);
  const size_t count = section.points.size();
  for (size_t j = 0; j < count; ++j) {
    Emit(out, centre, ToSpace(section.at, section.points[j], axis),
         ToSpace(section.at, section.points[(j + 1) % count], axis), AxisDirection(axis) * facing, region);
  }
}

glm::mat3 Rotation(glm::vec3 degrees) {
  const glm::vec3 r = glm::radians(degrees);
  const float cx = std::cos(r.x), sx = std::sin(r.x);
  const float cy = std::cos(r.y), sy = std::sin(r.y);
  const float cz = std::cos(r.z), sz = std::sin(r.z);
  // Columns of each matrix; applied about z first, then x, then y.
  const glm::mat3 aboutX(1, 0, 0, 0, cx, sx, 0, -sx, cx);
  const glm::mat3 aboutY(cy, 0, -sy, 0, 1, 0, sy, 0, cy);
  const glm::mat3 aboutZ(cz, sz, 0, -sz, cz, 0, 0, 0, 1);
  // The rightmost matrix acts first. With 90 degrees about both z and x, (1, 0, 0) goes to (0, 1,
  // 0) and then to (0, 0, 1).
  return aboutY * aboutX * aboutZ;
}

}  // namespace

std::vector<MeshTriangle> Loft(const std::vector<LoftSection>& sections, const LoftPaint& paint,
                               LoftAxis axis) {
  if (sections.size() < 2) throw std::invalid_argument("a loft needs at least two sections");
  // The point count shared by all outlines, 0 until the first one is met. Single points are passed
  // over, so a nose may come before any outline.
  size_t outline = 0;
  for (const LoftSection& section : sections) {
    if (section.points.empty()) throw std::invalid_argument("a section needs points");
    if (section.points.size() == 1) continue;
    if (section.points.size() < 3) throw std::invalid_argument("an outline needs at least three points");
    if (outline && section.points.size() != outline)
      throw std::invalid_argument("every outline of a loft needs the same number of points");
    outline = section.points.size();
  }
  if (!outline) throw std::invalid_argument("a loft needs at least one outline");

  std::vector<MeshTriangle> out;
  // Stretch s joins section s to s + 1, so n sections have n - 1 stretches; these are the section
  // numbers that bands refer to, in the order of the list.
  for (size_t s = 0; s + 1 < sections.size(); ++s) {
    const LoftSection& near = sections[s];
    const LoftSection& far = sections[s + 1];
    if (near.points.size() == 1 && far.points.size() == 1)
      throw std::invalid_argument("two single points in a row make no side");
    // The midpoint between the two sections' centres. Each side triangle is turned to face away
    // from it, which relies on the sides lying around that point.
    const glm::vec3 inside = (Centre(near, axis) + Centre(far, axis)) * 0.5f;
    // The index wraps so that the last edge returns to point 0; a single point stands in for every
    // index.
    const auto point = [&](const LoftSection& section, size_t j) {
      return ToSpace(section.at, section.points[section.points.size() == 1 ? 0 : j % outline], axis);
    };
    for (size_t j = 0; j < outline; ++j) {
      const std::string& region = SideRegion(paint, static_cast<int>(s), static_cast<int>(j));
      const glm::vec3 a0 = point(near, j), a1 = point(near, j + 1), b0 = point(far, j),
                      b1 = point(far, j + 1);
      const glm::vec3 first = (a0 + a1 + b1) / 3.0f;
      const glm::vec3 second = (a0 + b1 + b0) / 3.0f;
      // Each side is a quad split along a0 to b1. Where one section is a single point, two corners
      // coincide and Emit drops that half, so a cone of 8 edges has 8 side triangles.
      Emit(out, a0, a1, b1, first - inside, region);
      Emit(out, a0, b1, b0, second - inside, region);
    }
  }
  // Sections may be listed in either direction. The end with the larger `at` is the front, so the
  // caps keep their meaning when the list is reversed.
  const bool ascending = sections.back().at >= sections.front().at;
  const LoftSection& front = ascending ? sections.back() : sections.front();
  const LoftSection& back = ascending ? sections.front() : sections.back();
  Cap(out, front, axis, 1, paint.frontCap);
  Cap(out, back, axis, -1, paint.backCap);
  return out;
}

std::vector<LoftSection> LatheSections(const std::vector<glm::vec2>& profile, int segments,
                                       float startDegrees) {
  if (segments < 3) throw std::invalid_argument("a lathe needs at least three segments");
  std::vector<LoftSection> sections;
  for (const glm::vec2& step : profile) {
    LoftSection section{step.y, {}};
    if (step.x <= 0) {
      section.points.emplace_back(0, 0);
    } else {
      // The first corner is not repeated at the end, since Loft wraps round. The radius reaches to
      // the corners, not the flats: 4 segments from 45 degrees with radius 1 give a square whose
      // first corner is about (0.707, 0.707).
      for (int i = 0; i < segments; ++i) {
        const float angle = glm::radians(startDegrees) +
                            glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
        section.points.emplace_back(step.x * std::cos(angle), step.x * std::sin(angle));
      }
    }
    sections.push_back(std::move(section));
  }
  return sections;
}

std::vector<LoftSection> WingSections(const WingShape& wing) {
  const auto diamond = [&](float at, float lead, float chord, float thickness, float lift) {
    const float thickest = lead - chord * kWingThickestAt;
    return LoftSection{at,
                       {{lead, lift},
                        {thickest, lift + thickness * 0.5f},
                        {lead - chord, lift},
                        {thickest, lift - thickness * 0.5f}}};
  };
  const float rootLead = wing.rootChord * 0.5f;
  // Keeps the ratio of thickness to chord the same at both ends: 0.1 at a root chord of 1 becomes
  // 0.05 at a tip chord of 0.5. The root chord must not be 0.
  const float tipThickness = wing.thickness * wing.tipChord / wing.rootChord;
  const float lift = wing.span * std::tan(glm::radians(wing.dihedralDegrees));
  return {diamond(0, rootLead, wing.rootChord, wing.thickness, 0),
          diamond(wing.span, rootLead - wing.sweep, wing.tipChord, tipThickness, lift)};
}

std::vector<MeshTriangle> Rock(const RockShape& rock, const std::string& region) {
  // An icosahedron: twelve corners on three golden rectangles.
  const float g = (1 + std::sqrt(5.0f)) / 2;
  std::vector<glm::vec3> corners = {{-1, g, 0}, {1, g, 0}, {-1, -g, 0}, {1, -g, 0},
                                    {0, -1, g}, {0, 1, g}, {0, -1, -g}, {0, 1, -g},
                                    {g, 0, -1}, {g, 0, 1}, {-g, 0, -1}, {-g, 0, 1}};
  for (glm::vec3& corner : corners) corner = glm::normalize(corner);
  std::vector<std::array<glm::vec3, 3>> faces;
  const int indices[20][3] = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                              {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                              {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                              {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
  for (const auto& face : indices) faces.push_back({corners[face[0]], corners[face[1]], corners[face[2]]});
  // Each level makes four faces of one, so detail 2 gives 20 x 4 x 4 = 320.
  for (int level = 0; level < rock.detail; ++level) {
    std::vector<std::array<glm::vec3, 3>> finer;
    for (const auto& [a, b, c] : faces) {
      // Midpoints are pushed out to the unit sphere. Two faces that share an edge get exactly the
      // same midpoint, as a + b equals b + a, so no cracks open.
      const glm::vec3 ab = glm::normalize(a + b), bc = glm::normalize(b + c), ca = glm::normalize(c + a);
      finer.push_back({a, ab, ca});
      finer.push_back({ab, b, bc});
      finer.push_back({ca, bc, c});
      finer.push_back({ab, bc, ca});
    }
    faces = std::move(finer);
  }
  const Noise3 noise(rock.seed);
  // Shared corners move alike, so the surface stays closed.
  const auto displace = [&](glm::vec3 direction) {
    const float bump = noise.Fractal(direction * rock.frequency, 4);
    return direction * rock.radius * (1 + rock.roughness * bump);
  };
  std::vector<MeshTriangle> out;
  for (const auto& [a, b, c] : faces) {
    const glm::vec3 pa = displace(a), pb = displace(b), pc = displace(c);
    // The rock surrounds the origin, so a face's own centre serves as its outward direction.
    Emit(out, pa, pb, pc, (pa + pb + pc) / 3.0f, region);
  }
  return out;
}

// Scaling comes before turning, so it acts along the shape's own axes.
void Place(std::vector<MeshTriangle>& triangles, const MeshPlacement& placement) {
  const glm::mat3 rotation = Rotation(placement.rotationDegrees);
  const auto move = [&](glm::vec3 p) { return rotation * (p * placement.scale) + placement.position; };
  // A negative scale along an odd number of axes turns the surface inside out.
  const bool flips = placement.scale.x * placement.scale.y * placement.scale.z < 0;
  for (MeshTriangle& t : triangles) {
    t.a = move(t.a);
    t.b = move(t.b);
    t.c = move(t.c);
    // Swapping two corners turns the normal back outwards. A scale of (-1, 1, 1) needs this; (-1,
    // -1, 1) is only a half turn and does not.
    if (flips) std::swap(t.b, t.c);
  }
}

// Returns just the reflected copy and leaves the input alone; the caller joins the two. Reflection
// reverses the winding, hence the swap.
std::vector<MeshTriangle> MirrorX(const std::vector<MeshTriangle>& triangles) {
  std::vector<MeshTriangle> mirrored = triangles;
  for (MeshTriangle& t : mirrored) {
    t.a.x = -t.a.x;
    t.b.x = -t.b.x;
    t.c.x = -t.c.x;
    std::swap(t.b, t.c);
  }
  return mirrored;
}

}  // namespace nimbrel
