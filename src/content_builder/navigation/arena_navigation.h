#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ai/navigation/nav_arena.h"

namespace nimbrel {

/// An arena's colliders placed where its resolved template (JSON text) puts them, with what the
/// navigation builder reads of it. Throws std::runtime_error for a template it cannot read.
struct ArenaColliders {
  std::shared_ptr<CollisionWorld> world;
  std::vector<std::unique_ptr<Collider>> colliders;
  NavArena arena;

  static ArenaColliders Read(const std::string& arenaTemplate);
};

/// Builds an arena's navigation graph file from its resolved template (JSON text): the arena's box,
/// sphere and capsule colliders are placed where the template puts them, and the game's own
/// navigation builder runs over them, bounded by the arena's "SpawnLimits" object when it has one.
/// Throws std::runtime_error for a template it cannot read or an arena that yields no graph.
std::vector<uint8_t> BuildArenaNavigation(const std::string& arenaTemplate);

}  // namespace nimbrel
