#include "ai/navigation/nav_clear_point_provider.h"

#include "ai/navigation/nav_builder.h"

namespace nimbrel {

Logger& NavClearPointProvider::Log() {
  static Logger log = Logger::Get("NavMeshClearPointProvider", LogLevel::DEBUG);
  return log;
}

NavClearPointProvider::NavClearPointProvider(Random& random) : random(random) {
  if (const auto mesh = NavBuilder::GetDefault(false)) {
    nodes = mesh->Mesh();
    countPoints = static_cast<int>(nodes.size());
  }
  Log().d("There are ", countPoints, " NavNodes");
  if (countPoints < kFewPoints) Log().w("There are ", countPoints, " NavNodes");
}

Vector3 NavClearPointProvider::GetSpawnPoint() {
  if (nodes.empty()) return Vector3(0);
  const size_t index = static_cast<size_t>(random.Range(0, static_cast<int>(nodes.size())));
  const Vector3 point = nodes[index]->Position();
  // The pool's order does not matter: the last node takes the place of the one handed out.
  nodes[index] = std::move(nodes.back());
  nodes.pop_back();
  return point;
}

}  // namespace nimbrel
