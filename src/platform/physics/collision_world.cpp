/*
 * Answers ray, sphere sweep and overlap queries against placed colliders by way of Bullet, which
 * is used here for its collision queries and not for moving bodies. A collider is checked, built
 * as a Bullet shape for its current scale and registered under its layer; queries validate their
 * input, run a collector over the world and turn Bullet objects back into colliders through the
 * user pointer. The world's state is shared with its colliders, so a collider can outlive the
 * CollisionWorld that made it and still unregister itself. Placement changes go through Rebuild,
 * which keeps shape, transform and broadphase box in step.
 */
#include "platform/physics/collision_world.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <stdexcept>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/engine_log.h"

namespace nimbrel {

// The shape holds a raw pointer to the triangle array, so the array is declared first and
// destroyed last. The array in turn points into the mesh's own vertex and index vectors.
struct CollisionMesh::Native {
  btTriangleIndexVertexArray triangles;
  std::unique_ptr<btBvhTriangleMeshShape> shape;
};

struct Collider::Native {
  std::unique_ptr<btCollisionShape> shape;
  btCollisionObject object;
  // The scale that the shape was built for; Rebuild compares it with the placement to see whether
  // a new shape is needed.
  glm::vec3 builtScale{1};
  bool refusedPlacement = false;
};

// The order of the members matters: the dispatcher borrows the configuration, and the world
// borrows all three before it. Destruction runs backwards, so the world goes before what it uses.
struct CollisionWorld::State {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &configuration};
  // Set by the first refused query, so that a bad query repeated each frame logs one warning per
  // world. It is mutable because Refuse gets the state as const.
  mutable bool refusedQuery = false;
};

namespace {

// Bullet's own default skin; thinner boxes get a thinner one so that they keep their size.
constexpr float kDefaultMargin = 0.04f;
// Every ray and probe is on every group, so that only the query's layer mask decides.
constexpr int kEveryGroup = -1;

bool Finite(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool Finite(const Placement& p) {
  return Finite(p.position) && Finite(p.scale) && std::isfinite(p.rotation.w) &&
         std::isfinite(p.rotation.x) && std::isfinite(p.rotation.y) && std::isfinite(p.rotation.z);
}

btVector3 ToBullet(const glm::vec3& v) {
  return {v.x, v.y, v.z};
}

glm::vec3 FromBullet(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}

// Signs are dropped because a mirroring scale still has a size: (1, -3, 2) gives 3.
float LargestOf(const glm::vec3& v) {
  return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)});
}

void CheckLayer(int layer) {
  if (layer < 0 || layer >= kLayerCount) throw std::invalid_argument("A collider layer must be from 0 to 31");
}

// Zero is allowed, so flat boxes and points pass; negative, infinite and NaN values throw.
void CheckDimension(float value, const char* what) {
  if (!std::isfinite(value) || value < 0)
    throw std::invalid_argument(std::string("A collider's ") + what + " must be finite and not negative");
}

void CheckShape(const ColliderShape& shape) {
  if (const auto* box = std::get_if<BoxShape>(&shape)) {
    CheckDimension(box->size.x, "size");
    CheckDimension(box->size.y, "size");
    CheckDimension(box->size.z, "size");
    if (!Finite(box->center)) throw std::invalid_argument("A collider's center must be finite");
  } else if (const auto* sphere = std::get_if<SphereShape>(&shape)) {
    CheckDimension(sphere->radius, "radius");
    if (!Finite(sphere->center)) throw std::invalid_argument("A collider's center must be finite");
  } else if (const auto* capsule = std::get_if<CapsuleShape>(&shape)) {
    CheckDimension(capsule->radius, "radius");
    CheckDimension(capsule->height, "height");
    if (capsule->direction < 0 || capsule->direction > 2)
      throw std::invalid_argument("A capsule's direction must be 0, 1 or 2");
    if (!Finite(capsule->center)) throw std::invalid_argument("A collider's center must be finite");
  } else if (!std::get<MeshShape>(shape).mesh) {
    throw std::invalid_argument("A mesh collider needs a mesh");
  }
}

glm::vec3 Center(const ColliderShape& shape) {
  return std::visit(
      [](const auto& s) -> glm::vec3 {
        // Shapes without a center, which here is the mesh, sit at the collider's origin because
        // their vertices already carry their position.
        if constexpr (requires { s.center; }) {
          return s.center;
        } else {
          return glm::vec3(0);
        }
      },
      shape);
}

/// The radius and the half distance between the cap centres of a scaled capsule.
std::pair<float, float> CapsuleExtent(const CapsuleShape& capsule, const glm::vec3& scale) {
  const int axis = capsule.direction;
  float across = 0;
  for (int other = 0; other < 3; ++other) {
    if (other != axis) across = std::max(across, std::abs(scale[other]));
  }
  const float radius = capsule.radius * across;
  // The height covers both caps, so the radius comes off each half. Radius 0.5 and height 2 along
  // y under scale (1, 3, 2) give radius 0.5 * 2 = 1 and half spine 2 * 3 / 2 - 1 = 2, for a total
  // height of 6. When the caps alone are taller than the height, the spine is clamped to zero and
  // a sphere remains.
  const float halfSpine = std::max(0.0f, capsule.height * std::abs(scale[axis]) / 2 - radius);
  return {radius, halfSpine};
}

// Scale is baked into the shape, so a collider whose scale changes needs a new one. The shape's
// center is not part of the result; the transform made by ToBullet carries it instead.
std::unique_ptr<btCollisionShape> BuildShape(const ColliderShape& shape, const glm::vec3& scale) {
  if (const auto* box = std::get_if<BoxShape>(&shape)) {
    const glm::vec3 half = glm::abs(box->size * scale) / 2.0f;
    auto made = std::make_unique<btBoxShape>(ToBullet(half));
    // A box with half sizes (1, 0.01, 1) gets a margin of 0.01.
    made->setMargin(std::min({kDefaultMargin, half.x, half.y, half.z}));
    return made;
  }
  if (const auto* sphere = std::get_if<SphereShape>(&shape)) {
    return std::make_unique<btSphereShape>(sphere->radius * LargestOf(scale));
  }
  if (const auto* capsule = std::get_if<CapsuleShape>(&shape)) {
    const auto [radius, halfSpine] = CapsuleExtent(*capsule, scale);
    switch (capsule->direction) {
      case 0:
        // Bullet's capsule height is the distance between the cap centres, without the caps, hence
        // twice the half spine.
        return std::make_unique<btCapsuleShapeX>(radius, 2 * halfSpine);
      case 2:
        return std::make_unique<btCapsuleShapeZ>(radius, 2 * halfSpine);
      default:
        return std::make_unique<btCapsuleShape>(radius, 2 * halfSpine);
    }
  }
  auto& mesh = std::get<MeshShape>(shape).mesh->GetNative();
  // This is a thin scaled wrapper around the mesh's one triangle tree, so colliders of different
  // scales share it. The wrapper does not own the tree; the mesh reference in the collider's shape
  // keeps it alive.
  return std::make_unique<btScaledBvhTriangleMeshShape>(mesh.shape.get(), ToBullet(scale));
}

btTransform ToBullet(const Placement& placement, const ColliderShape& shape) {
  // The center is scaled, then rotated, then moved. A center of (0, 1, 0) with scale 2, a quarter
  // turn about z and position (5, 0, 0) lands at (5, 0, 0) + (-2, 0, 0) = (3, 0, 0).
  const glm::vec3 origin = placement.position + placement.rotation * (Center(shape) * placement.scale);
  const glm::quat& q = placement.rotation;
  // Bullet takes the quaternion's w last, so the components are passed by name.
  return btTransform(btQuaternion(q.x, q.y, q.z, q.w), ToBullet(origin));
}

// Gives the axis-aligned box around a rotated one. The absolute columns of the rotation, weighted
// by the half sizes, add up to the reach along each world axis: half sizes (2, 1, 1) turned a
// quarter about z become (1, 2, 1).
ColliderBounds BoxAround(const glm::vec3& center, const glm::quat& rotation, const glm::vec3& half) {
  const glm::mat3 basis = glm::mat3_cast(rotation);
  glm::vec3 extent(0);
  for (int column = 0; column < 3; ++column) extent += glm::abs(basis[column]) * half[column];
  return {center - extent, center + extent};
}

// Works for objects owned by a Collider, whose constructor stores the pointer. A query's probe has
// none, so it must not end up in a result list.
Collider* ColliderOf(const btCollisionObject* object) {
  return static_cast<Collider*>(object->getUserPointer());
}

/// Keeps the nearest hit of each collider that a ray or sweep reports, whatever the order of reports.
class NearestPerCollider {
 public:
  void Add(const btCollisionObject* object, float fraction, const glm::vec3& point, const glm::vec3& normal) {
    auto [entry, added] = hits.try_emplace(object, Hit{fraction, point, normal});
    // Bullet may report a collider several times, for instance once per mesh triangle. Fractions
    // 0.4, 0.2 and 0.3 in that order leave 0.2.
    if (!added && fraction < entry->second.fraction) entry->second = {fraction, point, normal};
  }
  std::vector<RaycastHit> Sorted(float length) const {
    std::vector<RaycastHit> sorted;
    for (const auto& [object, hit] : hits) {
      // The fraction runs from 0 to 1 along the line, so the length must be the one that was
      // really cast: 0.25 of 80 is a distance of 20.
      sorted.push_back({ColliderOf(object), hit.point, glm::normalize(hit.normal), hit.fraction * length});
    }
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return sorted;
  }

 private:
  struct Hit {
    float fraction;
    glm::vec3 point, normal;
  };
  std::map<const btCollisionObject*, Hit> hits;
};

// Gathers ray hits without ending the search at the first. Both kinds of filter are set here, and
// the flags hold no back-face filter, which keeps triangles hittable from either side.
class RayCollector : public btCollisionWorld::RayResultCallback {
 public:
  RayCollector(const btVector3& from, const btVector3& to, uint32_t mask) : from(from), to(to) {
    m_collisionFilterGroup = kEveryGroup;
    m_collisionFilterMask = static_cast<int>(mask);
    // The exact test: the faster default is off by a centimetre on boxes.
    m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    // Bullet may hand over the normal in the object's own space; turning it by the object's
    // rotation brings it into world space.
    const btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                                : result.m_collisionObject->getWorldTransform().getBasis() *
                                                      result.m_hitNormalLocal;
    const btVector3 point = from.lerp(to, result.m_hitFraction);
    nearest.Add(result.m_collisionObject, result.m_hitFraction, FromBullet(point), FromBullet(normal));
    m_collisionObject = result.m_collisionObject;
    return m_closestHitFraction;  // keep looking for every hit
  }
  NearestPerCollider nearest;

 private:
  btVector3 from, to;
};

class SweepCollector : public btCollisionWorld::ConvexResultCallback {
 public:
  SweepCollector(uint32_t mask, std::set<const btCollisionObject*> startsInside)
      : startsInside(std::move(startsInside)) {
    m_collisionFilterGroup = kEveryGroup;
    m_collisionFilterMask = static_cast<int>(mask);
  }
  // Colliders that the sphere already touches at its start are dropped before the sweep looks at
  // them, after the usual layer test has passed.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return ConvexResultCallback::needsCollision(proxy) &&
           !startsInside.count(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
    const btVector3 normal =
        normalInWorldSpace
            ? result.m_hitNormalLocal
            : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    // Despite its name, the sweep reports the point in world space.
    nearest.Add(result.m_hitCollisionObject, result.m_hitFraction, FromBullet(result.m_hitPointLocal),
                FromBullet(normal));
    // The closest fraction is left at its initial value on purpose. Lowering it to this hit would
    // let Bullet skip colliders farther along the sweep.
    return m_closestHitFraction;
  }
  NearestPerCollider nearest;

 private:
  std::set<const btCollisionObject*> startsInside;
};

class OverlapCollector : public btCollisionWorld::ContactResultCallback {
 public:
  OverlapCollector(const btCollisionObject* probe, uint32_t mask) : probe(probe) {
    m_collisionFilterGroup = kEveryGroup;
    m_collisionFilterMask = static_cast<int>(mask);
  }
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int,
                           const btCollisionObjectWrapper* second, int, int) override {
    // The contact test also reports pairs that are near but apart.
    if (point.getDistance() > 0) return 0;
    // Bullet may put the probe on either side of the pair, so the other object is picked by
    // comparison.
    const btCollisionObject* other =
        first->getCollisionObject() == probe ? second->getCollisionObject() : first->getCollisionObject();
    // One collider can yield many contact points; the set lets it in once, while the vector keeps
    // the order of first contact.
    if (seen.insert(other).second) found.push_back(other);
    return 0;
  }
  std::vector<const btCollisionObject*> found;

 private:
  const btCollisionObject* probe;
  std::set<const btCollisionObject*> seen;
};

/// Normalises the direction and shortens the line; false when the query can meet nothing.
bool PrepareLine(const glm::vec3& origin, glm::vec3& direction, float& distance) {
  // An infinite distance is accepted and cut to kLongestQuery further down, but a NaN one is not.
  if (!Finite(origin) || !Finite(direction) || std::isnan(distance)) return false;
  const float length = glm::length(direction);
  // Written as a negated comparison so that a NaN length fails too. A finite direction can still
  // be too large for its length to be, and that is turned away as well.
  if (!(length > 0) || !std::isfinite(length)) return false;
  direction /= length;
  // Both references are changed for the caller: direction (0, 0, 5) becomes (0, 0, 1), and the
  // distance may shrink. Callers use the new distance both for the end point and for turning
  // fractions into distances.
  distance = std::min(distance, CollisionWorld::kLongestQuery);
  return distance > 0;
}

bool Refuse(const CollisionWorld::State& state) {
  if (!state.refusedQuery) {
    state.refusedQuery = true;
    EngineLog::Warning(
        "A collision query with a position, direction or size that is not finite meets nothing");
  }
  return false;
}

std::vector<Collider*> Colliders(const std::vector<const btCollisionObject*>& objects) {
  std::vector<Collider*> colliders;
  colliders.reserve(objects.size());
  for (const auto* object : objects) colliders.push_back(ColliderOf(object));
  return colliders;
}

// The probe stays out of the world, so other queries cannot meet it. It borrows the caller's shape
// for the length of the call.
std::vector<const btCollisionObject*> Overlapping(btCollisionWorld& world, btCollisionShape& shape,
                                                  const btTransform& where, uint32_t mask) {
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(where);
  OverlapCollector collector(&probe, mask);
  world.contactTest(&probe, collector);
  return collector.found;
}

}  // namespace

std::shared_ptr<const CollisionMesh> CollisionMesh::Create(std::vector<glm::vec3> vertices,
                                                           std::vector<uint32_t> indices) {
  if (indices.empty() || indices.size() % 3 != 0) {
    throw std::invalid_argument("A collision mesh needs whole triangles");
  }
  for (uint32_t index : indices) {
    if (index >= vertices.size())
      throw std::invalid_argument("A collision mesh index is outside its vertices");
  }
  for (const auto& vertex : vertices) {
    if (!Finite(vertex)) throw std::invalid_argument("A collision mesh vertex is not finite");
  }
  // The constructor is private, which rules out std::make_shared.
  std::shared_ptr<CollisionMesh> mesh(new CollisionMesh);
  mesh->vertices = std::move(vertices);
  mesh->indices = std::move(indices);
  // Starting from a used vertex instead of zero keeps the box from stretching to the origin. The
  // loop goes over the indices, so vertices that no triangle uses do not widen it.
  mesh->min = mesh->max = mesh->vertices[mesh->indices[0]];
  for (uint32_t index : mesh->indices) {
    mesh->min = glm::min(mesh->min, mesh->vertices[index]);
    mesh->max = glm::max(mesh->max, mesh->vertices[index]);
  }
  mesh->native = std::make_unique<Native>();
  // Bullet keeps these pointers and copies nothing, so they are taken after the vectors have moved
  // into the mesh. Resizing or replacing either vector later would leave the tree reading freed
  // memory.
  btIndexedMesh part;
  part.m_numTriangles = static_cast<int>(mesh->indices.size() / 3);
  part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh->indices.data());
  part.m_triangleIndexStride = 3 * sizeof(uint32_t);
  part.m_numVertices = static_cast<int>(mesh->vertices.size());
  part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh->vertices.data());
  part.m_vertexStride = sizeof(glm::vec3);
  part.m_indexType = PHY_INTEGER;
  part.m_vertexType = PHY_FLOAT;
  mesh->native->triangles.addIndexedMesh(part, PHY_INTEGER);
  // The constructor builds the tree at once, so the triangles must have been added by now. The
  // flag asks for the compressed form of its boxes.
  mesh->native->shape = std::make_unique<btBvhTriangleMeshShape>(&mesh->native->triangles, true);
  return mesh;
}

// Defined here because destroying the unique_ptr needs the complete Native type.
CollisionMesh::~CollisionMesh() = default;

CollisionWorld::CollisionWorld() : state(std::make_shared<State>()) {}

CollisionWorld::~CollisionWorld() = default;

std::unique_ptr<Collider> CollisionWorld::Add(const ColliderShape& shape, const Placement& placement,
                                              int layer, std::string tag, uint64_t ownerId) {
  // All checks come before anything is built, so a bad argument throws and leaves the world as it
  // was.
  CheckLayer(layer);
  CheckShape(shape);
  if (!Finite(placement)) throw std::invalid_argument("A collider's placement must be finite");
  std::unique_ptr<Collider> collider(new Collider(state, shape, layer, std::move(tag), ownerId));
  collider->placement = placement;
  // The shape and transform must be in place before the object is added, since Bullet computes its
  // broadphase box on adding.
  collider->Rebuild();
  // The layer goes in as the object's filter group and its own mask admits everything, which
  // leaves the choice to the query's layer mask.
  state->world.addCollisionObject(&collider->native->object, static_cast<int>(LayerMask(layer)), kEveryGroup);
  return collider;
}

std::optional<RaycastHit> CollisionWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                  uint32_t layerMask) const {
  auto hits = RaycastAll(origin, direction, maxDistance, layerMask);
  if (hits.empty()) return std::nullopt;
  // The list is sorted by distance, so its front is the nearest hit.
  return hits.front();
}

std::vector<RaycastHit> CollisionWorld::RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                   uint32_t layerMask) const {
  if (!PrepareLine(origin, direction, maxDistance)) {
    // A zero direction or a distance that is not above zero gives an empty result without a
    // warning; values that are not finite in the origin or direction are logged.
    if (!Finite(origin) || !Finite(direction)) Refuse(*state);
    return {};
  }
  const btVector3 from = ToBullet(origin);
  const btVector3 to = ToBullet(origin + direction * maxDistance);
  RayCollector collector(from, to, layerMask);
  state->world.rayTest(from, to, collector);
  return collector.nearest.Sorted(maxDistance);
}

std::optional<RaycastHit> CollisionWorld::SphereCast(glm::vec3 origin, float radius, glm::vec3 direction,
                                                     float maxDistance, uint32_t layerMask) const {
  auto hits = SphereCastAll(origin, radius, direction, maxDistance, layerMask);
  if (hits.empty()) return std::nullopt;
  return hits.front();
}

std::vector<RaycastHit> CollisionWorld::SphereCastAll(glm::vec3 origin, float radius, glm::vec3 direction,
                                                      float maxDistance, uint32_t layerMask) const {
  if (!std::isfinite(radius) || !PrepareLine(origin, direction, maxDistance)) {
    if (!Finite(origin) || !Finite(direction) || !std::isfinite(radius)) Refuse(*state);
    return {};
  }
  // A sphere without size is cast as a ray, and a negative radius is treated the same way. The
  // overlap queries differ: there a negative radius finds nothing.
  if (radius <= 0) return RaycastAll(origin, direction, maxDistance, layerMask);
  btSphereShape sphere(radius);
  const btTransform from(btQuaternion::getIdentity(), ToBullet(origin));
  const btTransform to(btQuaternion::getIdentity(), ToBullet(origin + direction * maxDistance));
  // The start is tested first with the same mask, and what it touches is left out of the sweep, so
  // a cast that begins against a wall does not report that wall.
  const auto inside = Overlapping(state->world, sphere, from, layerMask);
  SweepCollector collector(layerMask, {inside.begin(), inside.end()});
  state->world.convexSweepTest(&sphere, from, to, collector);
  // The distance is how far the sphere's centre has travelled at contact, not how far the contact
  // point is from the origin.
  return collector.nearest.Sorted(maxDistance);
}

std::vector<Collider*> CollisionWorld::OverlapSphere(glm::vec3 center, float radius,
                                                     uint32_t layerMask) const {
  if (!Finite(center) || !std::isfinite(radius)) {
    Refuse(*state);
    return {};
  }
  if (radius < 0) return {};
  btSphereShape sphere(radius);
  return Colliders(Overlapping(state->world, sphere,
                               btTransform(btQuaternion::getIdentity(), ToBullet(center)), layerMask));
}

std::vector<Collider*> CollisionWorld::OverlapCapsule(glm::vec3 start, glm::vec3 end, float radius,
                                                      uint32_t layerMask) const {
  if (!Finite(start) || !Finite(end) || !std::isfinite(radius)) {
    Refuse(*state);
    return {};
  }
  if (radius < 0) return {};
  const glm::vec3 axis = end - start;
  const float length = glm::length(axis);
  // Equal end points leave no axis to divide by or turn towards, and the capsule is then just a
  // sphere.
  if (!(length > 0)) return OverlapSphere(start, radius, layerMask);
  // The end points are the cap centres, so the length excludes the caps, unlike the height of a
  // CapsuleShape. From (0, 0, 0) to (0, 0, 4) with radius 1, the capsule reaches from -1 to 5
  // along z.
  btCapsuleShape capsule(radius, length);
  // Bullet's plain capsule stands along y, so it is turned from there onto the axis.
  const btQuaternion turn = shortestArcQuat(btVector3(0, 1, 0), ToBullet(axis / length));
  const btTransform where(turn, ToBullet((start + end) / 2.0f));
  return Colliders(Overlapping(state->world, capsule, where, layerMask));
}

Collider::Collider(std::shared_ptr<CollisionWorld::State> world, ColliderShape shape, int layer,
                   std::string tag, uint64_t ownerId)
    : world(std::move(world)),
      shape(std::move(shape)),
      layer(layer),
      tag(std::move(tag)),
      ownerId(ownerId),
      native(std::make_unique<Native>()) {
  // ColliderOf reads this pointer back for each hit, so a Collider must keep its address for as
  // long as it lives.
  native->object.setUserPointer(this);
}

Collider::~Collider() {
  // A disabled collider has already left the world, so it is removed here just when enabled.
  if (enabled) world->world.removeCollisionObject(&native->object);
}

void Collider::Rebuild() {
  // Moving or turning reuses the shape; a changed scale, compared exactly, builds another.
  if (!native->shape || placement.scale != native->builtScale) {
    native->shape = BuildShape(shape, placement.scale);
    native->builtScale = placement.scale;
    // The assignment above destroyed the shape that the object pointed at, so the new one is
    // handed over before anything else touches the object.
    native->object.setCollisionShape(native->shape.get());
  }
  native->object.setWorldTransform(ToBullet(placement, shape));
  // Queries find candidates by their broadphase boxes, so without this a moved collider would
  // still be looked for at its old place. During Add and while disabled there is no handle, and
  // adding the object computes a fresh box anyway.
  if (enabled && native->object.getBroadphaseHandle()) world->world.updateSingleAabb(&native->object);
}

// A refused placement leaves the last good one in force. The warning appears once per run of
// refusals, because an accepted placement clears the flag.
bool Collider::SetPlacement(const Placement& next) {
  if (!Finite(next)) {
    if (!native->refusedPlacement) {
      native->refusedPlacement = true;
      EngineLog::Warning("A collider refused a placement that is not finite" +
                         (tag.empty() ? std::string() : " (tag " + tag + ")"));
    }
    return false;
  }
  native->refusedPlacement = false;
  placement = next;
  Rebuild();
  return true;
}

void Collider::SetEnabled(bool value) {
  // Repeating the current value must do nothing, or the object would be added or removed twice.
  if (value == enabled) return;
  enabled = value;
  if (enabled) {
    // The layer and transform are read anew here, so changes made while disabled take effect now.
    world->world.addCollisionObject(&native->object, static_cast<int>(LayerMask(layer)), kEveryGroup);
  } else {
    world->world.removeCollisionObject(&native->object);
  }
}

void Collider::SetLayer(int value) {
  CheckLayer(value);
  layer = value;
  // The filter group is patched in place, without removing and adding the object. A disabled
  // collider has no proxy and gets its layer when it is enabled again.
  if (auto* proxy = native->object.getBroadphaseHandle())
    proxy->m_collisionFilterGroup = static_cast<int>(LayerMask(layer));
}

// Worked out from the shape and placement, not read from Bullet, so it leaves out collision
// margins and also holds for a disabled collider.
ColliderBounds Collider::WorldBounds() const {
  const glm::vec3& scale = placement.scale;
  const glm::vec3 center = placement.position + placement.rotation * (Center(shape) * scale);
  if (const auto* box = std::get_if<BoxShape>(&shape)) {
    return BoxAround(center, placement.rotation, glm::abs(box->size * scale) / 2.0f);
  }
  if (const auto* sphere = std::get_if<SphereShape>(&shape)) {
    const float radius = sphere->radius * LargestOf(scale);
    return {center - radius, center + radius};
  }
  if (const auto* capsule = std::get_if<CapsuleShape>(&shape)) {
    const auto [radius, halfSpine] = CapsuleExtent(*capsule, scale);
    glm::vec3 spine(0);
    spine[capsule->direction] = halfSpine;
    // An upright capsule with radius 0.5 and half spine 0.5 reaches (0.5, 1, 0.5) from its center.
    // Taking absolute values makes the direction of the spine irrelevant.
    const glm::vec3 reach = glm::abs(placement.rotation * spine) + radius;
    return {center - reach, center + reach};
  }
  const auto& mesh = *std::get<MeshShape>(shape).mesh;
  const glm::vec3 a = mesh.Min() * scale, b = mesh.Max() * scale;
  // A negative scale swaps the ends: 1 to 3 scaled by -2 gives -2 and -6, which are put back in
  // order as -6 to -2. The center is then -4 and the half size 2.
  const glm::vec3 localMin = glm::min(a, b), localMax = glm::max(a, b);
  const glm::vec3 localCenter = (localMin + localMax) / 2.0f;
  return BoxAround(placement.position + placement.rotation * localCenter, placement.rotation,
                   (localMax - localMin) / 2.0f);
}

}  // namespace nimbrel
