#pragma once

#include <limits>
#include <string>

#include "client/routing/message_local_handler.h"
#include "foundation/math/vector.h"

namespace nimbrel {

class GameInstance;

/// The hangar's own reactions to its clicks, run before each click leaves for the server: it opens
/// the warehouse on its spaceships tab and closes it again (rebuilding the hangar ship of the chosen
/// spaceship, and telling the server that the hangar is back), closes the confirmation panel, opens
/// the settings dialog, and leaves the game, or closes the open pop-ups, when the player confirms
/// the exit. The records it sends leave ahead of the click that caused them.
class AssetsLocalHandler : public MessageLocalHandler {
 public:
  const Vector3 InvisiblePosition{std::numeric_limits<float>::max()};

  AssetsLocalHandler() = default;
  void Handle(MessageLocalRequest& req) override;

 private:
  void HandleReqDesignEvent(MessageLocalRequest& req, const std::string& name);
  void HandlePointerClick_WarehouseButton();
  void HandlePointerClick_WarehouseCloseButton(MessageLocalRequest& req);
  static void LoadSelectedSpaceship(GameInstance& gameInstance);
  static void HideConfirmation(AssetsLocalHandler& handler, MessageLocalRequest& req);
  static void ShowSettings(AssetsLocalHandler& handler, MessageLocalRequest& req);
  static void CloseGame(AssetsLocalHandler& handler, MessageLocalRequest& req);
};

}  // namespace nimbrel
