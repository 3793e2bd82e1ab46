#pragma once

#include <memory>

#include "battle/player_template.h"
#include "battle_view/factories/ship_factories.h"
#include "foundation/config/ai_config.h"

namespace nimbrel::AssetLoader {

/// A ship flown by an AI pilot: its model is made from the template at once, then the ship is loaded,
/// placed where the model stands, given an AI ship view with the pilot built from `aiConfig` (the
/// defaults for none), filed in the registry and handed over. `cameraEnabled` is accepted and not
/// used. Throws std::invalid_argument, before loading, unless the template is an AI's.
void AIPlayer(const PlayerTemplate& playerTemplate, int spaceShipIndex,
              std::shared_ptr<AIConfigClass> aiConfig, bool cameraEnabled, Made done);

}  // namespace nimbrel::AssetLoader
