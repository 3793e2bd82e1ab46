#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <ranges>
#include <span>
#include <string>
#include <type_traits>

#include "foundation/math/vector.h"
#include "platform/core/color.h"
#include "platform/render/debug_drawing.h"
#include "platform/render/geometry.h"
#include "platform/scene/scene_object.h"

namespace nimbrel {

struct BattleConfig;
struct ResUserSetBattleConfig;

/// The developer's toolbox for looking at the navigation data and the battle while building the game:
/// markers (spheres and cubes) left in the scene, debug lines, and points, paths and battle scores as text
/// for log lines. The path search, the path clearing and the pilots' debug window call it.
///
/// The navigation's own node classes plug in by their fields: a graph node has `position` and
/// `neighbors` (entries may be missing), a path link has `navNode` and `next` (missing at the end), a
/// path-search node has `position`; nodes and links are held by raw, shared or weak pointers.
///
/// The drawing operations make scene objects and run on the main thread; the text operations run on any.
namespace AppDebug {

inline constexpr Color kSphereColor{0.5f, 0.5f, 0.5f, 1};
inline constexpr Color kLineColor{0, 0, 1, 1};
/// The scale of the cubes that mark neighbours.
inline constexpr float kCubeScale = 0.5f;
/// A path is drawn this many segments deep at most, so that a path that loops ends.
inline constexpr int kMaxPathSegments = 100;

/// Where the drawing goes; the game fills it at start.
struct Hooks {
  /// The frame's debug lines, which the game hands to the renderer; without them nothing shows.
  DebugDrawing* drawing = nullptr;
  /// Gives an object a box collider of its scale, for Draw(bounds).
  std::function<void(SceneObject& box)> addBoxCollider;
};
void SetHooks(Hooks hooks);
DebugDrawing* Drawing();

// Markers and lines.
void CreateSphere(Vector3 point, float diameter);
void CreateSphere(Vector3 point, float diameter, Color color);
/// A grey sphere of diameter 1 at each point.
void CreateSpheres(std::span<const Vector3> points);
SceneObject& CreateCube(Vector3 point);
/// A blue line that stays, between each two consecutive points.
void CreateRays(std::span<const Vector3> points);
/// An object with a line through the points.
void CreateLines(std::span<const Vector3> points);
/// A sphere at every point and a blue line between consecutive ones.
void Draw(std::span<const Vector3> nodes);
/// An invisible box with a collider, filling the bounds.
void Draw(const Bounds& bounds);

// Text.
/// Each vector's text, joined by two blanks.
std::string VectorsToString(std::span<const Vector3> vectors);
/// The vectors at the indices, in the order of the indices; throws std::out_of_range for a bad index.
std::string VectorsToString(std::span<const int32_t> indecies, std::span<const Vector3> vectors);
std::string IntsToString(std::span<const int32_t> ints);
/// One line per battle user: name, rank, points, kills and beacons.
std::string ToString(const BattleConfig& battle);
std::string ToString(const ResUserSetBattleConfig& battle);
/// The points, kills and beacons of all battle users added up.
std::string BattleTotal(const BattleConfig& battleConfig);

namespace detail {
/// A node held by a weak pointer is held for as long as it is drawn.
template <class T>
std::shared_ptr<T> Hold(const std::weak_ptr<T>& handle) {
  return handle.lock();
}
template <class Handle>
const Handle& Hold(const Handle& handle) {
  return handle;
}
template <class Handle>
using Held = std::remove_cvref_t<decltype(Hold(std::declval<const Handle&>()))>;

template <class Node>
concept PositionedNode = requires(const Node& node) {
  { node.position } -> std::convertible_to<Vector3>;
};
template <class Handle>
concept NodeHandle = requires(const Held<Handle>& held) {
  static_cast<bool>(held);
  { held->position } -> std::convertible_to<Vector3>;
};
template <class Handle>
concept GraphNodeHandle = NodeHandle<Handle> && requires(const Held<Handle>& held) {
  requires std::ranges::range<decltype(held->neighbors)>;
};
template <class Link>
concept PathLink = requires(const Link& link) {
  requires NodeHandle<decltype(link.navNode)>;
  link.next;
};

void Line(Vector3 from, Vector3 to);
}  // namespace detail

/// Every node present gets a sphere; every neighbour present a blue line from the node and a cube.
template <std::ranges::range Nodes>
requires detail::GraphNodeHandle<std::ranges::range_value_t<Nodes>>
void Draw(const Nodes& navMeshNodes) {
  for (const auto& entry : navMeshNodes) {
    const auto node = detail::Hold(entry);
    if (!node) continue;
    CreateSphere(node->position, 1);
    for (const auto& link : node->neighbors) {
      const auto neighbor = detail::Hold(link);
      if (!neighbor) continue;
      detail::Line(node->position, neighbor->position);
      CreateCube(neighbor->position);
    }
  }
}

/// The nodes of a three-dimensional grid: a sphere at each node present and a cube at each neighbour.
template <std::ranges::range Grid>
requires std::ranges::range<std::ranges::range_value_t<Grid>> &&
    std::ranges::range<std::ranges::range_value_t<std::ranges::range_value_t<Grid>>> &&
    detail::GraphNodeHandle<
        std::ranges::range_value_t<std::ranges::range_value_t<std::ranges::range_value_t<Grid>>>>
void Draw(const Grid& navMeshNodes) {
  for (const auto& plane : navMeshNodes) {
    for (const auto& row : plane) {
      for (const auto& entry : row) {
        const auto node = detail::Hold(entry);
        if (!node) continue;
        CreateSphere(node->position, 1);
        for (const auto& link : node->neighbors) {
          if (const auto neighbor = detail::Hold(link)) CreateCube(neighbor->position);
        }
      }
    }
  }
}

/// Walks a path from its first link: a sphere at each node and a blue line from the one before, at
/// most kMaxPathSegments segments deep.
template <class Link>
requires detail::PathLink<Link>
void Draw(const Link& navMeshPath) {
  auto node = detail::Hold(navMeshPath.navNode);
  if (!node) return;
  CreateSphere(node->position, 1);
  Vector3 previous = node->position;
  auto next = detail::Hold(navMeshPath.next);
  for (int segment = 0; segment < kMaxPathSegments && next; ++segment) {
    auto at = detail::Hold(next->navNode);
    if (!at) break;
    detail::Line(previous, at->position);
    CreateSphere(at->position, 1);
    previous = at->position;
    auto following = detail::Hold(next->next);
    next = std::move(following);
  }
}

/// The positions of path-search nodes, held by value or by pointer, joined by two blanks.
template <std::ranges::range Nodes>
requires detail::PositionedNode<std::ranges::range_value_t<Nodes>> ||
    detail::NodeHandle<std::ranges::range_value_t<Nodes>>
        std::string ToString(const Nodes& nodes) {
  std::string text;
  bool first = true;
  for (const auto& entry : nodes) {
    Vector3 position;
    if constexpr (detail::PositionedNode<std::ranges::range_value_t<Nodes>>) {
      position = entry.position;
    } else {
      const auto node = detail::Hold(entry);
      if (!node) continue;
      position = node->position;
    }
    if (!first) text += "  ";
    text += VectorText(position);
    first = false;
  }
  return text;
}

}  // namespace AppDebug
}  // namespace nimbrel
