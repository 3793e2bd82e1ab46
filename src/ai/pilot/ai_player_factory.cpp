/*
 * Makes the model first and finishes the ship in a callback once it has loaded. The callback
 * shares ownership of the model and the configuration, so both outlive this call. A replay gets a
 * replay controller and a plain view, a live battle the AI view with its pilot.
 */
#include "ai/pilot/ai_player_factory.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "ai/pilot/ai_player_view.h"
#include "battle/player.h"
#include "battle_view/factories/ship_factories.h"
#include "battle_view/ship/player_view.h"
#include "foundation/scene/registry.h"
#include "platform/core/rotation.h"

namespace nimbrel::AssetLoader {

void AIPlayer(const PlayerTemplate& playerTemplate, int spaceShipIndex,
              std::shared_ptr<AIConfigClass> aiConfig, bool /*cameraEnabled*/, Made done) {
  if (!aiConfig) aiConfig = std::make_shared<AIConfigClass>();
  // Tested before the model is made, so a wrong template throws with nothing created.
  if (playerTemplate.PlayerType != PlayerTypeEnum::AI)
    throw std::invalid_argument("Player type must be AI in the playerTemplate");
  const std::shared_ptr<Player> model = Player::Create(playerTemplate);
  SpaceShip("Spaceship" + std::to_string(spaceShipIndex), false,
            [model, aiConfig, done = std::move(done)](const Ref<SceneObject>& ship) {
              // The ship is placed before its view is initialised, so a pilot built there starts
              // from the real position.
              ship->SetPositionAndRotation(model->Position(), EulerToRotation(model->Rotation()));
              if (Replaying()) {
                // No pilot: the ship flies its recorded course.
                model->SetPlayerController(AddReplayController(*ship, model->UserId()));
                ship->AddComponent<PlayerView>().Init(model);
              } else {
                ship->AddComponent<AIPlayerView>().Init(model, aiConfig);
              }
              Registry::Add(*ship);
              if (done) done(ship);
            });
}

}  // namespace nimbrel::AssetLoader
