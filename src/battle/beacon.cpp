/*
 * Checks that a beacon has its record, and stores a new owner before announcing it to the
 * listeners.
 */
#include "battle/beacon.h"

#include <stdexcept>

namespace nimbrel {

Beacon::Beacon(std::shared_ptr<BeaconClass> config, Vector3 where) : Config(std::move(config)) {
  if (!Config) throw std::invalid_argument("A beacon needs its record");
  position = where;
}

void Beacon::SetTeamId(int32_t value) {
  teamId = value;
  onTeamIdChange.Raise(value);
}

}  // namespace nimbrel
