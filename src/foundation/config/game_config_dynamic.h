#pragma once

namespace nimbrel {

struct GameConfigClass;

/// Derives the hangar's progression from the order of the spaceships and weapons in a built-in tree.
/// The items alternate spaceship, weapon, spaceship, weapon…; each position costs more and needs more
/// trophies than the one before, each weapon reaches further, and each spaceship needs longer to get
/// ready and more energy per battle. The first spaceship and the first weapon are the base: they are
/// never changed, so deriving a tree twice gives the same values. A tree the server sends is never
/// derived: its numbers are the server's.
class GameConfigDynamic {
 public:
  static void SetDynamicConfig(GameConfigClass& config);
  /// Costs, trophy levels and weapon ranges.
  static void SetSpacehipsAndWeapons(GameConfigClass& config);
  /// Preparation times and energy consumptions of the spaceships.
  static void SetSpaceshipsDynamicValues(GameConfigClass& config);
  /// Keeps the two leading decimal digits and zeroes the rest, always downwards; 0 below 100 and from
  /// ten million on.
  static int RoundToLastTwoWholeNumbers(int number);
};

}  // namespace nimbrel
