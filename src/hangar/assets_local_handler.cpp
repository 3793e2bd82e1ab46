/*
 * Turns the hangar's design events into local actions. Handle ignores requests that carry no
 * ReqDesignEvent, and HandleReqDesignEvent looks the event's name up in a table of reactions,
 * where an unlisted name does nothing. The reactions show a panel by placing it at the origin and
 * hide it by moving it to InvisiblePosition. Closing the warehouse also rebuilds the hangar ship,
 * and a confirmed exit goes through the functions in HangarHooks.
 */
#include "hangar/assets_local_handler.h"

#include <stdexcept>
#include <unordered_map>

#include "client/session/game_instance.h"
#include "foundation/records/client_records.h"
#include "foundation/records/server_records.h"
#include "foundation/scene/registry.h"
#include "hangar/hangar_hooks.h"
#include "hangar/warehouse_utils.h"
#include "platform/scene/scene.h"
#include "ui/ui_utils.h"

namespace nimbrel {

void AssetsLocalHandler::Handle(MessageLocalRequest& req) {
  if (const auto* event = req.As<ReqDesignEvent>()) HandleReqDesignEvent(req, event->name);
}

void AssetsLocalHandler::HandleReqDesignEvent(MessageLocalRequest& req, const std::string& name) {
  using Reaction = void (*)(AssetsLocalHandler&, MessageLocalRequest&);
  // Made on first use and shared by every session's handler; names match exactly.
  static const std::unordered_map<std::string, Reaction> reactions{
      {"PointerClick_WarehouseButton",
       [](AssetsLocalHandler& handler, MessageLocalRequest&) {
         WarehouseUtils::SetActivePanel(WarehousePanels::SpaceshipsPanel);
         handler.HandlePointerClick_WarehouseButton();
       }},
      {"PointerClick_WarehouseCloseButton",
       [](AssetsLocalHandler& handler, MessageLocalRequest& req) {
         // This throws when the selected spaceship is not configured. The close reaction below is
         // then not reached, so the warehouse stays in view and no result is sent.
         LoadSelectedSpaceship(req.GameInstance);
         handler.HandlePointerClick_WarehouseCloseButton(req);
       }},
      {"PointerClick_ConfirmationCancle", &HideConfirmation},
      {"PointerClick_ConfirmationOk", &HideConfirmation},
      {"PointerClick_SettingsButton", &ShowSettings},
      {"ConfirmCloseGame", &CloseGame},
  };
  if (const auto found = reactions.find(name); found != reactions.end()) found->second(*this, req);
}

void AssetsLocalHandler::HideConfirmation(AssetsLocalHandler& handler, MessageLocalRequest&) {
  UIUtils::SetUIPositionElement("ConfirmationMessagePanel", handler.InvisiblePosition);
}

void AssetsLocalHandler::ShowSettings(AssetsLocalHandler&, MessageLocalRequest& req) {
  UIUtils::SetUIPositionElement("SettingsDialogPanel", Vector3(0.0f));
  const auto game = req.GameInstance.GameConfig();
  const auto user = req.GameInstance.UserConfig();
  const auto& rule = *game->ChangeUsernameConfig;
  // The limit is inclusive: with AllowedChangeTimes at 2, a user who has changed the name once
  // keeps the link, and one who has changed it twice loses it.
  if (rule.EnableChangeUsername && user->UsernameChangedTimes >= rule.AllowedChangeTimes) {
    SceneObject* link = Registry::GetStaticGameObject("ChangeUsername");
    if (!link) throw std::runtime_error("No object registered as ChangeUsername");
    link->SetActive(false);
  }
}

void AssetsLocalHandler::CloseGame(AssetsLocalHandler&, MessageLocalRequest& req) {
  GameInstance& session = req.GameInstance;
  // With a pop-up still open, the confirmation is spent on closing the pop-ups; the game is left
  // only when a later one finds them all closed.
  if (!Registry::CheckAllPopupClosed(session)) {
    Registry::DisableAllPopups(session);
    return;
  }
  const auto& hooks = HangarHooks::Current();
  // The configuration alone picks the hook. If IsExit is set and quit is empty, nothing happens;
  // moveToBackground is no fallback for it.
  if (session.GameConfig()->EscapeButtonConfig->IsExit) {
    if (hooks.quit) hooks.quit();
  } else if (hooks.moveToBackground) {
    hooks.moveToBackground();
  }
}

void AssetsLocalHandler::HandlePointerClick_WarehouseButton() {
  UIUtils::SetUIPositionElement("Interface002HangarPanel", InvisiblePosition);
  UIUtils::SetUIPositionElement("Interface003WarehousePanel", Vector3(0.0f));
}

void AssetsLocalHandler::HandlePointerClick_WarehouseCloseButton(MessageLocalRequest& req) {
  UIUtils::SetUIPositionElement("Interface002HangarPanel", Vector3(0.0f));
  auto result = std::make_shared<ReqAssetSetActiveResult>();
  result->id = "Hangar";
  req.GameInstance.Send(result, ProtocolType::Tcp);
  UIUtils::SetUIPositionElement("Interface003WarehousePanel", InvisiblePosition);
}

void AssetsLocalHandler::LoadSelectedSpaceship(GameInstance& gameInstance) {
  const auto game = gameInstance.GameConfig();
  const int32_t index = gameInstance.UserConfig()->SelectedSpaceshipIndex;
  // Checked before the present ship is destroyed, so a bad selection throws and leaves that ship
  // standing. A null entry in the container counts as not configured.
  if (index < 0 || static_cast<size_t>(index) >= game->SpaceshipsContainer.size() ||
      !game->SpaceshipsContainer[static_cast<size_t>(index)])
    throw std::out_of_range("The selected spaceship " + std::to_string(index) + " is not configured");
  const std::string asset = game->SpaceshipsContainer[static_cast<size_t>(index)]->Name + ".prefab";
  // The old ship goes before the record for its successor is routed, so the two do not stand in
  // the hangar together. With no ship present this step is skipped.
  if (const Ref<SceneObject> ship = Registry::HangarSpaceship(); ship) Scene::Current().DestroyNow(*ship);

  auto create = std::make_shared<ResAssetsCreate>();
  create->id = "Spaceship";
  auto entry = std::make_shared<ResAssetCreate>();
  // Index 2 gives the name "HangarSpaceship2", while the tag below is the same for every ship.
  entry->name = "HangarSpaceship" + std::to_string(index);
  entry->type = "Spaceship";
  entry->tag = "HangarSpaceship";
  entry->assetBundle = "Spaceships.prefab";
  entry->asset = asset;
  create->assets.push_back(entry);
  MessageResponse response(gameInstance, create);
  // The record is routed within this client's own session instead of being sent, so the ship is
  // created without asking the server.
  gameInstance.Route(response);
}

}  // namespace nimbrel
