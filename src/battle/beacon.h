#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "foundation/config/battle_config.h"
#include "foundation/scene/model.h"
#include "platform/core/event.h"

namespace nimbrel {

/// A capturable point of the arena. It belongs to no team (-1) or to one team, whatever team its
/// record names, until its view sees a team take it; every change of owner, even to the same team,
/// is announced so the view recolours it.
class Beacon : public Model {
 public:
  static constexpr int32_t kNoTeam = -1;

  Beacon(std::shared_ptr<BeaconClass> config, Vector3 position);

  int32_t TeamId() const { return teamId; }
  void SetTeamId(int32_t value);

  ListenerId AddOnTeamIdChange(std::function<void(int32_t)> callback, const void* owner = nullptr) {
    return onTeamIdChange.Add(std::move(callback), owner);
  }
  bool RemoveOnTeamIdChange(ListenerId id) { return onTeamIdChange.Remove(id); }

  std::shared_ptr<BeaconClass> Config;

 private:
  int32_t teamId = kNoTeam;
  Event<int32_t> onTeamIdChange;
};

}  // namespace nimbrel
