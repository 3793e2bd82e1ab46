/*
 * Decides which team holds a beacon from the ships near it and colours the beacon to match.
 * OnUpdate passes the game time to UpdateTime, which runs CheckControl at intervals; a change goes
 * into the Beacon model, whose listener, set in Init, recolours the particles.
 */
#include "battle_view/beacons/beacon_view.h"

#include <set>
#include <stdexcept>
#include <vector>

#include <glm/gtx/norm.hpp>

#include "battle/beacon.h"
#include "battle/player.h"
#include "battle_view/hud/registered_ships.h"
#include "foundation/config/game_config.h"
#include "foundation/scene/registry.h"
#include "platform/components/particle_system_component.h"
#include "platform/scene/game_time.h"
#include "platform/ui/html_color.h"

namespace nimbrel {

Logger& BeaconView::Log() {
  static Logger log("BeaconView");
  return log;
}

BeaconView::BeaconView() : localPlayerTeamId(ConfigProvider::GetGameConfig()->Team->Team1ID) {}

void BeaconView::Init(std::shared_ptr<nimbrel::Model> model) {
  auto shown = std::dynamic_pointer_cast<Beacon>(model);
  if (!shown) throw std::invalid_argument("A beacon view shows a beacon");
  View::Init(model);
  // A second Init must let go of the earlier beacon first, or its changes would still recolour
  // this view.
  if (beacon && teamListener) beacon->RemoveOnTeamIdChange(teamListener);
  beacon = std::move(shown);
  teamListener = beacon->AddOnTeamIdChange([this](int32_t teamId) { TeamIdChanged(teamId); }, this);
}

void BeaconView::OnUpdate() {
  UpdateTime(GameTime::Now());
}

void BeaconView::OnDestroyed() {
  if (beacon && teamListener) beacon->RemoveOnTeamIdChange(teamListener);
}

void BeaconView::UpdateTime(float time) {
  if (!beacon) return;
  // With an interval of 0.5 and a check at 10, the next comes on the first frame after 10.5.
  if (time - beacon->Config->CheckControlInterval > lastTimeCheck) {
    lastTimeCheck = time;
    CheckControl();
  }
}

void BeaconView::CheckControl() {
  // Compared with a squared distance, which spares the root: 25 means a radius of 5, and a ship at
  // exactly 5 is outside.
  const float reach = beacon->Config->SqrDistanceToCheck;
  const glm::vec3 here = Object().Position();
  std::set<int32_t> teams;
  int32_t lastTeam = Beacon::kNoTeam;
  std::string lastUser;
  for (const RegisteredShip& ship : RegisteredShips()) {
    if (glm::distance2(ship.object->Position(), here) >= reach) continue;
    lastTeam = ship.player->TeamId();
    lastUser = ship.player->UserId();
    teams.insert(lastTeam);
  }
  // A single team takes the beacon, and the last of its ships in the list is reported. With no
  // ship near, the owner stays.
  if (teams.size() == 1 && beacon->TeamId() != lastTeam) {
    beacon->SetTeamId(lastTeam);
    // Listeners run inside SetTeamId and may destroy this view, so nothing more is raised then.
    if (IsDestroyed()) return;
    Log().d("Setting beacon to team id ", lastTeam, " at ", VectorText(here));
    OnControlBeacon.Raise(lastUser, beacon->Config->_id);
  } else if (teams.size() > 1) {
    beacon->SetTeamId(Beacon::kNoTeam);
    Log().d("Setting beacon to team id ", beacon->TeamId());
  }
}

void BeaconView::TeamIdChanged(int32_t teamId) {
  const BeaconClass& config = *beacon->Config;
  SetBeaconColor(teamId == localPlayerTeamId ? config.ColorFrienldyTeam : config.ColorEnemyTeam);
}

void BeaconView::SetBeaconColor(const std::string& htmlColor) {
  // Text that is no valid colour gives fully transparent black.
  const Color color = ParseHtmlColor(htmlColor).value_or(Color{0, 0, 0, 0});
  for (auto* particles : Object().GetComponentsInChildren<ParticleSystemComponent>(false)) {
    particles->settings.startColor = color;
  }
}

}  // namespace nimbrel
