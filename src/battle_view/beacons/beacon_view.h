#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/log/logger.h"
#include "foundation/scene/view.h"
#include "platform/core/event.h"

namespace nimbrel {

class Beacon;

/// Shows one beacon and decides its captures. At each check interval it looks at every registered
/// ship, dead ones included, within the beacon's radius: one team alone takes the beacon (and the
/// last such ship in the registry's order is named as its captor), two or more teams make it neutral.
/// It paints the beacon's particles in the friendly colour for the first team and in the enemy colour
/// otherwise, so a contested beacon shows the enemy colour. It sends nothing: the battle logic listens
/// to OnControlBeacon. Main thread only.
class BeaconView : public View {
 public:
  BeaconView();

  void Init(std::shared_ptr<nimbrel::Model> model) override;
  void UpdateTime(float time) override;

  /// The capturing ship's user id and the beacon's id.
  Event<const std::string&, uint16_t> OnControlBeacon;
  std::shared_ptr<nimbrel::Beacon> beacon;

  NIMBREL_COMPONENT(BeaconView, View)

 protected:
  void OnUpdate() override;
  void OnDestroyed() override;

 private:
  void CheckControl();
  void TeamIdChanged(int32_t teamId);
  void SetBeaconColor(const std::string& htmlColor);

  static Logger& Log();

  float lastTimeCheck = 0;
  int32_t localPlayerTeamId = 0;
  ListenerId teamListener = 0;
};

}  // namespace nimbrel
