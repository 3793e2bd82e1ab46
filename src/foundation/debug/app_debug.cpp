/*
 * Puts debugging aids into the scene and turns vectors and battle scores into text. Markers are
 * scene objects with a DebugMarker and need no hook, while lines go to the drawing set through
 * SetHooks, so lines asked for before that call are dropped, not queued. The list texts share
 * Join, and the battle texts skip missing users.
 */
#include "foundation/debug/app_debug.h"

#include <stdexcept>

#include "foundation/config/battle_config.h"
#include "foundation/debug/debug_marker.h"
#include "foundation/records/server_records.h"
#include "platform/scene/scene.h"

namespace nimbrel::AppDebug {
namespace {

constexpr const char* kSeparator = "  ";

Hooks& CurrentHooks() {
  static Hooks hooks;
  return hooks;
}

SceneObject& CreateMarker(const char* name, DebugMarker::Shape shape, Vector3 point, Vector3 scale,
                          Color color) {
  SceneObject& object = Scene::Current().CreateObject(name);
  object.SetPosition(point);
  object.SetLocalScale(scale);
  auto& marker = object.AddComponent<DebugMarker>();
  marker.shape = shape;
  marker.color = color;
  return object;
}

// The separator goes in front of each value but the first, so 1, 2, 3 becomes "1  2  3" and an
// empty list gives an empty string. The flag, unlike a test for empty text, stays right when the
// first value's text is itself empty.
template <class Values, class Text>
std::string Join(const Values& values, Text&& text) {
  std::string joined;
  bool first = true;
  for (const auto& value : values) {
    if (!first) joined += kSeparator;
    joined += text(value);
    first = false;
  }
  return joined;
}

}  // namespace

// The whole set is replaced: passing hooks with only a drawing also clears the collider hook.
void SetHooks(Hooks hooks) {
  CurrentHooks() = std::move(hooks);
}

DebugDrawing* Drawing() {
  return CurrentHooks().drawing;
}

namespace detail {
void Line(Vector3 from, Vector3 to) {
  if (DebugDrawing* drawing = Drawing()) drawing->Line(from, to, kLineColor, DebugDrawing::kForever);
}
}  // namespace detail

void CreateSphere(Vector3 point, float diameter) {
  CreateSphere(point, diameter, kSphereColor);
}

void CreateSphere(Vector3 point, float diameter, Color color) {
  CreateMarker("Sphere", DebugMarker::Shape::Sphere, point, Vector3(diameter), color);
}

void CreateSpheres(std::span<const Vector3> points) {
  for (const Vector3& point : points) CreateSphere(point, 1);
}

SceneObject& CreateCube(Vector3 point) {
  return CreateMarker("Cube", DebugMarker::Shape::Cube, point, Vector3(kCubeScale), Color{});
}

void CreateRays(std::span<const Vector3> points) {
  // Starting at 1 pairs each point with the one before it: four points give three lines, and none
  // or one gives nothing.
  for (size_t i = 1; i < points.size(); ++i) detail::Line(points[i - 1], points[i]);
}

void CreateLines(std::span<const Vector3> points) {
  SceneObject& object = Scene::Current().CreateObject();
  auto& marker = object.AddComponent<DebugMarker>();
  marker.shape = DebugMarker::Shape::Line;
  // The points are copied, so the caller's span may end after the call.
  marker.positions.assign(points.begin(), points.end());
}

void Draw(std::span<const Vector3> nodes) {
  for (size_t i = 0; i < nodes.size(); ++i) {
    CreateSphere(nodes[i], 1);
    if (i > 0) detail::Line(nodes[i - 1], nodes[i]);
  }
}

void Draw(const Bounds& bounds) {
  SceneObject& box = CreateCube(bounds.center);
  box.SetLocalScale(bounds.Size());
  box.GetComponent<DebugMarker>()->SetEnabled(false);
  // Runs after the resize because the hook sizes the collider from the object's scale; without the
  // hook the box is still created, but gets no collider here.
  if (const auto& addBoxCollider = CurrentHooks().addBoxCollider) addBoxCollider(box);
}

std::string VectorsToString(std::span<const Vector3> vectors) {
  return Join(vectors, VectorText);
}

std::string VectorsToString(std::span<const int32_t> indecies, std::span<const Vector3> vectors) {
  return Join(indecies, [&](int32_t index) {
    // The sign is tested before the cast, which would turn -1 into a huge unsigned number. The
    // throw discards the text joined so far.
    if (index < 0 || static_cast<size_t>(index) >= vectors.size()) {
      throw std::out_of_range("no vector at index " + std::to_string(index));
    }
    return VectorText(vectors[static_cast<size_t>(index)]);
  });
}

std::string IntsToString(std::span<const int32_t> ints) {
  return Join(ints, [](int32_t value) { return std::to_string(value); });
}

std::string ToString(const BattleConfig& battle) {
  std::string text;
  for (const auto& user : battle.battleUsers) {
    if (!user) continue;
    text += user->Username + ":rank:" + std::to_string(user->Rank) + ":points" +
            std::to_string(user->BattlePoints) + ":kills:" + std::to_string(user->KillingEnemiesCount) +
            ":beacons:" + std::to_string(user->ControllingBeaconsCount) + "\n";
  }
  return text;
}

// A missing battle gives the same empty text as a battle without users.
std::string ToString(const ResUserSetBattleConfig& battle) {
  return battle.battle ? ToString(*battle.battle) : std::string();
}

std::string BattleTotal(const BattleConfig& battleConfig) {
  // Wide sums: a hostile score table cannot overflow them.
  int64_t points = 0, kills = 0, beacons = 0;
  for (const auto& user : battleConfig.battleUsers) {
    if (!user) continue;
    points += user->BattlePoints;
    kills += user->KillingEnemiesCount;
    beacons += user->ControllingBeaconsCount;
  }
  return "totalPoints: " + std::to_string(points) + ", totalKills: " + std::to_string(kills) +
         ", totalBeacons: " + std::to_string(beacons);
}

}  // namespace nimbrel::AppDebug
