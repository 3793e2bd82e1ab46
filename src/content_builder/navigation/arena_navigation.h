#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace nimbrel {

/// Builds an arena's navigation graph file from its resolved template (JSON text): the arena's box,
/// sphere and capsule colliders are placed where the template puts them, and the game's own
/// navigation builder runs over them, bounded by the arena's "SpawnLimits" object when it has one.
/// Throws std::runtime_error for a template it cannot read or an arena that yields no graph.
std::vector<uint8_t> BuildArenaNavigation(const std::string& arenaTemplate);

}  // namespace nimbrel
