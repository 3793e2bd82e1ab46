#include "battle_view/input/replay_input_controller.h"

#include <algorithm>
#include <vector>

#include "platform/scene/ref.h"

namespace nimbrel {

namespace {
// The replay's controllers; one whose ship has gone reads as empty and is dropped at the next record.
std::vector<Ref<ReplayInputController>>& Live() {
  static std::vector<Ref<ReplayInputController>> live;
  return live;
}
}  // namespace

void ReplayInputController::Init(std::string id) {
  userId = std::move(id);
  auto& live = Live();
  const bool known = std::any_of(live.begin(), live.end(), [this](const auto& c) { return c.Get() == this; });
  if (!known) live.emplace_back(this);
}

bool ReplayInputController::Feed(const ReqBattlePlayerControl& record) {
  auto& live = Live();
  live.erase(std::remove_if(live.begin(), live.end(), [](const auto& c) { return !c; }), live.end());
  bool taken = false;
  for (const auto& controller : live) {
    if (controller->userId != record.UserId) continue;
    controller->last = record;
    controller->fed = true;
    taken = true;
  }
  return taken;
}

}  // namespace nimbrel
